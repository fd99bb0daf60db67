#!/usr/bin/env bash
# Two runs with the same seed and input, in different data directories, write
# the same report apart from `timing`, the same analytics log and the same
# saved keys. The runs go through the menu and several levels, so the whole
# game (track, walls, items, pilot, saving) is covered. The second run asks
# for less motion: the calmer effects must not change what is played.
set -euo pipefail
jellyrun=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for run in a b; do
  mkdir -p "$work/$run"
  reduced=0; [ "$run" = b ] && reduced=1
  # Different working directories too: nothing may depend on where it runs.
  (cd "$work/$run" && JELLYRUN_REDUCED_MOTION=$reduced "$jellyrun" --headless --autoplay --frames 5000 --seed 77 \
      --data-dir "data-$run" --report r.json)
done

python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
a, b = (json.load(open(f"{work}/{run}/r.json")) for run in "ab")
problems = []
for report in (a, b):
    if not isinstance(report.pop("timing", None), dict):
        problems.append("a report has no `timing` object")
if a != b:
    differing = sorted(k for k in a.keys() | b.keys() if a.get(k) != b.get(k))
    problems.append(f"the reports differ in {differing}")
if a.get("seed") != 77 or not any(e["status"] == "complete" for e in a.get("events", [])):
    problems.append(f"the run is not the seeded run that completes a level: seed {a.get('seed')}, events {a.get('events')}")
for name in ("analytics.jsonl", "prefs.json"):
    if open(f"{work}/a/data-a/{name}").read() != open(f"{work}/b/data-b/{name}").read():
        problems.append(f"{name} differs between the runs")
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY
