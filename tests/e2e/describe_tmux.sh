#!/usr/bin/env bash
# "Describe the problem" in the real program in tmux, as an owner uses it: D in the main
# menu, the story typed in the owner's words, the phrases window with the sign each
# phrase found, C for what it may be under the advice how soon, W for the notes to take
# to the veterinarian, written to the documents folder, four keys besides the typing (D,
# Enter, C, W): a straining male cat (now, the blocked bladder first) in both colour
# schemes, and in colour three more owners: an old cat drinking and peeing more, a cat
# with flu, a cat with ear mites.
# Usage: describe_tmux.sh BUILD_DIR SOURCE_DIR
set -u
export LC_ALL=C.UTF-8

BUILD_DIR=${1:?build directory}
SOURCE_DIR=${2:?source directory}
SOCKET="quelor-describe-$$"
# shellcheck source=lib/tmux_session.bash
source "$(dirname "$0")/lib/tmux_session.bash"

key() { tm send-keys -t "$CURRENT" "$@"; }
type_text() { tm send-keys -t "$CURRENT" -l "$1"; }
row() { screen | sed -n "$(($1 + 1))p"; }
row_of() { screen | grep -nF -- "$1" | head -1 | cut -d: -f1 | awk '{ print $1 - 1 }'; }

DOCS="$WORK/docs"
mkdir -p "$DOCS"

run_program() {
  tm send-keys -t "$CURRENT" -l "cd '$WORK/kb' && XDG_DOCUMENTS_DIR='$DOCS' '$PROGRAM' $*; echo EXIT=\$?"
  tm send-keys -t "$CURRENT" Enter
}

# One owner: the story typed after D, then C, W, and back to the main menu.  TIER is the
# advice expected, FIRST the ailment expected first ("" for any), TOP3 those expected
# among the first three.
owner() {
  local story=$1 tier=$2 first=$3
  shift 3
  key d
  wait_for "the describe prompt" screen_has " Describe the problem    (Esc to cancel) "
  type_text "$story"
  key Enter
  wait_for "the phrases window" screen_has "The sign they found"
  screen | grep -qF -- " -> " || fail "no phrase with its sign"
  key c
  wait_for "the ranking" screen_has " What it may be "
  local top
  top=$(row_of " What it may be ")
  row $((top + 1)) | grep -qF "$tier, because" || fail "the advice is not $tier"
  local three
  three=$(screen | sed -n "$((top + 7)),$((top + 9))p")
  if [ -n "$first" ]; then
    sed -n 1p <<<"$three" | grep -qF -- "$first" || fail "\"$first\" is not first"
  fi
  for ailment in "$@"; do
    grep -qF -- "$ailment" <<<"$three" || fail "\"$ailment\" is not among the first three"
  done
  local before
  before=$(ls "$DOCS" | wc -l)
  key w
  wait_for "the notes written" screen_has "Written to $DOCS/quelor-"
  [ "$(ls "$DOCS" | wc -l)" -eq $((before + 1)) ] || fail "no new file in $DOCS"
  local notes
  notes=$(ls -t "$DOCS"/quelor-*.txt | head -1)
  grep -qF "$tier, because" "$notes" || fail "the notes do not give the advice"
  grep -qF "This is not a diagnosis." "$notes" || fail "the notes do not say they are no diagnosis"
  key Space
  wait_for "the ranking again" not screen_has "Written to"
  key Escape
  wait_for "the phrases window again" screen_has "The sign they found"
  key Escape
  wait_for "the main menu" not screen_has "The sign they found"
}

walk() {
  local scheme=$1
  shift
  start_shell "$scheme"
  run_program "$@"
  wait_for "the title" screen_has "Que-Lor"
  key Space
  wait_for "the main menu" screen_has "Main Menu"
  owner "my male cat keeps straining in the litter box and nothing comes out, he's crying" \
    NOW "Bladder blockage"
  if [ "$scheme" = colour ]; then
    owner "my 14 year old cat is drinking loads, peeing a lot, lost weight and sick now and then" \
      SOON "" "Kidney disease, chronic" "Hyperthyroidism" "Diabetes mellitus"
    owner "sneezing non-stop, snotty nose, weepy crusty eyes, sounds snuffly" SOON "Cat flu"
    owner "keeps shaking her head, scratching her ears, dark crumbly gunk in her ears" \
      SOON "Ear mites"
  fi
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
