#!/usr/bin/env bash
# The measuring script of the word search runs over the owner phrases beside the
# repository and prints its figures; it fails when fewer than nine phrases in ten find
# the sign they mean among the first three.  Skipped when the cases are absent.
# Usage: measure_owner_words_run.sh BUILD_DIR SOURCE_DIR
set -u
BUILD_DIR=${1:?build directory}
SOURCE_DIR=${2:?source directory}
SAMPLES="$SOURCE_DIR/../shared/vignettes/samples.json"
PYTHON=/usr/bin/python3

[ -f "$SAMPLES" ] || { echo "SKIP: no owner cases at $SAMPLES"; exit 77; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$BUILD_DIR/quelor-kb" build "$SOURCE_DIR/data" "$WORK/kb" >/dev/null ||
  { echo "FAIL: cannot build the knowledge base"; exit 1; }
"$PYTHON" "$SOURCE_DIR/scripts/measure_owner_words.py" --tool "$BUILD_DIR/quelor-kb" \
  --kb "$WORK/kb" --samples "$SAMPLES" --misses --least-top3 90 ||
  { echo "FAIL: the owner phrases were not found well enough"; exit 1; }
echo "PASS"
