#!/usr/bin/env bash
# A knowledge base damaged the way a crash or a sync tool leaves one, met in a real
# terminal: the program names the file, what is wrong with it and the command that
# repairs it on its error prompt; N hands the terminal back and leaves the same cure on
# stderr; the command named repairs the directory (the installed knowledge base named
# with --from stands in for an installed one), the check passes and the program starts.
# Then a terminal that cannot address the cursor (TERM=dumb) is refused, naming TERM.
# Usage: damage_tmux.sh BUILD_DIR SOURCE_DIR
set -u
export LC_ALL=C.UTF-8

BUILD_DIR=${1:?build directory}
SOURCE_DIR=${2:?source directory}
SOCKET="quelor-damage-$$"
# shellcheck source=lib/tmux_session.bash
source "$(dirname "$0")/lib/tmux_session.bash"

TOOL="$BUILD_DIR/quelor-kb"
KB="$WORK/kb"
INSTALLED="$WORK/installed"
cp -r "$KB" "$INSTALLED"
key() { tm send-keys -t "$CURRENT" "$@"; }
RUN=0
run_in_pane() {
  RUN=$((RUN + 1))
  tm send-keys -t "$CURRENT" -l "$*; echo EXIT$RUN=\$?"
  tm send-keys -t "$CURRENT" Enter
}
expect_exit() {
  wait_for "exit status $1" screen_has "EXIT$RUN=$1"
  wait_for "the shell again" pane_is '#{pane_current_command}' bash
}

echo "--- a damaged table: the prompt names it and the cure; N hands the terminal back"
printf 'r' | dd of="$KB/SYMPTOMS.DBF" bs=1 seek=0 conv=notrunc status=none
start_shell damaged
run_in_pane "'$PROGRAM' --data '$KB' -m 2>'$WORK/err'"
wait_for "the error prompt" screen_has "Retry? (Y/N)"
screen_has "SYMPTOMS.DBF: version byte 0x72 is not a dBASE III table" ||
  fail "the prompt does not say what is wrong with SYMPTOMS.DBF"
screen_has "repair it with: quelor-kb repair" || fail "the prompt names no cure"
key N
expect_exit 1
pane_is '#{alternate_on}' 0 || fail "still on the alternate screen after N"
pane_is '#{cursor_flag}' 1 || fail "cursor still hidden after N"
cure=$(grep -o "quelor-kb repair [^ ]*$" "$WORK/err" | head -1)
[ "$cure" = "quelor-kb repair $KB" ] || { cat "$WORK/err"; fail "stderr names no cure for $KB"; }

echo "--- the cure named repairs it; the check passes and the program starts"
"$TOOL" repair --from "$INSTALLED" "$KB" >"$WORK/repair.log" 2>&1 ||
  { cat "$WORK/repair.log"; fail "the repair"; }
grep -q "SYMPTOMS.DBF was damaged" "$WORK/repair.log" || fail "the repair does not say what it did"
"$TOOL" check "$KB" >"$WORK/check.log" 2>&1 || { cat "$WORK/check.log"; fail "check after the repair"; }
run_in_pane "'$PROGRAM' --data '$KB' -m"
wait_for "the text title" screen_has "A reference for cat owners"
key Space
wait_for "the main menu" screen_has "Main Menu"
key E
expect_exit 0

echo "--- a terminal that cannot address the cursor is refused, naming TERM"
run_in_pane "TERM=dumb '$PROGRAM' --data '$KB' 2>'$WORK/dumb'"
expect_exit 1
grep -qF '"dumb" (TERM) cannot put the cursor' "$WORK/dumb" || { cat "$WORK/dumb"; fail "TERM=dumb"; }

echo "PASS"
