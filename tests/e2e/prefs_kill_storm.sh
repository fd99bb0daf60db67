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

# The moments are measured in the game's own running time (user and system
# CPU time, /proc/PID/stat), not on the wall clock: on a loaded machine a
# tenth of a second of wall time can be a hundredth of the game's, and kills
# that land before the first save test nothing. A game that has not run that
# long after a minute of waiting is killed all the same.
ticks_per_second=$(getconf CLK_TCK)
run_for() {  # run_for PID SECONDS_AS_HUNDREDTHS
  local pid=$1 target=$(( $2 * ticks_per_second / 100 )) stat fields waited=0
  while read -r stat <"/proc/$pid/stat" 2>/dev/null; do
    read -ra fields <<<"${stat##*) }"  # fields[0] is the state, [11] and [12] the CPU times
    [ "${fields[0]}" = Z ] && return 1
    [ $(( fields[11] + fields[12] )) -ge "$target" ] && return 0
    sleep 0.01
    waited=$((waited + 1))
    [ "$waited" -lt 6000 ] || return 1
  done
  return 1
}

versions=()
for round in $(seq 1 $kills); do
  "$jellyrun" --headless --data-dir "$data" --autoplay 2>>"$work/stderr" &
  pid=$!
  run_for "$pid" "$((RANDOM % 6 + 1))$((RANDOM % 10))" || true
  kill -KILL "$pid" 2>/dev/null || true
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
