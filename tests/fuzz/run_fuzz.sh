#!/usr/bin/env bash
# Smoke run of one fuzz target: new inputs and any crash artifacts go to a scratch
# directory, never into the seed corpus or the source tree; artifacts of a failing run
# are copied into the current (build) directory.
set -uo pipefail
target=$1 seeds=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$seeds" "$scratch/corpus"
"$target" -runs=20000 -max_len=8192 -seed=1 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$scratch/" "$scratch/corpus" "$seeds"
rc=$?
if [ $rc -ne 0 ]; then
  cp "$scratch"/crash-* "$scratch"/oom-* "$scratch"/timeout-* "$scratch"/leak-* . 2>/dev/null
fi
exit $rc
