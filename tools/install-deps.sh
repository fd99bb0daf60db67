#!/usr/bin/env bash
# Installs the Debian packages the build needs that are not there yet.
# Usage: tools/install-deps.sh [desktop|test|web]...
set -euo pipefail

base=(g++ cmake ninja-build pkg-config libglm-dev libglfw3-dev libgles-dev libopenal-dev
      nlohmann-json3-dev libstb-dev fonts-dejavu-core)
test_pkgs=(googletest libgtest-dev libbenchmark-dev xvfb xdotool xauth libgl1-mesa-dri
           clang libclang-rt-14-dev python3)
web_pkgs=(emscripten chromium nodejs npm)

want=("${base[@]}")
for kind in "$@"; do
  case "$kind" in
    desktop) ;;
    test) want+=("${test_pkgs[@]}") ;;
    web) want+=("${web_pkgs[@]}") ;;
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
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
