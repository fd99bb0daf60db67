#!/usr/bin/env bash
# The autopilot plays level after level (from level 31, where levels are made
# from the last completion) and is killed, through strace, at a random one of
# its saves: the rename that would have put a new prefs.json in place. Every
# state left must be one the game could have saved: the completion's keys
# together, nothing gone backwards. KILLS sets the number of kills (1,000 for
# a measuring run).
set -euo pipefail
jellyrun=$1
here=$(dirname "$0")
kills=${KILLS:-40}
source "$here/../skip.bash"
command -v strace >/dev/null || skip_or_fail tool prefs_rename_kills "strace is not installed (tools/install-deps.sh test installs it)"
strace -qq -o /dev/null true 2>/dev/null || skip_or_fail root prefs_rename_kills "strace cannot trace here (ptrace is not allowed)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "prefs_rename_kills: $*" >&2; exit 1; }
data=$work/data
mkdir -p "$data"
printf '{"int":{"level":31,"lastLevel":30,"lastCoinCount":50},"float":{"lastSpeed":11.5},"string":{"COIN_COUNT":"500"}}' \
  >"$data/prefs.json"
python3 "$here/prefs_invariants.py" "$data/prefs.json" >"$work/state.json" || fail "the planted store"
# The sanitizer's leak check cannot run under ptrace.
export ASAN_OPTIONS=detect_leaks=0
RANDOM=20261223  # the same kill points each run

killed=0
for round in $(seq 1 "$kills"); do
  when=$((RANDOM % 12 + 1))
  status=0
  # In a subshell, so that the shell's own "Killed" line stays out of the log.
  (strace -f -qq -o /dev/null -e trace=rename -e inject=rename:signal=SIGKILL:when=$when \
    "$jellyrun" --headless --data-dir "$data" --autoplay --frames 20000 --seed "$round" 2>>"$work/stderr"; exit $?) \
    2>/dev/null || status=$?
  [ "$status" -eq 0 ] || killed=$((killed + 1))
  python3 "$here/prefs_invariants.py" "$data/prefs.json" "$work/state.json" >"$work/next.json" ||
    fail "round $round (killed at save $when)"
  mv "$work/next.json" "$work/state.json"
done

if grep -E 'not a valid store|moved it to' "$work/stderr"; then fail "a start found a broken store"; fi
[ "$killed" -ge $((kills * 3 / 4)) ] || fail "only $killed of $kills runs were killed: the kill points are too late"
level=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["level"])' "$work/state.json")
[ "$level" -gt 33 ] || fail "the autopilot got only to level $level: too few completions were tried"
echo "prefs_rename_kills: $killed kills at saves, level 31 to $level, 0 mixed states"
