#!/usr/bin/env python3
"""Writes the four special handguns: their part art (content/art/handguns/<Gun>/*.svg, with the
sprites.json pivots and the catalogue picture) and their prefabs (content/prefabs/handguns/<Gun>.json)
for the revolver (RugerGs32N), the two-barrel derringer (Derringer_Cobra), the percussion pistol
(Aston_Dated) and the broom-handle pistol (Astra_900_gold).

The art of each gun is drawn in special_<gun>.py in one world frame; this script places every part
at its pivot. Run from anywhere after changing the art; the generated files are committed.
"""
import json
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import special_art  # noqa: E402
import special_aston  # noqa: E402
import special_astra  # noqa: E402
import special_cobra  # noqa: E402
import special_ruger  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
ART = CONTENT / "art" / "handguns"
PREFABS = CONTENT / "prefabs" / "handguns"

ORDER_FLASH = 9
# The speed loader waits below the gun, see-through until it is called: a tall window shows more
# than the space under the gun, and the loader must not hang there before the player needs it.
HIDDEN = "#ffffff00"


def r(v, n=4):
    return round(v, n)


def write(path, doc):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(doc, indent=2) + "\n", encoding="utf-8")


class Gun:
    def __init__(self, name, parts):
        self.name = name
        self.parts = {p.name: p for p in parts}

    def sprite(self, part, order, material="materials/stainless", color=None, enabled=True):
        fields = {"sprite": f"art/handguns/{self.name}/{part}", "sortingOrder": order}
        if self.parts[part].material and material:
            fields["material"] = material
        if color:
            fields["color"] = color
        c = {"class": "SpriteRenderer", "fields": fields}
        if not enabled:
            c["enabled"] = False
        return c

    def box(self, part, pad=0.0, minimum=0.0, enabled=True):
        p = self.parts[part]
        w, h = p.size
        c = {"class": "BoxCollider2D", "fields": {
            "size": [r(max(w + pad, minimum)), r(max(h + pad, minimum))], "offset": p.centre_from_pivot()}}
        if not enabled:
            c["enabled"] = False
        return c

    def at(self, part, parent=(0, 0)):
        p = self.parts[part].pivot
        return [r(p[0] - parent[0]), r(p[1] - parent[1])]

    def write_art(self, picture_names, tints):
        folder = ART / self.name
        special_art.write_parts(folder, self.parts.values())
        special_art.picture(folder, list(self.parts.values()), picture_names, tints)
        pivots = {n: {"pivot": p.pivot01} for n, p in self.parts.items() if p.pivot01 != [0.5, 0.5]}
        write(folder / "sprites.json", pivots)


def sounds(gun):
    return f"sounds/handgun/{gun}"


def box_fields(size, offset=(0, 0), enabled=True):
    c = {"class": "BoxCollider2D", "fields": {"size": [r(size[0]), r(size[1])], "offset": [r(offset[0]), r(offset[1])]}}
    if not enabled:
        c["enabled"] = False
    return c


def muzzle_objects(muzzle, ejection):
    return [
        {"name": "EjectionPort", "position": [r(ejection[0]), r(ejection[1])]},
        {"name": "Muzzle", "position": [r(muzzle[0]), r(muzzle[1])]},
        {"prefab": "effects/MuzzleFlash", "name": "MuzzleFlash", "position": [r(muzzle[0]), r(muzzle[1])]},
        {"name": "MuzzleFlashSilencer", "position": [r(muzzle[0]), r(muzzle[1])]},
    ]


def root(gun, controller_class, controller_fields, elements, design_pieces, body_children, body_sprite,
         extra_children=(), is_drop=False, casing="Normal"):
    fields = {"gunDesign": "#GunDesign", "gunBody": "Body", "gunShoot": "#GunShoot", "isDropBullet": is_drop,
              "gunElementList": elements}
    fields.update(controller_fields)
    return {
        "name": gun,
        "components": [
            {"class": controller_class, "fields": fields},
            {"class": "GunShoot", "fields": {"tfCartouche": "Body/EjectionPort", "objFire": "Body/MuzzleFlash",
                                             "cartoucheType": casing}},
            {"class": "GunDesign", "fields": {
                "tfFire": "Body/MuzzleFlash", "tfFireSilencer": "Body/MuzzleFlashSilencer", "tfGun": ".",
                "controller": "#" + controller_class,
                "gunDesignElementList": [{"type": t, "spriteRenderer": path + "#SpriteRenderer"}
                                         for t, path in design_pieces]}},
        ],
        "children": [
            {"name": "Body", "components": [body_sprite], "children": body_children},
            *extra_children,
            {"name": "Smoke", "components": [{"class": "GunEffect", "fields": {
                "gunController": ".", "tf": "Body/Muzzle", "pf": "prefab:effects/Smoke", "duration": 3}}]},
        ],
    }


# ---------------------------------------------------------------- revolver

def ruger():
    R = special_ruger
    name = "RugerGs32N"
    g = Gun(name, R.parts())
    snd = sounds(name)
    cyl = (0.0, R.CYL_Y)
    ctl = "."
    facets = []
    a = R.CYL_R * math.cos(math.pi / R.FACETS)
    for i in range(R.FACETS):
        theta = 360.0 * i / R.FACETS
        t = math.radians(theta)
        part = "facet_flute" if i % 2 == 0 else "facet"
        facets.append({
            "name": f"Facet{i}", "position": [r((R.CYL_X0 + R.CYL_X1) / 2), r(a * math.sin(t)), r(-a * math.cos(t))],
            "rotation": [r(theta), 0, 0],
            "components": [g.sprite(part, 7),
                           {"class": "CylinderFacet", "fields": {
                               "spriteRenderer": f"Body/Cylinder/Drum/Facet{i}#SpriteRenderer",
                               "materialSource": "Body/Cylinder/Crane#SpriteRenderer"}}]})
    cartridges = []
    for i in range(6):
        y = R.CHAMBER_R * math.cos(math.radians(60 * i))
        cartridges.append({
            "name": f"C{i}", "position": [0, r(y), r(0.01 * i)],
            "components": [
                g.sprite("cartridge", 5, color=HIDDEN),
                {"class": "RugerBullet", "fields": {
                    "spriteRenderer": f"Body/Loader/Cartridges/C{i}#SpriteRenderer",
                    "spriteNormal": f"art/handguns/{name}/cartridge",
                    "spriteShoot": f"art/handguns/{name}/cartridge_fired"}}]})
    bullet_refs = [f"Body/Loader/Cartridges/C{i}#RugerBullet" for i in range(6)]
    rod_x = g.parts["rod"].pivot[0]
    body_children = [
        {"name": "Grip", "position": g.at("grip"), "components": [g.sprite("grip", 4)]},
        {"name": "Barrel", "position": g.at("barrel"), "components": [g.sprite("barrel", 2)]},
        {"name": "Hammer", "position": g.at("hammer"), "rotation": 38,
         "components": [g.sprite("hammer", 1),
                        {"class": "GunBackTrigger", "fields": {"gunController": ctl, "targetAngle": 38}},
                        g.box("hammer", pad=0.2)]},
        {"name": "Trigger", "position": g.at("trigger"),
         "components": [g.sprite("trigger", 1),
                        {"class": "GunTrigger", "fields": {"gunController": ctl, "targetAngle": -22,
                                                           "gunBackTrigger": "Body/Hammer"}},
                        g.box("trigger", pad=0.3, minimum=0.6)]},
        {"name": "Latch", "position": g.at("latch"),
         "components": [g.sprite("latch", 6),
                        {"class": "RugerLock", "fields": {"gunController": ctl, "rugerReload": "Body/Cylinder"}},
                        g.box("latch", pad=0.3)]},
        {"name": "LoaderShow", "position": list(R.LOADER_SHOW)},
        {"name": "LoaderLoad", "position": [R.CYL_X0 - 0.02, R.DROP[1]]},
        {"name": "CylinderDrop", "position": list(R.DROP)},
        {"name": "Cylinder", "position": list(cyl),
         "components": [
             {"class": "RugerReload", "fields": {
                 "gunController": ctl, "rugerLoadBullet": "Body/Loader", "tfDrop": "Body/CylinderDrop",
                 "tfRotate": "Body/Cylinder/Drum", "rotateAngle": 30,
                 "removeCollider": "Body/Cylinder/Rod#BoxCollider2D", "audioClip": f"{snd}_spin"}},
             box_fields((R.CYL_X1 - R.CYL_X0, 2 * R.CYL_R), ((R.CYL_X0 + R.CYL_X1) / 2, 0))],
         "children": [
             {"name": "Drum", "children": facets},
             {"name": "Ends", "position": [0, 0], "components": [g.sprite("cylinder_ends", 8)]},
             {"name": "CartridgeAnchor", "position": [r(R.CYL_X0 - 0.02), 0]},
             {"name": "Crane", "components": [g.sprite("crane", 8)]},
             {"name": "Rod", "position": g.at("rod"),
              "components": [g.sprite("rod", 8),
                             {"class": "RugerRemoveBullet", "fields": {
                                 "gunController": ctl, "rugerReload": "Body/Cylinder",
                                 "posXTarget": r(rod_x - 0.3), "posXLimit": r(rod_x - 0.55),
                                 "moveSpeed": 1.5, "moveBackSpeed": 10}},
                             box_fields((1.7, 0.5), (-0.55, 0), enabled=False)]},
         ]},
        {"name": "Loader", "position": list(R.LOADER_AWAY),
         "components": [
             g.sprite("loader", 6, color=HIDDEN),
             {"class": "RugerLoadBullet", "fields": {
                 "gunController": ctl, "bulletList": bullet_refs, "spriteRender": "Body/Loader#SpriteRenderer",
                 "collider": "Body/Loader#BoxCollider2D", "tfShow": "Body/LoaderShow",
                 "tfBulletList": "Body/Loader/Cartridges", "tfMoveList": "Body/LoaderLoad",
                 "tfMoveBulletList": "Body/Cylinder/CartridgeAnchor", "rugerReload": "Body/Cylinder",
                 "addClip": f"{snd}_load", "removeClip": f"{snd}_unload"}},
             box_fields((1.8, 1.0), (0.27, 0), enabled=False)],
         "children": [{"name": "Cartridges", "children": cartridges}]},
        {"name": "Switch", "position": [2.75, -1.35],
         "components": [
             g.sprite("mode_full", 9),
             {"class": "RugerChangeBullet", "fields": {
                 "gunController": ctl, "rugerLoadBullet": "Body/Loader", "spriteRenderer": "Body/Switch#SpriteRenderer",
                 "spriteFull": f"art/handguns/{name}/mode_full",
                 "sprite1": f"art/handguns/{name}/mode_single"}},
             {"class": "CircleCollider2D", "fields": {"radius": 0.42}}]},
        *muzzle_objects((3.6, 1.0), (-0.6, 0.66)),
    ]
    elements = ["Body/Latch#RugerLock", "Body/Cylinder#RugerReload", "Body/Loader#RugerLoadBullet",
                "Body/Cylinder/Rod#RugerRemoveBullet", "Body/Switch#RugerChangeBullet", "Body/Hammer#GunBackTrigger",
                "Body/Trigger#GunTrigger", "Smoke#GunEffect"]
    design = [("body", "Body"), ("reload", "Body/Cylinder/Crane"), ("pipe", "Body/Barrel")]
    prefab = root(name, "RugerController", {"rugerReload": "Body/Cylinder#RugerReload"}, elements, design,
                  body_children, g.sprite("body", 3))
    steel = (0.92, 0.93, 0.95)
    g.write_art(["hammer", "trigger", "barrel", "body", "grip", "latch", "cylinder_view"],
                {n: steel for n in ("hammer", "trigger", "barrel", "body", "latch", "cylinder_view")})
    return g, prefab


# ---------------------------------------------------------------- derringer

def cobra():
    C = special_cobra
    name = "Derringer_Cobra"
    g = Gun(name, C.parts())
    snd = sounds(name)
    hx, hy = C.HINGE
    finish = "materials/nickel"

    def local_to_block(x, y):
        return [r(x - hx), r(y - hy)]

    barrel_children = []
    for tag, by in (("Upper", C.BARREL_YS[0]), ("Lower", C.BARREL_YS[1])):
        barrel_children += [
            {"name": f"End{tag}", "position": local_to_block(C.BREECH_X, by)},
            {"name": f"Stand{tag}", "position": local_to_block(C.BREECH_X - C.STAND_BACK, by)},
            {"name": f"Muzzle{tag}", "position": local_to_block(2.06, by)},
        ]
    barrel_children += [
        {"name": "ExtractorEnd", "position": local_to_block(C.BREECH_X - 0.3, 0.75)},
        {"name": "Extractor", "position": local_to_block(C.BREECH_X + 0.05, 0.75),
         "components": [g.sprite("extractor", 6, finish),
                        {"class": "CobraKey", "fields": {
                            "gunController": ".", "cobraPipe": "Body/Barrels", "cobraLockPipe": "Body/Latch",
                            "cobraBulletList": ["Cartridge0#CobraBullet", "Cartridge1#CobraBullet"],
                            "tfEnd": "Body/Barrels/ExtractorEnd", "speedMove": 10, "rotateStartSpeed": 500}},
                        box_fields((0.7, 0.5))]},
    ]
    body_children = [
        {"name": "Grip", "position": g.at("grip"), "components": [g.sprite("grip", 4)]},
        {"name": "Hammer", "position": g.at("hammer"),
         "components": [g.sprite("hammer", 2, finish),
                        {"class": "CobraHammer", "fields": {
                            "gunController": ".", "lockHammer": "Body/HammerBlock", "islock": True, "allowShoot": False,
                            "targetAngle": 42, "rotateSpeed": 250, "audioClip": f"{snd}_cock"}},
                        g.box("hammer", pad=0.25)]},
        {"name": "Trigger", "position": g.at("trigger"),
         "components": [g.sprite("trigger", 2, finish),
                        {"class": "GunTrigger", "fields": {"gunController": ".", "targetAngle": -15,
                                                           "gunBackTrigger": "Body/Hammer"}},
                        g.box("trigger", pad=0.3, minimum=0.6)]},
        {"name": "HammerBlock", "position": [-0.95, 0.5],
         "components": [g.sprite("hammer_block", 6, finish),
                        {"class": "CobraLockHammer", "fields": {"gunController": ".",
                                                                "spriteRenderer": "Body/HammerBlock/Mark#SpriteRenderer"}},
                        {"class": "CircleCollider2D", "fields": {"radius": 0.22}}],
         "children": [{"name": "Mark", "components": [g.sprite("hammer_block_mark", 7)]}]},
        {"name": "Barrels", "position": [hx, hy],
         "components": [g.sprite("barrels", 5, finish),
                        {"class": "CobraPipe", "fields": {
                            "gunController": ".", "cobraBulletList": ["Cartridge0#CobraBullet", "Cartridge1#CobraBullet"],
                            "cobraLockPipe": "Body/Latch", "targetAngle": C.OPEN_ANGLE, "rotateTime": 1,
                            "openClip": f"{snd}_open", "closeClip": f"{snd}_close"}},
                        g.box("barrels")],
         "children": barrel_children},
        {"name": "Latch", "position": [-0.12, 0.16],
         "components": [g.sprite("latch", 6, finish),
                        {"class": "CobraLockPipe", "fields": {
                            "gunController": ".", "audioClip": f"{snd}_latch", "boxCollider": "Body/Latch#BoxCollider2D",
                            "targetAngle": -180, "rotateSpeed": 500}},
                        box_fields((0.7, 0.36), (0.2, 0))]},
        *muzzle_objects((2.06, 1.0), (-0.5, 1.0)),
    ]
    body_pos = [0.3, 1.0]
    cartridges = []
    for i, (tag, by) in enumerate((("Upper", C.BARREL_YS[0]), ("Lower", C.BARREL_YS[1]))):
        cartridges.append({
            "name": f"Cartridge{i}", "active": False, "position": [3.4, r(-0.6 - 0.55 * i)], "rotation": C.OPEN_ANGLE,
            "components": [
                g.sprite("cartridge", 4),
                {"class": "CobraBullet", "fields": {
                    "gunController": ".", "tfShoot": f"Body/Barrels/Muzzle{tag}",
                    "spriteRenderer": f"Cartridge{i}#SpriteRenderer",
                    "spriteNormalBullet": f"art/handguns/{name}/cartridge",
                    "spriteShootBullet": f"art/handguns/{name}/cartridge_fired",
                    "tfStand": f"Body/Barrels/Stand{tag}", "tfEnd": f"Body/Barrels/End{tag}",
                    "addClip": f"{snd}_load", "removeClip": f"{snd}_unload"}},
                g.box("cartridge", pad=0.25)]})
    elements = ["Body/Latch#CobraLockPipe", "Body/Barrels#CobraPipe", "Cartridge0#CobraBullet", "Cartridge1#CobraBullet",
                "Body/Barrels/Extractor#CobraKey", "Body/HammerBlock#CobraLockHammer", "Body/Hammer#CobraHammer",
                "Body/Trigger#GunTrigger", "Smoke#GunEffect"]
    design = [("body", "Body"), ("reload", "Body/Hammer"), ("pipe", "Body/Barrels")]
    prefab = root(name, "CobraController", {}, elements, design, body_children, g.sprite("body", 3, finish),
                  extra_children=cartridges)
    prefab["children"][0]["position"] = body_pos
    tint = (0.82, 0.8, 0.73)
    g.write_art(["hammer", "trigger", "body", "grip", "barrels", "latch", "hammer_block"],
                {n: tint for n in ("hammer", "trigger", "body", "barrels", "latch", "hammer_block")})
    return g, prefab


# ---------------------------------------------------------------- percussion pistol

def aston():
    A = special_aston
    name = "Aston_Dated"
    g = Gun(name, A.parts())
    snd = sounds(name)
    body_children = [
        {"name": "Stock", "components": [g.sprite("stock", 2)]},
        {"name": "Barrel", "position": g.at("barrel"), "components": [g.sprite("barrel", 4)]},
        {"name": "Cartridge", "position": list(A.CART_START),
         "components": [g.sprite("cartridge", 3),
                        {"class": "AstonBullet", "fields": {"gunController": ".", "audioClip": f"{snd}_load", "step": -3}},
                        g.box("cartridge", pad=0.35)]},
        {"name": "Trigger", "position": g.at("trigger"),
         "components": [g.sprite("trigger", 3, "materials/gunmetal"),
                        {"class": "GunTrigger", "fields": {"gunController": ".", "targetAngle": -12,
                                                           "gunBackTrigger": "Body/Hammer"}},
                        g.box("trigger", pad=0.3, minimum=0.6)]},
        {"name": "Hammer", "position": g.at("hammer"),
         "components": [g.sprite("hammer", 6, "materials/gunmetal"),
                        {"class": "AstonHammer", "fields": {
                            "gunController": ".", "astonNote": "Body/Cap", "audioClipHammer": f"{snd}_cock",
                            "audioClipFire": f"{snd}_snap", "targetAngle": 40, "allowShoot": False}},
                        g.box("hammer", pad=0.2)]},
        {"name": "CapTarget", "position": list(A.NIPPLE)},
        {"name": "Cap", "active": False, "position": list(A.CAP_START), "scale": 1.6,
         "components": [g.sprite("cap", 7),
                        {"class": "AstonNote", "fields": {"gunController": ".", "tfTarget": "Body/CapTarget",
                                                          "audioClip": f"{snd}_cap"}},
                        {"class": "CircleCollider2D", "fields": {"radius": 0.22}}]},
        *muzzle_objects((3.98, 1.0), (-0.5, 1.2)),
    ]
    elements = ["Body/Cartridge#AstonBullet", "Body/Hammer#AstonHammer", "Body/Cap#AstonNote", "Body/Trigger#GunTrigger",
                "Smoke#GunEffect"]
    design = [("body", "Body"), ("reload", "Body/Hammer"), ("pipe", "Body/Barrel")]
    prefab = root(name, "GunController", {}, elements, design, body_children, g.sprite("body", 5, "materials/gunmetal"))
    prefab["children"][0]["position"] = [-0.3, 0.0]
    g.write_art(["stock", "barrel", "trigger", "body", "hammer"],
                {"barrel": (0.92, 0.93, 0.95), "body": (0.45, 0.47, 0.5), "hammer": (0.45, 0.47, 0.5),
                 "trigger": (0.45, 0.47, 0.5)})
    return g, prefab


# ---------------------------------------------------------------- broom-handle pistol

def astra():
    A = special_astra
    name = "Astra_900_gold"
    g = Gun(name, A.parts())
    snd = sounds(name)
    gold = "materials/gold"
    bolt = g.parts["bolt"]
    body_children = [
        {"name": "Clip", "position": [A.CLIP_X, A.CLIP_START],
         "components": [g.sprite("clip", 2),
                        {"class": "AstraBullet", "fields": {
                            "gunController": ".", "audioClip": f"{snd}_clip", "tfBase": "Body/ClipStrip",
                            "bot": r(A.CLIP_START - A.CLIP_PUSH), "top": A.CLIP_TOP}},
                        g.box("clip", pad=0.2)]},
        {"name": "ClipStrip", "position": [A.CLIP_X, A.CLIP_START], "components": [g.sprite("clip_strip", 2, "materials/gunmetal")]},
        {"name": "Barrel", "position": g.at("barrel"), "components": [g.sprite("barrel", 2, gold)]},
        {"name": "Grip", "position": g.at("grip"), "components": [g.sprite("grip", 4)]},
        {"name": "Hammer", "position": g.at("hammer"), "rotation": 45,
         "components": [g.sprite("hammer", 2, gold),
                        {"class": "AstraHammer", "fields": {
                            "gunController": ".", "reloadCollider": "Body/BoltAnchor/Bolt#BoxCollider2D",
                            "astraReload": "Body/BoltAnchor/Bolt", "targetAngle": 45, "audioClip": f"{snd}_cock"}},
                        g.box("hammer", pad=0.2)]},
        {"name": "Trigger", "position": g.at("trigger"),
         "components": [g.sprite("trigger", 1, gold),
                        {"class": "AstraTrigger", "fields": {"gunController": ".", "targetAngle": -12,
                                                             "gunBackTrigger": "Body/Hammer"}},
                        g.box("trigger", pad=0.3, minimum=0.6)]},
        {"name": "BoltAnchor", "position": g.at("bolt"),
         "children": [{"name": "Bolt", "components": [
             g.sprite("bolt", 5, gold),
             {"class": "AstraReloadPart", "fields": {"gunController": ".", "astraBullet": "Body/Clip",
                                                     "targetPos": -A.BOLT_BACK}},
             box_fields((bolt.size[0] + 0.2, bolt.size[1] + 0.3), bolt.centre_from_pivot())]}]},
        *muzzle_objects((3.64, 1.11), (-0.2, 1.45)),
    ]
    elements = ["Body/Hammer#AstraHammer", "Body/BoltAnchor/Bolt#AstraReloadPart", "Body/Clip#AstraBullet",
                "Body/Trigger#AstraTrigger", "Smoke#GunEffect"]
    design = [("body", "Body"), ("reload", "Body/BoltAnchor/Bolt"), ("pipe", "Body/Barrel"), ("clip", "Body/ClipStrip")]
    prefab = root(name, "GunController", {}, elements, design, body_children, g.sprite("body", 3, gold), is_drop=True)
    prefab["children"][0]["position"] = [-0.6, -0.1]
    tint = (1.0, 0.8, 0.35)
    g.write_art(["clip_strip", "clip", "barrel", "hammer", "trigger", "body", "grip", "bolt"],
                {n: tint for n in ("barrel", "hammer", "trigger", "body", "bolt")})
    return g, prefab


GUNS = {"RugerGs32N": ruger, "Derringer_Cobra": cobra, "Aston_Dated": aston, "Astra_900_gold": astra}

if __name__ == "__main__":
    for gun, make in GUNS.items():
        g, prefab = make()
        write(PREFABS / f"{gun}.json", prefab)
        print("wrote", gun)
