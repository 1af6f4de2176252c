#!/usr/bin/env bash
# An owner's own words with "/" in the real program in tmux: each phrase lands on the
# sign it means, first in the window (its title says how a typo was read), and Enter
# puts the symptom list's bar on it.
# Usage: words_tmux.sh BUILD_DIR SOURCE_DIR
set -u
export LC_ALL=C.UTF-8

BUILD_DIR=${1:?build directory}
SOURCE_DIR=${2:?source directory}
SOCKET="quelor-words-$$"
# shellcheck source=lib/tmux_session.bash
source "$(dirname "$0")/lib/tmux_session.bash"

key() { tm send-keys -t "$CURRENT" "$@"; }
type_text() { tm send-keys -t "$CURRENT" -l "$1"; }
row() { screen | sed -n "$(($1 + 1))p"; }

# Finds `words` with / and checks that the first match begins with `sign`.
find_sign() {
  local words=$1 sign=$2 note=${3:-}
  key /
  wait_for "the word prompt" screen_has " Find by words "
  type_text "$words"
  key Enter
  wait_for "the matches of \"$words\"" screen_has "for \"$words\""
  [ -z "$note" ] || screen_has "$note" || fail "\"$words\": the title does not say \"$note\""
  row 4 | grep -qF -- "$sign" || fail "\"$words\": the first match is not \"$sign\": $(row 4)"
  key Enter
  wait_for "the list on \"$sign\"" not screen_has "for \"$words\""
}

start_shell words
tm send-keys -t "$CURRENT" -l "cd '$WORK/kb' && '$PROGRAM'; echo EXIT=\$?"
key Enter
wait_for "the title" screen_has "Que-Lor"
key Space
wait_for "the main menu" screen_has "Main Menu"
key S
wait_for "the symptom list" screen_has "M)ore"

find_sign "pee blood" "Urine: blood in it or pink"
find_sign "throwing up" "Vomiting"
find_sign "diarhea" "Diarrhea"
find_sign "diarreha" "Diarrhea" "showing results for: diarrhea"
find_sign "grey gums" "Gums or tongue: blue or gray"
find_sign "walking drunk" "Walking: wobbly, unsteady, drunken or off balance"

key Escape
wait_for "the main menu alone" not screen_has "M)ore"
key Escape
wait_for "the exit question" screen_has "Exit to DOS?"
key Y
wait_for "exit status 0" screen_has "EXIT=0"
echo "PASS"
