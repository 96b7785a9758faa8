#!/usr/bin/env python3
"""Draws the eight standard handguns' part art (content/art/handguns/<Gun>/{body,slide,barrel,magazine,
trigger,hammer,safety}.svg) and writes each gun's parts.json from the drawing: every part's size,
pivot and place, and the points the prefab generator needs (muzzle, ejection port, magazine out).

Each gun is drawn in millimetres from its real proportions (x forward from the slide's rear face,
y down from the bore axis, right side shown, muzzle to the right) with the shading kit of
gunart.py. The gameplay values (slide travel, trigger, hammer and safety angles) and the attachment
art (sight, silencer, light) are kept from the existing parts.json; the attachments are moved to the
new muzzle, slide top and dust cover.

Then run make_handgun_prefabs.py and make_gun_pictures.py. Run from anywhere:
python3 tools/content/make_handgun_art.py
"""
import json
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from gunart import PX_PER_MM, Part, along  # noqa: E402

ART = pathlib.Path(__file__).resolve().parents[2] / "content" / "art" / "handguns"
UNIT_PER_MM = PX_PER_MM / 100.0


# ---------------------------------------------------------------------------------------------
# The parts every standard handgun has, from a table of its proportions. Per-gun features are
# switched on by the table's keys and drawn in the functions below.
# ---------------------------------------------------------------------------------------------

def slide_part(s):
    p = Part("slide")
    L, top, bot = s["L"], s["top"], s["bot"]
    nose = s.get("nose", "box")
    rear_top = s.get("rearTop", top)
    pts = [(0.6, rear_top + 1.5), (2.5, rear_top)]
    if s.get("openTop"):  # Beretta: the front of the slide is cut open over the barrel
        o0, o1 = s["openTop"]
        depth = s.get("openDepth", -4.5)
        pts += [(o0, top), (o0 + 10, depth), (o1 - 2, depth), (o1, top)]
    if nose == "box":
        pts += [(L - 3, top), (L, top + 3), (L, bot - 2), (L - 2, bot)]
        radius = [1.2, 1.0] + [1.0] * (len(pts) - 2)
    elif nose == "round":
        pts += [(L - 9, top), (L - 2, top + 4), (L, top + 10), (L, bot - 3), (L - 3, bot)]
        radius = [1.2] * len(pts)
        radius[-4], radius[-3] = 5, 4
    elif nose == "slope":
        pts += [(L - 14, top), (L, top + 9), (L, bot - 2), (L - 2, bot)]
        radius = [1.5] * len(pts)
    else:  # "flat": the 1911's plain front
        pts += [(L - 1, top), (L, top + 1), (L, bot), (L - 1, bot)]
        radius = [0.6] * len(pts)
    pts += [(0, bot)]
    radius += [0.8]
    # the ejection port: an opening in the slide's right side over the chamber
    ex0, ex1 = s["port"]
    port = [(ex0, top + 2.5), (ex1, top + 2.5), (ex1, s.get("portBot", 5)), (ex0 + 3, s.get("portBot", 5))]
    p.shape(pts, "url(#mSlide)", radius, width=0.45, holes=[(port, 1.2)])
    # lit upper edge, shadowed lower edge, the line where the slide's flat meets its top bevel
    p.line((3, rear_top + 0.7), ((s["openTop"][0] if s.get("openTop") else L - 4), top + 0.7), "#ffffff", 0.5)
    p.line((2, top + 4.2), (L - 4, top + 4.2), "#b4b4b4", 0.3, 0.8)
    p.line((1.5, bot - 1.2), (L - 3, bot - 1.2), "#7e7e7e", 0.45)
    p.line((1.5, bot - 0.5), (L - 3, bot - 0.5), "#e8e8e8", 0.25, 0.8)
    # the port's inner walls
    p.polyline([(ex0 + 0.4, top + 3), (ex1 - 0.4, top + 3)], "#5a5a5a", 0.6)
    # rear (and front) cocking serrations
    x0, x1, n = s.get("rearSerr", (6, 26, 9))
    p.serrations(x0, x1, top + 3.5, bot - 3, n, s.get("serrSlant", 0))
    if s.get("frontSerr"):
        x0, x1, n = s["frontSerr"]
        p.serrations(x0, x1, top + 5, bot - 3, n, s.get("serrSlant", 0))
    # sights
    fx = s.get("frontSight", L - 9)
    if fx is not None:
        p.shape([(fx - 3, top + 0.5), (fx - 2, top - 3.5), (fx + 2, top - 3.5), (fx + 2.5, top + 0.5)], "url(#mPart)", 0.6, width=0.3)
        p.pin((fx, top - 1.8), 0.45)
    rs = [(2.5, rear_top + 0.5), (3.5, rear_top - 3.8), (6.5, rear_top - 3.8), (7, rear_top - 1.8),
          (9.5, rear_top - 1.8), (10, rear_top - 3.8), (13, rear_top - 3.8), (14, rear_top + 0.5)]
    p.shape(rs, "url(#mPart)", 0.4, width=0.3)
    for x in (6.5, 10):
        p.pin((x, rear_top - 2.3), 0.4)
    if s.get("slideMark"):
        x, y, w = s["slideMark"]
        p.raw(f'<rect x="{x}" y="{y}" width="{w}" height="2.4" rx="0.6" fill="#9a9a9a" opacity="0.8"/>')
        p.line((x + 0.5, y + 2.6), (x + w - 0.5, y + 2.6), "#ffffff", 0.25)
    return p


def barrel_part(s):
    p = Part("barrel")
    r = s["bore"]
    x0, x1 = s["port"][0] - 4, s["muzzle"]
    # the chamber hood (seen through the ejection port), then the tube to the muzzle
    hood_top = s["top"] + 3
    p.shape([(x0, hood_top), (x0 + 34, hood_top), (x0 + 36, -r), (x0 + 36, r), (x0, r + 3)], "url(#mFrame)", 1.0)
    p.shape([(x0 + 34, -r), (x1, -r), (x1, r), (x0 + 34, r)], "url(#mTube)", 0.8)
    p.line((x0 + 36, -r * 0.55), (x1 - 1, -r * 0.55), "#ffffff", 0.55)
    p.shape([(x1 - 0.9, -r + 0.6), (x1 + 0.2, -r + 0.6), (x1 + 0.2, r - 0.6), (x1 - 0.9, r - 0.6)], "#6e6e6e", 0.3, width=0.25)
    p.line((x0 + 2, hood_top + 1), (x0 + 32, hood_top + 1), "#ffffff", 0.4)
    return p


def grip_points(s):
    """The grip's four corners: front top, front bottom, back bottom, back top."""
    a = s["gripAngle"]
    ft = (s["gripFront"], s["gripTopY"])
    bt = (s["gripBack"], s["bot"] + 8)
    fb = along(ft, a, s["gripLen"])
    # the foot is square to the grip's axis
    n = (math.cos(math.radians(a)), math.sin(math.radians(a)))
    depth = (ft[0] - bt[0]) * n[0] + (ft[1] - bt[1]) * n[1]
    bb = (fb[0] - n[0] * depth, fb[1] - n[1] * depth)
    return ft, fb, bb, bt


def body_part(s):
    p = Part("body")
    bot, a = s["bot"], s["gripAngle"]
    ft, fb, bb, bt = grip_points(s)
    rail_top = s.get("frameTop", bot)
    dc_front, dc_bot = s["dustCover"]
    tgf, tgb = s["guardFront"], s["guardBottom"]
    tail = s.get("tail", -5)  # the beavertail or tang behind the slide's rear
    pts = [(tail, bot + 1.5), (4, rail_top), (dc_front - 1, rail_top), (dc_front, rail_top + 1.5), (dc_front, dc_bot)]
    rad = [2.5, 0.5, 0.8, 0.8, 1.2]
    g = s.get("guard", "round")
    if g == "square":  # squared guard with a finger hook at the front
        pts += [(tgf + 3, dc_bot), (tgf, dc_bot + 4), (tgf - 1, tgb - 6), (tgf - 4, tgb - 7), (tgf - 4.5, tgb - 1),
                (tgf - 7, tgb)]
        rad += [2, 2, 1.2, 1.0, 1.5, 2]
    elif g == "hook":  # rounded front with a hook (Beretta 92FS)
        pts += [(tgf + 2, dc_bot), (tgf, dc_bot + 6), (tgf - 3, tgb - 7), (tgf - 5.5, tgb - 8), (tgf - 6, tgb - 2),
                (tgf - 10, tgb)]
        rad += [2, 4, 3, 1.2, 2, 4]
    else:  # round
        pts += [(tgf + 2, dc_bot), (tgf, dc_bot + 8), (tgf - 4, tgb - 2), (tgf - 12, tgb)]
        rad += [2, 6, 8, 6]
    guard_back = s.get("guardBack", ft[0] + 6)
    pts += [(guard_back, tgb), (guard_back - 3, tgb - 3), ft]
    rad += [3, 4, 3]
    # front strap, with finger grooves when the table asks
    grooves = s.get("fingerGrooves", 0)
    if grooves:
        for i in range(grooves):
            t0 = (i + 0.25) / (grooves + 0.6)
            t1 = (i + 0.75) / (grooves + 0.6)
            pts += [along(ft, a, s["gripLen"] * t0, -1.6), along(ft, a, s["gripLen"] * (t0 + t1) / 2, -0.2),
                    along(ft, a, s["gripLen"] * t1, -1.6)]
            rad += [3, 3, 3]
    pts += [fb, bb]
    rad += [2, 3]
    if s.get("stockSlot"):
        pts += [along(bb, a, -6, -0.5), along(bb, a, -7, -5), along(bb, a, -16, -5), along(bb, a, -17, -0.5)]
        rad += [0.5, 0.8, 0.8, 0.5]
    if s.get("archedBack"):
        mid = along(bt, a, s["gripLen"] * 0.55, -2.5)
        pts += [mid]
        rad += [25]
    # the backstrap meets the tang, which curls back over the web of the hand
    pts += [bt, (s.get("tail", -5) + 3, s["bot"] + 5.5)]
    rad += [5, 3]
    # the hole inside the trigger guard
    hole = s["guardHole"]
    p.shape(pts, s.get("frameFill", "url(#mFrame)"), rad, width=0.45, holes=[(hole, s.get("holeRadius", 4))])
    # the frame's upper edge catches the light; the dust cover's underside is in shade
    p.line((tail + 2, bot + 2), (dc_front - 2, rail_top + 0.9), "#ffffff", 0.45)
    p.line((hole[0][0] + 2, dc_bot - 1), (dc_front - 2, dc_bot - 1), "#8a8a8a", 0.4)
    # accessory rail under the dust cover
    if s.get("rail"):
        r0, r1 = s["rail"]
        y = dc_bot - 4.5
        p.raw(f'<rect x="{r0}" y="{y}" width="{r1 - r0}" height="4" fill="url(#mRecess)" opacity="0.75"/>')
        x = r0 + 2
        while x < r1 - 3:
            p.raw(f'<rect x="{x:.2f}" y="{y + 0.6:.2f}" width="2.4" height="2.8" rx="0.3" fill="#c8c8c8" stroke="#5a5a5a" stroke-width="0.2"/>')
            x += 5.2
    # grip panel, textured
    panel = s.get("panel", "stipple")
    inset = s.get("panelInset", 3.5)
    pt = along(ft, a, 6, -inset)
    pb = along(ft, a, s["gripLen"] - 5, -inset)
    qb = along(bb, a, -6, inset + 1)
    qt = along(bt, a, 10, inset)
    fill = {"stipple": "url(#tStipple)", "check": "url(#tCheck)", "wood": "url(#tWood)", "ribs": "url(#tRibs)"}[panel]
    p.shape([pt, pb, qb, qt], fill, 4 if panel != "stipple" else 2, stroke="#5c5c5c", width=0.35)
    if panel in ("wood", "check") and s.get("gripScrews", True):
        p.screw(along(pt, a, 7, -(abs(qt[0] - pt[0])) * 0.45))
        p.screw(along(pb, a, -7, -(abs(qb[0] - pb[0])) * 0.45))
    # pins through the frame
    for c in s.get("pins", []):
        p.pin(c, 1.1)
    # the slide stop lever
    if s.get("slideStop"):
        x0, x1 = s["slideStop"]
        y = bot + 2
        p.shape([(x0, y), (x1 - 3, y - 0.5), (x1, y + 1.5), (x1 - 2, y + 3.5), (x0 + 1, y + 3)], "url(#mPart)", 1.0, width=0.3)
        p.pin((x1 - 2.5, y + 1.5), 0.9)
    # the magazine release button behind the guard
    if s.get("magRelease", True):
        c = (ft[0] + 3, ft[1] - 1)
        p.shape([(c[0] - 2.5, c[1] - 3), (c[0] + 2.5, c[1] - 3), (c[0] + 2.5, c[1] + 3), (c[0] - 2.5, c[1] + 3)],
                "url(#mRecess)", 1.0, width=0.3)
        p.line((c[0] - 1.8, c[1] - 2.2), (c[0] + 1.6, c[1] - 2.2), "#dcdcdc", 0.3)
    if s.get("gripSafety"):  # the 1911's grip safety: a lever in the backstrap under the tang
        t0 = along(bt, a, 2, 0.5)
        t1 = along(bt, a, 30, 1.5)
        p.shape([t0, (t0[0] - 2.5, t0[1] + 2), along(bt, a, 20, -2.5), along(bt, a, 32, -1.0), t1], "url(#mPart)", 2.0, width=0.35)
        p.line(along(bt, a, 6, -0.8), along(bt, a, 26, -1.8), "#ffffff", 0.35)
    for extra in s.get("bodyExtras", []):
        extra(p, s)
    return p


def magazine_part(s):
    p = Part("magazine")
    a = s["gripAngle"]
    ft, fb, bb, bt = grip_points(s)
    # the magazine runs down the grip's middle; its baseplate shows under the grip
    top = along(((ft[0] + bt[0]) / 2 + 1, s["bot"] + 6), 0, 0)
    width = abs(ft[0] - bt[0]) - s.get("magSlim", 9)
    # long enough to reach the grip's foot, plus what shows under it
    d = (-math.sin(math.radians(a)), math.cos(math.radians(a)))
    length = (fb[0] - top[0]) * d[0] + (fb[1] - top[1]) * d[1] + s.get("magDrop", 1)
    c = along(top, a, 0)
    f0, b0 = along(c, a, 0, width / 2), along(c, a, 0, -width / 2)
    f1, b1 = along(c, a, length, width / 2), along(c, a, length, -width / 2)
    p.shape([f0, f1, b1, b0], "url(#mMag)", 1.5, width=0.4)
    # witness holes, the follower lip and the baseplate
    for i in range(s.get("witness", 4)):
        h = along(c, a, 14 + i * (length - 26) / max(s.get("witness", 4) - 1, 1), -width * 0.18)
        p.raw(f'<circle cx="{h[0]:.2f}" cy="{h[1]:.2f}" r="1.1" fill="#6a6a6a" stroke="#3a3a3a" stroke-width="0.2"/>')
    p.line(along(c, a, 3, width / 2 - 1.2), along(c, a, length - 4, width / 2 - 1.2), "#ffffff", 0.4)
    bp = s.get("basePlate", 3.5)
    g0, g1 = along(c, a, length - 0.5, width / 2 + 1.2), along(c, a, length - 0.5, -width / 2 - 1.8)
    g2, g3 = along(c, a, length + bp, -width / 2 - 1.8), along(c, a, length + bp, width / 2 + 1.2)
    p.shape([g0, g3, g2, g1], "url(#mFrame)", 1.2, width=0.4)
    p.line(along(c, a, length + 0.6, width / 2), along(c, a, length + 0.6, -width / 2 - 1), "#ffffff", 0.35)
    return p


def trigger_part(s):
    p = Part("trigger")
    px, py = s["trigger"]
    style = s.get("triggerStyle", "curved")
    if style == "flat":  # the 1911's straight trigger shoe
        pts = [(px - 1.8, py), (px + 1.8, py), (px + 2.2, py + 14), (px - 2.8, py + 14)]
        p.shape(pts, "url(#mPart)", 0.8, width=0.35)
        for i in range(4):
            p.line((px - 2.2 + i * 1.3, py + 6), (px - 2.2 + i * 1.3, py + 13), "#777777", 0.3)
    else:
        pts = [(px - 1.5, py - 1), (px + 1.8, py - 1), (px + 3.4, py + 6), (px + 2.6, py + 13), (px + 0.5, py + 16.5),
               (px - 0.8, py + 16), (px - 0.1, py + 11), (px - 0.6, py + 5)]
        p.shape(pts, "url(#mPart)", [1, 1, 4, 4, 1, 1, 4, 3], width=0.35)
        p.line((px + 2.2, py + 4), (px + 1.8, py + 12), "#ffffff", 0.35)
        if s.get("triggerSafety"):  # the Glock's blade in the middle of the trigger face
            p.shape([(px - 0.2, py + 6), (px + 0.8, py + 6.5), (px + 0.6, py + 12), (px - 1.4, py + 14), (px - 0.6, py + 10)],
                    "#5c5c5c", 0.6, width=0.25)
    p.cover([(px - 1.5, py - 1)])
    return p


def hammer_part(s):
    p = Part("hammer")
    hx, hy = s["hammer"]  # the pin it turns about
    style = s["hammerStyle"]
    if style == "spur":  # the 1911's long spur with checkering
        pts = [(hx - 2.5, hy + 2.5), (hx - 3.5, hy - 6), (hx - 5.5, hy - 13), (hx - 8.5, hy - 15), (hx - 6.5, hy - 16.5),
               (hx - 1.5, hy - 14), (hx + 2.5, hy - 6), (hx + 3, hy + 2.5)]
        p.shape(pts, "url(#mPart)", [1.5, 3, 2, 1.5, 1.5, 3, 2, 1.5], width=0.35)
        for i in range(4):
            p.line((hx - 6.5 + i * 1.2, hy - 15.6 + i * 0.6), (hx - 5.2 + i * 1.2, hy - 13.8 + i * 0.6), "#6a6a6a", 0.3)
    elif style == "ring":  # a rounded head with a hole through it (Stechkin)
        pts = [(hx - 3, hy + 2.5), (hx - 4.2, hy - 8), (hx - 3, hy - 13), (hx + 2, hy - 13.5), (hx + 3.5, hy - 8), (hx + 3, hy + 2.5)]
        p.shape(pts, "url(#mPart)", [1.5, 3, 4, 4, 3, 1.5], width=0.35, holes=[([(hx - 1.6, hy - 11), (hx + 1.2, hy - 11),
                                                                                   (hx + 1.4, hy - 7.8), (hx - 1.8, hy - 7.8)], 1.4)])
    else:  # "burr": a short rounded spur (Beretta, CZ, Desert Eagle)
        pts = [(hx - 3, hy + 2.5), (hx - 3.6, hy - 7), (hx - 5.5, hy - 11), (hx - 3, hy - 13), (hx + 1.5, hy - 11.5),
               (hx + 3.2, hy - 5), (hx + 3, hy + 2.5)]
        p.shape(pts, "url(#mPart)", [1.5, 3, 2, 3, 3, 3, 1.5], width=0.35)
        for i in range(3):
            p.line((hx - 4.3 + i * 1.5, hy - 11.3 - i * 0.5), (hx - 3.6 + i * 1.5, hy - 9.6 - i * 0.5), "#6a6a6a", 0.3)
    p.pin((hx, hy), 1.1)
    return p


def safety_part(s):
    """Drawn in the "off" pose; the prefab turns it by safetyOnDeg to "on"."""
    p = Part("safety")
    sx, sy = s["safety"]
    style = s["safetyStyle"]
    if style == "slide":  # a lever on the slide's rear (Beretta, Desert Eagle)
        p.shape([(sx - 3.4, sy - 2.6), (sx + 3, sy - 3), (sx + 8.5, sy - 1.5), (sx + 8.5, sy + 1.5), (sx + 3, sy + 3), (sx - 3.4, sy + 2.6)],
                "url(#mPart)", [2.5, 2, 1.5, 1.5, 2, 2.5], width=0.35)
        for i in range(3):
            p.line((sx + 4.5 + i * 1.2, sy - 1.6), (sx + 4.5 + i * 1.2, sy + 1.6), "#6a6a6a", 0.3)
    elif style == "selector":  # the Stechkin's long selector, three positions
        p.shape([(sx - 3.5, sy - 3), (sx + 4, sy - 2.5), (sx + 15, sy - 1.2), (sx + 15.5, sy + 1.4), (sx + 4, sy + 2.5), (sx - 3.5, sy + 3)],
                "url(#mPart)", [3, 2, 1, 1, 2, 3], width=0.35)
        p.line((sx + 4, sy - 1.4), (sx + 14, sy - 0.5), "#ffffff", 0.3)
    else:  # "thumb": a frame lever with a shelf in front (1911, CZ 75)
        p.shape([(sx - 3, sy - 2.2), (sx + 4, sy - 2.2), (sx + 14, sy - 1.4), (sx + 15, sy + 0.5), (sx + 4, sy + 2.4), (sx - 3, sy + 2.4)],
                "url(#mPart)", [2.2, 1, 1, 1, 1, 2.2], width=0.35)
        for i in range(4):
            p.line((sx + 8 + i * 1.5, sy - 1.5), (sx + 8 + i * 1.5, sy + 0.9), "#6a6a6a", 0.28)
    p.pin((sx, sy), 1.2)
    return p


# ---------------------------------------------------------------------------------------------
# Per-gun features
# ---------------------------------------------------------------------------------------------

def glock_extras(p, s):
    # the polymer frame's thumb shelf and the takedown lever above the trigger
    p.shape([(s["guardHole"][0][0] + 3, s["bot"] + 1.5), (s["guardHole"][0][0] + 12, s["bot"] + 1.5),
             (s["guardHole"][0][0] + 12, s["bot"] + 4), (s["guardHole"][0][0] + 3, s["bot"] + 4)], "url(#mRecess)", 0.8, width=0.25)
    for i in range(4):
        x = s["guardHole"][0][0] + 4.5 + i * 2
        p.line((x, s["bot"] + 1.9), (x, s["bot"] + 3.6), "#d8d8d8", 0.25)


def desert_extras(p, s):
    # the big grip's rubber wrap seam and the frame's forward takedown lug
    x = s["dustCover"][0]
    p.shape([(x - 26, s["bot"] + 3), (x - 6, s["bot"] + 3), (x - 6, s["bot"] + 7), (x - 26, s["bot"] + 7)], "url(#mRecess)", 1.2, width=0.3)


def cz_extras(p, s):
    # the inset slide rails: the frame's walls rise along the slide's foot
    p.line((6, s["frameTop"] + 0.8), (s["dustCover"][0] - 2, s["frameTop"] + 0.8), "#ffffff", 0.5)
    p.line((6, s["bot"] + 0.2), (s["dustCover"][0] - 2, s["bot"] + 0.2), "#7a7a7a", 0.45)


def stechkin_extras(p, s):
    # the lanyard ring at the heel
    ft, fb, bb, bt = grip_points(s)
    c = along(bb, s["gripAngle"], -3, 3)
    p.raw(f'<circle cx="{c[0]:.2f}" cy="{c[1] + 3.5:.2f}" r="3" fill="none" stroke="#3a3a3a" stroke-width="1.3"/>')
    p.raw(f'<circle cx="{c[0]:.2f}" cy="{c[1] + 3.5:.2f}" r="3" fill="none" stroke="#d8d8d8" stroke-width="0.6"/>')
    p.cover([(c[0] - 4, c[1]), (c[0] + 4, c[1] + 7.5)])


def desert_barrel(s):
    """The Desert Eagle's barrel is its front half: a long tapering block, its top a rail, its foot
    sloping up to the muzzle (its triangular section seen from the side)."""
    p = Part("barrel")
    x0, x1 = s["barrelFrom"], s["muzzle"]
    top = s["top"] - 1
    # behind the barrel, under the slide: the chamber and the rotating bolt, seen when the slide runs back
    p.shape([(x0 - 100, s["top"] + 3), (x0 + 2, s["top"] + 3), (x0 + 2, s["bot"] - 1), (x0 - 100, s["bot"] - 1)],
            "url(#mRecess)", 1.0, width=0.3)
    p.shape([(x0 - 96, -7), (x0 - 40, -7), (x0 - 36, -4), (x0 - 36, 4), (x0 - 40, 7), (x0 - 96, 7)], "url(#mTube)", 1.5,
            width=0.3)
    for i in range(4):
        p.line((x0 - 90 + i * 12, -5), (x0 - 84 + i * 12, 5), "#7a7a7a", 0.5)
    p.shape([(x0 - 36, -8), (x0 + 2, -8), (x0 + 2, 8), (x0 - 36, 8)], "url(#mFrame)", 1.0, width=0.3)
    p.shape([(x0, top), (x1, top), (x1, 6), (x1 - 5, 7.5), (x0 + 30, 17), (x0, 17)], "url(#mSlide)", [0.5, 1.5, 2, 3, 6, 0.5], width=0.45)
    # the flat of the triangle: a shaded face from the top edge to the foot's slope
    p.shape([(x0 + 4, top + 7), (x1 - 3, top + 7), (x1 - 3, 4), (x0 + 30, 13), (x0 + 4, 13)], "#c4c4c4", 2, stroke="#8a8a8a", width=0.3)
    p.line((x0 + 4, top + 6.4), (x1 - 3, top + 6.4), "#ffffff", 0.45)
    # the rail on top
    p.raw(f'<rect x="{x0 + 6}" y="{top - 3.2}" width="{x1 - x0 - 12}" height="3.4" fill="url(#mRecess)" stroke="#3a3a3a" stroke-width="0.3"/>')
    x = x0 + 8
    while x < x1 - 9:
        p.raw(f'<rect x="{x:.2f}" y="{top - 3.0:.2f}" width="2.6" height="1.6" fill="#d0d0d0" stroke="#5a5a5a" stroke-width="0.2"/>')
        x += 5.2
    p.cover([(x0, top - 3.2)])
    # the bore at the muzzle and the front sight
    p.shape([(x1 - 1, -5), (x1 + 0.4, -5), (x1 + 0.4, 5), (x1 - 1, 5)], "#5a5a5a", 0.4, width=0.3)
    p.shape([(x1 - 10, top - 3), (x1 - 8.5, top - 7.5), (x1 - 4.5, top - 7.5), (x1 - 3.5, top - 3)], "url(#mPart)", 0.5, width=0.3)
    p.raw(f'<text x="{x0 + 46}" y="{top + 12}" font-family="DejaVu Sans" font-size="4.2" font-weight="bold" fill="#8c8c8c" '
          f'letter-spacing="0.6">DESERT EAGLE</text>')
    p.raw(f'<text x="{x0 + 52}" y="{top + 17}" font-family="DejaVu Sans" font-size="2.8" fill="#9c9c9c">.50 ACTION EXPRESS</text>')
    return p


# ---------------------------------------------------------------------------------------------
# The eight guns, in millimetres (real overall length, height and barrel length in the comments)
# ---------------------------------------------------------------------------------------------

GUNS = {
    # Glock 17: 202 x 139 mm, 114 mm barrel. Boxy slide, square hooked guard, finger grooves,
    # stippled polymer, rail, the trigger's safety blade. No hammer.
    "Glock": dict(archedBack=True, L=186, top=-16, bot=14, nose="box", port=(52, 84), portBot=2, rearSerr=(8, 27, 8), muzzle=187, bore=5.8,
                  dustCover=(176, 27), rail=(116, 172), guard="square", guardFront=121, guardBottom=53,
                  guardHole=[(66, 27), (116, 27), (116, 47), (74, 49)], holeRadius=[3, 2, 5, 9], gripFront=62, gripTopY=46,
                  gripBack=10, gripAngle=23, gripLen=78, fingerGrooves=3, panel="stipple", panelInset=4, tail=-6,
                  trigger=(84, 24), triggerSafety=True, slideStop=(58, 70), pins=[(72, 19), (98, 19)], slideMark=(110, -8, 26),
                  bodyExtras=[glock_extras]),
    # Beretta 92FS: 217 x 137 mm, 125 mm barrel. Open-top slide over an exposed barrel, long rounded
    # guard with a hook, burr hammer, slide-mounted safety, wood-look panels.
    "Beretta92": dict(L=197, top=-13, bot=12, nose="round", openTop=(96, 184), openDepth=-0.5, port=(60, 84), portBot=1,
                      rearSerr=(7, 24, 8), muzzle=199, bore=6.2, dustCover=(176, 25), guard="hook", guardFront=143,
                      guardBottom=58, guardHole=[(70, 25), (130, 25), (125, 48), (80, 51)], holeRadius=[3, 3, 10, 12],
                      gripFront=66, gripTopY=48, gripBack=14, gripAngle=17, gripLen=80, panel="wood", panelInset=4.5, tail=-4,
                      archedBack=True, trigger=(89, 23), hammer=(2, 11), hammerStyle="burr", safety=(9, -7.5),
                      safetyStyle="slide", slideStop=(62, 78), pins=[(98, 19), (114, 18)]),
    # CZ 75: 206 x 138 mm, 120 mm barrel. Low slide riding inside the frame's rails, round guard,
    # burr hammer, frame thumb safety, checkered panels.
    "Cz75": dict(L=191, top=-12, bot=11, frameTop=5.5, nose="round", port=(56, 82), portBot=1, rearSerr=(6, 28, 10),
                 muzzle=192, bore=5.8, dustCover=(170, 24), guard="round", guardFront=126, guardBottom=52,
                 guardHole=[(68, 24), (120, 24), (116, 45), (78, 48)], holeRadius=[3, 3, 10, 10], gripFront=64, gripTopY=45,
                 gripBack=12, gripAngle=11, gripLen=80, panel="check", panelInset=4, tail=-11, archedBack=True,
                 trigger=(85, 21), hammer=(1, 10), hammerStyle="burr", safety=(16, 16), safetyStyle="thumb",
                 slideStop=(58, 74), pins=[(102, 17), (116, 16)], bodyExtras=[cz_extras]),
    # Desert Eagle Mark XIX: 269 x 149 mm, 152 mm barrel. Short slide behind a long, tapering,
    # railed barrel; squared guard; ribbed wrap-around grip; slide safety.
    "Desert": dict(L=150, top=-18, bot=15, nose="flat", port=(44, 82), portBot=3, rearSerr=(8, 30, 9), muzzle=262, bore=7,
                   barrelFrom=148, dustCover=(200, 34), guard="square", guardFront=134, guardBottom=62,
                   guardHole=[(74, 34), (129, 34), (129, 56), (82, 58)], holeRadius=[3, 2, 5, 10], gripFront=68, gripTopY=56,
                   gripBack=10, gripAngle=17, gripLen=74, panel="ribs", panelInset=4, tail=-6, gripScrews=False,
                   trigger=(94, 31), hammer=(2, 14), hammerStyle="burr", safety=(11, -9), safetyStyle="slide",
                   pins=[(110, 25), (162, 26)], frontSight=None, bodyExtras=[desert_extras]),
    # Colt M1911A1: 216 x 138 mm, 127 mm barrel. Flat-sided slide with its bushing, spur hammer, grip
    # safety in the backstrap, thumb safety, straight trigger, checkered wood grips with screws.
    "M1991": dict(L=210, top=-12, bot=11, nose="flat", port=(58, 84), portBot=1, rearSerr=(6, 24, 10), muzzle=211,
                  bore=5.5, dustCover=(150, 22), guard="round", guardFront=122, guardBottom=50,
                  guardHole=[(68, 22), (116, 22), (112, 43), (78, 46)], holeRadius=[2, 2, 9, 10], gripFront=64, gripTopY=43,
                  gripBack=13, gripAngle=18, gripLen=80, panel="wood", panelInset=4.5, tail=-10, gripSafety=True,
                  archedBack=True, triggerStyle="flat", trigger=(86, 22), hammer=(0, 9), hammerStyle="spur",
                  safety=(13, 15), safetyStyle="thumb", slideStop=(58, 78), pins=[(104, 16)], slideMark=(116, -6, 40)),
    # Stechkin APS: 225 x 150 mm, 140 mm barrel. Long rounded slide, near-upright long grip for a
    # 20-round magazine with the stock slot at its heel, ring hammer, long selector on the slide.
    "SteachkinAPS": dict(L=200, top=-13, bot=12, nose="round", port=(62, 88), portBot=1, rearSerr=(8, 20, 6), muzzle=201,
                         bore=4.8, dustCover=(170, 24), guard="round", guardFront=126, guardBottom=54,
                         guardHole=[(66, 24), (120, 24), (114, 47), (76, 50)], holeRadius=[3, 3, 11, 12], gripFront=62,
                         gripTopY=48, gripBack=10, gripAngle=8, gripLen=90, panel="check", panelInset=5, tail=-2,
                         stockSlot=True, magDrop=2, trigger=(84, 22), hammer=(1, 10), hammerStyle="ring",
                         safety=(10, -6), safetyStyle="selector", pins=[(100, 18)], bodyExtras=[stechkin_extras]),
    # S&W M&P9 Shield EZ: 171 x 122 mm, 95 mm barrel. Slim compact, rear "ears" on the slide, grip
    # safety, short stippled grip. No hammer.
    "Ez9": dict(L=160, top=-13, bot=12, rearTop=-15, nose="slope", port=(48, 76), portBot=2, rearSerr=(6, 22, 7),
                muzzle=161, bore=5.5, dustCover=(148, 24), rail=(100, 144), guard="round", guardFront=110, guardBottom=48,
                guardHole=[(62, 24), (104, 24), (100, 42), (70, 44)], holeRadius=[3, 3, 8, 8], gripFront=58, gripTopY=42,
                gripBack=10, gripAngle=20, gripLen=72, panel="stipple", panelInset=4, tail=-6, gripSafety=True,
                magDrop=5, basePlate=6, trigger=(78, 21), slideStop=(52, 64), pins=[(86, 18)], frontSerr=(132, 146, 5)),
    # Walther-style compact striker gun: 180 x 128 mm. Sloped nose with front serrations, pronounced
    # beavertail, finger-grooved ribbed grip.
    "MP8": dict(L=158, top=-12, bot=11, nose="slope", port=(46, 72), portBot=2, rearSerr=(6, 22, 6), serrSlant=-3,
                frontSerr=(124, 140, 5), muzzle=159, bore=5.5, dustCover=(152, 23), rail=(100, 148), guard="square",
                guardFront=108, guardBottom=46, guardHole=[(60, 23), (103, 23), (103, 40), (68, 42)],
                holeRadius=[3, 2, 5, 8], gripFront=56, gripTopY=40, gripBack=8, gripAngle=18, gripLen=44, fingerGrooves=2,
                panel="ribs", panelInset=4, tail=-14, trigger=(78, 20), triggerSafety=True, slideStop=(50, 64),
                pins=[(86, 17)], magDrop=2, basePlate=4),
}


def draw(gun):
    s = GUNS[gun]
    parts = {"body": body_part(s), "slide": slide_part(s),
             "barrel": desert_barrel(s) if gun == "Desert" else barrel_part(s),
             "magazine": magazine_part(s), "trigger": trigger_part(s)}
    if "hammer" in s:
        parts["hammer"] = hammer_part(s)
    if "safety" in s:
        parts["safety"] = safety_part(s)
    return s, parts


# Draw order: the magazine sits in the grip, the frame over the trigger and hammer feet, the slide
# over the barrel. The CZ 75's frame rails rise over the slide's foot, so its frame draws over it.
Z = {"magazine": 0, "trigger": 1, "hammer": 2, "body": 3, "barrel": 4, "slide": 5, "safety": 6, "sight": 7,
     "silencer": 8, "light": 8}
Z_CZ = dict(Z, hammer=1, barrel=2, slide=3, body=4)
PIVOTS = {"trigger": "trigger", "hammer": "hammer", "safety": "safety"}


def world(s, pt, centre):
    return [round((pt[0] - centre[0]) * UNIT_PER_MM, 4), round(-(pt[1] - centre[1]) * UNIT_PER_MM, 4)]


def write_gun(gun):
    folder = ART / gun
    old = json.loads((folder / "parts.json").read_text())
    s, parts = draw(gun)
    z = Z_CZ if gun == "Cz75" else Z
    # the gun's own box centres it on the origin
    lo = [min(p.lo[0] for p in parts.values()), min(p.lo[1] for p in parts.values())]
    hi = [max(p.hi[0] for p in parts.values()), max(p.hi[1] for p in parts.values())]
    centre = ((lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2)
    out = {}
    for name, p in parts.items():
        w_px, h_px, (x0, y0, w, h), svg = p.svg()
        (folder / f"{name}.svg").write_text(svg)
        if name in PIVOTS:
            px, py = s[PIVOTS[name]]
            pivot = [round((px - x0) / w, 4), round(1 - (py - y0) / h, 4)]
            pos = world(s, (px, py), centre)
        else:
            pivot = [0.5, 0.5]
            pos = world(s, (x0 + w / 2, y0 + h / 2), centre)
        parent = old["parts"][name]["parent"] if name in old["parts"] else ("slide" if name == "safety" else "body")
        out[name] = {"file": f"{name}.svg", "size": [w_px, h_px], "pivot": pivot, "position": pos, "z": z[name],
                     "parent": None if name == "body" else parent}
    # attachments keep their art; they move to the new slide top, muzzle and dust cover
    muzzle = world(s, (s["muzzle"] + 0.5, 0), centre)
    for name in ("sight", "silencer", "light"):
        o = dict(old["parts"][name])
        w, h = o["size"][0] / 100, o["size"][1] / 100
        if name == "sight":
            x = (s.get("barrelFrom", 0) + 50) if gun == "Desert" else s["L"] * 0.28
            top = world(s, (x, s.get("rearTop", s["top"]) - (4 if gun == "Desert" else 0)), centre)
            o["position"] = [round(top[0], 4), round(top[1] + h / 2 - 0.06, 4)]
        elif name == "silencer":
            o["position"] = muzzle
        else:
            dc = world(s, ((s["guardFront"] + s["dustCover"][0]) / 2 + 8, s["dustCover"][1] - 2), centre)
            o["position"] = [round(dc[0], 4), round(dc[1] - h / 2 + 0.1, 4)]
        out[name] = o
    ft, fb, bb, bt = grip_points(s)
    a = math.radians(s["gripAngle"])
    mag = out["magazine"]["position"]
    drop = 3.3  # the magazine waits this far out along the grip's axis
    points = {
        "muzzle": muzzle,
        "ejectionPort": world(s, ((s["port"][0] + s["port"][1]) / 2, s["top"] + 2), centre),
        "triggerPivot": out["trigger"]["position"],
    }
    if "hammer" in out:
        points["hammerPivot"] = out["hammer"]["position"]
    points["magazineOut"] = [round(mag[0] - math.sin(a) * drop, 4), round(mag[1] - math.cos(a) * drop, 4)]
    for key in ("slideBackDistance", "triggerPullDeg", "hammerCockDeg", "safetyOnDeg", "safetyAutoDeg"):
        if key in old["points"]:
            points[key] = old["points"][key]
    doc = {"gun": gun, "pixelsPerUnit": 100, "lengthUnits": round((hi[0] - lo[0]) * UNIT_PER_MM, 2),
           "heightUnits": round((hi[1] - lo[1]) * UNIT_PER_MM, 2), "parts": out, "points": points}
    (folder / "parts.json").write_text(json.dumps(doc, indent=2) + "\n")
    print("drew", gun)


if __name__ == "__main__":
    for g in (sys.argv[1:] or GUNS):
        write_gun(g)
