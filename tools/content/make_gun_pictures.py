#!/usr/bin/env python3
"""Writes each handgun's whole-gun picture (content/art/handguns/<Gun>/picture.svg) from its part
art and parts.json: the catalogue's picture for the gun list and the selection screen, each part in
the finish its prefab gives it; and each standard handgun's how-to card (howto.svg, below).

Run from the repository root: python3 tools/content/make_gun_pictures.py"""
import html
import json
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2] / "content" / "art" / "handguns"
SHOWN = ("magazine", "trigger", "hammer", "body", "barrel", "slide", "safety")  # no attachments
PPU = 100
MARGIN = 12

PREFABS = ROOT.parents[1] / "prefabs" / "handguns"
MATERIALS = ROOT.parents[1] / "data" / "materials"


def finishes(gun):
    """Each part's default finish as its prefab gives it: part name -> tint (r, g, b), lifted a little
    towards white as a catalogue photo's lighting would, so a black gun still reads on a dark card."""
    try:
        prefab = json.loads((PREFABS / f"{gun}.json").read_text())
    except (OSError, ValueError):
        return {}
    out = {}

    def walk(o):
        for c in o.get("components", []):
            f = c.get("fields", {})
            sprite, material = f.get("sprite", ""), f.get("material")
            if c.get("class") == "SpriteRenderer" and material and sprite.startswith(f"art/handguns/{gun}/"):
                try:
                    rgb = json.loads((MATERIALS / (material.split("/")[-1] + ".json")).read_text())["fields"]["color"]
                except (OSError, ValueError, KeyError):
                    continue
                out[sprite.split("/")[-1]] = tuple(0.15 + 0.85 * v for v in rgb[:3])
        for ch in o.get("children", []):
            walk(ch)
    walk(prefab)
    return out


def tint_filter(name, rgb):
    r, g, b = rgb
    return (f'<filter id="tint_{name}" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="{r:.3f} 0 0 0 0  0 {g:.3f} 0 0 0  '
            f'0 0 {b:.3f} 0 0  0 0 0 1 0"/></filter>')


for parts_file in sorted(ROOT.glob("*/parts.json")):
    gun = json.loads(parts_file.read_text())
    tints = finishes(gun["gun"])
    images = []
    for name, p in gun["parts"].items():
        if name not in SHOWN:
            continue
        w, h = p["size"]
        x = p["position"][0] * PPU - p["pivot"][0] * w
        y = -p["position"][1] * PPU - (1 - p["pivot"][1]) * h  # SVG y points down
        images.append((p.get("z", 0), p["file"], x, y, w, h, name))
    images.sort()
    left = min(i[2] for i in images) - MARGIN
    top = min(i[3] for i in images) - MARGIN
    right = max(i[2] + i[4] for i in images) + MARGIN
    bottom = max(i[3] + i[5] for i in images) + MARGIN
    width, height = right - left, bottom - top
    body = "\n".join(
        f'  <image href="{f}" x="{x - left:.1f}" y="{y - top:.1f}" width="{w}" height="{h}"'
        + (f' filter="url(#tint_{n})"' if n in tints else "") + "/>"
        for _, f, x, y, w, h, n in images)
    defs = "".join(tint_filter(n, rgb) for n, rgb in sorted(tints.items()) if n in SHOWN)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width:.0f}" height="{height:.0f}" '
           f'viewBox="0 0 {width:.1f} {height:.1f}">\n<defs>{defs}</defs>\n{body}\n</svg>\n')
    (parts_file.parent / "picture.svg").write_text(svg)
    print("wrote", parts_file.parent / "picture.svg")


# ---------------------------------------------------------------------------------------------
# How-to cards (content/art/handguns/<Gun>/howto.svg): the gun drawn from its own part art as it
# comes (magazine out beside the grip), and the gestures the game reads, numbered in the order a
# shot needs them: tap the magazine in, swipe down on the slide to rack it (the slide reads a
# finger moving down), tap the safety off, tap the trigger. The card is 960 x 540, like the panel
# that shows it; its texts are sized to stay inside it.
# ---------------------------------------------------------------------------------------------
CARD_W, CARD_H = 960, 540
GUN_BOX = (30, 92, 560, 430)  # x, y, w, h on the card for the gun
ACCENT = "#e0902a"
INK = "#2a2f36"


def catalogue_names():
    path = ROOT.parents[1] / "data" / "guns" / "GunAsset.json"
    try:
        rows = json.loads(path.read_text())["fields"]["dataList"]
    except (OSError, KeyError, ValueError):
        return {}
    return {r["gunType"]: r["gunName"] for r in rows}


def arrow(points, head=18):
    """A thick arrow along points (card pixels), its head at the last one."""
    (x0, y0), (x1, y1) = points[-2], points[-1]
    a = math.atan2(y1 - y0, x1 - x0)
    left = (x1 - head * math.cos(a - 0.5), y1 - head * math.sin(a - 0.5))
    right = (x1 - head * math.cos(a + 0.5), y1 - head * math.sin(a + 0.5))
    line = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return (f'<polyline points="{line}" fill="none" stroke="#ffffff" stroke-width="16" stroke-linecap="round" '
            f'stroke-linejoin="round" opacity="0.9"/>'
            f'<polyline points="{line}" fill="none" stroke="{ACCENT}" stroke-width="9" stroke-linecap="round" '
            f'stroke-linejoin="round"/>'
            f'<path d="M{left[0]:.1f} {left[1]:.1f} L{x1:.1f} {y1:.1f} L{right[0]:.1f} {right[1]:.1f}" fill="none" '
            f'stroke="{ACCENT}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>')


def tap(x, y):
    """A fingertip's tap: two rings round the point."""
    return (f'<circle cx="{x:.1f}" cy="{y:.1f}" r="20" fill="none" stroke="#ffffff" stroke-width="9" opacity="0.9"/>'
            f'<circle cx="{x:.1f}" cy="{y:.1f}" r="20" fill="none" stroke="{ACCENT}" stroke-width="5"/>'
            f'<circle cx="{x:.1f}" cy="{y:.1f}" r="7" fill="{ACCENT}"/>')


def badge(x, y, n):
    return (f'<circle cx="{x:.1f}" cy="{y:.1f}" r="17" fill="{INK}" stroke="#ffffff" stroke-width="3"/>'
            f'<text x="{x:.1f}" y="{y + 7:.1f}" text-anchor="middle" font-family="DejaVu Sans" font-size="20" '
            f'font-weight="bold" fill="#ffffff">{n}</text>')


def howto(parts_file, names):
    gun = json.loads(parts_file.read_text())
    parts, points = gun["parts"], gun["points"]
    placed = {}
    for name, p in parts.items():
        if name not in SHOWN:
            continue
        pos = points["magazineOut"] if name == "magazine" else p["position"]
        w, h = p["size"]
        x = pos[0] * PPU - p["pivot"][0] * w
        y = -pos[1] * PPU - (1 - p["pivot"][1]) * h
        placed[name] = (p.get("z", 0), p["file"], x, y, w, h)
    left = min(v[2] for v in placed.values())
    top = min(v[3] for v in placed.values())
    right = max(v[2] + v[4] for v in placed.values())
    bottom = max(v[3] + v[5] for v in placed.values())
    bx, by, bw, bh = GUN_BOX
    s = min(bw / (right - left), bh / (bottom - top))
    ox = bx + (bw - (right - left) * s) / 2 - left * s
    oy = by + (bh - (bottom - top) * s) / 2 - top * s

    def card(wx, wy):  # a point of the gun (world units, y up) on the card
        return ox + wx * PPU * s, oy - wy * PPU * s

    images = "\n".join(f'  <image href="{f}" x="{x:.1f}" y="{y:.1f}" width="{w}" height="{h}"/>'
                       for _, f, x, y, w, h in sorted(placed.values()))
    marks, steps = [], []

    def step(text, at):
        n = len(steps) + 1
        steps.append(text)
        marks.append(badge(at[0], at[1], n))

    # 1: the magazine goes in with a tap; the arrow shows its way up into the grip
    mag_out, mag_in = points["magazineOut"], parts["magazine"]["position"]
    a, b = card(*mag_out), card(*mag_in)
    marks.append(arrow([(a[0] + (b[0] - a[0]) * 0.25, a[1] + (b[1] - a[1]) * 0.25),
                        (a[0] + (b[0] - a[0]) * 0.72, a[1] + (b[1] - a[1]) * 0.72)]))
    marks.append(tap(*a))
    step(("Tap the magazine", "to load it"), (a[0] - 34, a[1] + 26))
    # 2: rack the slide: a finger swiping down over it
    sl = parts["slide"]
    sx = sl["position"][0] + sl["size"][0] / PPU * 0.3  # ahead of the trigger, clear of a slide safety
    top_pt = card(sx, sl["position"][1] + sl["size"][1] / PPU * 0.3)
    marks.append(tap(*top_pt))
    marks.append(arrow([top_pt, (top_pt[0], top_pt[1] + 105)]))
    step(("Swipe down on the", "slide to rack it"), (top_pt[0] + 34, top_pt[1] - 8))
    # 3: the safety off, where the gun has one
    if "safety" in parts:
        sp = card(*parts["safety"]["position"])
    elif gun["gun"] == "Glock":  # the prefab's marked safety beside the trigger
        t = points["triggerPivot"]
        sp = card(t[0] - 0.6, t[1] + 0.15)
    else:
        sp = None
    if sp:
        marks.append(tap(*sp))
        step(("Tap the safety off",), (sp[0] - 30, sp[1] + 30))
    # 4: the trigger
    tr = parts["trigger"]
    tp = card(tr["position"][0] + 0.05, tr["position"][1] - tr["size"][1] / PPU * 0.55)
    marks.append(tap(*tp))
    step(("Tap the trigger", "to fire"), (tp[0] + 32, tp[1] + 26))

    title = html.escape(names.get(gun["gun"], gun["gun"]))
    text = [f'<text x="40" y="66" font-family="DejaVu Sans" font-size="36" font-weight="bold" fill="{INK}">'
            f'{title}</text>']
    # DejaVu Sans runs about 0.58 em a character: every text must end inside its panel
    def fits(s, size, x, right):
        assert x + 0.58 * size * len(s) <= right, f"{gun['gun']}: \"{s}\" runs out of the card"
    fits(html.unescape(title), 36, 40, 900)
    y = 150
    for i, lines in enumerate(steps):
        for line in lines:
            fits(line, 24, 666, 926)
        assert y + 30 * (len(lines) - 1) <= CARD_H - 40, f"{gun['gun']}: the steps run off the card"
        text.append(badge(636, y - 8, i + 1))
        for k, line in enumerate(lines):
            text.append(f'<text x="666" y="{y + k * 30}" font-family="DejaVu Sans" font-size="24" fill="{INK}">'
                        f'{line}</text>')
        y += 30 * len(lines) + 34
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{CARD_W}" height="{CARD_H}" '
           f'viewBox="0 0 {CARD_W} {CARD_H}">\n'
           f'<defs><linearGradient id="card" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f7f8fa"/>'
           f'<stop offset="1" stop-color="#dfe3e8"/></linearGradient>'
           f'<filter id="steel"><feColorMatrix type="matrix" values="0.62 0 0 0 0.03  0 0.64 0 0 0.04  '
           f'0 0 0.7 0 0.06  0 0 0 1 0"/></filter></defs>\n'
           f'<rect x="4" y="4" width="{CARD_W - 8}" height="{CARD_H - 8}" rx="30" fill="url(#card)"/>\n'
           f'<rect x="606" y="104" width="326" height="{CARD_H - 136}" rx="18" fill="#ffffff" opacity="0.7"/>\n'
           f'<g filter="url(#steel)" transform="translate({ox:.1f} {oy:.1f}) scale({s:.4f})">\n{images}\n</g>\n'
           + "\n".join(marks) + "\n" + "\n".join(text) + "\n</svg>\n")
    (parts_file.parent / "howto.svg").write_text(svg)
    print("wrote", parts_file.parent / "howto.svg")


NAMES = catalogue_names()
for parts_file in sorted(ROOT.glob("*/parts.json")):
    doc = json.loads(parts_file.read_text())
    missing = [k for k in ("slide", "magazine", "trigger") if k not in doc["parts"]]
    if missing or "magazineOut" not in doc["points"]:
        print("no how-to card for", doc["gun"], "(it has no", ", ".join(missing or ["magazineOut"]) + ")")
        continue
    howto(parts_file, NAMES)
