#!/usr/bin/env python3
"""Writes the guided tutorial's screen prefab (content/prefabs/screens/ScreenTutorial.json): a gun
drawn from interface images of a real gun's art (the CZ 75, placed from its parts.json), the
customising panel, the dimmed overlay with its highlight layer, and one hint per step.

Run from the repository root: python3 tools/content/make_tutorial_prefab.py
Reference resolution 1920x1080. Art: content/art/handguns/Cz75 (light grey, tinted here as the real
guns' materials tint it), content/ui/ingame and content/ui/tutorial (white, tinted).

Layers of the screen, bottom to top:
  Background
  Gun (gunBody, recoils) / Content (tfGunContent): the gun's pieces in drawing order
  Container (tfContainer): the holding layer pieces pass through on their way back
  Overlay (tfParentTutorial): the customising panel, Dim, Highlight (tfTutorial), the step hints
A step lifts its pieces from Content into Highlight, above Dim. The customising buttons are not
gun pieces: each sits in its own step's hint, over its place in the (dimmed) panel, so it can be
pressed only during its step.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
GUN = "Cz75"
ART = f"art/handguns/{GUN}/"

TEXT = "#f4f4f4"
ACCENT = "#f0b040"
INK_DARK = "#15181c"
PANEL = [0.12, 0.14, 0.17, 0.96]
DIM = [0, 0, 0, 0.62]
CLEAR = [1, 1, 1, 0]
BLUED_STEEL = [0.36, 0.42, 0.55, 1]  # the real guns' starting material

GUN_POS = (-250, 60)  # the gun's centre on the reference screen
GUN_SCALE = 1.2
MAG_DROP = 2.1  # how far below the grip the magazine waits, in gun units
PANEL_POS = (-60, 0)  # the customising panel, from the right edge
PANEL_SIZE = (540, 880)

# The slide racks by sliding to anchored X 380 inside its rail; the rail is twice as wide as the
# slide's rest X from the rail's left edge, so that X lies the real gun's slide travel behind it.
SLIDE_BACK_X = 380


# The tutorial part on each piece.
PART_CLASS = {"Magazine": "GunTutorialReloadPart", "Trigger": "GunTutorialTrigger", "Frame": "GunTutorialBody",
              "Slide": "GunTutorialBackTrigger", "Lever": "GunTutorialLockPart"}


def r(v):
    return round(v, 2)


class Node:
    def __init__(self, name, active=True):
        self.name, self.active = name, active
        self.comps, self.children, self.path = [], [], "."
        self.scale = None
        self.rotation = None

    def add(self, child):
        child.path = child.name if self.path == "." else f"{self.path}/{child.name}"
        self.children.append(child)
        return child

    def comp(self, cls, fields=None):
        self.comps.append({"class": cls, "fields": fields or {}})
        return self

    def ref(self, cls=None):
        if cls:
            return f"{self.path}#{cls}" if self.path != "." else f".#{cls}"
        return self.path

    def json(self):
        j = {"name": self.name}
        if not self.active:
            j["active"] = False
        if self.rotation is not None:
            j["rotation"] = [0, 0, self.rotation]
        if self.scale is not None:
            j["scale"] = [self.scale, self.scale, 1]
        j["components"] = self.comps
        if self.children:
            j["children"] = [c.json() for c in self.children]
        return j


def child(parent, name, amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100),
          active=True, fill=False):
    n = parent.add(Node(name, active))
    if fill:
        amin, amax, size = (0, 0), (1, 1), (0, 0)
    n.comp("RectTransform", {"anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
                             "anchoredPosition": [r(pos[0]), r(pos[1])], "sizeDelta": [r(size[0]), r(size[1])]})
    return n


def image(node, sprite=None, color="#ffffff", raycast=False):
    f = {"color": color, "raycastTarget": raycast}
    if sprite:
        f["sprite"] = sprite
    return node.comp("Image", f)


def text(node, value, size=40, color=TEXT, bold=True, align="MiddleCenter", wrap=True):
    return node.comp("Text", {"text": value, "fontSize": size, "color": color, "bold": bold,
                              "alignment": align, "wrap": wrap})


def button(node, graphic=None):
    return node.comp("Button", {"targetGraphic": graphic or node.ref("Image")})


def touch_box(parent, size):
    """A larger, invisible touch area for a small piece: a touch on it presses the piece's button."""
    t = child(parent, "Touch", size=size)
    image(t, None, CLEAR, raycast=True)
    return t


# ---------------------------------------------------------------- the gun

def load_parts():
    with open(os.path.join(ROOT, "content", ART, "parts.json"), encoding="utf-8") as f:
        return json.load(f)


def piece(parent, parts, name, node_name=None, origin=(0, 0), color=BLUED_STEEL, raycast=False):
    p = parts["parts"][name]
    pos = p["position"]
    n = child(parent, node_name or name.capitalize(), pivot=p["pivot"],
              pos=((pos[0] - origin[0]) * 100, (pos[1] - origin[1]) * 100), size=p["size"])
    image(n, ART + name, color, raycast)
    return n


def build_gun(root, parts):
    gun = child(root, "Gun", pos=GUN_POS, size=(r(parts["lengthUnits"] * 100), r(parts["heightUnits"] * 100)))
    gun.scale = GUN_SCALE
    content = child(gun, "Content", fill=True)
    pts = parts["points"]
    mag = parts["parts"]["magazine"]

    # Drawing order: what lies behind the frame first.
    hammer = piece(content, parts, "hammer")
    target = child(content, "MagazineIn", pos=(mag["position"][0] * 100, mag["position"][1] * 100), size=(10, 10))
    magazine = child(content, "Magazine", pivot=mag["pivot"],
                     pos=(mag["position"][0] * 100, (mag["position"][1] - MAG_DROP) * 100), size=mag["size"])
    image(magazine, ART + "magazine", BLUED_STEEL, raycast=True)
    button(magazine)
    magazine.comp("GunTutorialReloadPart", {"magIn": f"sounds/handgun/{GUN}_reload_in",
                                            "targetPosition": target.ref("RectTransform")})
    trigger = piece(content, parts, "trigger")
    touch_box(trigger, (120, 150))
    button(trigger)
    trigger.comp("GunTutorialTrigger")

    frame = piece(content, parts, "body", "Frame")
    body_pos = parts["parts"]["body"]["position"]
    piece(frame, parts, "barrel", origin=body_pos)
    frame.comp("GunTutorialBody", {"target": "materials/od_green"})

    s = parts["parts"]["slide"]
    rest_x = SLIDE_BACK_X + pts["slideBackDistance"] * 100
    rail = child(content, "SlideRail", pos=(s["position"][0] * 100, s["position"][1] * 100),
                 size=(2 * rest_x, s["size"][1]))
    slide = child(rail, "Slide", amin=(0, 0.5), pos=(rest_x, 0), size=s["size"])
    image(slide, ART + "slide", BLUED_STEEL)
    slide.comp("GunTutorialBackTrigger", {"reload": f"sounds/handgun/{GUN}_lock",
                                          "target": "materials/gold"})

    lever = piece(content, parts, "safety", "Lever")
    touch_box(lever, (130, 110))
    button(lever)
    lever.comp("GunTutorialLockPart")

    # The swipe area over the slide: a finger drawn down across it racks the slide.
    swipe = child(content, "SlideSwipe", pos=(s["position"][0] * 100, s["position"][1] * 100),
                  size=(s["size"][0] + 40, 170))
    image(swipe, None, CLEAR, raycast=True)
    swipe.comp("ReloadTrigger", {"maxOffset": 60})

    fire = child(content, "MuzzleFlash", pivot=(0.1515, 0.5), pos=(pts["muzzle"][0] * 100, pts["muzzle"][1] * 100),
                 size=(297, 270))  # art/effects/muzzle_flash: 330 x 300, the muzzle at 15 % of its width
    image(fire, "art/effects/muzzle_flash", "#ffffff")
    fire.scale = 0
    return {"gun": gun, "content": content, "magazine": magazine, "trigger": trigger, "frame": frame,
            "rail": rail, "slide": slide, "lever": lever, "swipe": swipe, "fire": fire, "hammer": hammer}


def to_screen(parts, name_or_point):
    """Where a point of the gun (in gun units) lies on the reference screen."""
    p = parts["parts"][name_or_point]["position"] if isinstance(name_or_point, str) else name_or_point
    return (GUN_POS[0] + p[0] * 100 * GUN_SCALE, GUN_POS[1] + p[1] * 100 * GUN_SCALE)


# ---------------------------------------------------------------- the customising panel

SLOTS = {  # positions inside the panel (centre origin)
    "slide_plate": (-170, 210), "slide_swatches": [(-30, 210), (85, 210), (200, 210)],
    "frame_plate": (-170, -40), "frame_swatches": [(-30, -40), (85, -40), (200, -40)],
    "start": (0, -300),
}
SLIDE_SWATCHES = ["blued_steel", "gold", "black"]  # the second is the tutorial's pick
FRAME_SWATCHES = ["black", "od_green", "desert_tan"]


def panel_frame(parent, name="PanelFrame"):
    """A box placed exactly where the customising panel is, for things drawn over it."""
    return child(parent, name, amin=(1, 0.5), pivot=(1, 0.5), pos=PANEL_POS, size=PANEL_SIZE)


def plate(parent, name, icon, pos, lit=False):
    n = child(parent, name, pos=pos, size=(130, 130))
    image(n, "ui/ingame/plate_on" if lit else "ui/ingame/plate_off", "#ffffff", raycast=lit)
    ic = child(n, "Icon", size=(78, 78))
    image(ic, f"ui/ingame/{icon}", ACCENT)
    return n


def swatch(parent, name, material, pos, lit=False):
    n = child(parent, name, pos=pos, size=(96, 96))
    image(n, f"ui/design/swatch_{material}", "#ffffff", raycast=lit)
    return n


def start_bar(parent, pos, lit=False):
    n = child(parent, "BtnStart", pos=pos, size=(380, 110))
    image(n, "ui/ingame/bar", "#5ccf7f", raycast=lit)
    t = child(n, "Label", fill=True)
    text(t, "START", 46, INK_DARK)
    return n


def build_panel(overlay):
    panel = panel_frame(overlay, "DesignPanel")
    image(panel, "ui/panel", PANEL)
    t = child(panel, "Title", amin=(0.5, 1), pos=(0, -60), size=(480, 60))
    text(t, "CUSTOMISE", 44, ACCENT)
    for key, caption, y in (("slide", "Slide", 300), ("frame", "Frame", 50)):
        c = child(panel, caption + "Caption", pos=(0, y), size=(480, 44))
        text(c, caption, 32, TEXT, align="MiddleLeft")
    plate(panel, "SlidePlate", "slide", SLOTS["slide_plate"])
    for i, (m, p) in enumerate(zip(SLIDE_SWATCHES, SLOTS["slide_swatches"])):
        swatch(panel, f"SlideSwatch{i}", m, p)
    plate(panel, "FramePlate", "body", SLOTS["frame_plate"])
    for i, (m, p) in enumerate(zip(FRAME_SWATCHES, SLOTS["frame_swatches"])):
        swatch(panel, f"FrameSwatch{i}", m, p)
    start_bar(panel, SLOTS["start"])
    return panel


# ---------------------------------------------------------------- hints

def hint(overlay, name, number, count, caption):
    h = child(overlay, name, fill=True, active=False)
    bubble = child(h, "Bubble", amin=(0.5, 1), pos=(GUN_POS[0], -95), size=(980, 112))
    image(bubble, "ui/tutorial/bubble", [0.96, 0.69, 0.25, 0.97])
    n = child(bubble, "Number", amin=(0, 0.5), pivot=(0, 0.5), pos=(26, 0), size=(110, 80))
    text(n, f"{number}/{count}", 34, INK_DARK)
    t = child(bubble, "Text", amin=(0, 0), amax=(1, 1), pos=(50, 0), size=(-150, 0))
    text(t, caption, 42, INK_DARK)
    return h


def hand(parent, pos, rotation=0, pivot=(0.4, 0.92)):
    """The pointing hand: its fingertip (the pivot) at pos, turned so the finger points that way."""
    n = child(parent, "Hand", pivot=pivot, pos=pos, size=(120, 120))
    n.rotation = rotation
    image(n, "ui/ingame/hand", "#ffffff")
    n.comp("UiAnimator", {"animations": "ui/animations", "states": {"Point": "tap_hint"}, "playOnStart": "Point"})
    return n


def ring(parent, pos, size=170):
    n = child(parent, "Ring", pos=pos, size=(size, size))
    image(n, "ui/tutorial/ring", ACCENT)
    return n


def build_hints(overlay, parts, gun):
    steps = []  # (hint node, lifted nodes, part node)
    count = 9

    def design_hint(name, number, caption, make, slot, lift, part):
        h = hint(overlay, name, number, count, caption)
        frame = panel_frame(h)
        control = make(frame, slot)
        button(control)
        ring(frame, slot, 176)
        hand(frame, (slot[0] + 20, slot[1] - 48), rotation=0, pivot=(0.4, 0.95))
        steps.append((h, lift, part))
        return control

    slide_btn = design_hint("StepSelectSlide", 1, "Tap SLIDE to style the slide",
                            lambda f, p: plate(f, "BtnSlide", "slide", p, lit=True), SLOTS["slide_plate"],
                            [gun["rail"]], gun["slide"])
    slide_color = design_hint("StepSlideColor", 2, "Pick a colour for the slide",
                              lambda f, p: swatch(f, "BtnColor", SLIDE_SWATCHES[1], p, lit=True),
                              SLOTS["slide_swatches"][1], [gun["rail"]], gun["slide"])
    # The frame is lifted with the slide, so the slide is not hidden behind the lit frame.
    body_btn = design_hint("StepSelectFrame", 3, "Now tap FRAME", lambda f, p: plate(f, "BtnFrame", "body", p, lit=True),
                           SLOTS["frame_plate"], [gun["frame"], gun["rail"]], gun["frame"])
    body_color = design_hint("StepFrameColor", 4, "Pick a colour for the frame",
                             lambda f, p: swatch(f, "BtnColor", FRAME_SWATCHES[1], p, lit=True),
                             SLOTS["frame_swatches"][1], [gun["frame"], gun["rail"]], gun["frame"])
    start = design_hint("StepStart", 5, "Looking good! Tap START to shoot",
                        lambda f, p: start_bar(f, p, lit=True), SLOTS["start"], [], None)

    # The shooting steps point at the gun's own pieces.
    mag = parts["parts"]["magazine"]
    mx, my = to_screen(parts, [mag["position"][0], mag["position"][1] - MAG_DROP])
    h = hint(overlay, "StepMagazine", 6, count, "Tap the magazine to load it")
    hand(h, (mx + 95, my - 40), rotation=90)
    steps.append((h, [gun["magazine"], gun["frame"], gun["rail"]], gun["magazine"]))

    sx, sy = to_screen(parts, "slide")
    h = hint(overlay, "StepRack", 7, count, "Swipe down on the slide to rack it")
    arrow = child(h, "Arrow", pos=(sx - 120, sy - 20), size=(84, 140))
    image(arrow, "ui/tutorial/arrow_down", ACCENT)
    arrow.comp("UiAnimator", {"animations": "ui/animations", "states": {"Point": "tap_hint"}, "playOnStart": "Point"})
    hand(h, (sx + 40, sy + 20), rotation=0, pivot=(0.4, 0.95))
    steps.append((h, [gun["rail"], gun["swipe"]], gun["slide"]))

    lx, ly = to_screen(parts, "safety")
    h = hint(overlay, "StepSafety", 8, count, "Tap the safety to take it off")
    ring(h, (lx + 10, ly), 150)
    hand(h, (lx + 20, ly - 40), rotation=0, pivot=(0.4, 0.95))
    steps.append((h, [gun["lever"]], gun["lever"]))

    tx, ty = to_screen(parts, [parts["points"]["triggerPivot"][0], parts["points"]["triggerPivot"][1] - 0.5])
    h = hint(overlay, "StepTrigger", 9, count, "Pull the trigger!")
    hand(h, (tx + 20, ty - 50), rotation=0, pivot=(0.4, 0.95))
    # The whole gun lights up for the shot; the pieces keep their drawing order.
    steps.append((h, [gun["magazine"], gun["trigger"], gun["frame"], gun["rail"], gun["lever"]], gun["trigger"]))
    return steps, {"slide_btn": slide_btn, "slide_color": slide_color, "body_btn": body_btn,
                   "body_color": body_color, "start": start}


def screen_tutorial():
    parts = load_parts()
    root = Node("ScreenTutorial")
    root.comp("RectTransform", {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                "anchoredPosition": [0, 0], "sizeDelta": [0, 0]})
    root.comp("CanvasGroup")
    bg = child(root, "Background", fill=True)
    image(bg, "ui/menus/menu_bg", "#ffffff", raycast=True)
    gun = build_gun(root, parts)
    container = child(root, "Container", fill=True)
    overlay = child(root, "Overlay", fill=True)
    build_panel(overlay)
    dim = child(overlay, "Dim", fill=True)
    image(dim, None, DIM, raycast=True)
    highlight = child(overlay, "Highlight", fill=True)
    steps, controls = build_hints(overlay, parts, gun)

    fields = {
        "cvGroup": ".#CanvasGroup",
        "tfGunContent": gun["content"].ref("RectTransform"),
        "tfTutorial": highlight.ref("RectTransform"),
        "tfContainer": container.ref("RectTransform"),
        "tfParentTutorial": overlay.ref(),
        "btnSelectReloadPart": controls["slide_btn"].ref("Button"),
        "btnSelectReloadPartColor": controls["slide_color"].ref("Button"),
        "btnSelectBody": controls["body_btn"].ref("Button"),
        "btnSelectBodyColor": controls["body_color"].ref("Button"),
        "btnStart": controls["start"].ref("Button"),
        "btnReload": gun["magazine"].ref("Button"),
        "btnSafe": gun["lever"].ref("Button"),
        "btnTrigger": gun["trigger"].ref("Button"),
        "btnReloadTrigger": gun["swipe"].ref("ReloadTrigger"),
        "gunBody": gun["gun"].ref("RectTransform"),
        "shootClip": f"sounds/handgun/{GUN}_shot",
        "objFire": gun["fire"].ref(),
        "hitchTime": 0.12,
        "listSteps": [{"step": h.ref(), "parts": [p.ref() for p in lift],
                       "part": part.ref(PART_CLASS[part.name]) if part else None} for h, lift, part in steps],
    }
    root.comp("ScreenTutorial", fields)
    return root


def main():
    out = os.path.join(ROOT, "content", "prefabs", "screens", "ScreenTutorial.json")
    with open(out, "w", encoding="utf-8") as f:
        json.dump(screen_tutorial().json(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.relpath(out, ROOT))


if __name__ == "__main__":
    main()
