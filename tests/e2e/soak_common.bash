# Shared by the soak scripts (sourced): a temporary data dir, the sanitizer's
# quarantine kept small, and one two-hour run checked for growth.
#
# ASan holds freed memory back in a quarantine of 256 MB, which would hide
# the trend of the resident memory; a small one still catches use after free.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16"
soak_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# The run steps at 30 frames a second, which halves the time the sanitizer
# build takes and still plays the game as at 60: the fastest lane change
# spans two frames.
fps=30

# run_soak JELLYRUN KIND [AUTOPLAY-MODE]: two simulated hours from the menu,
# then soak_check.py KIND on the report ($dir/soak.json).
run_soak() {
  local jellyrun=$1 kind=$2
  shift 2
  "$jellyrun" --headless --data-dir "$dir/data" --seed 7 --fps $fps --frames $((fps * 7200)) --autoplay "$@" \
    --report "$dir/soak.json" 2>"$dir/stderr" || { cat "$dir/stderr"; return 1; }
  python3 "$soak_here/soak_check.py" "$kind" "$dir/soak.json" $fps
}
