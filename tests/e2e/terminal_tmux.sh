#!/usr/bin/env bash
# The real program in a tmux pane, started with /M on the shipped knowledge base: the text
# title, then the main screen (tile, title line), E leaving at once, the size check of a
# terminal that is too small (Esc quits; growing redraws), and the terminal put back
# after termination signals.  Usage: terminal_tmux.sh BUILD_DIR SOURCE_DIR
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

for sig in TERM INT HUP; do
  echo "--- SIG$sig ends the program with the terminal put back"
  start_shell "sig$sig" 80 25
  run_program
  expect_title_screen
  kill -s "$sig" "$(cat "$WORK/pid")"
  expect_restored $((128 + $(kill -l "$sig")))
done

echo "PASS"
