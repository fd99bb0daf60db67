#!/usr/bin/env bash
# Installs the Debian packages the build needs that are not there yet, saying
# which before it starts. When another package manager holds apt's lock (an
# unattended upgrade, a second install), it waits for it, up to
# JR_APT_LOCK_WAIT seconds (default 600), instead of failing.
# Usage: tools/install-deps.sh [desktop|test|web|package]...
set -euo pipefail

base=(g++ cmake ninja-build pkg-config libglm-dev libglfw3-dev libgles-dev libopenal-dev
      nlohmann-json3-dev libstb-dev fonts-dejavu-core)
# The test kind has every tool a test calls (strace for the kill-at-save
# test, lintian and file for the package's test, xdotool and x11-utils'
# xwininfo for the window tests) and the package kind what
# CPack's DEB generator needs (dpkg-shlibdeps, and file for its library scan).
test_pkgs=(googletest libgtest-dev libbenchmark-dev xvfb xdotool x11-utils xauth libgl1-mesa-dri
           clang libclang-rt-14-dev python3 desktop-file-utils appstream dpkg-dev file
           strace lintian)
web_pkgs=(emscripten chromium nodejs npm)
package_pkgs=(dpkg-dev file)

want=("${base[@]}")
for kind in "$@"; do
  case "$kind" in
    desktop) ;;
    test) want+=("${test_pkgs[@]}") ;;
    web) want+=("${web_pkgs[@]}") ;;
    package) want+=("${package_pkgs[@]}") ;;
    *) echo "install-deps: unknown kind '$kind'" >&2; exit 2 ;;
  esac
done

# Packages whose command may come from elsewhere: a Node.js install that
# bundles npm satisfies both, and Debian's npm would fight with it.
command_of() {
  case "$1" in
    nodejs) echo node ;;
    npm) echo npm ;;
  esac
}

missing=()
for p in "${want[@]}"; do
  cmd=$(command_of "$p")
  if [ -n "$cmd" ] && command -v "$cmd" >/dev/null 2>&1; then continue; fi
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" && continue
  [[ " ${missing[*]} " == *" $p "* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# No package may stop the install with a question. sudo's default env_reset
# drops exported variables, so the setting goes on its command line.
if [ "$(id -u)" -eq 0 ]; then sudo=(env); else sudo=(sudo); fi
sudo+=(DEBIAN_FRONTEND=noninteractive)
echo "install-deps: installing ${#missing[@]} Debian package(s) with apt-get$([ "${sudo[0]}" = sudo ] && echo " (through sudo)"):"
printf '  %s\n' "${missing[@]}"

lock_wait=${JR_APT_LOCK_WAIT:-600}
retry_seconds=${JR_APT_RETRY_SECONDS:-5}

# apt-get, waiting while another package manager holds apt's locks: dpkg's
# lock through apt's own timeout, and any lock apt-get gives up on (the
# package lists' lock of apt-get update among them) by trying again until
# lock_wait has passed.
apt_get() {
  local deadline=$((SECONDS + lock_wait)) errors status said=
  errors=$(mktemp)
  while :; do
    status=0
    "${sudo[@]}" apt-get -o "DPkg::Lock::Timeout=$lock_wait" "$@" 2>"$errors" || status=$?
    if [ "$status" -ne 0 ] && grep -q "Could not get lock\|Unable to lock\|Unable to acquire" "$errors" &&
       [ "$SECONDS" -lt "$deadline" ]; then
      [ -n "$said" ] || echo "install-deps: another package manager holds apt's lock; waiting for it (up to ${lock_wait}s)" >&2
      said=1
      sleep "$retry_seconds"
      continue
    fi
    cat "$errors" >&2
    rm -f "$errors"
    return "$status"
  done
}

apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
