#!/usr/bin/env bash
# Installs the Debian packages a set of make's targets needs, when any is missing.
# As root it runs apt-get itself; otherwise it prints the exact command and stops.
#   bootstrap.sh run    what the two programs need to build and run (make run, make build)
#   bootstrap.sh test   that, and what the tests, the benchmarks, the sanitizer build, the
#                       formatter, the package test and the peers need (make test)
set -euo pipefail

run=(
  build-essential cmake pkg-config
  libncurses-dev
  libchafa-dev libglib2.0-dev
  libstemmer-dev
)
test=(
  dpkg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format-14
  tmux python3
  libdbd-xbase-perl
  sqlite3 libsqlite3-dev
  python3-dbfread
)

case "${1:-test}" in
  run) packages=("${run[@]}") ;;
  test) packages=("${run[@]}" "${test[@]}") ;;
  *)
    echo "usage: bootstrap.sh [run|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

cmd="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "bootstrap: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  $cmd
else
  echo "bootstrap: these Debian packages are missing: ${missing[*]}" >&2
  echo "bootstrap: run as root:  apt-get update && $cmd" >&2
  exit 1
fi
