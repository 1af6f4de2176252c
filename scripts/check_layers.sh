#!/usr/bin/env bash
# Fails when a source includes a header of a layer above its own.  The build already
# finds a layer's headers only through the libraries it links (CMakeLists.txt); this
# refuses what an include path alone would let through: a path with "..", and a folder
# of sources that belongs to no layer.  Every build runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each layer and the layers it may include, itself first; the order of the build's
# libraries.
declare -A allowed=(
  [db]="db"
  [platform]="platform"
  [toolkit]="toolkit platform db"
  [title]="title platform db"
  [kb]="kb toolkit title platform db"
  [colours]="colours kb toolkit title platform db"
  [views]="views colours kb toolkit title platform db"
  [app]="app views colours kb toolkit title platform db"
)
# Folders that hold no layer's code: the tests and benchmarks may include any layer.
not_layers=" tests bench build cmake data man packaging scripts "

faults=()
shopt -s nullglob

for dir in */; do
  folder=${dir%/}
  [[ "$not_layers" == *" $folder "* || "$folder" == build-* ]] && continue
  if [ -z "${allowed[$folder]+x}" ]; then
    if [ -n "$(find "$folder" \( -name '*.cpp' -o -name '*.h' \) -print -quit)" ]; then
      faults+=("$folder/: a folder of sources that is no layer; give it one in CMakeLists.txt and here")
    fi
  fi
done

# Every include of the layers, the tests and the benchmarks, as "file<TAB>layer<TAB>path"
# (layer "-" for the tests and benchmarks, which may include any layer).
includes() {
  local folder layer
  for folder in "${!allowed[@]}" tests bench; do
    layer=$folder
    [ -z "${allowed[$folder]+x}" ] && layer="-"
    [ -d "$folder" ] || continue
    grep -rE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' \
      "$folder" |
      sed -E "s/^([^:]*):[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]([^>\"]*)[>\"].*/\1\t$layer\t\2/"
  done
}

while IFS=$'\t' read -r file layer path; do
  if [[ "$path" == *..* ]]; then
    faults+=("$file: #include \"$path\": a path with \"..\" goes round the layers")
    continue
  fi
  [[ "$path" != */* || "$layer" = - ]] && continue  # the same folder, or a test
  top=${path%%/*}
  [ -z "${allowed[$top]+x}" ] && continue  # a system header in a folder (gtest/gtest.h)
  if [[ " ${allowed[$layer]} " != *" $top "* ]]; then
    faults+=("$file: #include \"$path\": $layer may not include $top, a layer above it")
  fi
done < <(includes)

if [ ${#faults[@]} -gt 0 ]; then
  echo "check_layers: includes against the layers:" >&2
  printf '  %s\n' "${faults[@]}" >&2
  exit 1
fi
