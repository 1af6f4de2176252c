#!/usr/bin/env bash
# The measuring script of "Describe the problem" runs over the owner cases beside the
# repository and prints its figures: quelor-kb ask answers every case in the JSON shape
# the script reads, and today's ranking is computed from the tables by the peer reader.
# Skipped when the cases or Debian's python3 with dbfread are absent.
# Usage: measure_ask_run.sh BUILD_DIR SOURCE_DIR
set -u
BUILD_DIR=${1:?build directory}
SOURCE_DIR=${2:?source directory}
SAMPLES="$SOURCE_DIR/../shared/vignettes/samples.json"
PYTHON=/usr/bin/python3

[ -f "$SAMPLES" ] || { echo "SKIP: no owner cases at $SAMPLES"; exit 77; }
"$PYTHON" -c "import dbfread" 2>/dev/null || { echo "SKIP: $PYTHON has no dbfread"; exit 77; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$BUILD_DIR/quelor-kb" build "$SOURCE_DIR/data" "$WORK/kb" >/dev/null ||
  { echo "FAIL: cannot build the knowledge base"; exit 1; }
out=$("$PYTHON" "$SOURCE_DIR/scripts/measure_ask.py" --tool "$BUILD_DIR/quelor-kb" \
  --kb "$WORK/kb" --samples "$SAMPLES" --cases) || { echo "FAIL: the script failed"; exit 1; }
echo "$out"
for line in "The phrases joined by commas:" "The whole story as the owner wrote it:" \
  "answer in first three" "now cases told now" "told less urgent" "the ranking it replaced"; do
  grep -qF -- "$line" <<<"$out" || { echo "FAIL: no \"$line\""; exit 1; }
done
# Every case answered: one line each.
[ "$(grep -c '^  P[0-9]' <<<"$out")" -eq "$("$PYTHON" -c "import json,sys; print(len(json.load(open(sys.argv[1]))))" "$SAMPLES")" ] ||
  { echo "FAIL: not every case was answered"; exit 1; }
echo "PASS"
