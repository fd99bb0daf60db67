#!/usr/bin/env bash
# The Debian package of this build tree, made by CPack: its name and
# dependencies, then its files unpacked with dpkg-deb into a folder of their
# own (nothing is installed on the machine) and checked as an install, and the
# unpacked program run headless from there.
#   usage: debian_package.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/installed_tree.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

command -v dpkg-shlibdeps >/dev/null || fail "dpkg-shlibdeps is missing (tools/install-deps.sh test installs dpkg-dev)"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
version=$(sed -n 's/^project(JellyRun VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")
deb=$work/out/jellyrun_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work/out")"

# Dependencies: the font package by name, the libraries as dpkg-shlibdeps found them.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-dejavu-core libglfw3 libopenal1 libc6; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "the package does not depend on $needed: $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version), project $version"
dpkg-deb -c "$deb" >"$work/contents"
if grep '\.ttf' "$work/contents" | grep -v '^l' >&2; then fail "the package carries a copy of a font, not a link"; fi

dpkg-deb -x "$deb" "$work/root"
check_installed "$work/root" /usr "$build/jellyrun"
