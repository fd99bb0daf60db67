#!/usr/bin/env bash
# The autopilot, started straight in the game scene, completes level 1: the
# report, the analytics log and the saved keys all tell the same story.
set -euo pipefail
jellyrun=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$jellyrun" --headless --scene Game --autoplay --frames 6000 --seed 1 \
  --data-dir "$work/data" --report "$work/r.json"

python3 - "$work/r.json" "$work/data" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
data = sys.argv[2]
events, store = report["events"], report["store"]

def names(level):
    return ["World", f"Level_{level}", "Level_Progress"]

problems = []
if events[:2] != [{"status": "start", "names": names(1), "score": None},
                  {"status": "complete", "names": names(1), "score": events[1].get("score")}]:
    problems.append(f"the run does not open with the start and completion of Level_1: {events[:2]}")
if not isinstance(events[1].get("score"), int):
    problems.append(f"the completion carries no whole-number score: {events[1]}")
if any(e["status"] == "fail" for e in events):
    problems.append(f"the autopilot crashed: {events}")
completed = sum(e["status"] == "complete" for e in events)
if store["level"] < 2 or store["level"] != 1 + completed:
    problems.append(f"'level' is {store['level']} after {completed} completed levels")
if store["lastLevel"] != completed:
    problems.append(f"'lastLevel' is {store['lastLevel']}, the last completed level is {completed}")
# After a completion the game returns to the menu, and the pilot plays on.
if report["scenes"][:3] != ["Game", "MainMenu", "Game"]:
    problems.append(f"scenes after the completion: {report['scenes']}")

# The analytics log holds the same progression events; the saved file the same level.
logged = [json.loads(line) for line in open(f"{data}/analytics.jsonl")]
progression = [{"status": e["status"], "names": e["names"], "score": e.get("score")}
               for e in logged if e["service"] == "progression"]
if progression != events:
    problems.append(f"the analytics log differs from the report: {progression} vs {events}")
publisher = [(e["event"], e["level"]) for e in logged if e["service"] == "publisher"]
if publisher[:2] != [("level_started", 1), ("level_completed", 1)]:
    problems.append(f"publisher events: {publisher[:2]}")
saved = json.load(open(f"{data}/prefs.json"))
if saved["int"].get("level") != store["level"]:
    problems.append(f"prefs.json holds level {saved['int'].get('level')}, the report {store['level']}")

for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY
