#!/usr/bin/env bash
# The real program in a tmux pane, started with /M on the shipped knowledge base: the text
# title, then the main screen (tile, title line), E leaving at once, the size check of a
# terminal that is too small (Esc quits; growing redraws), a larger terminal (the screen
# centred, the backdrop around it, a double click), Ctrl-Z and fg, and the terminal put
# back after termination signals.  Usage: terminal_tmux.sh BUILD_DIR SOURCE_DIR
set -u

BUILD_DIR=${1:?build directory}
SOURCE_DIR=${2:?source directory}
SOCKET="quelor-test-$$"
# shellcheck source=lib/tmux_session.bash
source "$(dirname "$0")/lib/tmux_session.bash"

# Runs the program from the pane's shell by way of a small sh script, which records the
# program's pid and prints its exit status (an interactive bash would drop the status of
# a command that died of SIGINT).
cat >"$WORK/run.sh" <<RUN
cd "$WORK/kb" && sh -c 'echo \$\$ >"$WORK/pid"; exec "$PROGRAM" /M'
echo EXIT=\$?
RUN
run_program() {
  tm send-keys -t "$CURRENT" -l "sh $WORK/run.sh"
  tm send-keys -t "$CURRENT" Enter
}

expect_restored() {
  local status=$1
  wait_for "exit status $status" screen_has "EXIT=$status"
  wait_for "the shell again" pane_is '#{pane_current_command}' bash
  pane_is '#{alternate_on}' 0 || fail "still on the alternate screen after the program"
  pane_is '#{cursor_flag}' 1 || fail "cursor still hidden after the program"
  pane_is '#{keypad_flag}' 0 || fail "keypad mode still on after the program"
  pane_is '#{mouse_any_flag}' 0 || fail "mouse reporting still on after the program"
}

tile_row=$(printf '▒%.0s' $(seq 80))
# The text title first; a key leads to the main screen.
expect_title_screen() {
  wait_for "the text title" screen_has "A reference for cat owners"
  tm send-keys -t "$CURRENT" Space
  wait_for "the main menu" screen_has "Main Menu"
  local shown
  shown=$(screen)
  [ "$(sed -n 1p <<<"$shown")" = "$(printf '%36s' '')Que-Lor" ] || fail "title line not centred on row 0"
  [ "$(sed -n 2p <<<"$shown")" = "$tile_row" ] || fail "row 1 is not the medium-shade tile"
  [ "$(sed -n 25p <<<"$shown")" = "$tile_row" ] || fail "row 24 is not the medium-shade tile"
  sed -n 11p <<<"$shown" | grep -qF "Symptoms" || fail "no menu item on row 10"
  local coloured
  coloured=$(tm capture-pane -p -e -t "$CURRENT")
  # /M: the monochrome scheme, the title line black on light grey.
  sed -n 1p <<<"$coloured" | grep -qE $'\e\\[(30;47|30m\e\\[47)m' || fail "title line not black on grey"
  pane_is '#{alternate_on}' 1 || fail "the program does not use the alternate screen"
  pane_is '#{cursor_flag}' 0 || fail "cursor shown while no input is taken"
  pane_is '#{mouse_sgr_flag}' 1 || fail "no mouse reporting in the SGR form"
}

echo "--- start-up screen, E ends the program"
start_shell start 80 25
run_program
expect_title_screen
tm send-keys -t start E
expect_restored 0

echo "--- a terminal of 80 x 24: the size message, Esc quits"
start_shell small 80 24
run_program
wait_for "the size message" screen_has "needs a terminal of at least 80 x 25"
screen | tr '\n' ' ' | grep -qF "(this one is 80 x 24)" || fail "the message does not give the size"
tm send-keys -t small Escape
expect_restored 0

echo "--- a terminal that grows to 80 x 25 gets the screen"
start_shell grow 80 24
run_program
wait_for "the size message" screen_has "needs a terminal of at least 80 x 25"
tm resize-window -t grow -x 80 -y 25
expect_title_screen
tm send-keys -t grow e
expect_restored 0

echo "--- a terminal of 100 x 30: the screen centred, the backdrop around it"
start_shell big 100 30
run_program
wait_for "the text title" screen_has "A reference for cat owners"
tm send-keys -t big Space
wait_for "the main menu" screen_has "Main Menu"
tiles() { printf '▒%.0s' $(seq "$1"); }
shown=$(screen)
for r in 1 2 4 27 28 30; do
  [ "$(sed -n "${r}p" <<<"$shown")" = "$(tiles 100)" ] || fail "row $r is not the backdrop"
done
[ "$(sed -n 3p <<<"$shown")" = "$(tiles 10)$(printf '%36s' '')Que-Lor$(printf '%37s' '')$(tiles 10)" ] ||
  fail "the title line is not in the middle"
[[ "$(sed -n 13p <<<"$shown")" == "$(tiles 41)│  Symptoms     │"* ]] || fail "the menu is not in the middle"
tm resize-window -t big -x 80 -y 25
wait_for "the screen in the corner of 80 x 25" eval '[ "$(screen | sed -n 1p)" = "$(printf "%36s" "")Que-Lor" ]'
tm resize-window -t big -x 100 -y 30
wait_for "the screen in the middle again" eval 'screen | sed -n 3p | grep -qF "▒ "'
# A double click on Exit (row 14 of the screen, 2 rows and 10 columns in) ends the program.
tm send-keys -t big -l $'\e[<0;44;17M\e[<0;44;17m\e[<0;44;17M\e[<0;44;17m'
expect_restored 0

echo "--- Ctrl-Z hands the terminal back to the shell; fg draws the screen again"
start_shell stop 80 25
run_program
expect_title_screen
tm send-keys -t stop C-z
wait_for "the job stopped" screen_has "Stopped"
wait_for "the shell again" pane_is '#{pane_current_command}' bash
pane_is '#{alternate_on}' 0 || fail "still on the alternate screen while stopped"
pane_is '#{cursor_flag}' 1 || fail "cursor hidden while stopped"
pane_is '#{mouse_any_flag}' 0 || fail "mouse reporting on while stopped"
tm send-keys -t stop -l "fg"
tm send-keys -t stop Enter
wait_for "the main menu again" screen_has "Main Menu"
[ "$(screen | sed -n 2p)" = "$tile_row" ] || fail "the screen was not drawn again whole"
pane_is '#{alternate_on}' 1 || fail "fg did not take the alternate screen back"
pane_is '#{mouse_sgr_flag}' 1 || fail "fg did not take mouse reporting back"
tm send-keys -t stop E
expect_restored 0

for sig in TERM INT HUP; do
  echo "--- SIG$sig ends the program with the terminal put back"
  start_shell "sig$sig" 80 25
  run_program
  expect_title_screen
  kill -s "$sig" "$(cat "$WORK/pid")"
  expect_restored $((128 + $(kill -l "$sig")))
done

echo "PASS"
