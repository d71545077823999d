#!/usr/bin/env python3
"""What the shop path (shop-buy-equip.txt) leaves in prefs.sqlite: exactly its coins, the two bought
items' flags and equipped indices, besides the start-up's default unlocks and the playground's
progress and best of the song played. Any other key is a stray write."""
import re
import sqlite3
import sys

rows = dict(sqlite3.connect(f"file:{sys.argv[1]}?mode=ro", uri=True).execute("SELECT key, value FROM prefs"))
problems = []

cosmetic = re.compile(r"(COIN|BACKGROUND|NOTE|EFFECT|UNLOCK_(BACKGROUND|NOTE_SKIN|EFFECT_SKIN)_\d+)$")
expected = {"COIN": 10, "NOTE": 1, "EFFECT": 1, "UNLOCK_BACKGROUND_0": 1, "UNLOCK_NOTE_SKIN_0": 1,
            "UNLOCK_EFFECT_SKIN_0": 1, "UNLOCK_NOTE_SKIN_1": 1, "UNLOCK_EFFECT_SKIN_1": 1}
found = {k: v for k, v in rows.items() if cosmetic.match(k)}
if found != expected:
    problems.append(f"coins and cosmetics: expected {sorted(expected.items())}, found {sorted(found.items())}")

# Written by start-up (default unlocks), by the playground for the song played and by its win.
others = re.compile(r"UNLOCK_(MOD|SONG)_.+|UNLOCK_CATEGORY_TRENDING|UNLOCK_NOTE_TEST_(True|False)_[0-3]_.+_0"
                    r"|UNLOCK_CHAR_NUMBER_1_.+|UNLOCK_CHAR_EFFECT_0_.+"
                    r"|UNLOCK_(BGM|BF|PLAY)_TEST[12]_coward|UNLOCK_TEST[23]_coward"
                    r"|TEST1_(BATTLE_|BF_)?PROGRESS_coward$|best\.(accuracy|rating)\.coward")
for k, v in sorted(rows.items()):
    if not cosmetic.match(k) and not others.fullmatch(k):
        problems.append(f"stray key {k} = {v}")

for p in problems:
    print("shop store check:", p)
print(f"shop store check: {len(rows)} keys, {len(problems)} problems")
sys.exit(1 if problems else 0)
