#!/usr/bin/env bash
# Takes every picture in docs/screenshots/ again:
#   docs/take_screenshots.sh [PROGRAM]     (default build/jellyrun; the page from build-web/)
# The window's pictures are taken by the game itself (--screenshot) in a real
# window on a private virtual display, at a fixed step and seed, so each is
# the same moment of the same run on any machine; the page's are taken in
# headless chromium by the browser tests that check them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jellyrun=$(realpath "${1:-$root/build/jellyrun}")
shots=$root/docs/screenshots
source "$root/tests/e2e/desktop_display.bash"
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
start_display "$work"
mapfile -t window_vars < <(window_env "$jellyrun")

# NAME FRAME ARGS...: the window after FRAME frames of a fresh run.
shoot() {
  local name=$1 frame=$2
  shift 2
  env "${window_vars[@]}" "$jellyrun" --fps 60 --seed 1 --frames "$frame" --data-dir "$work/data-$name" \
    --screenshot "$shots/$name.png" --screenshot-frame "$frame" "$@" 2>"$work/$name.log" ||
    { cat "$work/$name.log" >&2; echo "the $name picture failed" >&2; exit 1; }
  echo "$shots/$name.png"
}

shoot menu 40 --autoplay
shoot run 300 --scene Game --autoplay
shoot level-complete 1040 --scene Game --autoplay
shoot crash 420 --scene Game                       # nobody steers: the first row is a crash, its panel follows the burst
printf '100 key down escape\n101 key up escape\n' >"$work/pause.txt"
shoot pause 130 --scene Game --input "$work/pause.txt"
shoot endless 600 --autoplay endless
shoot landscape 300 --scene Game --autoplay --width 960 --height 540
shoot menu-landscape 40 --width 960 --height 540

cd "$root/web"
[ -d node_modules ] || npm ci --no-audit --no-fund
JR_PAGE_SHOT=$shots/page-landscape.png node --test --test-name-pattern='middle' tests/landscape.test.mjs >/dev/null
echo "$shots/page-landscape.png"
JR_PAGE_SHOTS=$work node --test --test-name-pattern='restart question' tests/landscape.test.mjs >/dev/null
JR_PAGE_SHOTS=$work node --test tests/screens.test.mjs >/dev/null
for name in pause game-over endless endless-over landscape-question; do
  cp "$work/$name.png" "$shots/page-$name.png"
  echo "$shots/page-$name.png"
done
