"""The Astra 900 in gold: a broom-handle pistol with a long barrel, a fixed box magazine ahead of the
trigger guard loaded from a ten-round stripper clip, a reciprocating bolt with grip wings, a ring
hammer, a tangent sight, scroll engraving and a grooved walnut grip."""
from special_art import (Part, circle, ellipse, highlight, line, rect, screw, shape)

CLIP_X = 0.16         # the rims of the clip's cartridges
CLIP_START = 1.52     # the clip's base, ready on the receiver
CLIP_PUSH = 1.12      # how far the cartridges go down into the magazine
CLIP_TOP = 7.0        # out of view
CART_LEN = 0.56
CART_D = 0.21
BOLT_BACK = 0.55


def scroll(x, y, s=1.0):
    return (f'<path d="M {x * 100:.0f},{-y * 100:.0f} c {6 * s:.1f},{-6 * s:.1f} {14 * s:.1f},{-2 * s:.1f} {10 * s:.1f},{4 * s:.1f} '
            f'c {-3 * s:.1f},{4 * s:.1f} {-9 * s:.1f},{1 * s:.1f} {-6 * s:.1f},{-3 * s:.1f} '
            f'm {14 * s:.1f},{1 * s:.1f} c {6 * s:.1f},{-6 * s:.1f} {14 * s:.1f},{-2 * s:.1f} {10 * s:.1f},{4 * s:.1f}" '
            f'fill="none" stroke="#fffbe8" stroke-opacity="0.85" stroke-width="1.1"/>'
            f'<path d="M {x * 100:.0f},{-y * 100 + 1.5:.0f} c {6 * s:.1f},{-6 * s:.1f} {14 * s:.1f},{-2 * s:.1f} {10 * s:.1f},{4 * s:.1f}" '
            f'fill="none" stroke="#6a5020" stroke-opacity="0.55" stroke-width="0.9"/>')


def frame():
    outline = ("M -1.38 1.45 L 0.98 1.45 L 0.98 1.0 L 0.95 0.55 L 0.95 -0.42 Q 0.95 -0.5 0.87 -0.5 L 0.08 -0.5 "
               "Q 0.0 -0.5 0.0 -0.42 L 0.0 0.2 Q -0.05 -0.35 -0.35 -0.38 Q -0.62 -0.38 -0.68 -0.05 L -0.72 0.45 "
               "Q -0.95 0.5 -1.25 0.55 Q -1.4 0.62 -1.42 0.8 L -1.42 1.4 Z "
               "M -0.1 0.48 Q -0.12 -0.22 -0.35 -0.25 Q -0.55 -0.25 -0.58 0.05 L -0.6 0.48 Z")
    body = shape(outline, extra='fill-rule="evenodd"', width=1.4)
    # Magazine well grooves, the tangent sight, the receiver's side panel and the engraving.
    for i in range(4):
        y = 0.3 - i * 0.2
        body += line(0.1, y, 0.85, y, "#000", 1.2, 0.35)
        body += line(0.1, y - 0.025, 0.85, y - 0.025, "#fff", 0.9, 0.6)
    body += shape("M -0.1 1.45 L 0.75 1.45 L 0.7 1.56 L -0.05 1.53 Z", fill="url(#steelH)", width=1.0)
    body += shape("M -1.3 1.2 L 0.9 1.2 L 0.9 0.62 L -1.3 0.62 Z", fill="none", stroke="#555", width=0.9,
                  extra='stroke-opacity="0.6"')
    for (x, y) in ((-1.15, 1.0), (-0.75, 0.95), (-0.35, 1.02), (0.05, 0.95), (0.45, 1.0), (0.15, -0.05), (0.5, -0.3),
                   (-1.2, 0.72), (-0.8, 0.7), (0.35, 0.72), (0.12, 0.38), (0.55, 0.12)):
        body += scroll(x, y, 1.0)
    # Magazine floor plate, the tangent sight's ramp and leaf, and the safety lever behind the hammer.
    body += shape("M -0.02 -0.42 L 0.97 -0.42 L 0.97 -0.52 Q 0.97 -0.56 0.92 -0.56 L 0.03 -0.56 Q -0.02 -0.56 -0.02 -0.52 Z",
                  fill="url(#steelH)", width=1.0)
    body += shape("M 0.05 1.53 L 0.55 1.58 L 0.6 1.64 L 0.5 1.64 L 0.05 1.56 Z", fill="url(#dark)", width=0.8)
    body += shape("M -1.42 1.12 L -1.6 1.02 Q -1.66 0.98 -1.6 0.94 L -1.42 0.98 Z", fill="url(#steelH)", width=0.9)
    body += highlight("M -1.36 1.43 L 0.96 1.43", "#fff", 1.8, 0.9)
    body += highlight("M -0.08 0.4 Q -0.1 -0.18 -0.35 -0.22", "#000", 1.2, 0.35)
    body += screw(-1.1, 0.75) + screw(0.55, 0.75)
    body += (f'<text x="-100" y="-70" font-family="DejaVu Serif" font-size="8" fill="#6a5020" fill-opacity="0.8">'
             f'ASTRA  UNCETA Y CIA</text>')
    return Part("body", (-1.68, -0.6, 1.0, 1.68), (0.0, 0.0), body)


def grip():
    outline = ("M -1.42 0.62 Q -1.6 -0.4 -1.95 -1.45 Q -2.0 -1.7 -1.8 -1.78 L -1.3 -1.78 Q -1.1 -1.72 -1.12 -1.5 "
               "Q -0.95 -0.4 -0.72 0.45 Q -1.0 0.55 -1.42 0.62 Z")
    body = shape(outline, fill="url(#wood)", stroke="#3a1c08", width=1.3)
    body += f'<clipPath id="gripclip"><path d="{__import__("special_art").d(outline)}"/></clipPath>'
    grooves = ""
    for i in range(21):
        y = 0.45 - i * 0.1
        grooves += line(-2.1, y + 0.05, -0.6, y - 0.05, "#2a1206", 2.2, 0.45)
        grooves += line(-2.1, y + 0.02, -0.6, y - 0.08, "#ffcf9a", 0.8, 0.25)
    body += f'<g clip-path="url(#gripclip)">{grooves}</g>'
    body += shape("M -1.85 -1.78 L -1.25 -1.78 Q -1.1 -1.72 -1.12 -1.55 L -1.92 -1.55 Q -2.0 -1.7 -1.85 -1.78 Z",
                  fill="url(#steel)", stroke="#555", width=1.0)
    body += circle(-1.52, -1.66, 0.05, fill="url(#steelH)", stroke="#444", width=0.8)
    body += highlight("M -1.45 0.55 Q -1.62 -0.4 -1.9 -1.4", "#ffd9a8", 1.6, 0.45)
    return Part("grip", (-2.02, -1.82, -0.68, 0.66), (-1.3, -0.6), body, material=False)


def barrel():
    body = shape("M 0.98 1.26 L 3.55 1.24 Q 3.62 1.24 3.62 1.17 L 3.62 1.03 Q 3.62 0.98 3.55 0.98 L 0.98 0.96 Z",
                 fill="url(#tube)", width=1.2)
    body += shape("M 3.38 1.24 L 3.42 1.38 L 3.5 1.38 L 3.52 1.24 Z", fill="url(#steelH)", width=0.8)
    body += ellipse(3.615, 1.11, 0.02, 0.12, "#2a2a2a")
    body += line(1.05, 1.2, 3.5, 1.19, "#fff", 2.0, 0.85)
    body += scroll(1.2, 1.05, 0.8)
    return Part("barrel", (0.96, 0.94, 3.64, 1.4), (0.98, 1.1), body)


def bolt():
    # Drawn at rest; the bolt's own x runs back from 0 to -BOLT_BACK.
    body = shape("M -1.3 1.45 L -0.3 1.45 L -0.3 1.25 L -1.3 1.25 Z", fill="url(#steel)", width=1.1)
    body += shape("M -1.5 1.52 L -1.3 1.52 L -1.3 1.18 L -1.5 1.18 Q -1.56 1.18 -1.56 1.24 L -1.56 1.46 Q -1.56 1.52 -1.5 1.52 Z",
                  fill="url(#steelH)", width=1.0)
    body += shape("M -1.53 1.5 L -1.33 1.5 L -1.33 1.2 L -1.53 1.2 Z", fill="url(#serration)", stroke="none", width=0)
    body += highlight("M -1.28 1.43 L -0.32 1.43", "#fff", 1.4, 0.85)
    return Part("bolt", (-1.58, 1.16, -0.28, 1.54), (-0.8, 1.35), body)


def hammer():
    # A ring hammer, drawn down; cocking turns it back.
    body = shape("M -1.35 0.95 L -1.28 1.4 Q -1.32 1.58 -1.48 1.66 Q -1.66 1.7 -1.74 1.56 Q -1.78 1.42 -1.62 1.32 "
                 "L -1.5 0.95 Q -1.42 0.9 -1.35 0.95 Z", fill="url(#steelH)", width=1.1)
    body += circle(-1.55, 1.52, 0.07, fill="#000", stroke="#333", width=0.8, extra='fill-opacity="0.0"')
    body += circle(-1.55, 1.52, 0.06, fill="#555", stroke="#333", width=0.8)
    body += highlight("M -1.34 1.0 L -1.29 1.38", "#fff", 1.1, 0.7)
    return Part("hammer", (-1.8, 0.88, -1.24, 1.72), (-1.42, 1.0), body)


def trigger():
    outline = "M -0.32 0.5 L -0.22 0.5 Q -0.2 0.2 -0.3 0.02 Q -0.36 -0.06 -0.42 -0.04 Q -0.34 0.2 -0.32 0.5 Z"
    return Part("trigger", (-0.45, -0.08, -0.18, 0.52), (-0.27, 0.46), shape(outline, fill="url(#steelH)", width=1.0))


def clip_cartridges():
    body = ""
    for i in range(10):
        row = i // 2
        x = CLIP_X + (0.05 if i % 2 else 0.0)
        y = 0.14 + row * (CART_D + 0.01) + (0.1 if i % 2 else 0.0)
        L = CART_LEN
        body += shape(f"M {x} {y + CART_D / 2} L {x + L - 0.18} {y + CART_D / 2} Q {x + L} {y + 0.05} {x + L} {y} "
                      f"Q {x + L} {y - 0.05} {x + L - 0.18} {y - CART_D / 2} L {x} {y - CART_D / 2} Z",
                      fill="url(#brass)", stroke="#6a4a10", width=0.8)
        body += shape(f"M {x + L - 0.2} {y + CART_D / 2 - 0.01} Q {x + L} {y + 0.05} {x + L} {y} Q {x + L} {y - 0.05} "
                      f"{x + L - 0.2} {y - CART_D / 2 + 0.01} Z", fill="url(#copper)", stroke="#6a3a10", width=0.7)
    return Part("clip", (CLIP_X - 0.02, 0.0, CLIP_X + CART_LEN + 0.08, 1.38), (CLIP_X, 0.0), body, material=False)


def clip_strip():
    body = shape(f"M {CLIP_X - 0.06} 1.36 L {CLIP_X + 0.02} 1.36 L {CLIP_X + 0.02} 0.02 L {CLIP_X - 0.06} 0.02 Z",
                 fill="url(#steelH)", width=1.0)
    body += shape(f"M {CLIP_X - 0.08} 0.06 L {CLIP_X + 0.05} 0.06 L {CLIP_X + 0.05} 0.0 L {CLIP_X - 0.08} 0.0 Z",
                  fill="url(#dark)", width=0.8)
    return Part("clip_strip", (CLIP_X - 0.1, -0.02, CLIP_X + 0.07, 1.38), (CLIP_X, 0.0), body)


def parts():
    return [frame(), grip(), barrel(), bolt(), hammer(), trigger(), clip_cartridges(), clip_strip()]
