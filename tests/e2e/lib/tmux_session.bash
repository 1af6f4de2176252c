# Shared by the tmux scenarios: a private tmux server, the shipped knowledge base built
# into a scratch directory, and polling helpers.  The caller sets BUILD_DIR, SOURCE_DIR
# and SOCKET before sourcing this file.

PROGRAM="$BUILD_DIR/quelor"
WORK=$(mktemp -d)
CONF="$WORK/tmux.conf"
CURRENT=""

if ! command -v tmux >/dev/null; then
  echo "SKIP: tmux is not installed"
  exit 77
fi
[ -x "$PROGRAM" ] || { echo "FAIL: $PROGRAM was not built"; exit 1; }
"$BUILD_DIR/quelor-kb" build "$SOURCE_DIR/data" "$WORK/kb" >/dev/null ||
  { echo "FAIL: cannot build the knowledge base"; exit 1; }

# No status line (it would take a row), the terminal type the program meets inside tmux.
printf 'set -g status off\nset -g default-terminal tmux-256color\n' >"$CONF"

tm() { timeout 10 tmux -L "$SOCKET" -f "$CONF" "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  if [ -n "$CURRENT" ]; then
    echo "--- pane $CURRENT:"
    tm capture-pane -p -t "$CURRENT"
  fi
  exit 1
}

# Polls a check until it succeeds; fails after 10 seconds.
wait_for() {
  local what=$1
  shift
  local deadline=$((SECONDS + 10))
  until "$@"; do
    ((SECONDS >= deadline)) && fail "timed out waiting for: $what"
    sleep 0.1
  done
}
# The negation as a command, so wait_for can poll for something to go away.
not() { ! "$@"; }

screen() { tm capture-pane -p -t "$CURRENT"; }
screen_has() { screen | grep -qF -- "$1"; }
pane() { tm display -p -t "$CURRENT" "$1"; }
pane_is() { [ "$(pane "$1")" = "$2" ]; }

# A pane of WIDTH x HEIGHT (80 x 25 by default) with a plain shell, so the program's end
# (and what it left behind) is visible.
start_shell() {
  CURRENT=$1
  tm new-session -d -s "$1" -x "${2:-80}" -y "${3:-25}" "env PS1='$ ' bash --norc --noprofile" ||
    fail "cannot start tmux"
  wait_for "the shell" pane_is '#{pane_current_command}' bash
}
