#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: the files are where a desktop finds
# them, the desktop entry and the metainfo validate, the manual lists every flag
# of --help, and the installed program runs headless from another working
# directory. In a window it reads the font through its own prefix's
# share/jellyrun, found from the program's path.
#   usage: installed_program.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/installed_tree.bash"
source "$here/../e2e/desktop_display.bash"
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log" >&2; fail "cmake --install failed"; }
check_installed "" "$prefix" "$build/jellyrun"

start_display "$work"
mapfile -t window_vars < <(window_env "$prefix/bin/jellyrun")
(cd "$work/elsewhere" && env -u JELLYRUN_FONT "${window_vars[@]}" "$prefix/bin/jellyrun" --fps 60 --frames 5 \
   --data-dir "$work/data" 2>"$work/window.log") || { cat "$work/window.log" >&2; fail "the installed program's window run failed"; }
grep -qF "[info] text: font $prefix/share/jellyrun/fonts/DejaVuSans-Bold.ttf" "$work/window.log" ||
  fail "the installed program did not read the font of its prefix: $(grep 'text:' "$work/window.log")"
