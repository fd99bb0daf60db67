#!/usr/bin/env bash
# Two copies of the game play at once on a data dir where something was
# planted at prefs.json.lock, the name of the old lock file: a directory, a
# FIFO, a link to a file of the player's, a file of another user that the
# copies may not open. Then the lock itself cannot be asked for at first (its
# open fails with EACCES or EMFILE, injected by strace). Neither copy may lose
# the other's coins or levels, and the link is never written through.
# FRAMES sets the length of the play.
set -euo pipefail
jellyrun=$1
here=$(dirname "$0")
frames=${FRAMES:-30000}
work=$(mktemp -d)
chmod 1777 "$work"  # the copies may play as another user
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "prefs_planted_lock: $*" >&2; exit 1; }

# Root opens any file: the other user's file then binds only a player who
# is not root, so the copies run as nobody.
as_player=()
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || fail "setpriv is needed to play as a user who is not root"
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

# The leak checker cannot run under a tracer.
traced=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace -qq -f -o /dev/null -e signal=none)
kinds=(directory fifo link foreign)
if command -v strace >/dev/null && strace -qq -o /dev/null true 2>/dev/null; then
  kinds+=(eacces emfile)
else
  echo "prefs_planted_lock: the locks that cannot be opened are not tried: strace is missing or cannot trace"
  source "$here/../skip.bash"
  case "${CI:-}" in ''|false|0) ;; *) skip_or_fail tool prefs_planted_lock "strace is needed" ;; esac
fi

tracer=()
plant() {  # plant KIND LOCK DIR
  tracer=()
  case $1 in
    directory) mkdir "$2" ;;
    fifo) mkfifo "$2" ;;
    link) ln -s "$work/victim" "$2" ;;
    foreign) : >"$2"; chmod 000 "$2"; [ "$(id -u)" != 0 ] || chown 0:0 "$2" ;;
    # The first 300 opens of the data dir itself, where the lock is taken.
    eacces|emfile) tracer=("${traced[@]}" -P "$3" -e trace=openat -e "inject=openat:error=${1^^}:when=1..300") ;;
  esac
}

play() {  # play DIR SEED NAME
  "${tracer[@]}" "${as_player[@]}" "$jellyrun" --headless --autoplay --frames "$frames" --seed "$2" --data-dir "$1" \
    --report "$work/$3.json" 2>"$work/$3.err" || fail "$3: exited with $? ($(tail -3 "$work/$3.err"))"
}

echo "the player's own file" >"$work/victim"
for kind in "${kinds[@]}"; do
  dir="$work/$kind"
  mkdir "$dir"
  plant "$kind" "$dir/prefs.json.lock" "$dir"
  [ "$(id -u)" != 0 ] || chown 65534:65534 "$dir"
  play "$dir" 7 "$kind-first" &
  first=$!
  play "$dir" 11 "$kind-second" &
  second=$!
  wait "$first" || fail "$kind: the first copy failed"
  wait "$second" || fail "$kind: the second copy failed"
  python3 "$here/prefs_invariants.py" "$dir/prefs.json" >/dev/null || fail "$kind: the store's keys disagree"
  python3 - "$kind" "$dir/prefs.json" "$work/$kind-first.json" "$work/$kind-second.json" <<'PY' || exit 1
import json, sys
kind, store = sys.argv[1], json.load(open(sys.argv[2]))
level, coins = store["int"].get("level", 1), int(store["string"].get("COIN_COUNT", "") or 0)
reached, settled = 0, 0
for path in sys.argv[3:]:
    for e in json.load(open(path))["events"]:
        if e["status"] == "complete":
            reached = max(reached, int(e["names"][1].split("_")[1]) + 1)
            settled += e["score"]
# Coins the completions settled are the least the store must hold (a run the
# frame limit ends may have settled more).
if level < reached or coins < settled:
    sys.exit("prefs_planted_lock: %s: the store ends at level %d with %d coins; the copies reached %d and settled %d"
             % (kind, level, coins, reached, settled))
print("prefs_planted_lock: %s: level %d, %d coins kept of %d settled" % (kind, level, coins, settled))
PY
  [ "$(cat "$work/victim")" = "the player's own file" ] || fail "$kind: the player's file was written through"
  if [ ${#tracer[@]} -gt 0 ]; then
    grep -q "cannot take the store's lock" "$work/$kind-first.err" || fail "$kind: the lock's open never failed (was the fault injected?)"
  fi
done
