#!/usr/bin/env bash
# The command line as tools use it: --version prints the project's version,
# and the report and the menu carry the same; a short headless run writes a
# report with every documented field; bad flags and bad values exit 2 with a
# message on stderr; --help exits 0; failures to deliver what was asked are
# not success.
set -euo pipefail
jellyrun=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)

# --version: the project's version, the commit after it when built from a checkout.
project_version=$(sed -n 's/^project(JellyRun VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")
[ -n "$project_version" ] || fail "no project version in CMakeLists.txt"
version_line=$("$jellyrun" --version) || fail "--version exited $?"
[[ "$version_line" =~ ^jellyrun\ ${project_version//./\\.}(\+g[0-9a-f]{8}(\.dirty)?)?$ ]] ||
  fail "--version printed '$version_line', not 'jellyrun $project_version[+gCOMMIT]'"
version=${version_line#jellyrun }

"$jellyrun" --headless --frames 120 --report "$work/r.json" --data-dir "$work/data" 2>"$work/start.log" ||
  fail "a plain headless run exited $?"
# The game services' start callback runs once, when start-up completes.
[[ $(grep -c '^\[info\] game: INITIALIZED$' "$work/start.log") == 1 ]] ||
  fail "start-up did not log INITIALIZED once: $(cat "$work/start.log")"
python3 - "$work/r.json" "$version" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
version = sys.argv[2]
problems = []
def need(cond, what):
    if not cond:
        problems.append(what)
need(r.get("frames") == 120, f"frames: {r.get('frames')}")
need(isinstance(r.get("seed"), int) and 0 <= r["seed"] < 2**64, f"seed: {r.get('seed')!r}")
need(r.get("scenes") == ["MainMenu"], f"scenes: {r.get('scenes')}")
need(r.get("events") == [], f"events: {r.get('events')}")
# The saved keys, read with their defaults, numbers as JSON numbers.
need(r.get("store") == {"level": 1, "lastLevel": 1, "lastSpeed": 10, "lastCoinCount": 15, "infiniteLevel": 0,
                        "AudioStatus": 1, "SoundStatus": 1, "Score": 0, "COIN_COUNT": "", "bestDistance": 0},
     f"store: {r.get('store')}")
need(isinstance(r.get("store", {}).get("lastSpeed"), (int, float)), "lastSpeed is not a number")
objects, peak = r.get("objects"), r.get("peakObjects")
need(isinstance(objects, int) and isinstance(peak, int) and 0 < objects <= peak, f"objects {objects}, peak {peak}")
need(isinstance(r.get("timing"), dict), f"timing: {r.get('timing')!r}")
need(r.get("labels", {}).get("levelText") == "1", f"labels: {r.get('labels')}")
# The same version in the report and in the menu's corner.
need(r.get("version") == version, f"version: {r.get('version')!r}, --version says {version!r}")
need(r.get("labels", {}).get("VersionText") == version, f"the menu shows version {r.get('labels', {}).get('VersionText')!r}")
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY

# The seed is kept whole up to the largest 64-bit value.
"$jellyrun" --headless --frames 1 --seed 18446744073709551615 --report "$work/s.json" --data-dir "$work/data"
grep -q '"seed": 18446744073709551615' "$work/s.json" || fail "the largest seed did not reach the report"

# Each bad command line: exit 2, nothing on stdout, a message naming the problem.
while IFS='|' read -r args expected; do
  [ -n "$args" ] || continue
  read -r -a argv <<<"$args"
  status=0
  "$jellyrun" --headless "${argv[@]}" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 2 ] || fail "'$args' exited $status, not 2"
  [ ! -s "$work/out" ] || fail "'$args' wrote to stdout"
  grep -qF -- "$expected" "$work/err" || fail "'$args': stderr does not mention '$expected': $(head -n1 "$work/err")"
done <<'CASES'
--bogus|unknown flag '--bogus'
stray|unexpected argument 'stray'
--frames 0|--frames
--frames ten|--frames
--seed -1|--seed
--seed 18446744073709551616|--seed
--fps 0|--fps
--scene Nowhere|--scene
--width 0|--width
--height 99999|--height
--autoplay sideways|unexpected argument 'sideways'
--report|--report needs a value
--headless=yes|--headless takes no value
--screenshot shot.png|--screenshot needs --screenshot-frame
--screenshot-frame 5|--screenshot-frame needs --screenshot
--frames 10 --screenshot a.png --screenshot-frame 11|--screenshot-frame
CASES

"$jellyrun" --help >"$work/help" || fail "--help exited $?"
for flag in --headless --data-dir --seed --frames --fps --autoplay --scene --width --height --input --report \
    --screenshot --screenshot-frame --help; do
  grep -q -- "$flag" "$work/help" || fail "--help does not mention $flag"
done

# Asked for and not delivered: not a success.
status=0
"$jellyrun" --headless --frames 5 --data-dir "$work/data" --report "$work/missing/r.json" 2>"$work/err" || status=$?
[ "$status" -ne 0 ] && grep -q "report" "$work/err" || fail "an unwritable report exited $status: $(cat "$work/err")"
status=0
"$jellyrun" --headless --frames 5 --data-dir "$work/data" --screenshot "$work/s.png" --screenshot-frame 2 \
  2>"$work/err" || status=$?
[ "$status" -ne 0 ] && grep -q "screenshot" "$work/err" || fail "a headless screenshot exited $status: $(cat "$work/err")"
echo "the command line behaves"
