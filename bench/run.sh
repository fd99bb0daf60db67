#!/usr/bin/env bash
# Runs every benchmark program in a build directory (default: build).
# The GL ones (render, bare cubes) need a display: without one they run
# under xvfb-run with a screen big enough for the 540x960 window, and
# without xvfb-run they skip themselves with a message.
# Extra arguments go to every program (e.g. --benchmark_filter=Frame).
set -euo pipefail
dir=${1:-build}
shift || true
status=0
for program in "$dir"/bench_*; do
  [ -x "$program" ] || continue
  echo "=== $(basename "$program")"
  case "$(basename "$program")" in
    bench_render_bench|bench_bare_cubes_bench)
      if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
        xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "$@" || status=1
      else
        "$program" "$@" || status=1
      fi ;;
    *) "$program" "$@" || status=1 ;;
  esac
done
exit $status
