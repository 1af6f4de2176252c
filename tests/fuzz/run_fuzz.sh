#!/usr/bin/env bash
# Smoke run of one fuzz target: new inputs go to a scratch directory, never into the seed corpus.
set -euo pipefail
target=$1 seeds=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$seeds"
exec "$target" -runs=20000 -max_len=8192 -seed=1 -timeout=10 "$scratch" "$seeds"
