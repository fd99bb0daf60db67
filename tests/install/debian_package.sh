#!/usr/bin/env bash
# The Debian package of this build tree, made by CPack: its name and
# dependencies, what lintian finds in it (no error, no warning), its licence,
# then its files unpacked with dpkg-deb into a folder of their own (nothing is
# installed on the machine) and checked as an install, and the unpacked
# program run headless from there.
#   usage: debian_package.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/installed_tree.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# CPack's DEB generator calls dpkg-shlibdeps, and file for its scan of the libraries.
need_tools dpkg-shlibdeps file lintian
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

# lintian: no errors and no warnings (the few notes it gives at --info are listed in the README).
TMPDIR=$work lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  { grep -v '^running with root' "$work/lintian.log" >&2; fail "lintian finds errors or warnings in the package"; }

dpkg-deb -x "$deb" "$work/root"
doc=$work/root/usr/share/doc/jellyrun
grep -q '^License: Expat$' "$doc/copyright" || fail "the copyright file does not give the game's licence"
grep -q '^License: bitstream-vera$' "$doc/copyright" || fail "the copyright file does not give the linked font's licence"
gzip -dc "$doc/changelog.gz" | head -n1 | grep -q "^jellyrun ($version) " || fail "the Debian changelog's entry is not for $version"
[ "$(dpkg-deb -f "$deb" Section)" = games ] && [ -x "$work/root/usr/games/jellyrun" ] ||
  fail "the games section's program is not in /usr/games"
font_link=$work/root/usr/share/jellyrun/fonts/DejaVuSans-Bold.ttf
[ "$(readlink "$font_link")" = ../../fonts/truetype/dejavu/DejaVuSans-Bold.ttf ] ||
  fail "the font link is not the relative one to fonts-dejavu-core's font: $(readlink "$font_link")"
# The font package's file, where the installed dependency puts it.
mkdir -p "$work/root/usr/share/fonts/truetype/dejavu"
ln -s /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$work/root/usr/share/fonts/truetype/dejavu/"
check_installed "$work/root" /usr "$build/jellyrun" games
