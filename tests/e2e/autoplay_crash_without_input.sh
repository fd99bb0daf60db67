#!/usr/bin/env bash
# With nobody steering, the jelly crashes into the first row it cannot fit:
# the failure is reported, the game goes back to the menu, and neither the
# level nor the coin total moves.
set -euo pipefail
jellyrun=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$jellyrun" --headless --scene Game --frames 6000 --seed 1 \
  --data-dir "$work/data" --report "$work/r.json"

python3 - "$work/r.json" "$work/data" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
data = sys.argv[2]
events, store = report["events"], report["store"]
level1 = ["World", "Level_1", "Level_Progress"]

problems = []
if [(e["status"], e["names"]) for e in events] != [("start", level1), ("fail", level1)]:
    problems.append(f"events are not the start and the failure of Level_1: {events}")
elif not isinstance(events[1]["score"], int) or events[1]["score"] != store["Score"]:
    problems.append(f"the failure's score {events[1]['score']} is not the saved 'Score' {store['Score']}")
if report["scenes"] != ["Game", "MainMenu"]:
    problems.append(f"the crash did not lead back to the menu once: {report['scenes']}")
if store["level"] != 1 or store["lastLevel"] != 1:
    problems.append(f"a crash moved the progress: level {store['level']}, lastLevel {store['lastLevel']}")
if int(store["COIN_COUNT"] or 0) != 0:
    problems.append(f"a crash added coins to the total: {store['COIN_COUNT']!r}")
if report["labels"].get("levelText") != "1":
    problems.append(f"the menu after the crash shows level {report['labels'].get('levelText')!r}")
logged = [json.loads(line) for line in open(f"{data}/analytics.jsonl")]
if [(e["event"], e["level"]) for e in logged if e["service"] == "publisher"] != \
        [("level_started", 1), ("level_failed", 1)]:
    problems.append(f"publisher events: {logged}")

for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY
