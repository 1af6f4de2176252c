#!/usr/bin/env bash
# The owner's walk through the real program in tmux: three signs found by their words
# and marked in the symptom list, ranked with C; the advice how soon stands over the
# ailments, those that fit all three come first, and the symptoms of one of them,
# opened from the ranking, show the marked signs with their mark.  Emergency signs
# carry their marker in both colour schemes.
# Usage: compare_tmux.sh BUILD_DIR SOURCE_DIR
set -u
export LC_ALL=C.UTF-8

BUILD_DIR=${1:?build directory}
SOURCE_DIR=${2:?source directory}
SOCKET="quelor-compare-$$"
# shellcheck source=lib/tmux_session.bash
source "$(dirname "$0")/lib/tmux_session.bash"

key() { tm send-keys -t "$CURRENT" "$@"; }
type_text() { tm send-keys -t "$CURRENT" -l "$1"; }
row() { screen | sed -n "$(($1 + 1))p"; }
# The row (0 to 24) of the first line that has the text; empty when none.
row_of() { screen | grep -nF -- "$1" | head -1 | cut -d: -f1 | awk '{ print $1 - 1 }'; }

run_program() {
  tm send-keys -t "$CURRENT" -l "cd '$WORK/kb' && '$PROGRAM' $*; echo EXIT=\$?"
  tm send-keys -t "$CURRENT" Enter
}

# In the symptom list: finds a sign by its words, goes to the first match and marks it.
mark_sign() {
  local words=$1 wording=$2
  key /
  wait_for "the word prompt" screen_has " Find by words "
  type_text "$words"
  key Enter
  wait_for "the matches of \"$words\"" screen_has "for \"$words\""
  key Enter
  wait_for "the list again" not screen_has "for \"$words\""
  key Space
  wait_for "the mark on \"$wording\"" screen_has "$wording"
  screen | grep -F -- "$wording" | grep -qF "√" || fail "\"$wording\" shows no mark"
}

walk() {
  local scheme=$1
  shift
  start_shell "$scheme"
  run_program "$@"
  wait_for "the title" screen_has "Que-Lor"
  key Space
  wait_for "the main menu" screen_has "Main Menu"
  key S
  # The list's hints end with M)ore, which no menu has.
  wait_for "the symptom list" screen_has "M)ore"
  # An emergency sign on the first page carries its marker: the list opens at the top.
  screen | grep -F "│" | grep -qF "!" || fail "no emergency marker in the symptom list"

  mark_sign "drinking more" "Drinking more water than usual"
  mark_sign "weight loss" "Weight loss"
  mark_sign "vomiting" "Vomiting"

  key C
  wait_for "the ranking" screen_has " What it may be "
  local top
  top=$(row_of " What it may be ")
  # Below the title: the advice, the column heads and a rule, then the ailments.
  row $((top + 1)) | grep -qE "(NOW|TODAY|SOON|WATCH), because" || fail "no advice over the ranking"
  local first
  first=$(screen | sed -n "$((top + 7)),$((top + 12))p")
  for ailment in "Hyperthyroidism" "Diabetes mellitus" "Kidney disease, chronic"; do
    grep -qF -- "$ailment" <<<"$first" || fail "\"$ailment\" is not among the first lines"
  done
  # The best fit has all three signs.
  sed -n 1p <<<"$first" | grep -qF "3/3" || fail "the first line does not count three signs"

  key Enter
  wait_for "the symptoms of the first ailment" screen_has "Symptoms for"
  for sign in "Drinking more water than usual" "Weight loss" "Vomiting"; do
    screen | grep -F -- "$sign" | grep -qF "√" || fail "\"$sign\" is not marked in the view"
  done
  key Escape
  wait_for "the ranking again" screen_has " What it may be "
  key Escape
  wait_for "the symptom list again" not screen_has " What it may be "
  key Escape
  wait_for "the main menu alone" not screen_has "M)ore"
  key Escape
  wait_for "the exit question" screen_has "Exit to DOS?"
  key Y
  wait_for "exit status 0" screen_has "EXIT=0"
  tm kill-session -t "$scheme"
}

echo "--- colour"
walk colour
echo "--- monochrome"
walk mono -m
echo "PASS"
