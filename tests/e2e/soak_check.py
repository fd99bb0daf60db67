#!/usr/bin/env python3
"""Checks the report of a long headless run (soak_*.sh): the samples taken
once a simulated minute must show the game's scene objects, track segments,
queues and memory staying level, not growing with the time played.

usage: soak_check.py endless|levels REPORT FPS
"""
import json
import statistics
import sys

MISSED_ITEMS_KEPT = 11   # the obstacle creator keeps at most this many missed items
WARM_UP_MINUTES = 5      # the pools and the allocator settle in the first minutes


def fail(message):
    print("soak: " + message, file=sys.stderr)
    sys.exit(1)


def check_structure(samples):
    """What holds at every moment whatever the time played."""
    for s in samples:
        if s["scene"] != "Game":
            continue
        where = "minute %d" % (s["frame"] // frames_per_minute)
        if s["missedItems"] > MISSED_ITEMS_KEPT:
            fail("%s: %d missed items kept" % (where, s["missedItems"]))
        if s["rows"] > s["activeSegments"]:
            fail("%s: %d rows queued on %d segments" % (where, s["rows"], s["activeSegments"]))
        if s["activeSegments"] > s["segments"]:
            fail("%s: more segments in use than made" % where)


def check_level(samples, key, factor, slack):
    """The typical value of the second hour may not exceed the first hour's."""
    game = [s for s in samples if s["scene"] == "Game" and s["frame"] >= WARM_UP_MINUTES * frames_per_minute]
    half = 60 * frames_per_minute
    first = [s[key] for s in game if s["frame"] < half]
    second = [s[key] for s in game if s["frame"] >= half]
    if not first or not second:
        fail("too few game samples for %s" % key)
    before, after = statistics.median(first), statistics.median(second)
    print("  %-14s median %8.1f -> %8.1f   max %6d -> %6d" % (key, before, after, max(first), max(second)))
    if after > before * factor + slack:
        fail("%s grows with the time played: median %.1f in the first hour, %.1f in the second" % (key, before, after))


def check_memory(report):
    memory = report["timing"].get("memoryKb", [])
    if len(memory) < 60 or min(memory) <= 0:
        print("  memory: not measured here")
        return
    settled, last = memory[19], memory[-1]  # 20 minutes in, and the end
    print("  memoryKb       %d at 20 min -> %d at the end (peak %d)" % (settled, last, report["timing"]["peakMemoryKb"]))
    if last > settled * 1.25 + 4096:
        fail("resident memory grows: %d kB at 20 minutes, %d kB at the end" % (settled, last))


mode, path, fps = sys.argv[1], sys.argv[2], float(sys.argv[3])
frames_per_minute = round(fps * 60)
with open(path) as f:
    report = json.load(f)
samples = report["samples"]
expected = (report["frames"] - 1) // frames_per_minute
if len(samples) != expected:
    fail("%d samples for %d frames, expected %d" % (len(samples), report["frames"], expected))

statuses = [e["status"] for e in report["events"]]
print("%s: %d frames, %d scene loads, %d starts, %d completions, %d failures, %d objects at the end, peak %d"
      % (mode, report["frames"], len(report["scenes"]), statuses.count("start"), statuses.count("complete"),
         statuses.count("fail"), report["objects"], report["peakObjects"]))
if mode == "endless":
    if report["store"]["infiniteLevel"] != -1:
        fail("the run did not play the endless mode")
    if statuses.count("complete"):
        fail("the endless mode completed a level")
else:
    if len(report["scenes"]) < 24:
        fail("only %d scene loads in two hours of levels" % len(report["scenes"]))
    if statuses.count("complete") < 10:
        fail("only %d levels completed" % statuses.count("complete"))

check_structure(samples)
check_level(samples, "objects", 1.05, 0)
check_level(samples, "activeSegments", 1.2, 1)
check_level(samples, "rows", 1.2, 1)
check_level(samples, "items", 1.2, 3)
check_memory(report)
print("  segments made: %d" % max(s.get("segments", 0) for s in samples))
