#!/usr/bin/env bash
# Removes what `make install` put under PREFIX (inside DESTDIR): the same install is made
# into a scratch directory first, so the list of files is exactly what the install rules
# say, whatever PREFIX the earlier install used.  Only files are removed, and only the
# directories of quelor's own (share/quelor, share/doc/quelor) when they are left empty.
# The settings (share/quelor/CONFIG.DBF) are someone's own once they differ from the ones
# installed (under PREFIX=~/.local the installed knowledge base is the user's copy): they
# are kept, and said so.
# Usage: uninstall.sh BUILD_DIR PREFIX [DESTDIR]
set -euo pipefail

BUILD_DIR=${1:?build directory}
PREFIX=${2:?prefix}
DESTDIR=${3:-}
case "$PREFIX" in /*) ;; *) echo "uninstall: PREFIX must be an absolute path: $PREFIX" >&2; exit 2 ;; esac

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$BUILD_DIR" --prefix "$PREFIX" >/dev/null

removed=0
while IFS= read -r -d '' staged; do
  target="$DESTDIR${staged#"$stage"}"
  if [ "${staged#"$stage"}" = "$PREFIX/share/quelor/CONFIG.DBF" ] && [ -f "$target" ] &&
    ! cmp -s "$staged" "$target"; then
    echo "-- Kept: $target (the settings, changed since they were installed)"
    continue
  fi
  if [ -e "$target" ] || [ -L "$target" ]; then
    rm -f -- "$target"
    echo "-- Removed: $target"
    removed=$((removed + 1))
  fi
done < <(find "$stage" \( -type f -o -type l \) -print0)

for dir in "$DESTDIR$PREFIX/share/quelor" "$DESTDIR$PREFIX/share/doc/quelor"; do
  [ -d "$dir" ] && rmdir --ignore-fail-on-non-empty -- "$dir"
done
echo "-- $removed files removed from $DESTDIR$PREFIX"
