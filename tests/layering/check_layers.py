#!/usr/bin/env python3
"""Fails when an include runs against the layers of src/.

The layers, top to bottom (a file may include its own layer and any below):

    app      the program
    scenes   the two scenes, composed from the subsystems
    game     track, runner, obstacles, levels, screens, content (peers)
    platform the engine layer, which knows nothing of the game

Usage: check_layers.py SRC_DIR. Prints each upward include and exits 1; a
folder of SRC_DIR that is in no layer is an error too, so that a new folder
is placed in the order on purpose.
"""
import os
import re
import sys

LAYERS = {
    "app": 4,
    "scenes": 3,
    "track": 2, "runner": 2, "obstacles": 2, "levels": 2, "screens": 2, "content": 2,
    "game_data": 2,
    "platform": 1,
}
LAYER_NAMES = {4: "app", 3: "scenes", 2: "game subsystems", 1: "platform"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inc")


def top_folder(path, src):
    relative = os.path.relpath(path, src)
    return relative.split(os.sep)[0] if os.sep in relative else None


def included_folder(include, including_file, src):
    """The top folder of src/ an include names, or None for a file outside src/."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including_file), include))
    if os.path.exists(beside):
        return top_folder(beside, src)
    first = include.split("/")[0]
    return first if "/" in include and os.path.isdir(os.path.join(src, first)) else None


def check(src):
    problems = []
    for folder in sorted(os.listdir(src)):
        if os.path.isdir(os.path.join(src, folder)) and folder not in LAYERS:
            problems.append(f"src/{folder}/ is in no layer: add it to LAYERS in {sys.argv[0]}")
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            path = os.path.join(root, name)
            own = top_folder(path, src)
            if own not in LAYERS:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = included_folder(match.group(1), path, src)
                    if target in LAYERS and LAYERS[target] > LAYERS[own]:
                        problems.append(
                            f"{os.path.relpath(path, os.path.dirname(src))}:{number}: {own}/ "
                            f"({LAYER_NAMES[LAYERS[own]]}) includes \"{match.group(1)}\" "
                            f"({LAYER_NAMES[LAYERS[target]]}), a layer above it")
    return problems


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        print("usage: check_layers.py SRC_DIR", file=sys.stderr)
        return 2
    problems = check(os.path.abspath(sys.argv[1]))
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) against the layers (see docs/ARCHITECTURE.md)")
        return 1
    print("every include runs down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
