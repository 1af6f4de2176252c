#!/usr/bin/env bash
# make build (which make run uses) builds the two programs, the knowledge base to install
# and the man pages, and nothing of the tests: a tree it makes does not even look for
# GoogleTest, and in a tree whose tests are on (this one) the commands it runs compile and
# link nothing of them.  Nothing is compiled here: ninja lists the commands.
# Usage: lean_build.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

BUILD_DIR=$(cd "${1:?build directory}" && pwd)
SOURCE_DIR=$(cd "${2:?source directory}" && pwd)
# On stderr, so a failure inside $(...) is still told.
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v ninja >/dev/null || { echo "SKIP: ninja is not installed (its command list is read)"; exit 77; }
[ -f "$BUILD_DIR/build.ninja" ] || { echo "SKIP: $BUILD_DIR is not a ninja tree"; exit 77; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The commands of make build's cmake --build, for the tree `tree`.
commands_of_make_build() {
  local tree=$1 line targets
  line=$(make -s -n -C "$SOURCE_DIR" BUILD="$tree" build | grep -F 'cmake --build') ||
    fail "make build runs no cmake --build"
  targets=$(grep -oE -- '--target( [^ -][^ ]*)+' <<<"$line" | cut -d' ' -f2-)
  [ -n "$targets" ] || fail "make build builds every target: $line"
  # shellcheck disable=SC2086
  ninja -C "$tree" -t commands $targets
}
of_tests() { grep -E 'tests/|_tests|gtest|gmock|benchmark' || true; }

echo "--- a tree make build makes"
make -s -C "$SOURCE_DIR" BUILD="$WORK/tree" "$WORK/tree/CMakeCache.txt" >"$WORK/configure.log" 2>&1 ||
  { cat "$WORK/configure.log"; fail "configuring as make build does"; }
grep -q '^GTest_DIR' "$WORK/tree/CMakeCache.txt" && fail "GoogleTest was looked for"
[ -z "$(ninja -C "$WORK/tree" -t targets all | grep -E '_tests|cell_title_probe')" ] ||
  fail "the tree has test targets"
planned=$(commands_of_make_build "$WORK/tree")
grep -q -- '-o quelor ' <<<"$planned" || fail "make build does not link quelor"
grep -q -- '-o quelor-kb ' <<<"$planned" || fail "make build does not link quelor-kb"
[ -z "$(of_tests <<<"$planned")" ] || fail "make build builds tests: $(of_tests <<<"$planned" | head -3)"

echo "--- this tree, its tests on"
planned=$(commands_of_make_build "$BUILD_DIR")
[ -z "$(of_tests <<<"$planned")" ] || fail "make build builds tests: $(of_tests <<<"$planned" | head -3)"

echo "PASS"
