#!/usr/bin/env bash
# One seeded autoplay run through the menu and several levels, whose outcome
# is pinned: the SHA-256 of its report as canonical JSON, minus `timing` and
# `version` (which name the machine and the build, not what the run did), must
# equal the value below. Two runs agreeing with each other cannot show a
# change of behaviour that both share; this can.
#
# When a change of behaviour is meant, run this script to see the new digest,
# put it below in the same commit, and say in the commit message what changed
# in the run and why.
set -euo pipefail
jellyrun=$1
pinned=837b37f86912af18b2cde7f7e470ed7619ded912b2d9231c5b3357a0291f3b1b
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && "$jellyrun" --headless --autoplay --frames 6000 --seed 20261223 \
    --data-dir data --report report.json)

python3 - "$work/report.json" "$pinned" "$0" <<'PY'
import hashlib, json, sys
path, pinned, script = sys.argv[1:]
report = json.load(open(path))
report.pop("timing", None)
report.pop("version", None)
canonical = json.dumps(report, sort_keys=True, separators=(",", ":"), ensure_ascii=True)
digest = hashlib.sha256(canonical.encode()).hexdigest()
if digest != pinned:
    events = [f'{e["status"]} {e["names"][1]}' for e in report.get("events", [])]
    print(f"FAIL: the seeded run's outcome changed: digest {digest}, pinned {pinned}")
    print(f"  scenes {report.get('scenes')}, events {events}, objects {report.get('objects')}")
    print(f"If the change of behaviour is meant, set pinned={digest} in {script}")
    print("in the same commit, and say in its message what changed in the run and why.")
    sys.exit(1)
PY
