#!/usr/bin/env bash
# quelor installed into a scratch PREFIX and started, through PATH, by a user whose home
# holds nothing yet: --help and --version answer without starting the program, a mistake
# gets the usage on stderr and status 2, the first run makes the user's own copy of the
# knowledge base and reaches the main menu, a newer installed knowledge base renews the
# copy while the user's sound setting stays, installing again under ~/.local (where the
# copy lies) keeps the setting too, and uninstalling removes the installed files only,
# keeping settings the user changed.
# Usage: install_tmux.sh BUILD_DIR SOURCE_DIR
set -u
export LC_ALL=C.UTF-8

BUILD_DIR=${1:?build directory}
SOURCE_DIR=${2:?source directory}
SOCKET="quelor-install-$$"
# shellcheck source=lib/tmux_session.bash
source "$(dirname "$0")/lib/tmux_session.bash"

PREFIX="$WORK/prefix"
INSTALLED="$PREFIX/share/quelor"
USER_HOME="$WORK/home"
COPY="$USER_HOME/.local/share/quelor"
mkdir -p "$USER_HOME"
cmake --install "$BUILD_DIR" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 ||
  { cat "$WORK/install.log"; fail "cmake --install into $PREFIX"; }

key() { tm send-keys -t "$CURRENT" "$@"; }
# A command line typed into the pane's shell, run as the user in the scratch home, with
# the installed programs on PATH and nothing of this machine's settings.
# Each command's status is numbered, so a wait never takes an earlier command's for it.
BIN="$PREFIX/bin"
RUN=0
as_user() {
  RUN=$((RUN + 1))
  tm send-keys -t "$CURRENT" -l "cd '$USER_HOME' && env -u XDG_DATA_HOME -u QUELOR_DATA \
HOME='$USER_HOME' PATH='$BIN':\"\$PATH\" $*; echo EXIT$RUN=\$?"
  tm send-keys -t "$CURRENT" Enter
}
expect_exit() {
  wait_for "exit status $1" screen_has "EXIT$RUN=$1"
  wait_for "the shell again" pane_is '#{pane_current_command}' bash
}
tile_row=$(printf '▒%.0s' $(seq 80))
menu_shown() { screen_has "Main Menu" && screen_has "Program Info"; }
sound_item() { printf '│  Sound %s%13s│' "$1" ''; }

echo "--- --help, --version and a mistake answer without starting the program"
start_shell help 100 50
as_user quelor --help
expect_exit 0
for part in "Usage: quelor" "--data DIR" "--mono, /M" "F1 shows help" "QUELOR_DATA" \
  "Your copy: $COPY" "Installed: $INSTALLED"; do
  screen_has "$part" || fail "--help does not show \"$part\""
done
pane_is '#{alternate_on}' 0 || fail "--help started the screen"
tm send-keys -t "$CURRENT" -l "clear" && key Enter
as_user "XDG_DATA_HOME='$WORK/xdg' quelor --help | grep 'Your copy'"
expect_exit 0
screen_has "Your copy: $WORK/xdg/quelor" || fail "XDG_DATA_HOME does not move the copy"
as_user quelor --version
expect_exit 0
version=$(grep -o '^CMAKE_PROJECT_VERSION:STATIC=.*' "$BUILD_DIR/CMakeCache.txt" | cut -d= -f2)
screen_has "quelor $version" || fail "--version does not say \"quelor $version\""
as_user "quelor-kb --version"
expect_exit 0
screen_has "quelor-kb $version" || fail "quelor-kb --version does not say \"quelor-kb $version\""
as_user "quelor --bogus >'$WORK/out' 2>'$WORK/err'"
expect_exit 2
[ "$(head -1 "$WORK/err")" = "quelor: unknown option --bogus" ] ||
  fail "stderr of a mistake starts with: $(head -1 "$WORK/err")"
grep -q "^Usage: quelor" "$WORK/err" || fail "no usage on stderr after a mistake"
[ -s "$WORK/out" ] && fail "a mistake wrote on stdout"
[ -e "$COPY" ] && fail "--help or --version made the user's copy"

echo "--- the first run makes the user's copy and reaches the main menu"
start_shell first
as_user quelor /M
wait_for "the text title" screen_has "A reference for cat owners"
key Space
wait_for "the main menu" menu_shown
[ "$(screen | sed -n 2p)" = "$tile_row" ] || fail "row 1 is not the tile"
for f in "$INSTALLED"/*; do
  cmp -s "$f" "$COPY/$(basename "$f")" || fail "the copy lacks $(basename "$f") as installed"
done
key H
wait_for "the HouseKeeping menu" screen_has "HouseKeeping├"
screen_has "$(sound_item Off)" || fail "the shipped setting is not \" Sound Off\""
key S
wait_for "\" Sound On \"" screen_has "$(sound_item 'On ')"
key Escape
wait_for "the HouseKeeping menu to close" not screen_has "HouseKeeping├"
key E
expect_exit 0
cmp -s "$INSTALLED/CONFIG.DBF" "$COPY/CONFIG.DBF" && fail "the setting went to the installed CONFIG.DBF"

echo "--- a newer installed knowledge base renews the copy and keeps the settings"
printf 'stale' >"$COPY/quelor.bin"
touch -d '+1 hour' "$INSTALLED"/*
start_shell again
as_user quelor /M
wait_for "the renewed text title" screen_has "A reference for cat owners"
cmp -s "$INSTALLED/quelor.bin" "$COPY/quelor.bin" || fail "quelor.bin was not renewed"
key Space
wait_for "the main menu" menu_shown
key H
wait_for "the HouseKeeping menu" screen_has "HouseKeeping├"
screen_has "$(sound_item 'On ')" || fail "the sound setting was lost when the copy was renewed"
key Escape
wait_for "the HouseKeeping menu to close" not screen_has "HouseKeeping├"
key E
expect_exit 0

echo "--- installed again under ~/.local, over the copy: the settings stay and it is used in place"
cmake --install "$BUILD_DIR" --prefix "$USER_HOME/.local" >"$WORK/install2.log" 2>&1 ||
  { cat "$WORK/install2.log"; fail "cmake --install into ~/.local"; }
grep -qF "Kept: $COPY/CONFIG.DBF" "$WORK/install2.log" || fail "installing again replaced CONFIG.DBF"
BIN="$USER_HOME/.local/bin"
start_shell local
as_user quelor /M
wait_for "the text title" screen_has "A reference for cat owners"
key Space
wait_for "the main menu" menu_shown
key H
wait_for "the HouseKeeping menu" screen_has "HouseKeeping├"
screen_has "$(sound_item 'On ')" || fail "the sound setting was lost by installing again"
key Escape
wait_for "the HouseKeeping menu to close" not screen_has "HouseKeeping├"
key E
expect_exit 0

echo "--- uninstalling removes what was installed, and only that"
touch "$PREFIX/bin/mine"
"$SOURCE_DIR/packaging/uninstall.sh" "$BUILD_DIR" "$PREFIX" >"$WORK/uninstall.log" 2>&1 ||
  { cat "$WORK/uninstall.log"; fail "uninstall"; }
left=$(cd "$PREFIX" && find . -type f | sort)
[ "$left" = "./bin/mine" ] || fail "after uninstalling, $PREFIX holds: $left"
[ -d "$PREFIX/share/quelor" ] && fail "share/quelor is left behind"
[ -f "$COPY/SYMPTOMS.DBF" ] || fail "uninstalling from $PREFIX touched the user's copy"

echo "--- uninstalling from ~/.local, where the copy lies, keeps the user's settings"
settings=$(md5sum <"$COPY/CONFIG.DBF")
"$SOURCE_DIR/packaging/uninstall.sh" "$BUILD_DIR" "$USER_HOME/.local" >"$WORK/uninstall2.log" 2>&1 ||
  { cat "$WORK/uninstall2.log"; fail "uninstall from ~/.local"; }
[ "$(md5sum <"$COPY/CONFIG.DBF" 2>/dev/null)" = "$settings" ] ||
  fail "uninstalling from ~/.local removed or changed the user's CONFIG.DBF"
grep -qF "Kept: $COPY/CONFIG.DBF (the settings" "$WORK/uninstall2.log" ||
  fail "uninstalling does not say that the settings were kept"
[ -e "$COPY/SYMPTOMS.DBF" ] && fail "uninstalling from ~/.local left the installed tables"

echo "PASS"
