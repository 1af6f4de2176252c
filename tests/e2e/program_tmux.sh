#!/usr/bin/env bash
# The real program in a tmux pane of 80 x 25 on the shipped knowledge base, as a user meets it:
# the title (the text one: tmux shows no pixels), the main menu with its help, the program
# information and the exit
# question; a lookup from the symptom list through find, the ailments of a symptom and the
# symptoms of an ailment and back; and the sound switch, which must survive a restart.
# Usage: program_tmux.sh BUILD_DIR SOURCE_DIR
set -u
# Screen rows are cut by character, not by byte.
export LC_ALL=C.UTF-8

BUILD_DIR=${1:?build directory}
SOURCE_DIR=${2:?source directory}
DATA="$SOURCE_DIR/data"
SOCKET="quelor-program-$$"
# shellcheck source=lib/tmux_session.bash
source "$(dirname "$0")/lib/tmux_session.bash"

# Screen row N (0 to 24), as text.
row() { screen | sed -n "$(($1 + 1))p"; }
row_is() { [ "$(row "$1")" = "$2" ]; }
row_has() { row "$1" | grep -qF -- "$2"; }
key() { tm send-keys -t "$CURRENT" "$@"; }

# Every highlight bar on the screen, one a line, as text from its window's left frame: a bar is
# where the first cell inside a frame starts a new background colour (the other lines carry
# the frame's colour on; a sign set apart in a colour of its own changes its foreground
# only).  A frame followed by a colour change and the tile or another frame (the box and
# block characters) is a right edge or the edge of a nested window.
highlighted() {
  tm capture-pane -p -e -t "$CURRENT" | grep -oP '│(\e\[[0-9;]*m)+[^\e\x{2500}-\x{259F}][^▒│]*' |
    grep -P '\e\[([0-9;]*;)?(4[0-7]|10[0-7])(;[0-9;]*)?m' | sed $'s/\e\\[[0-9;]*m//g'
}
# True when the screen has exactly one bar and it starts with the text.
highlight_is() {
  local bars
  bars=$(highlighted)
  [ "$(wc -l <<<"$bars")" -eq 1 ] && [ "${bars#│"$1"}" != "$bars" ]
}
# True when one of the bars starts with the text (a menu that opens over another keeps the bar
# of the menu below).
highlight_has() { highlighted | grep -q "^│$1"; }

# Runs the program (with the arguments given) from the pane's shell and prints its exit status.
run_program() {
  tm send-keys -t "$CURRENT" -l "cd '$WORK/kb' && '$PROGRAM' $*; echo EXIT=\$?"
  tm send-keys -t "$CURRENT" Enter
}

expect_restored() {
  wait_for "exit status 0" screen_has "EXIT=0"
  wait_for "the shell again" pane_is '#{pane_current_command}' bash
  pane_is '#{alternate_on}' 0 || fail "still on the alternate screen after the program"
  pane_is '#{cursor_flag}' 1 || fail "cursor still hidden after the program"
}

# The help window of a topic: its title and the start of its first line of text, both taken
# from the topic's source file, so the check follows the shipped help.
help_title() { sed -n 's/^Title: *//p' "$DATA/help/$1.txt"; }
help_phrase() { awk 'body && NF { print substr($0, 1, 30); exit } /^$/ { body = 1 }' "$DATA/help/$1.txt"; }
expect_help() {
  local title phrase
  title=$(help_title "$1")
  phrase=$(help_phrase "$1")
  [ -n "$title" ] && [ -n "$phrase" ] || fail "help topic $1 has no title or text"
  wait_for "help $1 ($title)" screen_has "$title"
  screen_has "$phrase" || fail "help $1 does not show \"$phrase\""
}

tile_row=$(printf '▒%.0s' $(seq 80))
menu_shown() { screen_has "Main Menu" && screen_has "Program Info"; }
expect_main_menu() {
  wait_for "the main menu" menu_shown
  row_is 0 "$(printf '%36s' '')Que-Lor" || fail "title line not on row 0"
  row_is 1 "$tile_row" || fail "row 1 is not the tile"
  row_is 23 "$tile_row" || fail "row 23 is not the tile"
}

echo "--- title, main menu, help, program information, the exit question"
start_shell main
run_program
# tmux shows no pixels, and in cells the picture's lettering cannot be read: the text title
# comes instead (title_cells_tmux.sh compares the two).
wait_for "the text title" screen_has "A reference for cat owners"
screen_has "Main Menu" && fail "the main menu came before a key"
key Space
expect_main_menu
highlight_is "  Symptoms" || fail "the bar does not start on Symptoms"

key F1
expect_help MAIN
key Space
wait_for "the help window to close" not screen_has "$(help_title MAIN)"
expect_main_menu

key P
expect_help ABOUT_2
key Space
wait_for "the program information to close" not screen_has "$(help_title ABOUT_2)"
expect_main_menu
highlight_is "  Program Info" || fail "the menu does not reopen on Program Info"

key Escape
wait_for "the exit question" screen_has " Are you Sure?  (Y/N) "
# The question is centred in 54 columns inside the box from column 13: it starts at column 35.
question=$(row 12)
[ "${question:35:12}" = "Exit to DOS?" ] || fail "\"Exit to DOS?\" is not centred on row 12"
key N
wait_for "the question to close" not screen_has "Are you Sure?"
expect_main_menu
highlight_is "  Symptoms" || fail "after N the bar is not on the first item"

key Escape
wait_for "the exit question" screen_has " Are you Sure?  (Y/N) "
key Y
expect_restored

echo "--- a lookup: list, find, ailments of a symptom, symptoms of an ailment, and back"
# The list is in alphabetical order, letter case ignored (the index key is the upper case).
symptoms_sorted=$(grep -v '^#' "$DATA/symptoms.tsv" | cut -f2 | LC_ALL=C sort -f)
first_symptom=$(head -1 <<<"$symptoms_sorted")
prefix="vomi"
found=$(awk -v p="${prefix^^}" 'toupper(substr($0, 1, length(p))) == p { print; exit }' \
  <<<"$symptoms_sorted")
[ -n "$found" ] || fail "no symptom begins with \"$prefix\" in the shipped data"

start_shell walk
run_program /M
wait_for "the text title" screen_has "A reference for cat owners"
key Space
expect_main_menu

key S
wait_for "the symptom list" row_has 2 " Symptoms "
wait_for "the first symptom" highlight_is "$first_symptom "
row_has 3 "│$first_symptom " || fail "the first symptom is not on the first line of the list"

key F
wait_for "the find prompt" screen_has " Find    (Esc to cancel) "
screen_has " Type the first few characters of the Symptom to Find:" || fail "no find prompt text"
key -l "$prefix"
key Enter
wait_for "the prompt to close" not screen_has "Esc to cancel"
wait_for "\"$found\" highlighted" highlight_is "$found "

key Enter
ailments_title=" Ailments for \"$found\" "
wait_for "the ailments of \"$found\"" row_has 2 "$ailments_title"
legend="1=Almost Always Occurs    2=May or May Not Occur    3=Sometimes Occurs"
row_is 23 "▒▒   $legend   ▒▒" || fail "the legend is not centred on row 23"
row_has 3 "│Occurs  Description" || fail "no column heading"
# The first line: occurrence code 1 (the links are ordered by code) and a known ailment.
first_line=$(row 5)
[ "${first_line:3:8}" = "  1     " ] || fail "the first ailment does not have code 1"
ailment=$(sed 's/ *│▒*$//' <<<"${first_line:11}")
grep -v '^#' "$DATA/ailments.tsv" | cut -f2 | grep -qxF -- "$ailment" ||
  fail "\"$ailment\" is not an ailment of the shipped data"
highlight_is "  1     $ailment" || fail "the first ailment is not highlighted"

key Enter
wait_for "the symptoms of \"$ailment\"" row_has 3 " Symptoms for \"$ailment\" "
row_has 3 "▒▒│╒" || fail "the second window is not one cell inside the first"
row_has 2 "$ailments_title" || fail "the first window's title is gone"
screen | sed -n '7,19p' | grep -qF "     $found " ||
  fail "\"$found\" is not among the symptoms of \"$ailment\""
row_is 23 "▒▒   $legend   ▒▒" || fail "the legend went away in the second window"

key Escape
wait_for "back in the ailments" not screen_has "Symptoms for"
row_has 2 "$ailments_title" || fail "not back in the ailments of \"$found\""
highlight_is "  1     $ailment" || fail "the ailments view did not keep its line"
row_is 23 "▒▒   $legend   ▒▒" || fail "the legend went away after the second window"

key Escape
wait_for "back in the list" row_has 2 " Symptoms "
wait_for "row 23 back to the tile" row_is 23 "$tile_row"
highlight_is "$found " || fail "the list did not keep \"$found\""

key Escape
wait_for "the list to close" not row_has 2 " Symptoms "
expect_main_menu
key E
expect_restored

echo "--- the sound switch is stored"
start_shell sound
run_program /M
wait_for "the text title" screen_has "A reference for cat owners"
key Space
expect_main_menu
key H
wait_for "the HouseKeeping menu" screen_has "HouseKeeping├"
sound_item() { printf '│  Sound %s%13s│' "$1" ''; }
screen_has "$(sound_item Off)" || fail "the shipped setting is not \" Sound Off\""
key S
wait_for "\" Sound On \"" screen_has "$(sound_item 'On ')"
highlight_has "  Sound On " || fail "the bar left the sound item"
key Escape
wait_for "the HouseKeeping menu to close" not screen_has "HouseKeeping├"
key E
expect_restored

start_shell sound2
run_program /M
wait_for "the text title" screen_has "A reference for cat owners"
key Space
expect_main_menu
key H
wait_for "the HouseKeeping menu" screen_has "HouseKeeping├"
screen_has "$(sound_item 'On ')" || fail "the sound setting was not kept in CONFIG.DBF"
key Escape
wait_for "the HouseKeeping menu to close" not screen_has "HouseKeeping├"
key E
expect_restored

echo "PASS"
