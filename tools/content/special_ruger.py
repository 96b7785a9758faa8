"""The Ruger GS-32N: a stainless double-action revolver with a 4-inch barrel, an exposed ejector rod,
a swing-out six-shot cylinder and checkered walnut grips."""
import math

from special_art import (Part, circle, ellipse, highlight, line, rect, screw, shape)

CYL_Y = 0.66        # the cylinder's axis, closed
CYL_R = 0.52        # its radius
CYL_X0, CYL_X1 = -0.62, 0.58
DROP = (0.0, -0.42)  # where the cylinder's axis sits swung out
CHAMBER_R = 0.33    # chamber circle radius
FACETS = 12
FACET_H = round(2 * CYL_R * math.sin(math.pi / FACETS) + 0.012, 4)
CART_LEN = 1.11
LOADER_SHOW = (-0.4, -2.2)
LOADER_AWAY = (-0.64, -7.5)


def frame():
    outline = ("M 0.76 1.36 L 0.76 0.72 Q 0.76 0.6 0.66 0.57 L 0.64 0.08 Q 0.6 -0.04 0.42 -0.05 "
               "Q 0.47 -0.9 -0.12 -0.9 Q -0.58 -0.9 -0.74 -0.42 L -1.1 -1.3 Q -1.18 -1.68 -1.48 -1.72 "
               "L -1.86 -1.68 Q -2.1 -1.6 -2.04 -1.34 Q -1.86 -0.5 -1.7 0.2 Q -1.56 0.95 -1.18 1.3 Q -1.05 1.38 -0.8 1.38 Z "
               "M 0.25 -0.12 Q 0.3 -0.74 -0.12 -0.76 Q -0.5 -0.76 -0.6 -0.36 L -0.64 -0.08 Q -0.5 -0.12 0.25 -0.12 Z")
    body = shape(outline, extra='fill-rule="evenodd"', width=1.4)
    # The cylinder window, a dark recess that shows when the cylinder is swung out.
    body += shape("M -0.66 1.22 L 0.61 1.22 L 0.61 0.12 L -0.66 0.12 Z", fill="url(#recess)", stroke="#3c3c3c", width=1)
    body += shape("M -0.66 0.95 L 0.61 0.95 L 0.61 0.12 L -0.66 0.12 Z", fill="#000", stroke="none", width=0,
                  extra='fill-opacity="0.18"')
    # Topstrap with its sighting groove and the rear sight notch.
    body += shape("M -0.8 1.38 L 0.76 1.38 L 0.76 1.22 L -0.7 1.22 Z", fill="url(#steel)", stroke="#4a4a4a", width=1)
    body += line(-0.75, 1.355, 0.72, 1.355, "#ffffff", 1.6, 0.9)
    body += rect(-0.82, 1.36, -0.7, 1.46, "url(#dark)", "#3a3a3a", 0.8)
    # Recoil shield and the frame's lower strap edges.
    body += highlight("M -0.7 1.2 L -0.7 0.15 Q -0.7 0.05 -0.6 0.04", "#000", 1.2, 0.35)
    body += highlight("M 0.62 0.1 Q 0.55 -0.01 0.4 -0.02", "#fff", 1.2, 0.6)
    # Trigger guard inner shading and outer edge light.
    body += highlight("M 0.4 -0.12 Q 0.42 -0.84 -0.12 -0.86 Q -0.55 -0.86 -0.7 -0.45", "#fff", 1.3, 0.55)
    body += highlight("M -1.62 0.3 Q -1.8 -0.5 -1.98 -1.34", "#fff", 1.4, 0.5)
    # Side plate outline and screws.
    body += highlight("M -0.75 -0.05 L -0.75 0.9 Q -0.9 1.15 -1.1 1.15 L -1.35 0.5", "#3a3a3a", 0.9, 0.5)
    body += screw(-1.22, 0.2) + screw(-0.95, -0.3)
    # Maker's roll mark on the frame under the window.
    body += (f'<text x="-40" y="3" font-family="DejaVu Sans" font-size="7" fill="#555" fill-opacity="0.7">'
             f'STURM, RUGER</text>')
    return Part("body", (-2.15, -1.8, 0.8, 1.5), (0, 0), body)


def grip():
    outline = ("M -0.86 -0.18 L -1.18 -1.28 Q -1.26 -1.56 -1.5 -1.59 L -1.82 -1.55 Q -1.94 -1.47 -1.9 -1.28 "
               "Q -1.74 -0.5 -1.58 0.25 Q -1.4 0.7 -1.06 0.52 Z")
    body = shape(outline, fill="url(#wood)", stroke="#3a1c08", width=1.3)
    body += shape(outline, fill="url(#grain)", stroke="none", width=0)
    body += shape("M -0.95 -0.3 L -1.2 -1.18 Q -1.26 -1.42 -1.5 -1.45 L -1.76 -1.42 Q -1.62 -0.6 -1.46 0.15 Q -1.3 0.42 -1.08 0.3 Z",
                  fill="url(#checker)", stroke="#5a2f14", width=0.8)
    body += circle(-1.42, -0.62, 0.1, fill="url(#brass)", stroke="#6a4a10", width=0.8)
    body += circle(-1.42, -0.62, 0.05, fill="#b22", stroke="none", width=0)
    body += highlight("M -1.5 0.2 Q -1.68 -0.5 -1.84 -1.3", "#ffd9a8", 1.4, 0.45)
    return Part("grip", (-2.0, -1.65, -0.8, 0.75), (-1.4, -0.6), body, material=False)


def barrel():
    body = shape("M 0.6 1.22 L 3.5 1.22 Q 3.58 1.22 3.58 1.14 L 3.58 0.86 Q 3.58 0.78 3.5 0.78 L 0.6 0.78 Z",
                 fill="url(#tube)", width=1.3)
    # Front sight ramp with serrations, and the ejector rod's front lug.
    body += shape("M 3.0 1.22 Q 3.2 1.26 3.34 1.44 L 3.5 1.44 L 3.5 1.22 Z", fill="url(#steel)", width=1)
    body += shape("M 3.06 1.24 Q 3.22 1.28 3.33 1.42 L 3.47 1.42 L 3.47 1.24 Z", fill="url(#serration)", stroke="none", width=0)
    body += shape("M 2.0 0.8 L 2.42 0.8 L 2.42 0.6 Q 2.42 0.52 2.34 0.52 L 2.08 0.52 Q 2.0 0.52 2.0 0.6 Z",
                  fill="url(#steel)", width=1)
    body += ellipse(3.575, 1.0, 0.03, 0.19, "#4a4a4a")
    body += ellipse(3.58, 1.0, 0.018, 0.1, "#1a1a1a")
    body += line(0.8, 1.15, 3.45, 1.15, "#ffffff", 2.2, 0.85)
    body += line(0.8, 0.84, 3.45, 0.84, "#000000", 1.5, 0.25)
    body += (f'<text x="120" y="-92" font-family="DejaVu Sans" font-size="8" fill="#555" fill-opacity="0.75">'
             f'RUGER .38 SPECIAL CAL.</text>')
    return Part("barrel", (0.58, 0.5, 3.6, 1.46), (0.6, 1.0), body)


def hammer():
    # Drawn down (fired); the cocked pose turns it back about the pivot.
    outline = ("M -0.88 0.72 L -0.86 1.12 Q -0.9 1.32 -1.02 1.42 Q -1.16 1.56 -1.32 1.6 Q -1.4 1.6 -1.38 1.52 "
               "Q -1.22 1.44 -1.16 1.3 L -1.16 0.72 Q -1.02 0.62 -0.88 0.72 Z")
    body = shape(outline, fill="url(#steelH)", width=1.2)
    body += shape("M -1.02 1.44 Q -1.16 1.56 -1.32 1.6 Q -1.4 1.6 -1.38 1.52 Q -1.22 1.44 -1.14 1.34 Z",
                  fill="url(#serration)", stroke="none", width=0)
    body += highlight("M -0.9 0.78 L -0.88 1.12 Q -0.92 1.3 -1.02 1.4", "#fff", 1.2, 0.7)
    return Part("hammer", (-1.44, 0.62, -0.82, 1.64), (-1.02, 0.8), body)


def trigger():
    outline = ("M -0.28 0.16 L -0.2 0.16 Q -0.14 -0.2 -0.2 -0.45 Q -0.25 -0.6 -0.36 -0.62 "
               "Q -0.33 -0.4 -0.36 -0.1 Q -0.38 0.08 -0.4 0.16 Z")
    body = shape(outline, fill="url(#steelH)", width=1.1)
    body += highlight("M -0.23 0.1 Q -0.18 -0.2 -0.22 -0.42", "#fff", 1.2, 0.7)
    return Part("trigger", (-0.44, -0.66, -0.12, 0.2), (-0.3, 0.12), body)


def latch():
    body = shape("M -0.98 0.8 L -0.8 0.8 Q -0.76 0.8 -0.76 0.76 L -0.76 0.64 Q -0.76 0.6 -0.8 0.6 L -0.98 0.6 "
                 "Q -1.02 0.6 -1.02 0.64 L -1.02 0.76 Q -1.02 0.8 -0.98 0.8 Z", fill="url(#steelH)", width=1)
    for i in range(6):
        x = -0.99 + i * 0.038
        body += line(x, 0.63, x, 0.77, "#3a3a3a", 1.0, 0.7)
    return Part("latch", (-1.04, 0.58, -0.74, 0.82), (-0.89, 0.7), body)


def facet(name, flute):
    w, h = CYL_X1 - CYL_X0, FACET_H
    body = rect(0, -h / 2, w, h / 2, "#dedede", "none", 0)
    body += rect(0, h / 2 - 0.02, w, h / 2, "#ffffff", "none", 0, extra='fill-opacity="0.5"')
    if flute:
        body += shape(f"M 0.22 0.06 L {w - 0.2} 0.06 Q {w - 0.12} 0.0 {w - 0.2} -0.06 L 0.22 -0.06 Q 0.12 0.0 0.22 0.06 Z",
                      fill="url(#recess)", stroke="#555", width=0.6)
        body += highlight(f"M 0.24 -0.05 L {w - 0.22} -0.05", "#fff", 0.9, 0.6)
    return Part(name, (0, -h / 2, w, h / 2), (w / 2, 0), body)


def cylinder_ends():
    w = CYL_X1 - CYL_X0
    body = (f'<defs><linearGradient id="endL" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#000" '
            f'stop-opacity="0.55"/><stop offset="1" stop-color="#000" stop-opacity="0"/></linearGradient>'
            f'<linearGradient id="endR" x1="1" y1="0" x2="0" y2="0"><stop offset="0" stop-color="#000" '
            f'stop-opacity="0.5"/><stop offset="1" stop-color="#000" stop-opacity="0"/></linearGradient></defs>')
    body += rect(0, -CYL_R, 0.09, CYL_R, "url(#endL)", "none", 0, r=0.02)
    body += rect(w - 0.08, -CYL_R, w, CYL_R, "url(#endR)", "none", 0, r=0.02)
    body += line(0.01, CYL_R - 0.03, 0.01, -CYL_R + 0.03, "#222", 1.4, 0.8)
    body += line(w - 0.01, CYL_R - 0.03, w - 0.01, -CYL_R + 0.03, "#222", 1.4, 0.8)
    return Part("cylinder_ends", (0, -CYL_R, w, CYL_R), (-CYL_X0, 0), body)


def crane():
    # The crane (yoke) in front of the cylinder, and the ejector rod housing under it.
    body = shape("M 0.56 0.04 L 0.8 0.04 L 0.8 -0.34 Q 0.8 -0.42 0.72 -0.42 L 0.56 -0.42 Z",
                 fill="url(#steel)", width=1.1)
    body += highlight("M 0.58 0.02 L 0.78 0.02", "#fff", 1.2, 0.7)
    return Part("crane", (0.54, -0.44, 0.82, 0.06), (0.0, 0.0), body)


def rod():
    body = shape("M 0.8 -0.16 L 2.02 -0.16 L 2.02 -0.28 L 0.8 -0.28 Z", fill="url(#tube)", width=0.9)
    body += shape("M 2.0 -0.12 L 2.22 -0.12 Q 2.26 -0.12 2.26 -0.16 L 2.26 -0.28 Q 2.26 -0.32 2.22 -0.32 L 2.0 -0.32 Z",
                  fill="url(#steelH)", width=0.9)
    for i in range(6):
        x = 2.03 + i * 0.037
        body += line(x, -0.14, x, -0.3, "#3a3a3a", 0.9, 0.7)
    return Part("rod", (0.78, -0.34, 2.28, -0.1), (2.12, -0.22), body)


def cartridge(name, fired):
    body = ""
    if not fired:
        body += shape(f"M 0.8 0.13 Q {CART_LEN} 0.12 {CART_LEN} 0.0 Q {CART_LEN} -0.12 0.8 -0.13 Z",
                      fill="url(#lead)", stroke="#4a4e56", width=0.9)
    body += shape("M 0.04 0.14 L 0.82 0.14 L 0.82 -0.14 L 0.04 -0.14 Z", fill="url(#brass)", stroke="#6a4a10", width=0.9)
    body += shape("M 0.0 0.165 L 0.045 0.165 L 0.045 -0.165 L 0.0 -0.165 Z", fill="url(#brass)", stroke="#6a4a10", width=0.8)
    body += line(0.08, 0.1, 0.78, 0.1, "#fff8d0", 1.3, 0.8)
    if fired:
        body += ellipse(0.83, 0.0, 0.02, 0.11, "#3a2a10")
    return Part(name, (-0.01, -0.18, CART_LEN + 0.01, 0.18), (0.0, 0.0), body, material=False)


def loader():
    body = shape("M -0.3 0.42 L -0.06 0.42 Q 0.0 0.42 0.0 0.36 L 0.0 -0.36 Q 0.0 -0.42 -0.06 -0.42 L -0.3 -0.42 "
                 "Q -0.36 -0.42 -0.36 -0.36 L -0.36 0.36 Q -0.36 0.42 -0.3 0.42 Z", fill="url(#rubber)",
                 stroke="#111", width=1.0)
    for i in range(9):
        y = -0.36 + i * 0.09
        body += line(-0.34, y, -0.02, y, "#777", 1.0, 0.6)
    body += shape("M -0.52 0.16 L -0.36 0.16 L -0.36 -0.16 L -0.52 -0.16 Q -0.58 -0.16 -0.58 -0.1 L -0.58 0.1 "
                  "Q -0.58 0.16 -0.52 0.16 Z", fill="url(#steelH)", stroke="#333", width=0.9)
    return Part("loader", (-0.6, -0.44, 0.02, 0.44), (0.0, 0.0), body, material=False)


def mode_badge(name, chambers):
    body = circle(0, 0, 0.34, fill="#1d2430", stroke="#d8b25a", width=3, extra='fill-opacity="0.88"')
    body += circle(0, 0, 0.22, fill="url(#steel)", stroke="#444", width=1)
    for i in range(6):
        a = math.radians(90 + 60 * i)
        x, y = 0.14 * math.cos(a), 0.14 * math.sin(a)
        loaded = i < chambers
        body += circle(x, y, 0.045, fill="url(#brass)" if loaded else "#2a2a2a", stroke="#222", width=0.7)
    body += circle(0, 0, 0.025, fill="#555", stroke="none", width=0)
    return Part(name, (-0.37, -0.37, 0.37, 0.37), (0.0, 0.0), body, material=False)


def cylinder_view():
    """The closed cylinder as one picture, for the catalogue picture only."""
    y, R = CYL_Y, CYL_R
    body = shape(f"M {CYL_X0} {y + R} L {CYL_X1} {y + R} L {CYL_X1} {y - R} L {CYL_X0} {y - R} Z", fill="url(#tube)",
                 stroke="#3a3a3a", width=1.2)
    for k in (-0.5, 0.0, 0.5):
        fy = y + k * R * 1.2
        hh = 0.06 * (1 - abs(k) * 0.7)
        body += shape(f"M {CYL_X0 + 0.22} {fy + hh} L {CYL_X1 - 0.2} {fy + hh} Q {CYL_X1 - 0.12} {fy} {CYL_X1 - 0.2} {fy - hh} "
                      f"L {CYL_X0 + 0.22} {fy - hh} Q {CYL_X0 + 0.12} {fy} {CYL_X0 + 0.22} {fy + hh} Z",
                      fill="url(#recess)", stroke="#555", width=0.6)
    body += line(CYL_X0 + 0.01, y + R - 0.03, CYL_X0 + 0.01, y - R + 0.03, "#222", 1.4, 0.8)
    body += line(CYL_X1 - 0.01, y + R - 0.03, CYL_X1 - 0.01, y - R + 0.03, "#222", 1.4, 0.8)
    body += shape(f"M 0.56 {y + 0.04} L 0.8 {y + 0.04} L 0.8 {y - 0.34} Q 0.8 {y - 0.42} 0.72 {y - 0.42} L 0.56 {y - 0.42} Z",
                  fill="url(#steel)", width=1.1)
    body += shape(f"M 0.8 {y - 0.16} L 2.02 {y - 0.16} L 2.02 {y - 0.28} L 0.8 {y - 0.28} Z", fill="url(#tube)", width=0.9)
    body += shape(f"M 2.0 {y - 0.12} L 2.26 {y - 0.12} L 2.26 {y - 0.32} L 2.0 {y - 0.32} Z", fill="url(#steelH)", width=0.9)
    return Part("cylinder_view", (CYL_X0 - 0.02, y - R - 0.02, 2.3, y + R + 0.02), (0, y), body)


def parts():
    return ([frame(), grip(), barrel(), hammer(), trigger(), latch(), facet("facet", False), facet("facet_flute", True),
             cylinder_ends(), crane(), rod(), cartridge("cartridge", False), cartridge("cartridge_fired", True), loader(),
             mode_badge("mode_full", 6), mode_badge("mode_single", 1), cylinder_view()])
