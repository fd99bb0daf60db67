#!/usr/bin/env bash
# Two simulated hours of the endless mode played by the autopilot, checked for
# growth: scene objects, track segments, queued rows and items, memory (see
# soak_check.py). The run steps at 30 frames a second, which halves the time
# the sanitizer build takes and still plays the game as at 60: the fastest
# lane change spans two frames and the autopilot passes its walls.
set -euo pipefail
jellyrun=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# ASan holds freed memory back in a quarantine of 256 MB, which would hide
# the trend of the resident memory; a small one still catches use after free.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16"

fps=30
"$jellyrun" --headless --data-dir "$dir/data" --seed 7 --fps $fps --frames $((fps * 7200)) --autoplay endless \
  --report "$dir/soak.json" 2>"$dir/stderr" || { cat "$dir/stderr"; exit 1; }
python3 "$here/soak_check.py" endless "$dir/soak.json" $fps

# The samples follow from the seed: the first 20 minutes again give the same ones.
"$jellyrun" --headless --data-dir "$dir/again" --seed 7 --fps $fps --frames $((fps * 1200 + 1)) --autoplay endless \
  --report "$dir/again.json" 2>/dev/null
python3 - "$dir/soak.json" "$dir/again.json" <<'PY'
import json, sys
long, short = (json.load(open(p))["samples"] for p in sys.argv[1:])
if long[:len(short)] != short or len(short) != 20:
    sys.exit("soak: the samples of the same seed differ between two runs")
PY
