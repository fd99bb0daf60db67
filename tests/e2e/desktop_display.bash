# Sourced by the desktop_*.sh tests: a private virtual display for the real
# window, and the sanitizer settings a windowed run needs.
#
#   start_display DIR    starts Xvfb on a free display number, exports DISPLAY;
#                        stop_display (called from the test's exit trap) ends it
#   window_env           prints the environment for a windowed jellyrun run,
#                        one NAME=VALUE a line, for `env`
#   wait_for_window PID LOG
#                        prints the id of the game's window once it shows; fails
#                        (with the game's LOG) if the game PID ends first
#   wait_for_run DIR     waits until the run in data dir DIR has started (it is
#                        reported to the analytics log); fails if it never does
#   end_game PID         ends a game, also one the test has stopped (exit traps)
#   open_window_test PROGRAM
#                        all of the above a windowed test starts with: makes
#                        $work, starts the display, fills window_vars with
#                        window_env's lines, and on exit ends the game in
#                        $game_pid (if any), the display and $work
#   need_tools TOOL...   skips the test when a tool is missing (tests/skip.bash:
#                        a failure where every tool must be there)

source "$(dirname "${BASH_SOURCE[0]}")/../skip.bash"

xvfb_pid=

start_display() {
  local dir=$1
  need_tools Xvfb
  # -displayfd: the server picks a free display number and writes it once it
  # accepts clients, so parallel tests never race for a number. -noreset: by
  # default the server resets when its last client leaves, and a program
  # started right after the previous one ends can then fail to connect.
  # Servers starting at the same moment can still pick the same number, so
  # the tests on this machine start theirs one at a time.
  local lock i
  exec {lock}>"${TMPDIR:-/tmp}/jellyrun-xvfb-start.lock"
  flock "$lock"
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for i in $(seq 200); do
    grep -q . "$dir/display" 2>/dev/null && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  flock -u "$lock"
  exec {lock}>&-
  if grep -q . "$dir/display" 2>/dev/null; then
    export DISPLAY=":$(head -n1 "$dir/display")"
    return 0
  fi
  echo "Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  return 1
}

# Safe in an exit trap under `set -e`: nothing in it can fail.
stop_display() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  fi
}

# The GL driver keeps a few allocations until the process ends, and it is
# unloaded when the window closes, so a leak report would show its frames as
# unknown modules that no suppression can name. Loading the driver with the
# program keeps it mapped to the end; tests/lsan.supp then names its leaks,
# and any other leak (ours) still fails the run.
window_env() {
  local program=$1 here preload=() asan lib
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  asan=$(ldd "$program" | awk '/libasan\.so/ {print $3; exit}')
  if [ -n "$asan" ]; then
    preload+=("$asan")  # the sanitizer's runtime must come first
    for lib in /usr/lib/*/libGLX_mesa.so.0 /usr/lib/*/dri/swrast_dri.so /usr/lib/*/libgallium-*.so; do
      [ -e "$lib" ] && preload+=("$lib")
    done
    echo "LD_PRELOAD=${preload[*]}"
  fi
  echo "LSAN_OPTIONS=suppressions=$here/../lsan.supp:print_suppressions=0"
}

wait_for_window() {
  local pid=$1 log=$2 window= i
  for i in $(seq 300); do
    window=$(xdotool search --name '^Jelly Run$' 2>/dev/null | head -n1) && [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$window" ]; then
    cat "$log" >&2
    echo "FAIL: the game window did not appear" >&2
    return 1
  fi
  echo "$window"
}

wait_for_run() {
  local log=$1/analytics.jsonl i
  for i in $(seq 600); do
    grep -qs level_started "$log" && return 0
    sleep 0.05
  done
  echo "FAIL: the run did not start" >&2
  return 1
}

# CONT after TERM: a game left stopped would never act on the TERM.
end_game() {
  kill "$1" 2>/dev/null || true
  kill -CONT "$1" 2>/dev/null || true
}

open_window_test() {
  work=$(mktemp -d)
  game_pid=
  trap close_window_test EXIT
  start_display "$work"
  mapfile -t window_vars < <(window_env "$1")
}

# Safe in an exit trap under `set -e`: nothing in it can fail.
close_window_test() {
  if [ -n "$game_pid" ]; then end_game "$game_pid"; fi
  stop_display
  rm -rf "$work"
}
