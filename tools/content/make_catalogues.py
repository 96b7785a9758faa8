#!/usr/bin/env python3
"""Writes the two gun catalogues (content/data/guns/*.json) from the table below.

Facts are the real models' public specifications; fire rates are the cyclic rate as seconds per
round. Run again after editing the table; the JSON files are committed.
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOUNDS = ROOT / "content" / "sounds" / "handgun"

# type, first name, display name, ads, magazine, fire rate s, sound set,
# manufacturer, year, kind, mass, length, cartridge, challenge (maxTime, piece or None)
HANDGUNS = [
    ("Astra_900_gold", "ASTRA", "Astra 900 Gold", 3, 10, 0.2, "Astra_900_gold",
     "Astra-Unceta y Cía", "1928", "Semi-automatic pistol", "1.27 kg", "315 mm", "7.63x25mm Mauser", (12.0, None)),
    ("Aston_Dated", "ASTON", "Aston Model 1842", 3, 1, 0.2, "Aston_Dated",
     "H. Aston & Co.", "1845", "Single-shot percussion pistol", "1.2 kg", "356 mm", ".54 calibre ball", (15.0, None)),
    ("Beretta92", "BERETTA", "Beretta 92FS", 0, 15, 0.2, "Beretta92",
     "Beretta", "1975", "Semi-automatic pistol", "950 g", "217 mm", "9x19mm Parabellum", (10.0, 1)),
    ("Cz75", "CZ", "CZ 75", 1, 16, 0.2, "Cz75",
     "Česká zbrojovka Uherský Brod", "1975", "Semi-automatic pistol", "1.0 kg", "206 mm", "9x19mm Parabellum", (10.0, None)),
    ("Derringer_Cobra", "COBRA", "Cobra Derringer", 3, 2, 0.2, "Derringer_Cobra",
     "Cobra Firearms", "2002", "Derringer", "400 g", "124 mm", ".38 Special", (12.0, None)),
    ("Desert", "DESERT", "Desert Eagle .50 AE", 2, 7, 0.2, "Desert",
     "Magnum Research / IMI", "1983", "Gas-operated semi-automatic pistol", "2.0 kg", "269 mm", ".50 Action Express", (9.0, 2)),
    ("Ez9", "SHIELD", "M&P9 Shield EZ", 1, 8, 0.2, "Ez9",
     "Smith & Wesson", "2020", "Semi-automatic pistol", "675 g", "173 mm", "9x19mm Parabellum", (10.0, None)),
    ("Glock", "GLOCK", "Glock 17", 0, 17, 0.2, "Glock",
     "Glock Ges.m.b.H.", "1982", "Semi-automatic pistol", "625 g", "202 mm", "9x19mm Parabellum", (10.0, 0)),
    ("M1991", "COLT", "Colt M1991A1", 0, 7, 0.2, "M1991",
     "Colt's Manufacturing Company", "1991", "Semi-automatic pistol", "1.1 kg", "216 mm", ".45 ACP", (10.0, 3)),
    ("MP8", "M&P", "M&P9 Compact", 1, 12, 0.2, "MP8",
     "Smith & Wesson", "2007", "Semi-automatic pistol", "617 g", "172 mm", "9x19mm Parabellum", (10.0, None)),
    ("RugerGs32N", "RUGER", "Ruger GS-32N", 2, 6, 0.2, "RugerGs32N",
     "Sturm, Ruger & Co.", "1971", "Double-action revolver", "935 g", "235 mm", ".38 Special", (12.0, None)),
    ("SteachkinAPS", "STECHKIN", "Stechkin APS", 2, 20, 0.08, "SteachkinAPS",
     "Izhevsk Mechanical Plant", "1951", "Machine pistol", "1.22 kg", "225 mm", "9x18mm Makarov", (8.0, None)),
]

# type, first name, display name, ads, magazine or belt, seconds per round, shot sound, maker, year
MACHINE_GUNS = [
    ("AK_47", "AK", "AK-47", 0, 30, 0.1, "rifle_762x39", "Kalashnikov Concern", "1949"),
    ("BREN", "BREN", "Bren Mk II", 1, 30, 0.12, "rifle_303", "Royal Small Arms Factory Enfield", "1938"),
    ("Fn_Fal", "FAL", "FN FAL", 0, 20, 0.09, "rifle_762x51", "FN Herstal", "1953"),
    ("FN_MAG", "MAG", "FN MAG", 2, 100, 0.08, "rifle_762x51", "FN Herstal", "1958"),
    ("HOTCHKISS_M1922", "HOTCHKISS", "Hotchkiss M1922", 2, 30, 0.12, "rifle_8mm_hotchkiss", "Hotchkiss et Cie", "1922"),
    ("M240V", "M240", "M240", 1, 100, 0.08, "rifle_762x51", "FN Herstal", "1977"),
    ("MG5A2", "MG5", "HK MG5 A2", 3, 120, 0.085, "rifle_762x51", "Heckler & Koch", "2015"),
    ("MK60V", "M60", "M60", 2, 100, 0.1, "rifle_762x51", "Saco Defense", "1957"),
    ("PKR", "PK", "PK machine gun", 2, 100, 0.09, "rifle_762x54r", "Degtyarev Plant", "1961"),
    ("RPD", "RPD", "RPD", 1, 100, 0.085, "rifle_762x39", "Degtyarev Plant", "1944"),
    ("SIV", "SIG", "SIG MG 710-3", 3, 50, 0.07, "rifle_762x51", "Swiss Industrial Company (SIG)", "1958"),
]


# The handguns whose prefabs exist (content/prefabs/handguns/NAME.json).
PREFABS = ROOT / "content" / "prefabs" / "handguns"


def prefab(gun):
    return f"prefab:handguns/{gun}" if (PREFABS / f"{gun}.json").exists() else ""


def sound(gun, what):
    name = f"{gun}_{what}"
    return f"sounds/handgun/{name}" if (SOUNDS / f"{name}.json").exists() else ""


def picture(gun):
    """The whole-gun picture made by make_gun_pictures.py, where the gun has art."""
    art = ROOT / "content" / "art" / "handguns" / gun / "picture.svg"
    return f"art/handguns/{gun}/picture" if art.exists() else ""


def howto(gun):
    """The how-to card drawn from the gun's art by make_gun_pictures.py, where the gun has one."""
    art = ROOT / "content" / "art" / "handguns" / gun / "howto.svg"
    return f"art/handguns/{gun}/howto" if art.exists() else ""


# A challenge's starting best time is its limit, so the first passing attempt is a new best.
def handgun(row):
    (gtype, first, name, ads, mag, rate, snd, maker, year, kind, mass, length, cartridge, ch) = row
    max_time, piece = ch
    return {
        "gunType": gtype, "firstName": first, "gunName": name, "numberAds": ads,
        "gunPf": prefab(gtype), "sprite": picture(gtype), "BulletSprite": "", "spriteTutorial": howto(gtype),
        "gunConfig": {"maxBullet": mag, "fireRate": rate},
        "gunSound": {k: sound(snd, v) for k, v in (("shootClip", "shot"), ("emptyClip", "empty"),
                                                   ("lockClip", "lock"), ("reloadOut", "reload_out"),
                                                   ("reloadIn", "reload_in"))},
        "gunInfo": {"manufacturer": maker, "year": year, "gunType": kind, "mass": mass,
                    "length": length, "cartridge": cartridge},
        "gunChallenge": {
            "challenge": {"hasPiece": piece is not None, "pieceID": 999 if piece is None else piece,
                          "maxTime": max_time, "bestTime": max_time, "isPassed": False, "gunType": gtype},
            "pieceInfo": {"pieceID": -1 if piece is None else piece},
        },
    }


def machine_gun_prefab(gun):
    path = ROOT / "content" / "prefabs" / "machineguns" / f"{gun}.json"
    return f"prefab:machineguns/{gun}" if path.exists() else ""


def machine_gun_picture(gun):
    path = ROOT / "content" / "art" / "machineguns" / gun / "picture.svg"
    return f"art/machineguns/{gun}/picture" if path.exists() else ""


def machine_gun(row):
    (gtype, first, name, ads, mag, rate, shot, maker, year) = row
    return {
        "gunType": gtype, "GunSprite": machine_gun_picture(gtype), "firstName": first, "gunName": name, "numberAds": ads,
        "gunPf": machine_gun_prefab(gtype), "spriteObj": "", "BulletSprite": "",
        "gunConfig": {"maxBullet": mag, "fireRate": rate},
        "shootClip": f"sounds/machinegun/{shot}",
        "gunInfo": {"manufacturer": maker, "year": year},
    }


def write(path, cls, rows):
    doc = {"class": cls, "fields": {"dataList": rows}}
    path.write_text(json.dumps(doc, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")


out = ROOT / "content" / "data" / "guns"
out.mkdir(parents=True, exist_ok=True)
write(out / "GunAsset.json", "GunAsset", [handgun(r) for r in HANDGUNS])
write(out / "GunMachineAsset.json", "GunMachineAsset", [machine_gun(r) for r in MACHINE_GUNS])
