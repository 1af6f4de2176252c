#!/usr/bin/env bash
# Fails when clang-format would change any C++ source: formatting is the tool's call,
# so a review never has to discuss it.  Run `scripts/check_format.sh --fix` to apply.
set -euo pipefail
cd "$(dirname "$0")/.."

# Another major version of the formatter formats some lines differently: only this one
# decides (scripts/bootstrap.sh installs it).
major=14
clang_format=""
for candidate in "clang-format-$major" clang-format; do
  command -v "$candidate" >/dev/null 2>&1 || continue
  found=$("$candidate" --version | sed -nE 's/.*version ([0-9]+)\..*/\1/p')
  if [ "$found" = "$major" ]; then
    clang_format=$candidate
    break
  fi
  other="$candidate is version ${found:-unknown}"
done
if [ -z "$clang_format" ]; then
  echo "check_format: clang-format $major is needed (${other:-none is installed});" \
    "another major version formats differently" >&2
  echo "check_format: install it: apt-get install clang-format-$major" >&2
  exit 1
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build -prune -o -path './build-*' -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -print)
fi

if [ "${1:-}" = "--fix" ]; then
  # A file removed from the working tree but not yet from the index has nothing to format.
  existing=()
  for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
  "$clang_format" -i "${existing[@]}"
  exit 0
fi

bad=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  "$clang_format" --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "check_format: clang-format would change these files:" >&2
  printf '  %s\n' "${bad[@]}" >&2
  echo "check_format: run scripts/check_format.sh --fix" >&2
  exit 1
fi
