#!/usr/bin/env bash
# Two simulated hours of levels played by the autopilot from the menu, with
# dozens of scene loads, checked for growth: scene objects, track segments,
# queued rows and items, memory (see soak_check.py). The run steps at 30
# frames a second, which halves the time the sanitizer build takes and still
# plays the game as at 60: the fastest lane change spans two frames and the
# autopilot completes its levels.
set -euo pipefail
jellyrun=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# ASan holds freed memory back in a quarantine of 256 MB, which would hide
# the trend of the resident memory; a small one still catches use after free.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16"

fps=30
"$jellyrun" --headless --data-dir "$dir/data" --seed 7 --fps $fps --frames $((fps * 7200)) --autoplay \
  --report "$dir/soak.json" 2>"$dir/stderr" || { cat "$dir/stderr"; exit 1; }
python3 "$here/soak_check.py" levels "$dir/soak.json" $fps

