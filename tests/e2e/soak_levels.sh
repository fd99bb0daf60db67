#!/usr/bin/env bash
# Two simulated hours of levels played by the autopilot from the menu, with
# dozens of scene loads, checked for growth: scene objects, track segments,
# queued rows and items, memory (see soak_check.py), at 30 frames a second
# (see soak_common.bash).
set -euo pipefail
jellyrun=$1
source "$(dirname "$0")/soak_common.bash"

run_soak "$jellyrun" levels
