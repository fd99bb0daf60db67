#!/usr/bin/env bash
# Two simulated hours of the endless mode played by the autopilot, checked for
# growth: scene objects, track segments, queued rows and items, memory (see
# soak_check.py), at 30 frames a second (see soak_common.bash).
set -euo pipefail
jellyrun=$1
source "$(dirname "$0")/soak_common.bash"

run_soak "$jellyrun" endless endless

# The samples follow from the seed: the first 20 minutes again give the same ones.
"$jellyrun" --headless --data-dir "$dir/again" --seed 7 --fps $fps --frames $((fps * 1200 + 1)) --autoplay endless \
  --report "$dir/again.json" 2>/dev/null
python3 - "$dir/soak.json" "$dir/again.json" <<'PY'
import json, sys
long, short = (json.load(open(p))["samples"] for p in sys.argv[1:])
if long[:len(short)] != short or len(short) != 20:
    sys.exit("soak: the samples of the same seed differ between two runs")
PY
