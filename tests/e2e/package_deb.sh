#!/usr/bin/env bash
# The Debian package as `make package` makes it, built once from this build into a scratch
# directory: its control data names the libraries the programs need, it holds what
# `make install` installs (under /usr), and unpacked into a scratch root the programs run
# from there and find their knowledge base beside them.
# Usage: package_deb.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

BUILD_DIR=$(cd "$1" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
(cd "$WORK" && cpack -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$WORK/out") \
  >"$WORK/cpack.log" 2>&1 || { cat "$WORK/cpack.log"; fail "cpack"; }
debs=("$WORK"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single .deb from cpack: ${debs[*]}"
deb=${debs[0]}

version=$(grep -o '^CMAKE_PROJECT_VERSION:STATIC=.*' "$BUILD_DIR/CMakeCache.txt" | cut -d= -f2)
[ -n "$version" ] || fail "no project version in the CMake cache"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quelor ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), the project says $version"
depends=$(field Depends)
names=$(sed 's/ ([^)]*)//g; s/, */\n/g; s/ *|.*//' <<<"$depends")
for lib in libc6 libncursesw6 libtinfo6 libchafa0 libglib2.0-0 libstdc++6; do
  grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib: $depends"
done
[ -n "$(field Description)" ] || fail "no description"

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
expected=(./usr/bin/quelor ./usr/bin/quelor-kb ./usr/share/man/man1/quelor.1.gz
  ./usr/share/man/man1/quelor-kb.1.gz ./usr/share/doc/quelor/README.md
  ./usr/share/doc/quelor/copyright)
for f in "$BUILD_DIR"/shipped-kb/*; do expected+=("./usr/share/quelor/$(basename "$f")"); done
for f in "${expected[@]}"; do
  grep -qxF -- "$f" <<<"$contents" || fail "the package lacks $f"
done
grep -q '/\.stamp$' <<<"$contents" && fail "the package holds a build stamp"

ROOT="$WORK/root"
dpkg -x "$deb" "$ROOT"
[ "$("$ROOT/usr/bin/quelor" --version)" = "quelor $version" ] || fail "quelor --version"
[ "$("$ROOT/usr/bin/quelor-kb" --version)" = "quelor-kb $version" ] || fail "quelor-kb --version"
# Whole outputs are read before grep looks (grep -q in a pipe would end the writer early,
# which pipefail counts as a failure).
help=$("$ROOT/usr/bin/quelor" --help)
grep -qxF "     Installed: $ROOT/usr/share/quelor" <<<"$help" ||
  fail "quelor does not find the knowledge base beside it"
# The knowledge base as shipped passes the maintainer's check (on a copy: the package's
# files stay as they came).
cp -r "$ROOT/usr/share/quelor" "$WORK/kb"
"$ROOT/usr/bin/quelor-kb" check "$WORK/kb" >/dev/null || fail "quelor-kb check on the shipped knowledge base"
copyright="$ROOT/usr/share/doc/quelor/copyright"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable form"
for f in 'Upstream-Name: quelor' 'Files: \*' 'Copyright: .*' 'License: .*'; do
  grep -qx "$f" "$copyright" || fail "the copyright file lacks $f"
done
man=$(zcat "$ROOT/usr/share/man/man1/quelor.1.gz")
grep -q '^\.TH QUELOR 1' <<<"$man" || fail "quelor(1) is no man page"

echo "PASS"
