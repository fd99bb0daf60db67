"""Checks a prefs.json left behind by a killed or merged game against what
the game can save: a whole store, progress whose keys agree with each other,
and (given the previous state) nothing gone backwards.

    prefs_invariants.py PREFS [PREVIOUS_STATE_JSON] > STATE_JSON

Prints the state (level, coins) for the next call; exits non-zero naming the
broken rule. Levels past the table are made from the last completed one, so
there "lastSpeed" is 11.5 and "lastCoinCount" is 50 + 5 per level past 30.
"""
import json
import sys


def fail(why):
    sys.exit("prefs_invariants: " + why)


path = sys.argv[1]
try:
    with open(path) as f:
        store = json.load(f)
except FileNotFoundError:
    store = {"int": {}, "float": {}, "string": {}}  # killed before the first save
except ValueError as e:
    fail("prefs.json is torn: %s" % e)
if set(store) != {"int", "float", "string"}:
    fail("prefs.json is not a store: %s" % store)

ints, floats, strings = store["int"], store["float"], store["string"]
level = ints.get("level", 1)
coins = int(strings.get("COIN_COUNT", "") or 0)
if "lastLevel" in ints:
    last = ints["lastLevel"]
    if level != last + 1:
        fail("mixed completion: level %d after last completed level %d" % (level, last))
    if last >= 30:
        if ints.get("lastCoinCount") != 50 + 5 * (last - 30):
            fail("lastCoinCount %s does not belong to level %d" % (ints.get("lastCoinCount"), last))
        if floats.get("lastSpeed") != 11.5:
            fail("lastSpeed %s does not belong to level %d" % (floats.get("lastSpeed"), last))
    elif "lastCoinCount" not in ints or "lastSpeed" not in floats:
        fail("a completion saved without its coin target or speed: %s" % store)

state = {"level": level, "coins": coins}
if len(sys.argv) > 2:
    with open(sys.argv[2]) as f:
        before = json.load(f)
    if level < before["level"]:
        fail("the level went back from %d to %d" % (before["level"], level))
    if coins < before["coins"]:
        fail("the coins went back from %d to %d" % (before["coins"], coins))
print(json.dumps(state))
