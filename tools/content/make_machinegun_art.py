#!/usr/bin/env python3
"""Draws the eleven machine guns (content/art/machineguns/NAME/*.svg) and writes each gun's
parts.json: where every part sits, its pivot and draw order, and the gun's points (muzzle, ejection,
feed height). make_machinegun_prefabs.py builds the prefabs from parts.json.

Every gun is drawn in one frame of its own (pixels, 100 to a world unit, y down, the bore line at
y = 0, the muzzle at the left: the guns point left so that the bolt comes back to +x and the recoil
lifts the muzzle). Each part is cut out of that frame as its own SVG, so the parts line up by
construction. Proportions follow the real guns at about 1.05 pixels a millimetre.

Colours are the guns' own (blued and parkerised steel, walnut and birch, black polymer): the machine
guns have no look editor, so no material tints them.
"""
import json
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
ART = ROOT / "content" / "art" / "machineguns"

DEFS = """<defs>
<linearGradient id="steel" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7b828b"/><stop offset="0.18" stop-color="#a9b0b8"/><stop offset="0.5" stop-color="#5d636b"/><stop offset="1" stop-color="#2c3035"/></linearGradient>
<linearGradient id="dark" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4a4f56"/><stop offset="0.2" stop-color="#6f757d"/><stop offset="0.55" stop-color="#33373c"/><stop offset="1" stop-color="#1b1d20"/></linearGradient>
<linearGradient id="park" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6a6a5c"/><stop offset="0.2" stop-color="#8c8b7a"/><stop offset="0.6" stop-color="#4a4a40"/><stop offset="1" stop-color="#2a2a24"/></linearGradient>
<linearGradient id="tube" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3b3f45"/><stop offset="0.3" stop-color="#b7bec6"/><stop offset="0.55" stop-color="#60666e"/><stop offset="1" stop-color="#1e2024"/></linearGradient>
<linearGradient id="wood" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#b7773a"/><stop offset="0.25" stop-color="#d08e4c"/><stop offset="0.7" stop-color="#8e5224"/><stop offset="1" stop-color="#5e3313"/></linearGradient>
<linearGradient id="birch" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c99a5e"/><stop offset="0.3" stop-color="#e0b57a"/><stop offset="0.75" stop-color="#a8743e"/><stop offset="1" stop-color="#7a4e22"/></linearGradient>
<linearGradient id="poly" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3d3f42"/><stop offset="0.2" stop-color="#57595d"/><stop offset="0.6" stop-color="#2a2b2d"/><stop offset="1" stop-color="#151617"/></linearGradient>
<linearGradient id="olive" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5c5e46"/><stop offset="0.2" stop-color="#7a7c5e"/><stop offset="0.6" stop-color="#45462f"/><stop offset="1" stop-color="#2a2b1c"/></linearGradient>
<linearGradient id="brass" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#a8782a"/><stop offset="0.25" stop-color="#f2d27a"/><stop offset="0.5" stop-color="#d9a948"/><stop offset="0.85" stop-color="#9a6a20"/><stop offset="1" stop-color="#7a5218"/></linearGradient>
<linearGradient id="copper" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8a4a26"/><stop offset="0.3" stop-color="#e39a6a"/><stop offset="1" stop-color="#6a3214"/></linearGradient>
</defs>"""

STROKE = {"steel": "#1d2024", "dark": "#0e0f11", "park": "#1e1e18", "tube": "#16181b", "wood": "#43230b",
          "birch": "#5a3a16", "poly": "#0b0b0c", "olive": "#1c1d12", "brass": "#5a3a10", "copper": "#4a2410"}


class Part:
    """One cut-out part: SVG elements in the gun's frame and the points they cover."""
    clips = 0

    def __init__(self, name, z, pivot=None):
        self.name, self.z, self.pivot = name, z, pivot
        self.items, self.xs, self.ys = [], [], []

    def _cover(self, pts):
        for x, y in pts:
            self.xs.append(x)
            self.ys.append(y)

    def poly(self, pts, fill, shine=True):
        d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z"
        self.path(d, fill, pts)
        if shine:  # a highlight along the top edge
            top = sorted(pts, key=lambda p: p[1])[:2]
            (x0, y0), (x1, y1) = sorted(top)
            if x1 - x0 > 12:
                self.line(x0 + 4, y0 + 3, x1 - 4, y1 + 3, "#ffffff", 1.4, 0.35)

    def path(self, d, fill, pts):
        self.items.append(f'<path d="{d}" fill="url(#{fill})" stroke="{STROKE[fill]}" stroke-width="1.6" '
                          'stroke-linejoin="round"/>')
        self._cover(pts)
        if fill in ("wood", "birch"):
            self._grain_in(d, pts)

    def _grain_in(self, d, pts):
        """Wood grain kept inside the piece's outline."""
        Part.clips += 1
        cid = f"clip{Part.clips}"
        xs, ys = [x for x, _ in pts], [y for _, y in pts]
        x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
        lines = []
        for i in range(7):
            y = y0 + (y1 - y0) * (i + 0.5) / 7
            wob = (i % 3 - 1) * 5
            lines.append(f'<path d="M{x0:.1f} {y:.1f} Q{(x0 + x1) / 2:.1f} {y + wob:.1f} {x1:.1f} {y - wob + (y1 - y0) * 0.08:.1f}" '
                         'fill="none" stroke="#4a2408" stroke-width="1.1" opacity="0.3"/>')
        self.items.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath><g clip-path="url(#{cid})">'
                          + "".join(lines) + "</g>")

    def rect(self, x, y, w, h, fill, rx=2, shine=True):
        self.items.append(f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{rx}" '
                          f'fill="url(#{fill})" stroke="{STROKE[fill]}" stroke-width="1.6"/>')
        self._cover([(x, y), (x + w, y + h)])
        if shine and w > 14 and h > 6:
            self.line(x + 3, y + min(h * 0.22, 6), x + w - 3, y + min(h * 0.22, 6), "#ffffff", min(2.5, max(1.0, h * 0.08)), 0.3)

    def tube(self, x0, x1, yc, d, fill="tube"):
        self.rect(x0, yc - d / 2, x1 - x0, d, fill, rx=min(3, d / 3), shine=False)
        self.line(x0 + 2, yc - d * 0.18, x1 - 2, yc - d * 0.18, "#eef2f6", max(1.0, d * 0.12), 0.55)

    def circle(self, cx, cy, r, fill, shine=True):
        self.items.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="url(#{fill})" '
                          f'stroke="{STROKE[fill]}" stroke-width="1.6"/>')
        self._cover([(cx - r, cy - r), (cx + r, cy + r)])

    def line(self, x0, y0, x1, y1, color, width=1.2, opacity=1.0):
        self.items.append(f'<line x1="{x0:.1f}" y1="{y0:.1f}" x2="{x1:.1f}" y2="{y1:.1f}" stroke="{color}" '
                          f'stroke-width="{width:.1f}" stroke-linecap="round" opacity="{opacity}"/>')

    def dot(self, cx, cy, r, color="#15171a"):
        self.items.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{color}"/>')

    def grain(self, x0, x1, y0, y1, n=4):
        """Wooden pieces get their grain when drawn (see _grain_in); kept for the call sites' intent."""

    def slots(self, x0, x1, yc, h, n, color="#14161a"):
        """Cooling slots or flutes: n dark rounded bars."""
        step = (x1 - x0) / n
        for i in range(n):
            x = x0 + i * step + step * 0.2
            self.items.append(f'<rect x="{x:.1f}" y="{yc - h / 2:.1f}" width="{step * 0.55:.1f}" height="{h:.1f}" '
                              f'rx="{min(3, step * 0.25):.1f}" fill="{color}" opacity="0.85"/>')

    def bbox(self, pad=3):
        return (min(self.xs) - pad, min(self.ys) - pad, max(self.xs) + pad, max(self.ys) + pad)

    def svg(self):
        x0, y0, x1, y1 = self.bbox()
        w, h = math.ceil(x1 - x0), math.ceil(y1 - y0)
        body = "\n".join(self.items)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="{x0:.1f} {y0:.1f} {w} {h}">{DEFS}\n{body}\n</svg>\n')


class Gun:
    def __init__(self, name, feed):
        self.name, self.feed = name, feed
        self.parts = {}
        self.points = {}

    def part(self, name, z, pivot=None):
        if name not in self.parts:
            self.parts[name] = Part(name, z, pivot)
        return self.parts[name]


# ---- shared pieces --------------------------------------------------------------------------------

def front_sight(p, x, h=40, fill="steel"):
    p.poly([(x - 14, 8), (x + 14, 8), (x + 10, -12), (x + 3, -h), (x - 3, -h), (x - 10, -12)], fill, shine=False)


def pistol_grip(p, x, y, fill, length=115, slant=38):
    p.poly([(x, y), (x + 42, y), (x + 42 + slant, y + length), (x + slant - 6, y + length + 6)], fill)
    if fill not in ("wood", "birch"):
        for i in range(5):  # finger grooves and checkering
            yy = y + 25 + i * 17
            p.line(x + 8 + i * 5.5, yy, x + 40 + i * 5.5, yy, "#000000", 1.2, 0.35)


def trigger_guard(p, x, y, w=80, fill="steel"):
    p.path(f"M{x:.1f} {y:.1f} L{x:.1f} {y + 30:.1f} Q{x:.1f} {y + 42:.1f} {x + 14:.1f} {y + 42:.1f} "
           f"L{x + w:.1f} {y + 42:.1f} L{x + w:.1f} {y + 35:.1f} L{x + 14:.1f} {y + 35:.1f} "
           f"Q{x + 7:.1f} {y + 35:.1f} {x + 7:.1f} {y + 28:.1f} L{x + 7:.1f} {y:.1f} Z",
           fill, [(x, y), (x + w, y + 42)])


def trigger_blade(g, x, y, fill="steel"):
    """The trigger part: a curved blade hanging from its pin at (x, y)."""
    t = g.part("trigger", 6, pivot=(x, y))
    t.path(f"M{x - 5:.1f} {y:.1f} L{x + 5:.1f} {y:.1f} Q{x + 2:.1f} {y + 18:.1f} {x + 9:.1f} {y + 32:.1f} "
           f"L{x + 3:.1f} {y + 34:.1f} Q{x - 8:.1f} {y + 20:.1f} {x - 5:.1f} {y:.1f} Z",
           fill, [(x - 8, y), (x + 9, y + 34)])


def bolt_handle(g, x, y, kind="knob", fill="steel"):
    """The charging handle part, drawn at rest; its pivot is its own centre."""
    b = g.part("bolt", 7, pivot=(x, y))
    if kind == "knob":  # a stem and a round knob (AK, RPD, PK)
        b.rect(x - 16, y - 5, 30, 10, fill, rx=3)
        b.circle(x - 18, y, 9, fill)
        b.dot(x - 20, y - 3, 2.5, "#d8dde2")
    elif kind == "lever":  # a flat folding lever (FN MAG, M240, M60, MG5, SIG)
        b.poly([(x - 24, y - 7), (x + 14, y - 7), (x + 18, y), (x + 14, y + 7), (x - 24, y + 7), (x - 30, y)], fill)
        b.line(x - 20, y, x + 10, y, "#000000", 1.2, 0.4)
    else:  # a plain bar (BREN, FAL, Hotchkiss)
        b.rect(x - 22, y - 6, 40, 12, fill, rx=4)
        b.dot(x + 10, y, 2.5, "#0c0d0f")
    return b


def muzzle_device(g, x0, length, d, kind, fill="dark"):
    m = g.part("muzzle", 5)
    if kind == "slant":  # AK: a slanted compensator
        m.poly([(x0, -d / 2 - 2), (x0 + length, -d / 2), (x0 + length, d / 2), (x0 + 6, d / 2)], fill)
    elif kind == "cone":  # BREN: a conical flash hider
        m.poly([(x0, -d / 2 - 6), (x0 + length, -d / 2 + 2), (x0 + length, d / 2 - 2), (x0, d / 2 + 6)], fill)
        m.line(x0 + 4, 0, x0 + length - 4, 0, "#000000", 1, 0.3)
    elif kind == "birdcage":  # FAL, M60, M240: slotted prongs
        m.rect(x0, -d / 2, length, d, fill, rx=3)
        m.slots(x0 + 4, x0 + length * 0.75, 0, d * 0.55, 4, "#0a0b0c")
    elif kind == "finned":  # Hotchkiss
        m.rect(x0, -d / 2, length, d, fill, rx=2)
        m.slots(x0 + 2, x0 + length - 2, 0, d * 0.8, 6)
    else:  # a plain crown
        m.rect(x0, -d / 2, length, d, fill, rx=3)
    return m


def folded_bipod(p, x, y, length, fill="dark", backwards=False):
    """A bipod folded under the barrel: forward from its hinge, or back along the gas cylinder
    (the M60's hangs from the front of the cylinder)."""
    x0 = x if backwards else x - length
    p.rect(x0, y - 4, length, 8, fill, rx=3)
    p.rect(x0 + 4, y + 3, length - 14, 6, fill, rx=3, shine=False)
    p.circle(x, y, 8, fill)
    foot = x + length if backwards else x - length - 10
    p.rect(foot - (2 if backwards else 0), y - 6, 12, 14, fill, rx=2, shine=False)


def rail(p, x0, x1, y, fill="poly"):
    p.rect(x0, y - 10, x1 - x0, 10, fill, rx=1)
    n = int((x1 - x0) / 14)
    for i in range(n):
        p.rect(x0 + 4 + i * 14, y - 15, 8, 6, fill, rx=1, shine=False)


def carry_handle(p, x, y_top, w, fill="dark", foot=-8):
    """A carrying handle whose legs stand on the barrel (its top at y = foot)."""
    p.poly([(x, foot), (x + 10, y_top), (x + w - 10, y_top), (x + w, foot),
            (x + w - 12, foot), (x + w - 18, y_top + 10), (x + 18, y_top + 10), (x + 12, foot)], fill)


def belt_box(g, x, y, w, h, fill="olive"):
    b = g.part("beltbox", 4)
    b.rect(x, y, w, h, fill, rx=5)
    b.rect(x + 6, y + 8, w - 12, 10, fill, rx=2, shine=False)  # the lid's lip
    b.rect(x + w * 0.3, y - 10, w * 0.4, 12, fill, rx=5, shine=False)  # the handle
    b.line(x + 10, y + h * 0.45, x + w - 10, y + h * 0.45, "#000000", 1.2, 0.3)
    return b


def drum(g, cx, cy, r, fill="steel"):
    """RPD: the belt drum under the receiver."""
    b = g.part("beltbox", 4)
    b.circle(cx, cy, r, fill)
    b.circle(cx, cy, r * 0.62, "dark")
    b.circle(cx, cy, r * 0.18, fill)
    b.rect(cx - r * 0.25, cy - r - 14, r * 0.5, 16, fill, rx=3, shine=False)
    return b


def belt_round(g):
    """One belt cartridge with its link, lying along the gun (bullet to the left)."""
    r = g.part("round", 1)
    r.poly([(0, -5), (38, -5.5), (44, -4), (74, -4), (74, 4), (44, 4), (38, 5.5), (0, 5)], "brass", shine=False)
    r.line(4, -2.5, 40, -2.8, "#fff3c0", 1.2, 0.8)
    r.path("M0 -5 Q-14 -5 -22 0 Q-14 5 0 5 Z", "copper", [(-22, -5), (0, 5)])
    r.rect(30, -7, 12, 14, "dark", rx=2, shine=False)  # the link around the case
    r.rect(52, -7, 10, 14, "dark", rx=2, shine=False)
    return r


def top_cover(g, x0, x1, y_top, y_bot, fill, hinge_front=True):
    """The feed cover: hinged at its front (left) end."""
    hinge = (x0 + 6, y_bot)
    c = g.part("cover", 8, pivot=hinge)
    c.poly([(x0, y_bot), (x0 + 10, y_top + 4), (x0 + 22, y_top), (x1 - 8, y_top), (x1, y_top + 8), (x1, y_bot)], fill)
    c.rect(x1 - 40, y_top - 10, 26, 12, fill, rx=3, shine=False)  # the latch / rear sight base
    c.circle(hinge[0], hinge[1] - 3, 5, "dark")
    c.line(x0 + 26, y_top + 8, x1 - 12, y_top + 8, "#000000", 1, 0.3)
    return c


# ---- the guns -------------------------------------------------------------------------------------

def ak47():
    g = Gun("AK_47", "box")
    b = g.part("body", 2)
    b.tube(28, 420, 0, 16)  # barrel
    front_sight(b, 52, 44)
    b.rect(150, -46, 36, 52, "steel", rx=4)  # gas block
    b.tube(150, 430, -38, 20, "steel")  # gas tube
    b.rect(330, -50, 100, 26, "wood", rx=8)  # upper handguard
    b.grain(336, 424, -46, -28, 2)
    b.path("M330 -22 L520 -22 L520 34 L350 34 Q330 34 330 14 Z", "wood", [(330, -22), (520, 34)])  # lower
    b.grain(340, 515, -16, 30, 4)
    for i in range(3):
        b.line(360 + i * 50, -16, 360 + i * 50, 28, "#3a1c06", 2, 0.35)
    b.poly([(440, -44), (520, -40), (520, -26), (440, -26)], "steel")  # rear sight block
    b.poly([(470, -58), (500, -52), (500, -44), (470, -44)], "dark", shine=False)  # sight leaf
    b.poly([(510, -40), (770, -40), (776, -30), (776, 40), (510, 40)], "steel")  # stamped receiver
    b.poly([(520, -50), (760, -44), (770, -38), (520, -38)], "steel")  # dust cover
    b.slots(600, 700, -18, 4, 1, "#0f1012")  # bolt carrier slot
    b.rect(592, -26, 120, 14, "dark", rx=3, shine=False)  # the carrier's track
    b.poly([(640, -16), (730, -8), (730, -2), (640, -10)], "dark", shine=False)  # selector lever
    b.dot(530, 20, 3)
    b.dot(700, 24, 3)
    trigger_guard(b, 612, 40, 78)
    pistol_grip(b, 690, 40, "wood", 118, 40)
    b.path("M776 -32 L1010 -6 L1010 120 L880 86 Q800 64 776 40 Z", "wood", [(776, -32), (1010, 120)])  # stock
    b.grain(790, 1000, -10, 90, 5)
    b.rect(1008, -10, 14, 134, "steel", rx=4)  # butt plate
    m = g.part("magazine", 1, pivot=(588, 40))
    m.path("M560 38 L616 38 Q612 170 552 300 L488 286 Q548 170 560 38 Z", "steel", [(488, 38), (616, 300)])
    for i in range(5):
        yy = 80 + i * 42
        m.line(562 - i * 14, yy, 608 - i * 17, yy + 4, "#1a1c1f", 2.2, 0.55)  # the ribs
    m.line(570, 48, 534, 250, "#ffffff", 2, 0.25)
    muzzle_device(g, 0, 30, 22, "slant")
    bolt_handle(g, 702, -19, "knob")
    trigger_blade(g, 646, 44)
    g.points = {"muzzle": (-4, 0), "ejection": (660, -38), "flash": (-2, 0)}
    return g


def bren():
    g = Gun("BREN", "box")
    b = g.part("body", 2)
    b.tube(70, 620, 0, 20, "tube")  # barrel
    b.slots(470, 610, 0, 14, 9)  # cooling fins by the receiver
    front_sight(b, 110, 46)
    b.rect(150, 14, 320, 18, "park", rx=6)  # gas cylinder under the barrel
    b.rect(150, 8, 40, 30, "park", rx=4)  # gas regulator
    folded_bipod(b, 260, 40, 180, "park")
    carry_handle(b, 420, -50, 120, "park", -10)
    b.poly([(600, -42), (880, -42), (890, -28), (890, 38), (600, 38)], "park")  # receiver
    b.rect(760, -62, 60, 22, "park", rx=6)  # the drum rear sight, offset
    b.circle(790, -52, 12, "park")
    b.rect(640, -30, 180, 12, "dark", rx=3, shine=False)  # cocking slot
    trigger_guard(b, 760, 38, 80, "park")
    pistol_grip(b, 840, 38, "wood", 112, 36)
    b.poly([(890, -34), (1130, -24), (1130, 86), (1040, 60), (1000, 100), (980, 100), (960, 56), (890, 40)],
           "park")  # butt with its monopod grip
    b.rect(1126, -28, 16, 118, "dark", rx=5)
    m = g.part("magazine", 1, pivot=(700, -42))
    m.path("M672 -40 L736 -40 Q740 -140 808 -246 L752 -266 Q682 -160 672 -40 Z", "park",
           [(672, -266), (808, -40)])  # curved magazine on top
    for i in range(4):
        m.line(680 + i * 16, -70 - i * 44, 730 + i * 18, -66 - i * 46, "#1a1a14", 2.2, 0.5)
    muzzle_device(g, 0, 72, 30, "cone", "park")
    bolt_handle(g, 706, -24, "bar", "park")
    trigger_blade(g, 794, 42, "park")
    g.points = {"muzzle": (-4, 0), "ejection": (740, 38), "flash": (-2, 0)}
    return g


def fn_fal():
    g = Gun("Fn_Fal", "box")
    b = g.part("body", 2)
    b.tube(60, 470, 0, 16)
    front_sight(b, 90, 48)
    b.rect(300, -34, 60, 44, "dark", rx=4)  # gas block
    b.path("M350 -28 L560 -28 L560 30 L372 30 Q350 30 350 10 Z", "poly", [(350, -28), (560, 30)])  # handguard
    for i in range(6):
        b.rect(380 + i * 28, -12, 14, 26, "dark", rx=4, shine=False)  # its vents
    carry_handle(b, 580, -78, 100, "dark", -42)
    b.poly([(550, -42), (820, -42), (830, -30), (830, 36), (550, 36)], "steel")  # receiver
    b.poly([(700, -60), (820, -52), (820, -42), (700, -42)], "steel")  # dust cover and rear sight
    b.rect(600, -28, 140, 12, "dark", rx=3, shine=False)
    trigger_guard(b, 700, 36, 84)
    pistol_grip(b, 782, 36, "poly", 120, 36)
    b.path("M830 -34 L1080 -20 L1080 100 L960 72 Q870 52 830 36 Z", "poly", [(830, -34), (1080, 100)])
    b.rect(1078, -24, 16, 128, "dark", rx=5)
    m = g.part("magazine", 1, pivot=(640, 36))
    m.poly([(606, 34), (676, 34), (668, 230), (598, 226)], "steel")  # straight 20-round box
    m.rect(594, 222, 78, 14, "dark", rx=3, shine=False)
    for i in range(3):
        m.line(612, 80 + i * 46, 664, 82 + i * 46, "#1a1c1f", 2, 0.45)
    muzzle_device(g, 0, 62, 22, "birdcage")
    bolt_handle(g, 660, -22, "bar")
    trigger_blade(g, 736, 40)
    g.points = {"muzzle": (-4, 0), "ejection": (680, -42), "flash": (-2, 0)}
    return g


def belt_gun(name, length, fill_recv, stock, barrel_len, handle, muzzle_kind, bipod, cover_fill, extras=None,
             box_fill="olive", bipod_at=None):
    """The general-purpose machine guns: barrel, gas cylinder under it, receiver with a feed cover,
    a belt box under the feed, pistol grip, butt. Proportions per model come from the arguments."""
    g = Gun(name, "belt")
    b = g.part("body", 2)
    rx0 = barrel_len  # the receiver's front
    rx1 = length - stock[0]
    b.tube(70, rx0 + 10, 0, 20, "tube")
    front_sight(b, 110, 46)
    b.rect(170, 14, rx0 - 220, 18, "dark", rx=6)  # gas cylinder
    b.rect(rx0 - 80, 8, 40, 30, "dark", rx=4)  # gas block and regulator
    if bipod and bipod_at is None:
        folded_bipod(b, rx0 - 70, 44, bipod, "dark")
    elif bipod:
        folded_bipod(b, bipod_at, 40, bipod, "dark", backwards=True)
    b.poly([(rx0, -44), (rx1, -44), (rx1 + 10, -30), (rx1 + 10, 44), (rx0, 44)], fill_recv)  # receiver
    b.rect(rx0 + 24, 0, rx1 - rx0 - 60, 12, "dark", rx=3, shine=False)  # cocking slot
    b.rect(rx0 - 10, -52, 40, 16, "dark", rx=3, shine=False)  # feed tray mouth
    gx = rx1 - 150
    trigger_guard(b, gx, 44, 82, fill_recv)
    pistol_grip(b, gx + 78, 44, stock[2], 118, 36)
    sx, drop, kind = stock[0], stock[1], stock[2]
    x = rx1 + 10
    b.path(f"M{x} -36 L{x + sx} {-30 + drop * 0.3:.1f} L{x + sx} {100 + drop:.1f} L{x + sx * 0.4:.1f} {66 + drop * 0.5:.1f} "
           f"Q{x + 30} 56 {x} 44 Z", kind, [(x, -36), (x + sx, 100 + drop)])
    if kind in ("wood", "birch"):
        b.grain(x + 10, x + sx - 10, -20, 80 + drop, 5)
    b.rect(x + sx - 2, -34 + drop * 0.3, 16, 138 + drop * 0.7, "dark", rx=5)
    if handle:
        carry_handle(b, rx0 - 200, -46, 110, "dark", -10)
    if extras:
        extras(g, b, rx0, rx1)
    top_cover(g, rx0 + 20, rx1 - 20, -70, -44, cover_fill)
    feed_x = rx0 + 40
    g.points = {"muzzle": (-4, 0), "ejection": (rx0 + 120, 44), "flash": (-2, 0), "feed": (feed_x, -34)}
    box_w = 150
    belt_box(g, feed_x - box_w / 2 - 10, 150, box_w, 170, box_fill)
    belt_round(g)
    muzzle_device(g, 0, 72, 26, muzzle_kind)
    bolt_handle(g, rx0 + 70, 6, "lever", "steel")
    trigger_blade(g, gx + 34, 48)
    return g


def fn_mag():
    return belt_gun("FN_MAG", 1320, "park", (270, 20, "wood"), 720, True, "birdcage", 200, "park")


def m240():
    # The M240's own look beside the FN MAG it comes from: the deep polymer handguard under the front
    # of the receiver, a rail on the cover, the heat shield, and a straight buffer stock.
    def extras(g, b, rx0, rx1):
        rail(b, rx0 + 30, rx1 - 30, -70, "poly")
        b.rect(430, -30, 220, 16, "poly", rx=4)  # heat shield
        b.path(f"M{rx0 - 190} -40 L{rx0} -40 L{rx0} 96 L{rx0 - 160} 96 Q{rx0 - 190} 96 {rx0 - 190} 66 Z", "poly",
               [(rx0 - 190, -40), (rx0, 96)])  # handguard
        for i in range(4):
            b.rect(rx0 - 168 + i * 40, 10, 22, 60, "dark", rx=6, shine=False)
    return belt_gun("M240V", 1245, "park", (230, -20, "poly"), 650, True, "birdcage", 200, "poly", extras)


def mg5():
    def extras(g, b, rx0, rx1):
        rail(b, rx0 - 210, rx1 - 10, -70, "poly")
        b.path(f"M{rx0 - 230} -34 L{rx0} -34 L{rx0} 36 L{rx0 - 210} 36 Q{rx0 - 230} 36 {rx0 - 230} 16 Z", "poly",
               [(rx0 - 230, -34), (rx0, 36)])  # polymer handguard
        for i in range(5):
            b.rect(rx0 - 200 + i * 38, -14, 20, 26, "dark", rx=6, shine=False)
    return belt_gun("MG5A2", 1240, "poly", (240, 6, "poly"), 690, True, "birdcage", 190, "poly", extras, "poly")


def m60():
    def extras(g, b, rx0, rx1):
        b.rect(168, 24, 44, 22, "dark", rx=4)  # the bipod's yoke on the front of the gas cylinder
        b.rect(rx0 + 10, -66, 30, 24, "dark", rx=3, shine=False)  # rear sight on the cover
    return belt_gun("MK60V", 1170, "steel", (250, 14, "poly"), 650, True, "birdcage", 230, "steel", extras,
                    bipod_at=190)


def pkm():
    def extras(g, b, rx0, rx1):
        b.slots(110, rx0 - 20, 0, 10, 14, "#20242a")  # the fluted barrel
        # the skeleton stock's thumbhole
        x = rx1 + 10
        b.path(f"M{x + 70} 10 L{x + 210} 18 L{x + 210} 66 Q{x + 150} 56 {x + 70} 36 Z", "tube",
               [(x + 70, 10), (x + 210, 66)])
    return belt_gun("PKR", 1230, "steel", (260, 24, "wood"), 700, False, "plain", 190, "steel", extras, "steel")


def rpd():
    g = Gun("RPD", "belt")
    b = g.part("body", 2)
    b.tube(50, 560, 0, 18, "tube")
    front_sight(b, 80, 50)
    b.rect(160, 12, 250, 16, "dark", rx=6)
    folded_bipod(b, 230, 34, 170, "dark")
    b.path("M400 -30 L580 -30 L580 34 L420 34 Q400 34 400 14 Z", "wood", [(400, -30), (580, 34)])
    b.grain(410, 575, -22, 28, 4)
    b.poly([(570, -42), (800, -42), (810, -30), (810, 40), (570, 40)], "steel")
    b.rect(600, -4, 170, 12, "dark", rx=3, shine=False)
    trigger_guard(b, 700, 40, 80)
    pistol_grip(b, 776, 40, "wood", 112, 34)
    b.path("M810 -34 L1060 -2 L1060 110 L930 80 Q850 60 810 40 Z", "wood", [(810, -34), (1060, 110)])
    b.grain(822, 1050, -10, 90, 5)
    b.rect(1058, -6, 14, 120, "steel", rx=4)
    top_cover(g, 590, 780, -66, -42, "steel")
    drum(g, 640, 118, 70)
    belt_round(g)
    muzzle_device(g, 0, 52, 20, "plain")
    bolt_handle(g, 660, 2, "knob")
    trigger_blade(g, 734, 44)
    g.points = {"muzzle": (-4, 0), "ejection": (700, 40), "flash": (-2, 0), "feed": (610, -32)}
    return g


def sig710():
    # The SIG 710's long perforated barrel jacket, its dropped wooden butt and no carrying handle set
    # it apart from the M60.
    def extras(g, b, rx0, rx1):
        b.rect(rx0 - 300, -40, 290, 80, "dark", rx=10)  # the barrel jacket with its holes
        for i in range(8):
            b.circle(rx0 - 276 + i * 34, 0, 10, "tube")
    return belt_gun("SIV", 1145, "dark", (250, 40, "wood"), 600, False, "birdcage", 170, "dark", extras, "dark")


def hotchkiss():
    g = Gun("HOTCHKISS_M1922", "box")
    b = g.part("body", 2)
    b.tube(40, 600, 0, 20, "tube")
    b.slots(420, 590, 0, 30, 12, "#3d4148")  # the finned barrel section
    b.rect(420, -18, 170, 36, "steel", rx=4, shine=False)
    b.slots(424, 590, 0, 32, 12, "#1b1d20")
    front_sight(b, 70, 46)
    b.rect(150, 12, 270, 18, "steel", rx=6)
    folded_bipod(b, 300, 40, 190, "dark")
    b.poly([(590, -40), (860, -40), (870, -28), (870, 38), (590, 38)], "steel")
    b.rect(630, -28, 170, 12, "dark", rx=3, shine=False)
    b.rect(800, -58, 40, 20, "steel", rx=4)  # rear sight
    trigger_guard(b, 740, 38, 80)
    pistol_grip(b, 818, 38, "wood", 112, 34)
    b.path("M870 -32 L1110 -10 L1110 106 L980 78 Q900 58 870 38 Z", "wood", [(870, -32), (1110, 106)])
    b.grain(880, 1100, -10, 90, 5)
    b.rect(1108, -14, 14, 126, "steel", rx=4)
    m = g.part("magazine", 1, pivot=(690, -40))
    m.poly([(656, -38), (726, -38), (738, -222), (668, -226)], "steel")  # top-mounted box
    m.rect(662, -238, 80, 16, "dark", rx=3, shine=False)
    for i in range(3):
        m.line(664, -80 - i * 46, 726, -82 - i * 46, "#1a1c1f", 2, 0.45)
    muzzle_device(g, 0, 44, 26, "finned")
    bolt_handle(g, 700, -22, "bar")
    trigger_blade(g, 776, 42)
    g.points = {"muzzle": (-4, 0), "ejection": (720, 38), "flash": (-2, 0)}
    return g


def casings():
    """The fired case and the belt link the guns throw out (content/art/machineguns/casing, link)."""
    c = Part("casing", 3)
    c.poly([(0, -6), (44, -6.5), (52, -4), (76, -4), (76, 4), (52, 4), (44, 6.5), (0, 6)], "brass", shine=False)
    c.line(4, -3, 44, -3.4, "#fff3c0", 1.2, 0.8)
    c.rect(-3, -7, 5, 14, "brass", rx=1, shine=False)
    link = Part("link", 3)
    link.path("M0 -9 L22 -9 Q28 -9 28 -3 L28 3 Q28 9 22 9 L0 9 Q-4 9 -4 5 L-4 -5 Q-4 -9 0 -9 Z M4 -4 L4 4 L22 4 L22 -4 Z",
              "dark", [(-4, -9), (28, 9)])
    for p in (c, link):
        (ART / f"{p.name}.svg").write_text(p.svg(), encoding="utf-8")


GUNS = [ak47, bren, fn_fal, fn_mag, hotchkiss, m240, mg5, m60, pkm, rpd, sig710]


def picture(g):
    """The whole gun in one picture (for menus): every part in its place."""
    whole = Part("picture", 0)
    for name in ("magazine", "beltbox", "body", "muzzle", "cover", "bolt", "trigger"):
        if name in g.parts:
            p = g.parts[name]
            whole.items += p.items
            whole.xs += p.xs
            whole.ys += p.ys
    return whole


def write(g):
    out = ART / g.name
    out.mkdir(parents=True, exist_ok=True)
    parts = {}
    for name, p in g.parts.items():
        (out / f"{name}.svg").write_text(p.svg(), encoding="utf-8")
        x0, y0, x1, y1 = p.bbox()
        w, h = math.ceil(x1 - x0), math.ceil(y1 - y0)
        px, py = p.pivot if p.pivot else ((x0 + x1) / 2, (y0 + y1) / 2)
        # the pivot as a fraction of the picture, y up; the position is the pivot's, in world units
        pivot = [round((px - x0) / w, 4), round(1 - (py - y0) / h, 4)]
        parts[name] = {"file": f"{name}.svg", "size": [w, h], "pivot": pivot,
                       "position": [round(px / 100, 4), round(-py / 100, 4)], "z": p.z}
    (out / "picture.svg").write_text(picture(g).svg(), encoding="utf-8")
    points = {k: [round(x / 100, 4), round(-y / 100, 4)] for k, (x, y) in g.points.items()}
    doc = {"gun": g.name, "feed": g.feed, "pixelsPerUnit": 100, "parts": parts, "points": points}
    (out / "parts.json").write_text(json.dumps(doc, indent=2) + "\n", encoding="utf-8")
    sprites = {name: {"pivot": v["pivot"]} for name, v in parts.items() if v["pivot"] != [0.5, 0.5]}
    (out / "sprites.json").write_text(json.dumps(sprites, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    ART.mkdir(parents=True, exist_ok=True)
    casings()
    for make in GUNS:
        write(make())
