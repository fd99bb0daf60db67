#!/usr/bin/env bash
# The game killed (SIGKILL) at random moments while the autopilot plays and
# the saved keys are written again and again (run starts, coin savings every
# ten walls, completed levels). After every kill prefs.json must be a whole
# store whose keys agree (a completion's keys together, nothing gone
# backwards), and the next start goes on from it without a word about a bad
# file.
set -euo pipefail
jellyrun=$1
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "prefs_kill_storm: $*" >&2; exit 1; }
data="$work/data"
kills=40
RANDOM=20261222  # the same moments each run

echo '{"level": 1, "coins": 0}' >"$work/state.json"
check_store() {
  python3 "$here/prefs_invariants.py" "$data/prefs.json" "$work/state.json" >"$work/next.json" || return 1
  mv "$work/next.json" "$work/state.json"
  cat "$work/state.json"
}

versions=()
for round in $(seq 1 $kills); do
  "$jellyrun" --headless --data-dir "$data" --autoplay 2>>"$work/stderr" &
  pid=$!
  sleep "0.$((RANDOM % 6 + 1))$((RANDOM % 10))"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null && fail "round $round: the game ended by itself"
  versions+=("$(check_store "$round")") || fail "round $round"
done

if grep -E 'not a valid store|moved it to' "$work/stderr"; then fail "a start found a broken store"; fi
"$jellyrun" --headless --data-dir "$data" --frames 10 --report "$work/last.json" 2>"$work/last.err"
! grep -qv '^\[info\] game: INITIALIZED$' "$work/last.err" || fail "the last start said: $(cat "$work/last.err")"
! ls "$data"/prefs.json.tmp-* >/dev/null 2>&1 || fail "temporary files of killed writers were left"
distinct=$(printf '%s\n' "${versions[@]}" | sort -u | wc -l)
[ "$distinct" -ge 5 ] || fail "the store changed only $distinct times over $kills kills: the storm was too weak"
echo "prefs_kill_storm: $kills kills, $distinct distinct saved states, every one whole"
