#!/usr/bin/env python3
"""Fails when an include runs against the layers of src/ or through an undeclared door.

The layers, top to bottom (a file may include its own layer and any below):

    app        the program
    scenes     the two scenes, composed from the subsystems
    subsystems track, runner, obstacles, levels, screens, content (peers)
    game_data  what the subsystems share: saved keys, scene names, figure tables
    platform   the engine layer, which knows nothing of the game

Peers may include each other only through the doors declared in the table of
docs/ARCHITECTURE.md (section "Doors between the subsystems"): one row per
folder-to-folder edge, `from/` | `to/` | what crosses. An include between two
subsystems that no row declares is an error, and so is a row that no include
uses any more, so the table stays true both ways.

Usage: check_layers.py SRC_DIR [ARCHITECTURE_MD]. The table is read from
ARCHITECTURE_MD, by default SRC_DIR/../docs/ARCHITECTURE.md. Prints each
problem and exits 1; a folder of SRC_DIR that is in no layer is an error too,
so that a new folder is placed in the order on purpose.
"""
import os
import re
import sys

SUBSYSTEMS = ("track", "runner", "obstacles", "levels", "screens", "content")
LAYERS = {
    "app": 5,
    "scenes": 4,
    **{name: 3 for name in SUBSYSTEMS},
    "game_data": 2,
    "platform": 1,
}
LAYER_NAMES = {5: "app", 4: "scenes", 3: "game subsystems", 2: "game data", 1: "platform"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inc")
DOORS_HEADING = "## Doors between the subsystems"
DOOR_ROW = re.compile(r"^\|\s*`(\w+)/`\s*\|\s*`(\w+)/`\s*\|")
MAP_HEADING = "## The engine's map"
MAP_NAME = re.compile(r"`(\w+/?)`")
# Only the platforms' own folders may ask which platform they are built for.
PLATFORM_SWITCH = re.compile(r"^\s*#\s*(if|ifdef|ifndef|elif)\b.*__EMSCRIPTEN__")
BACKENDS_OF_A_PLATFORM = ("web", "glfw", "desktop")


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


def read_doors(architecture):
    """The declared (from, to) edges between subsystems, and problems with the table itself."""
    if not os.path.isfile(architecture):
        return set(), [f"{architecture}: missing; it holds the table of doors between the subsystems"]
    doors, problems, inside = set(), [], False
    with open(architecture, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if line.startswith("## "):
                inside = line.strip() == DOORS_HEADING
                continue
            match = DOOR_ROW.match(line) if inside else None
            if not match:
                continue
            edge = (match.group(1), match.group(2))
            if edge[0] not in SUBSYSTEMS or edge[1] not in SUBSYSTEMS or edge[0] == edge[1]:
                problems.append(f"{architecture}:{number}: {edge[0]}/ -> {edge[1]}/ is no edge between two subsystems")
            doors.add(edge)
    if not doors and not problems:
        problems.append(f"{architecture}: no table under \"{DOORS_HEADING}\"")
    return doors, problems


def read_map(architecture):
    """The names in the engine's map: file stems ("prefs") and folders ("gles/")."""
    names, inside = set(), False
    if not os.path.isfile(architecture):
        return names
    with open(architecture, encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                inside = line.strip() == MAP_HEADING
            elif inside and line.startswith("|") and not line.startswith("|--"):
                cells = line.split("|")
                if len(cells) > 2:
                    names.update(MAP_NAME.findall(cells[2]))
    return names


def check_engine_map(src, architecture):
    """Every file and folder of src/platform/ is on the map, and every name on it is there."""
    platform = os.path.join(src, "platform")
    if not os.path.isdir(platform):
        return []
    mapped = read_map(architecture)
    if not mapped:
        return [f"{architecture}: no engine map under \"{MAP_HEADING}\""]
    present, problems = set(), []
    for entry in sorted(os.listdir(platform)):
        path = os.path.join(platform, entry)
        if os.path.isdir(path):
            name = entry + "/"
        elif entry.endswith(SOURCE_ENDINGS):
            name = os.path.splitext(entry)[0]
        else:
            continue
        present.add(name)
        if name not in mapped:
            problems.append(f"src/platform/{entry} is on no row of the engine's map in {architecture}")
    for name in sorted(mapped - present):
        problems.append(f"{architecture}: the engine's map names `{name}`, which src/platform/ does not hold")
    return problems


def check_platform_switches(src):
    """Only the platforms' own folders (platform/web, glfw, desktop) ask which platform they
    are built for: the engine's core files and the game hold no such switch. A file the
    browser alone builds is chosen by the build (CMakeLists.txt), not by a switch inside."""
    problems = []
    backends = {os.path.join(src, "platform", name) for name in BACKENDS_OF_A_PLATFORM}
    for root, folders, files in os.walk(src):
        folders[:] = sorted(f for f in folders if os.path.join(root, f) not in backends)
        for name in sorted(files):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            path = os.path.join(root, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    if PLATFORM_SWITCH.match(line):
                        problems.append(f"{os.path.relpath(path, os.path.dirname(src))}:{number}: a switch on "
                                        f"the browser build outside its backends (platform/host.h lists what a "
                                        f"platform supplies)")
    return problems


def includes_of(src):
    """(file, line number, own folder, include text, included folder) for every quoted include."""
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
                    if match:
                        yield path, number, own, match.group(1), included_folder(match.group(1), path, src)


def check(src, architecture):
    problems = []
    for folder in sorted(os.listdir(src)):
        if os.path.isdir(os.path.join(src, folder)) and folder not in LAYERS:
            problems.append(f"src/{folder}/ is in no layer: add it to LAYERS in {sys.argv[0]}")
    doors, table_problems = read_doors(architecture)
    problems += table_problems
    used = set()
    for path, number, own, include, target in includes_of(src):
        if target not in LAYERS or target == own:
            continue
        where = f"{os.path.relpath(path, os.path.dirname(src))}:{number}: {own}/"
        if LAYERS[target] > LAYERS[own]:
            problems.append(f"{where} ({LAYER_NAMES[LAYERS[own]]}) includes \"{include}\" "
                            f"({LAYER_NAMES[LAYERS[target]]}), a layer above it")
        elif LAYERS[target] == LAYERS[own] == LAYERS[SUBSYSTEMS[0]]:
            used.add((own, target))
            if (own, target) not in doors:
                problems.append(f"{where} includes \"{include}\": the door {own}/ -> {target}/ "
                                f"is not declared in {architecture}")
    problems += check_engine_map(src, architecture)
    problems += check_platform_switches(src)
    for edge in sorted(doors - used):
        problems.append(f"{architecture}: declares the door {edge[0]}/ -> {edge[1]}/, "
                        f"which no include uses: remove its row")
    return problems


def main():
    if len(sys.argv) not in (2, 3) or not os.path.isdir(sys.argv[1]):
        print("usage: check_layers.py SRC_DIR [ARCHITECTURE_MD]", file=sys.stderr)
        return 2
    src = os.path.abspath(sys.argv[1])
    architecture = sys.argv[2] if len(sys.argv) == 3 else os.path.join(src, "..", "docs", "ARCHITECTURE.md")
    problems = check(src, os.path.relpath(os.path.normpath(architecture)))
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} problem(s) with the layers (see docs/ARCHITECTURE.md)")
        return 1
    print("every include runs down the layers or through a declared door")
    return 0


if __name__ == "__main__":
    sys.exit(main())
