#!/usr/bin/env bash
# The title where the terminal shows no pixels (tmux): the picture drawn in cells against
# the text title, both captured from an 80 x 25 pane.  In cells the picture is blocks and
# half blocks only (no line-drawing symbols), the whole screen at its proportions, but its
# lettering is gone: the program shows the text title there, which carries every line.
# The captures are kept in BUILD_DIR/title-captures for a look.
# Usage: title_cells_tmux.sh BUILD_DIR SOURCE_DIR
set -u
export LC_ALL=C.UTF-8

BUILD_DIR=${1:?build directory}
SOURCE_DIR=${2:?source directory}
SOCKET="quelor-title-$$"
# shellcheck source=lib/tmux_session.bash
source "$(dirname "$0")/lib/tmux_session.bash"

PROBE="$BUILD_DIR/tests/cell_title_probe"
[ -x "$PROBE" ] || fail "$PROBE was not built"
CAPTURES="$BUILD_DIR/title-captures"
mkdir -p "$CAPTURES"
key() { tm send-keys -t "$CURRENT" "$@"; }
keep() {
  tm capture-pane -p -t "$CURRENT" >"$CAPTURES/$1.txt"
  tm capture-pane -p -e -t "$CURRENT" >"$CAPTURES/$1.ansi"
}
drawn_cells() { screen | tr -d ' \n' | wc -m; }
picture_shown() { pane_is '#{alternate_on}' 1 && (($(drawn_cells) > 600)); }
# The lines of lettering the picture and the text title share.
lettering=("A reference for cat owners" "Feline symptoms and ailments," "Press any key to continue")

echo "--- the picture in cells"
start_shell cells
tm send-keys -t "$CURRENT" -l "cd '$WORK/kb' && '$PROBE' quelor.cga; echo EXIT=\$?"
key Enter
wait_for "the picture in cells" picture_shown
keep cells
odd=$(tr -d ' \n█▀▄▌▐' <"$CAPTURES/cells.txt")
[ -z "$odd" ] || fail "symbols other than blocks and half blocks: $(head -c 60 <<<"$odd")"
for r in 1 25; do
  [ -n "$(sed -n "${r}p" "$CAPTURES/cells.txt" | tr -d ' ')" ] || fail "row $r is empty: not the whole screen"
done
key Space
wait_for "the probe to end" screen_has "EXIT=0"

echo "--- what the program shows: the text title, every line readable"
start_shell title
tm send-keys -t "$CURRENT" -l "cd '$WORK/kb' && '$PROGRAM'; echo EXIT=\$?"
key Enter
wait_for "the text title" screen_has "${lettering[0]}"
keep text
for line in "${lettering[@]}"; do
  screen_has "$line" || fail "the text title lacks \"$line\""
done
key Space
wait_for "the main menu" screen_has "Main Menu"
key E
wait_for "the program to end" screen_has "EXIT=0"

echo "PASS"
