#!/usr/bin/env python3
"""Writes the standard handgun prefabs (content/prefabs/handguns/*.json) and the sprites.json beside
each gun's art from the art's parts.json: where every part sits, its pivot, its draw order, and the
points (muzzle, ejection port, magazine out, slide travel, trigger, hammer and safety angles).

Also writes the effect and casing prefabs and the pool table. Run again after the art
changes; the JSON files are committed.
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
ART = CONTENT / "art" / "handguns"
PREFABS = CONTENT / "prefabs"

# gun: (safety kind, casing art row); a gun has a hammer when its art has one.
GUNS = {
    "Beretta92": ("lever", "Normal"),
    "Cz75": ("lever", "Normal"),
    "Desert": ("lever", "Normal"),
    "Ez9": (None, "Ez9"),
    "Glock": ("glock", "Normal"),
    "M1991": ("lever", "Normal"),
    "MP8": (None, "Normal"),
    "SteachkinAPS": ("lever", "Normal"),
}

# Among overlapping colliders a point query takes the newest when no draw order is known, so the
# touchable parts are created bottom to top: what is drawn over another part is also touched first.
TOUCH_ORDER = {"MagazineIn": 0, "MagazineOut": 0, "ClipButton": 0, "Trigger": 1, "Hammer": 2, "Barrel": 4,
               "SlideAnchor": 5, "Safety": 6, "Light": 8, "EjectionPort": 9, "Muzzle": 9, "MuzzleFlash": 9}

ORDER_FLASH = 9
ORDER_CASING = 10
ORDER_SMOKE = 11


def r(v, n=4):
    return round(v, n)


def sub(a, b):
    return [r(a[0] - b[0]), r(a[1] - b[1])]


def sprite_size(part):
    return [part["size"][0] / 100.0, part["size"][1] / 100.0]


def centre_from_pivot(part):
    """The sprite's centre relative to its pivot, in world units."""
    w, h = sprite_size(part)
    px, py = part["pivot"]
    return [r((0.5 - px) * w), r((0.5 - py) * h)]


# The art is drawn light; a material gives each gun its finish (the look editor swaps it later).
POLYMER = {"Glock", "MP8", "Ez9"}

# Each gun's own finish, by part (what a part leaves out falls back to the rule below): black
# polymer, stainless, blued steel and two-tone guns. The small parts (trigger, hammer, safety,
# attachments) take the default.
FINISHES = {
    "Glock": {"body": "black", "magazine": "black", "slide": "gunmetal", "barrel": "sniper_grey", "trigger": "black"},
    "Beretta92": {"body": "black", "magazine": "gunmetal", "slide": "black", "barrel": "stainless", "trigger": "black",
                  "hammer": "black", "safety": "black"},
    "Cz75": {"body": "stainless", "magazine": "gunmetal", "slide": "black", "barrel": "black", "trigger": "black",
             "hammer": "black", "safety": "black"},
    "Desert": {"body": "stainless", "magazine": "gunmetal", "slide": "stainless", "barrel": "stainless",
               "trigger": "gunmetal", "hammer": "gunmetal", "safety": "gunmetal"},
    "M1991": {"body": "blued_steel", "magazine": "blued_steel", "slide": "blued_steel", "barrel": "blued_steel"},
    "SteachkinAPS": {"body": "black", "magazine": "gunmetal", "slide": "gunmetal", "barrel": "gunmetal", "trigger": "black", "hammer": "gunmetal", "safety": "black"},
    "Ez9": {"body": "black", "magazine": "gunmetal", "slide": "stainless", "barrel": "stainless", "trigger": "black"},
    "MP8": {"body": "flat_dark_earth", "magazine": "black", "slide": "black", "barrel": "gunmetal", "trigger": "black"},
}


# The muzzle flash's size by calibre and barrel: a service 9 mm is 1, short barrels burn more powder
# outside the muzzle, the .45 and the .50 AE throw far bigger flashes, the 9x18 a smaller one.
FLASH_SIZE = {"Glock": 1.0, "Beretta92": 1.0, "Cz75": 1.0, "Ez9": 1.1, "MP8": 1.1, "SteachkinAPS": 0.9,
              "M1991": 1.25, "Desert": 1.7}


def renderer(gun, name, order, enabled=True):
    finish = "materials/black" if gun in POLYMER and name in ("body", "magazine") else "materials/blued_steel"
    if name in FINISHES.get(gun, {}):
        finish = "materials/" + FINISHES[gun][name]
    c = {"class": "SpriteRenderer", "fields": {"sprite": f"art/handguns/{gun}/{name}", "sortingOrder": order,
                                               "material": finish}}
    if not enabled:
        c["enabled"] = False
    return c


def box(size, offset=(0, 0), pad=0.0, minimum=0.0):
    return {"class": "BoxCollider2D", "fields": {
        "size": [r(max(size[0] + pad, minimum)), r(max(size[1] + pad, minimum))],
        "offset": [r(offset[0]), r(offset[1])]}}


def gun_prefab(gun):
    doc = json.loads((ART / gun / "parts.json").read_text())
    parts, points = doc["parts"], doc["points"]
    safety_kind, casing_row = GUNS[gun]
    has_hammer = "hammer" in parts
    body = parts["body"]
    body_pos = body["position"]

    def local(name, point=None, parent="body"):
        base = body_pos if parent == "body" else parts[parent]["position"]
        return sub(point if point is not None else parts[name]["position"], base)

    def piece(name, active=False):
        """A look-editor piece (sight, silencer, light), hidden until the look editor fits it."""
        p = parts[name]
        return {"name": name.capitalize(), "active": active, "position": local(name, parent=p["parent"]),
                "components": [renderer(gun, name, p["z"])]}

    slide = parts["slide"]
    slide_children = [piece(n) for n in ("sight",) if parts[n]["parent"] == "slide"]
    barrel_children = [piece(n) for n in ("sight", "silencer") if parts[n]["parent"] == "barrel"]
    body_children = []
    elements = []

    # Safety
    if safety_kind == "lever":
        s = parts["safety"]
        on_deg = points.get("safetyOnDeg", 40)
        lever = {
            "name": "Safety", "position": local("safety", parent=s["parent"]),
            "components": [
                {"class": "GunLock", "fields": {"gunController": ".", "targetAngle": -on_deg}},
                {"class": "CircleCollider2D", "fields": {"radius": r(max(sprite_size(s)) * 0.5 + 0.15)}},
            ],
            # Drawn with the safety off: the lever's rest angle (safety on) turns the art to "on".
            "children": [{"name": "Lever", "rotation": on_deg, "components": [renderer(gun, "safety", s["z"])]}],
        }
        (slide_children if s["parent"] == "slide" else body_children).append(lever)
        elements.append("Body/" + ("SlideAnchor/Slide/" if s["parent"] == "slide" else "") + "Safety")
    elif safety_kind == "glock":
        t = points["triggerPivot"]
        body_children.append({
            "name": "Safety", "position": sub([t[0] - 0.6, t[1] + 0.15], body_pos), "scale": 0.22,
            "components": [
                {"class": "SpriteRenderer", "fields": {"sprite": "ui/circle", "color": "#d83a2a",
                                                       "sortingOrder": 6}},
                {"class": "GlockLock", "fields": {"gunController": ".", "spriteRenderer": "Body/Safety"}},
                {"class": "CircleCollider2D", "fields": {"radius": 1.6}},
            ]})
        elements.append("Body/Safety")

    # Hammer, cocked as the gun comes
    if has_hammer:
        h = parts["hammer"]
        cock = points.get("hammerCockDeg", 45)
        body_children.append({
            "name": "Hammer", "position": local("hammer"), "rotation": cock,
            "components": [
                renderer(gun, "hammer", h["z"]),
                {"class": "GunBackTrigger", "fields": {"gunController": ".", "targetAngle": cock}},
                box(sprite_size(h), centre_from_pivot(h), pad=0.2),
            ]})
        elements.append("Body/Hammer")

    # Slide: its anchor sits where the slide rests, so the slide's own x runs from 0 back to targetPos.
    body_children.append({
        "name": "SlideAnchor", "position": local("slide"),
        "children": [{
            "name": "Slide",
            "components": [
                renderer(gun, "slide", slide["z"]),
                {"class": "GunReloadPart", "fields": {"gunController": ".",
                                                      "targetPos": -r(points["slideBackDistance"])}},
                box(sprite_size(slide)),
            ],
            "children": slide_children,
        }]})
    elements.append("Body/SlideAnchor/Slide")

    body_children.append({"name": "Barrel", "position": local("barrel"),
                          "components": [renderer(gun, "barrel", parts["barrel"]["z"])],
                          "children": barrel_children})

    # Magazine: starts out, beside the gun
    m = parts["magazine"]
    body_children.append({"name": "MagazineIn", "position": local("magazine")})
    body_children.append({
        "name": "MagazineOut", "position": local("magazine", points["magazineOut"]),
        "children": [{
            "name": "Magazine",
            "components": [
                renderer(gun, "magazine", m["z"]),
                {"class": "GunClip", "fields": {
                    "gunController": ".", "objClipBtn": "Body/ClipButton", "sprite": "Body/MagazineOut/Magazine",
                    "spriteFull": f"art/handguns/{gun}/magazine", "spriteEmpty": f"art/handguns/{gun}/magazine",
                    "tfStart": "Body/MagazineOut", "tfEnd": "Body/MagazineIn"}},
                box(sprite_size(m)),
            ]}]})
    elements.append("Body/MagazineOut/Magazine")
    # Shown while the magazine is in: a small mark under the grip.
    body_children.append({"name": "ClipButton", "active": False,
                          "position": local("magazine", [m["position"][0], m["position"][1] - sprite_size(m)[1] / 2]),
                          "scale": 0.12,
                          "components": [{"class": "SpriteRenderer", "fields": {
                              "sprite": "ui/circle", "color": "#f2d27a", "sortingOrder": 6}}]})

    # Trigger
    t = parts["trigger"]
    trigger_fields = {"gunController": ".", "targetAngle": points.get("triggerPullDeg", -45)}
    if has_hammer:
        trigger_fields["gunBackTrigger"] = "Body/Hammer"
    body_children.append({
        "name": "Trigger", "position": local("trigger"),
        "components": [renderer(gun, "trigger", t["z"]), {"class": "GunTrigger", "fields": trigger_fields},
                       box(sprite_size(t), centre_from_pivot(t), pad=0.3, minimum=0.7)]})
    elements.append("Body/Trigger")

    body_children.append(piece("light"))
    body_children.append({"name": "EjectionPort", "position": local("ejectionPort", points["ejectionPort"])})
    body_children.append({"name": "Muzzle", "position": local("muzzle", points["muzzle"])})
    body_children.append({"prefab": "effects/MuzzleFlash", "name": "MuzzleFlash",
                          "position": local("muzzle", points["muzzle"])})

    # Where the muzzle flash goes while the silencer is fitted: the silencer's far end.
    sil = parts["silencer"]
    pivot_x = doc_pivots(gun).get("silencer", [0.5, 0.5])[0]
    muzzle = local("muzzle", points["muzzle"])
    body_children.append({"name": "MuzzleFlashSilencer",
                          "position": [r(muzzle[0] + (1 - pivot_x) * sprite_size(sil)[0]), muzzle[1]]})

    elements.append("Smoke")
    body_children.sort(key=lambda c: TOUCH_ORDER.get(c["name"], 0))

    def under(name):
        parent = parts[name]["parent"]
        return {"slide": "Body/SlideAnchor/Slide/", "barrel": "Body/Barrel/", "body": "Body/"}[parent]

    design_pieces = [("body", "Body"), ("reload", "Body/SlideAnchor/Slide"), ("pipe", "Body/Barrel"),
                     ("clip", "Body/MagazineOut/Magazine"), ("silencer", under("silencer") + "Silencer"),
                     ("aim", under("sight") + "Sight"), ("light", "Body/Light")]
    design = {"class": "GunDesign", "fields": {
        "tfFire": "Body/MuzzleFlash", "tfFireSilencer": "Body/MuzzleFlashSilencer", "tfGun": ".",
        "controller": "#GunController",
        "gunDesignElementList": [{"type": t, "spriteRenderer": path + "#SpriteRenderer"} for t, path in design_pieces]}}
    return {
        "name": gun,
        "components": [
            {"class": "GunController", "fields": {
                "gunDesign": "#GunDesign", "gunBody": "Body", "gunShoot": "#GunShoot", "isDropBullet": True,
                "gunElementList": [e + "#" + cls for e, cls in zip(elements, element_classes(safety_kind, has_hammer))]}},
            {"class": "GunShoot", "fields": {"tfCartouche": "Body/EjectionPort", "objFire": "Body/MuzzleFlash",
                                             "cartoucheType": casing_row, "flashSize": FLASH_SIZE.get(gun, 1)}},
            design,
        ],
        "children": [
            {"name": "Body", "position": [r(body_pos[0]), r(body_pos[1])],
             "components": [renderer(gun, "body", body["z"])], "children": body_children},
            {"name": "Smoke", "components": [{"class": "GunEffect", "fields": {
                "gunController": ".", "tf": "Body/Muzzle", "pf": "prefab:effects/Smoke", "duration": 3}}]},
        ],
    }


def element_classes(safety_kind, has_hammer):
    out = []
    if safety_kind == "lever":
        out.append("GunLock")
    elif safety_kind == "glock":
        out.append("GlockLock")
    if has_hammer:
        out.append("GunBackTrigger")
    return out + ["GunReloadPart", "GunClip", "GunTrigger", "GunEffect"]


def doc_pivots(gun):
    doc = json.loads((ART / gun / "parts.json").read_text())
    return {name: p["pivot"] for name, p in doc["parts"].items()}


def sprites_json(gun):
    doc = json.loads((ART / gun / "parts.json").read_text())
    out = {}
    for name, p in doc["parts"].items():
        if p["pivot"] != [0.5, 0.5]:
            out[name] = {"pivot": p["pivot"]}
    return out


def write(path, doc):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(doc, indent=2) + "\n", encoding="utf-8")


def effects():
    # The flash in three layers over the gun: a soft glow a little ahead of the muzzle, the petals
    # of burning gas and the white-hot core. MuzzleFlash reshapes them on every shot.
    def layer(name, sprite, position=(0, 0)):
        return {"name": name, "position": list(position), "components": [{"class": "SpriteRenderer", "fields": {
            "sprite": f"art/effects/{sprite}", "sortingOrder": ORDER_FLASH}}]}
    write(PREFABS / "effects" / "MuzzleFlash.json", {
        "name": "MuzzleFlash", "scale": 0,
        "components": [{"class": "MuzzleFlash", "fields": {"glow": "Glow", "petals": "Petals", "core": "Core"}}],
        "children": [layer("Glow", "muzzle_glow", (0.9, 0)), layer("Petals", "muzzle_petals"),
                     layer("Core", "muzzle_core")]})
    write(PREFABS / "effects" / "Smoke.json", {
        "name": "Smoke",
        "components": [{"class": "ParticleEmitter", "fields": {
            # a puff out of the muzzle that thins out as it rises and drifts away
            "sprite": "art/effects/smoke", "maxParticles": 32, "playOnEnable": True, "burst": 8,
            "ratePerSecond": 6, "duration": 1.4, "lifetime": [1.8, 2.6], "speed": [0.35, 0.9], "direction": 60,
            "spread": 50, "gravity": [0.35, 0.4], "startSize": 0.55, "endSize": 2.2, "spin": [-30, 30],
            "colors": [[0.92, 0.92, 0.93, 0.62], [0.8, 0.81, 0.83, 0.55], [0.7, 0.7, 0.72, 0.5]], "fadeOut": True,
            "sortingOrder": ORDER_SMOKE, "useUnscaledTime": True}}]})
    # The flash layers are drawn at 75 px a unit: a 9 mm's flash is about half the gun's length.
    write(CONTENT / "art" / "effects" / "sprites.json", {
        "muzzle_flash": {"pivot": [0.1515, 0.5], "pixelsPerUnit": 75},
        "muzzle_petals": {"pivot": [0.0299, 0.5], "pixelsPerUnit": 75},
        "muzzle_core": {"pivot": [0.0469, 0.5], "pixelsPerUnit": 75}, "muzzle_glow": {"pixelsPerUnit": 75}})

    # Handgun casings: one art row per CartoucheType (Normal, Ez9).
    write(PREFABS / "casings" / "Cartouche.json", {
        "name": "Cartouche",
        "components": [
            {"class": "SpriteRenderer", "fields": {"sprite": "art/effects/casing_9mm", "sortingOrder": ORDER_CASING}},
            # a case tumbles end over end a few times a second as it flies
            {"class": "Cartouche", "fields": {"spriteRenderer": "#SpriteRenderer", "rotateTime": 0.4,
                                              "cartoucheSpriteList": [
                {"type": "Normal", "spriteShoot": "art/effects/casing_9mm", "spriteNormal": "art/effects/bullet"},
                {"type": "Ez9", "spriteShoot": "art/effects/casing_45", "spriteNormal": "art/effects/bullet"},
            ]}},
        ]})
    # The machine guns' casings are written by make_machinegun_prefabs.py.
    write(CONTENT / "data" / "pools" / "PoolAsset.json", {"class": "PoolAsset", "fields": {"poolDataList": [
        {"poolType": "SmokeFx", "template": "prefab:effects/Smoke"},
        {"poolType": "Cartouche", "template": "prefab:casings/Cartouche"},
        {"poolType": "CartoucheNormal", "template": "prefab:casings/CartoucheNormal"},
        {"poolType": "CartoucheRpk", "template": "prefab:casings/CartoucheRpk"},
        {"poolType": "CartoucheWrap", "template": "prefab:casings/CartoucheWrap"},
    ]}})



effects()
for gun in GUNS:
    write(PREFABS / "handguns" / f"{gun}.json", gun_prefab(gun))
    sp = sprites_json(gun)
    if sp:
        write(ART / gun / "sprites.json", sp)
