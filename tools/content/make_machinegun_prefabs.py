#!/usr/bin/env python3
"""Writes the machine-gun prefabs (content/prefabs/machineguns/NAME.json) from the art's parts.json
(tools/content/make_machinegun_art.py draws the art), the machine guns' casing and muzzle-flash
prefabs, and their rows of the pool table (data/pools/PoolAsset). Run again after the art changes;
the JSON files are committed.

Layout of a gun: the root carries GunControllerMachine and GunShootMachine; `Body` (the recoiling
gunBody) holds every part as a child. The bolt sits under a `BoltAnchor` at its rest place, so its
own x runs from 0 back to targetPos. A box gun's parts: magazine (GunClipNormal), bolt
(GunReloadPartMachine, which cycles and throws the case), trigger, smoke. A belt gun's: cover
(TopClip), belt (BulletController, the case and link come from it), handle (GunReloadPart2: the
belt guns' handles do not reciprocate), trigger, smoke.
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
ART = CONTENT / "art" / "machineguns"
PREFABS = CONTENT / "prefabs"
CATALOGUE = CONTENT / "data" / "guns" / "GunMachineAsset.json"
POOLS = CONTENT / "data" / "pools" / "PoolAsset.json"

GUNS = ["AK_47", "BREN", "Fn_Fal", "FN_MAG", "HOTCHKISS_M1922", "M240V", "MG5A2", "MK60V", "PKR", "RPD", "SIV"]
# Box magazines that sit on top of the gun lift off upwards instead of dropping.
TOP_MAGAZINES = {"BREN", "HOTCHKISS_M1922"}
ORDER_FLASH = 9
FIT_LENGTH = 11.5  # world units


def r(v, n=4):
    return round(v, n)


def sub(a, b):
    return [r(a[0] - b[0]), r(a[1] - b[1])]


def size_of(part):
    return [part["size"][0] / 100.0, part["size"][1] / 100.0]


def centre_from_pivot(part):
    w, h = size_of(part)
    px, py = part["pivot"]
    return [r((0.5 - px) * w), r((0.5 - py) * h)]


def sprite(gun, name, order):
    return {"class": "SpriteRenderer", "fields": {"sprite": f"art/machineguns/{gun}/{name}", "sortingOrder": order}}


def box(part, pad=0.0, minimum=0.0):
    w, h = size_of(part)
    return {"class": "BoxCollider2D", "fields": {
        "size": [r(max(w + pad, minimum)), r(max(h + pad, minimum))], "offset": centre_from_pivot(part)}}


def catalogue():
    doc = json.loads(CATALOGUE.read_text())
    return {row["gunType"]: row for row in doc["fields"]["dataList"]}


def gun_prefab(gun, record):
    doc = json.loads((ART / gun / "parts.json").read_text())
    parts, points, feed = doc["parts"], doc["points"], doc["feed"]
    # Centre the whole gun on its root (the player holds it at local zero).
    lo = min(p["position"][0] - p["pivot"][0] * p["size"][0] / 100 for n, p in parts.items() if n != "round")
    hi = max(p["position"][0] + (1 - p["pivot"][0]) * p["size"][0] / 100 for n, p in parts.items() if n != "round")
    centre = [(lo + hi) / 2, parts["body"]["position"][1]]
    # Long guns are shown smaller, so that every one fits the screen with room for the belt.
    scale = r(min(1.0, FIT_LENGTH / (hi - lo)), 3)
    body_pos = parts["body"]["position"]

    def local(point):
        return sub(point, body_pos)

    children, elements = [], []
    children.append({"name": "Muzzle", "position": local(parts["muzzle"]["position"]),
                     "components": [sprite(gun, "muzzle", parts["muzzle"]["z"])]})
    gun_clip = None
    if feed == "box":
        m = parts["magazine"]
        start = local(m["position"])
        drop = 2.5 if gun in TOP_MAGAZINES else -2.5
        children.append({"name": "Magazine", "position": start, "components": [
            sprite(gun, "magazine", m["z"]),
            {"class": "GunClipNormal", "fields": {"gunController": ".", "posY": r(start[1] + drop),
                                                  "angle": 30 if gun in TOP_MAGAZINES else -30}},
            box(m, pad=0.1)]})
        elements.append("Body/Magazine#GunClipNormal")
        gun_clip = "Body/Magazine#GunClipNormal"
    else:
        rounds = record["gunConfig"]["maxBullet"]
        bb = parts["beltbox"]
        round_part = parts["round"]
        children.append({"name": "BeltBox", "position": local(bb["position"]),
                         "components": [sprite(gun, "beltbox", bb["z"])]})
        belt_rounds = [{"name": f"Round{i}", "position": [0, r(-0.1 * i)],
                        "components": [sprite(gun, "round", round_part["z"])]} for i in range(rounds)]
        children.append({"name": "Belt", "position": local(points["feed"]), "components": [
            {"class": "BulletController", "fields": {
                "gunController": ".", "distance": 0.1, "tfContent": "Body/Belt", "topClip": "Body/Cover", "tfBox": "Body/BeltBox",
                "scaleFactor": [1, 1], "bulletList": [f"Body/Belt/Round{i}" for i in range(rounds)]}}],
            "children": belt_rounds})
        c = parts["cover"]
        children.append({"name": "Cover", "position": local(c["position"]), "components": [
            sprite(gun, "cover", c["z"]),
            # Hinged at the front (the gun points left): opening lifts its rear end, a turn anticlockwise.
            {"class": "TopClip", "fields": {"gunController": ".", "bulletController": "Body/Belt",
                                            "targetAngle": 30, "timeRotate": 0.3}},
            box(c, pad=0.2)]})
        elements += ["Body/Cover#TopClip", "Body/Belt#BulletController"]
        gun_clip = "Body/Cover#TopClip"

    b = parts["bolt"]
    bolt_class = "GunReloadPartMachine" if feed == "box" else "GunReloadPart2"
    children.append({"name": "BoltAnchor", "position": local(b["position"]), "children": [{
        "name": "Bolt", "components": [
            sprite(gun, "bolt", b["z"]),
            {"class": bolt_class, "fields": {"gunController": ".", "targetPos": 0.5, "dragSpeed": 0.25,
                                             "triggerSpeed": 10, "rotateGunSpeed": 4, "targetRotate": -1}},
            box(b, pad=0.3, minimum=0.6)]}]})
    elements.append(f"Body/BoltAnchor/Bolt#{bolt_class}")

    t = parts["trigger"]
    children.append({"name": "Trigger", "position": local(t["position"]), "components": [
        sprite(gun, "trigger", t["z"]), {"class": "GunTriggerMachine", "fields": {"gunController": "."}},
        box(t, pad=0.3, minimum=0.7)]})
    elements.append("Body/Trigger#GunTriggerMachine")

    children.append({"name": "EjectionPort", "position": local(points["ejection"])})
    children.append({"name": "MuzzlePoint", "position": local(points["muzzle"])})
    children.append({"prefab": "effects/MuzzleFlashMachine", "name": "MuzzleFlash",
                     "position": local(points["flash"])})
    elements.append("Smoke#GunEffectMachine")

    return {
        "name": gun,
        "components": [
            {"class": "GunControllerMachine", "fields": {
                "gunBody": "Body", "gunShoot": "#GunShootMachine", "gunClip": gun_clip, "gunElementList": elements}},
            {"class": "GunShootMachine", "fields": {
                "tfBulletDrop": "Body/EjectionPort", "objFire": "Body/MuzzleFlash", "tfFire": "Body/MuzzlePoint"}},
        ],
        "children": [
            # The root keeps scale 1 (the shooter sets its x scale to 1), so the fit is on Body.
            {"name": "Body", "position": [r(v * scale) for v in sub(body_pos, centre)], "scale": scale, "components": [sprite(gun, "body", parts["body"]["z"])],
             "children": children},
            {"name": "Smoke", "components": [{"class": "GunEffectMachine", "fields": {
                "gunController": ".", "tf": "Body/MuzzlePoint", "pf": "prefab:effects/Smoke", "duration": 1.5}}]},
        ],
    }


def write(path, doc):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(doc, indent=2) + "\n", encoding="utf-8")


def effects():
    # The flash points left, out of a muzzle that faces left: the art turns inside the scaled holder.
    write(PREFABS / "effects" / "MuzzleFlashMachine.json", {
        "name": "MuzzleFlashMachine", "scale": 0,
        "children": [{"name": "Art", "rotation": 180, "scale": 1.6, "components": [
            {"class": "SpriteRenderer", "fields": {"sprite": "art/effects/muzzle_flash", "sortingOrder": ORDER_FLASH}}]}]})
    casing = {"class": "SpriteRenderer", "fields": {"sprite": "art/machineguns/casing", "sortingOrder": 3}}
    link = {"class": "SpriteRenderer", "fields": {"sprite": "art/machineguns/link", "sortingOrder": 3}}
    # The bolt's casing flies like the belt's case (the CartoucheNormal kind's flight is its component's).
    for name, art, cls in (("CartoucheNormal", casing, "CartoucheRpk"), ("CartoucheRpk", casing, "CartoucheRpk"),
                           ("CartoucheWrap", link, "CartoucheWrap")):
        write(PREFABS / "casings" / f"{name}.json", {"name": name, "components": [
            art, {"class": cls, "fields": {"spriteRenderer": "#SpriteRenderer", "rotateTime": 2, "speed": 20}}]})
    # The pool rows of the machine guns' casings, kept beside the other rows.
    doc = json.loads(POOLS.read_text())
    rows = doc["fields"]["poolDataList"]
    for kind in ("CartoucheNormal", "CartoucheRpk", "CartoucheWrap"):
        row = {"poolType": kind, "template": f"prefab:casings/{kind}"}
        if row not in rows:
            rows.append(row)
    write(POOLS, doc)


def link_catalogue():
    """Points each catalogue record at its prefab."""
    doc = json.loads(CATALOGUE.read_text())
    for row in doc["fields"]["dataList"]:
        if (PREFABS / "machineguns" / f"{row['gunType']}.json").exists():
            row["gunPf"] = f"prefab:machineguns/{row['gunType']}"
    CATALOGUE.write_text(json.dumps(doc, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")


effects()
records = catalogue()
for gun in GUNS:
    write(PREFABS / "machineguns" / f"{gun}.json", gun_prefab(gun, records[gun]))
link_catalogue()
