#!/usr/bin/env bash
# The knowledge base in a directory the user may read but not write: quelor --data DIR
# browses it (list, word search, views, help) and the sound switch says in a box that
# settings cannot be saved there and changes nothing; the directory is left as it was.
# Then two users work in one shared, writable directory at once.  Run as root, the
# program runs as the unprivileged user "nobody" (root may write anywhere).
# Usage: readonly_tmux.sh BUILD_DIR SOURCE_DIR
set -u
export LC_ALL=C.UTF-8

BUILD_DIR=${1:?build directory}
SOURCE_DIR=${2:?source directory}
SOCKET="quelor-readonly-$$"
# shellcheck source=lib/tmux_session.bash
source "$(dirname "$0")/lib/tmux_session.bash"

key() { tm send-keys -t "$CURRENT" "$@"; }

# The pane's user: root drops to nobody, anyone else is already unprivileged.
AS_USER=""
if [ "$(id -u)" -eq 0 ]; then
  id nobody >/dev/null 2>&1 || { echo "no user nobody to run as: skipped"; exit 77; }
  command -v setpriv >/dev/null || { echo "setpriv is not installed: skipped"; exit 77; }
  AS_USER="setpriv --reuid=nobody --regid=nogroup --clear-groups"
fi
# Everything on the way to the program and the knowledge base readable by that user.
chmod 755 "$WORK"
chmod -R a+rX "$WORK/kb" "$BUILD_DIR/quelor" 2>/dev/null
for d in "$BUILD_DIR" "$(dirname "$BUILD_DIR")"; do chmod a+x "$d" 2>/dev/null; done
RO="$WORK/kb"
chmod -R a-w "$RO"
HOME_DIR="$WORK/home"
mkdir -p "$HOME_DIR" && chmod 777 "$HOME_DIR"
before=$(cd "$RO" && ls -l --time-style=full-iso && md5sum ./*)

RUN=0
run_as_user() {
  RUN=$((RUN + 1))
  tm send-keys -t "$CURRENT" -l "cd '$HOME_DIR' && HOME='$HOME_DIR' $AS_USER '$PROGRAM' $*; echo EXIT$RUN=\$?"
  tm send-keys -t "$CURRENT" Enter
}
expect_exit() {
  wait_for "exit status $1" screen_has "EXIT$RUN=$1"
}
# From the main menu: Esc, then Y once the question shows (keys typed before it are
# dropped so that none can answer it unseen).
leave() {
  wait_for "the main menu alone" not screen_has "Color Setup"
  key Escape
  wait_for "the exit question" screen_has "Exit to DOS?"
  key Y
  expect_exit 0
}

echo "--- a directory the program can only read: browse, search, help; no setting saved"
start_shell ro
run_as_user --data "'$RO'" -m
wait_for "the text title" screen_has "A reference for cat owners"
key Space
wait_for "the main menu" screen_has "Main Menu"
key S
wait_for "the symptom list" screen_has " Symptoms "
key /
wait_for "the word prompt" screen_has " Find by words "
tm send-keys -t "$CURRENT" -l "urine"
key Enter
wait_for "the matches" screen_has "symptoms for \"urine\""
key Enter
wait_for "the list again" not screen_has "symptoms for \"urine\""
key Enter
wait_for "the ailments of the sign" screen_has "Ailments for \"Urine"
key F1
wait_for "help" screen_has "this help"
key Space Escape Escape
wait_for "the main menu again" not screen_has " Symptoms "
key H
wait_for "the housekeeping menu" screen_has "HouseKeeping"
key S
wait_for "the refusal" screen_has "Settings cannot be saved in this directory"
screen_has "$RO" || fail "the refusal does not name the directory $RO"
key Space
wait_for "the menu again" screen_has "Sound Off"
key E
leave
after=$(cd "$RO" && ls -l --time-style=full-iso && md5sum ./*)
[ "$before" = "$after" ] || fail "the read-only directory changed"

echo "--- two users in one shared directory at once"
SHARED="$WORK/shared"
"$BUILD_DIR/quelor-kb" build "$SOURCE_DIR/data" "$SHARED" >/dev/null || fail "cannot build $SHARED"
chmod -R a+rwX "$SHARED"
start_shell one
run_as_user --data "'$SHARED'" -m
FIRST_RUN=$RUN
wait_for "the first user's title" screen_has "A reference for cat owners"
key Space
wait_for "the first user's menu" screen_has "Main Menu"
key S
wait_for "the first user's list" screen_has " Symptoms "
start_shell two
run_as_user --data "'$SHARED'" -m
wait_for "the second user's title" screen_has "A reference for cat owners"
key Space
wait_for "the second user's menu" screen_has "Main Menu"
key H S
wait_for "the switch turned on by the second user" screen_has "Sound On"
key E
leave
CURRENT=one
RUN=$FIRST_RUN
key Escape
leave
echo "readonly_tmux: OK"
