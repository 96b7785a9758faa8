#!/usr/bin/env python3
"""The special handguns' sound recipes: each names a calibre or part preset of the synthesiser
(tools/soundbake/presets.h), with its own seed and knobs so no two guns sound alike (the sound check
in tests/audio holds every shot and click to its figures).

Run from the repository root: python3 tools/content/make_special_sounds.py
"""
import json

COMMENT = "the special handguns' sounds: a calibre or part preset of the synthesiser"

RECIPES = {
    "Aston_Dated_cap": {"kind": "mechanism", "part": "dry_fire", "seed": 184201, "size": 0.6, "weight": 0.4},
    "Aston_Dated_cock": {"kind": "mechanism", "part": "hammer_cock", "seed": 184202, "size": 1.2},
    "Aston_Dated_empty": {"kind": "mechanism", "part": "dry_fire", "seed": 184203, "size": 1.25, "weight": 1.2},
    "Aston_Dated_load": {"kind": "mechanism", "part": "mag_in", "seed": 184204, "size": 0.7},
    "Aston_Dated_shot": {"kind": "shot", "calibre": "blackpowder", "seed": 1842, "barrel": 1.0, "tilt_db": 2.0},
    "Aston_Dated_snap": {"kind": "mechanism", "part": "dry_fire", "seed": 184205, "size": 1.15, "weight": 0.9},
    "Astra_900_gold_clip": {"kind": "mechanism", "part": "mag_in", "seed": 900101, "size": 0.9},
    "Astra_900_gold_cock": {"kind": "mechanism", "part": "hammer_cock", "seed": 900102, "size": 1.0},
    "Astra_900_gold_empty": {"kind": "mechanism", "part": "dry_fire", "seed": 900103, "size": 1.0, "weight": 1.1},
    "Astra_900_gold_reload_in": {"kind": "mechanism", "part": "slide_forward", "seed": 900104, "size": 1.1},
    "Astra_900_gold_reload_out": {"kind": "mechanism", "part": "slide_back", "seed": 900105, "size": 1.1},
    "Astra_900_gold_shot": {"kind": "shot", "calibre": "7.63mauser", "seed": 9017, "barrel": 1.3, "tilt_db": 4.0},
    "Derringer_Cobra_close": {"kind": "mechanism", "part": "cylinder_close", "seed": 381101, "size": 0.8},
    "Derringer_Cobra_cock": {"kind": "mechanism", "part": "hammer_cock", "seed": 381102, "size": 0.8},
    "Derringer_Cobra_empty": {"kind": "mechanism", "part": "dry_fire", "seed": 381103, "size": 0.8, "weight": 0.7},
    "Derringer_Cobra_latch": {"kind": "mechanism", "part": "safety", "seed": 381104, "size": 0.85},
    "Derringer_Cobra_load": {"kind": "mechanism", "part": "mag_in", "seed": 381105, "size": 0.55},
    "Derringer_Cobra_lock": {"kind": "mechanism", "part": "safety", "seed": 381401, "size": 0.7},
    "Derringer_Cobra_open": {"kind": "mechanism", "part": "cylinder_open", "seed": 381107, "size": 0.8},
    "Derringer_Cobra_shot": {"kind": "shot", "calibre": ".38spl", "seed": 3811, "barrel": 0.45, "tilt_db": 3.0},
    "Derringer_Cobra_unload": {"kind": "mechanism", "part": "casing_drop", "seed": 381108, "size": 0.8},
    "RugerGs32N_empty": {"kind": "mechanism", "part": "dry_fire", "seed": 380101, "size": 1.1, "weight": 1.0},
    "RugerGs32N_load": {"kind": "mechanism", "part": "cylinder_close", "seed": 380102, "size": 1.0},
    "RugerGs32N_lock": {"kind": "mechanism", "part": "safety", "seed": 380177, "size": 1.3},
    "RugerGs32N_shot": {"kind": "shot", "calibre": ".38spl", "seed": 3801, "barrel": 1.0, "tilt_db": -1.0},
    "RugerGs32N_spin": {"kind": "mechanism", "part": "cylinder_turn", "seed": 380104, "size": 1.0},
    "RugerGs32N_unload": {"kind": "mechanism", "part": "cylinder_open", "seed": 380105, "size": 1.0},
}


def main():
    for name, recipe in RECIPES.items():
        out = {"comment": COMMENT}
        out.update(recipe)
        with open(f"content/sounds/handgun/{name}.json", "w") as f:
            f.write(json.dumps(out, indent=1) + "\n")
        print("wrote", name)


if __name__ == "__main__":
    main()
