"""The Cobra derringer: two stacked .38 barrels in a block that tips up on a hinge at its top rear,
a rotating barrel latch, a spur trigger, a hand-cocked hammer with a cross-bolt hammer block and
pearl grips on a bird's-head frame."""
from special_art import (Part, circle, ellipse, highlight, line, rect, screw, shape)

HINGE = (-0.55, 1.25)      # the block's pivot, in the body's frame
OPEN_ANGLE = 40            # the block tips up this far
BREECH_X = -0.55
BARREL_YS = (1.0, 0.5)     # upper and lower bore axes
CART_LEN = 1.5
STAND_BACK = 1.85          # a standing cartridge's rim, behind the breech along the bore


def block():
    body = shape("M -0.55 1.25 L 1.9 1.25 Q 2.02 1.25 2.02 1.12 L 2.02 0.38 Q 2.02 0.25 1.9 0.25 L -0.55 0.25 Z",
                 fill="url(#steel)", width=1.4)
    # Rib between the barrels, the side flat, muzzles and the hinge lug.
    body += line(-0.5, 0.75, 1.95, 0.75, "#000", 1.6, 0.4)
    body += line(-0.5, 0.77, 1.95, 0.77, "#fff", 1.0, 0.6)
    body += line(-0.45, 1.2, 1.9, 1.2, "#fff", 2.2, 0.85)
    body += ellipse(2.0, 1.0, 0.03, 0.17, "#2a2a2a") + ellipse(2.0, 0.5, 0.03, 0.17, "#2a2a2a")
    body += shape("M -0.55 1.25 L -0.3 1.25 L -0.3 1.05 Q -0.42 0.98 -0.55 1.02 Z", fill="url(#dark)", width=0.9)
    body += screw(-0.43, 1.14, 0.05)
    body += (f'<text x="0" y="-95" font-family="DejaVu Sans" font-size="9" fill="#555" fill-opacity="0.75">'
             f'COBRA .38 SPL</text>')
    return Part("barrels", (-0.57, 0.23, 2.04, 1.27), HINGE, body)


def frame():
    outline = ("M -0.55 1.3 L -0.55 0.25 L 1.92 0.25 L 1.92 0.12 L -0.1 0.12 Q -0.25 0.1 -0.32 -0.05 "
               "Q -0.42 -0.3 -0.62 -0.45 Q -0.7 -0.9 -0.92 -1.35 Q -1.1 -1.75 -1.45 -1.78 Q -1.75 -1.78 -1.82 -1.5 "
               "Q -1.78 -1.2 -1.55 -1.02 Q -1.3 -0.5 -1.22 0.25 Q -1.16 0.9 -0.95 1.2 Q -0.8 1.32 -0.55 1.3 Z")
    body = shape(outline, width=1.4)
    body += highlight("M -0.55 0.2 L 1.9 0.2", "#fff", 1.4, 0.7)
    body += highlight("M -1.2 0.3 Q -1.15 0.9 -0.95 1.18", "#fff", 1.4, 0.6)
    body += shape("M -0.62 1.28 L -0.55 1.28 L -0.55 0.25 L -0.62 0.25 Z", fill="url(#recess)", stroke="none", width=0)
    body += screw(-0.8, 0.55) + screw(0.9, 0.18, 0.035)
    return Part("body", (-1.85, -1.82, 1.95, 1.34), (0, 0), body)


def grip():
    outline = ("M -0.72 0.15 Q -0.75 -0.35 -0.8 -0.55 Q -0.9 -0.95 -1.05 -1.3 Q -1.2 -1.62 -1.45 -1.64 "
               "Q -1.66 -1.62 -1.68 -1.45 Q -1.6 -1.2 -1.45 -1.05 Q -1.22 -0.6 -1.14 0.15 Q -0.95 0.3 -0.72 0.15 Z")
    body = shape(outline, fill="url(#pearl)", stroke="#8a8070", width=1.2)
    body += highlight("M -1.05 0.1 Q -1.1 -0.5 -1.35 -1.2", "#fff", 2.2, 0.7)
    body += highlight("M -0.85 -0.1 Q -0.95 -0.8 -1.2 -1.35", "#b9a9c8", 1.6, 0.4)
    body += circle(-0.98, -0.42, 0.08, fill="url(#brass)", stroke="#6a4a10", width=0.8)
    return Part("grip", (-1.72, -1.68, -0.68, 0.32), (-1.0, -0.5), body, material=False)


def hammer():
    outline = ("M -0.72 0.85 L -0.7 1.32 Q -0.74 1.45 -0.86 1.52 Q -1.02 1.62 -1.18 1.6 Q -1.24 1.56 -1.18 1.5 "
               "Q -1.02 1.46 -0.96 1.36 L -0.98 0.85 Q -0.85 0.78 -0.72 0.85 Z")
    body = shape(outline, fill="url(#steelH)", width=1.2)
    body += shape("M -0.86 1.52 Q -1.02 1.62 -1.18 1.6 Q -1.24 1.56 -1.18 1.5 Q -1.02 1.46 -0.94 1.4 Z",
                  fill="url(#serration)", stroke="none", width=0)
    body += highlight("M -0.73 0.9 L -0.72 1.3", "#fff", 1.2, 0.7)
    return Part("hammer", (-1.26, 0.76, -0.66, 1.64), (-0.85, 0.9), body)


def trigger():
    outline = "M -0.3 0.12 L -0.16 0.12 Q -0.14 -0.12 -0.22 -0.3 Q -0.27 -0.38 -0.34 -0.36 Q -0.3 -0.15 -0.3 0.12 Z"
    body = shape(outline, fill="url(#steelH)", width=1.1)
    body += highlight("M -0.19 0.08 Q -0.17 -0.12 -0.23 -0.27", "#fff", 1.1, 0.7)
    return Part("trigger", (-0.37, -0.4, -0.12, 0.15), (-0.23, 0.1), body)


def latch():
    body = shape("M -0.04 0.06 L 0.42 0.04 Q 0.5 0.0 0.42 -0.04 L -0.04 -0.06 Q -0.1 0.0 -0.04 0.06 Z",
                 fill="url(#steelH)", width=1.0)
    body += circle(0.0, 0.0, 0.05, fill="url(#steel)", stroke="#333", width=0.8)
    body += highlight("M 0.0 0.04 L 0.4 0.025", "#fff", 1.0, 0.7)
    return Part("latch", (-0.1, -0.08, 0.5, 0.08), (0.0, 0.0), body)


def block_button():
    return Part("hammer_block", (-0.08, -0.08, 0.08, 0.08), (0, 0),
                circle(0, 0, 0.07, fill="url(#steelH)", stroke="#333", width=1.0) + circle(0, 0, 0.03, fill="#777", stroke="none", width=0))


def block_mark():
    return Part("hammer_block_mark", (-0.1, -0.1, 0.1, 0.1), (0, 0),
                circle(0, 0, 0.085, fill="none", stroke="#d82a2a", width=4), material=False)


def extractor():
    body = shape("M -0.05 0.1 L 0.18 0.1 L 0.18 -0.1 L -0.05 -0.1 Q -0.12 -0.1 -0.12 -0.03 L -0.12 0.03 Q -0.12 0.1 -0.05 0.1 Z",
                 fill="url(#steelH)", width=1.0)
    body += line(-0.08, 0.06, -0.08, -0.06, "#333", 1.0, 0.8)
    return Part("extractor", (-0.14, -0.12, 0.2, 0.12), (0.0, 0.0), body)


def cartridge(name, fired):
    L = CART_LEN
    body = ""
    if not fired:
        body += shape(f"M {L - 0.38} 0.17 Q {L} 0.16 {L} 0.0 Q {L} -0.16 {L - 0.38} -0.17 Z", fill="url(#lead)",
                      stroke="#4a4e56", width=0.9)
    body += shape(f"M 0.06 0.19 L {L - 0.36} 0.19 L {L - 0.36} -0.19 L 0.06 -0.19 Z", fill="url(#brass)", stroke="#6a4a10", width=0.9)
    body += shape("M 0.0 0.22 L 0.06 0.22 L 0.06 -0.22 L 0.0 -0.22 Z", fill="url(#brass)", stroke="#6a4a10", width=0.8)
    body += line(0.1, 0.13, L - 0.4, 0.13, "#fff8d0", 1.4, 0.8)
    if fired:
        body += ellipse(L - 0.36, 0.0, 0.025, 0.15, "#3a2a10")
        body += (f'<path d="M {0.0:.0f} 0" fill="none"/>')
    return Part(name, (-0.01, -0.24, L + 0.01, 0.24), (0.0, 0.0), body, material=False)


def parts():
    return [block(), frame(), grip(), hammer(), trigger(), latch(), block_button(), block_mark(), extractor(),
            cartridge("cartridge", False), cartridge("cartridge_fired", True)]
