"""The Aston Model 1842: a single-shot percussion pistol with a round smoothbore barrel, a walnut
stock with brass furniture, a side-lock with a big-spurred hammer over the nipple, a swivel ramrod
and a copper cap."""
from special_art import (Part, circle, ellipse, highlight, line, rect, screw, shape)

MUZZLE = (3.95, 1.0)
NIPPLE = (-0.47, 1.3)      # where the cap sits
CAP_START = (-0.2, 2.25)   # where a cap is offered once the hammer is cocked
CART_START = (4.02, 1.0)   # the paper cartridge waits at the muzzle


def barrel():
    body = shape("M -1.1 1.18 L 3.9 1.17 Q 3.96 1.17 3.96 1.1 L 3.96 0.9 Q 3.96 0.83 3.9 0.83 L -1.1 0.82 Z",
                 fill="url(#tube)", width=1.3)
    body += shape("M 3.62 1.17 L 3.7 1.28 L 3.78 1.17 Z", fill="url(#brass)", stroke="#6a4a10", width=0.8)
    # Swivel ramrod under the barrel.
    body += shape("M 0.4 0.78 L 3.6 0.77 Q 3.7 0.77 3.7 0.72 Q 3.7 0.67 3.6 0.67 L 0.4 0.68 Z", fill="url(#tube)",
                  stroke="#444", width=0.8)
    body += shape("M 3.6 0.8 Q 3.78 0.8 3.8 0.72 Q 3.78 0.64 3.6 0.64 Z", fill="url(#steelH)", stroke="#444", width=0.8)
    body += ellipse(3.955, 1.0, 0.02, 0.15, "#2a2a2a")
    body += line(-1.0, 1.1, 3.85, 1.1, "#fff", 2.4, 0.8)
    body += (f'<text x="-60" y="-104" font-family="DejaVu Serif" font-size="7" fill="#444" fill-opacity="0.7">'
             f'US  H. ASTON  1849</text>')
    return Part("barrel", (-1.12, 0.6, 3.98, 1.3), (-1.1, 1.0), body)


def stock():
    outline = ("M -1.1 0.85 L 3.0 0.84 L 3.0 0.62 Q 1.0 0.55 -0.3 0.5 Q -0.9 0.3 -1.35 0.0 "
               "Q -1.7 -0.4 -2.15 -0.9 Q -2.5 -1.3 -2.6 -1.55 Q -2.9 -1.6 -3.25 -1.35 Q -3.3 -1.05 -3.05 -0.75 "
               "Q -2.6 -0.2 -2.1 0.45 Q -1.7 0.9 -1.3 1.0 Z")
    body = shape(outline, fill="url(#wood)", stroke="#3a1c08", width=1.3)
    body += shape(outline, fill="url(#grain)", stroke="none", width=0)
    # Brass nose cap, barrel band, butt cap and side plate.
    body += shape("M 2.9 0.86 L 3.06 0.86 L 3.06 0.6 L 2.9 0.6 Z", fill="url(#brass)", stroke="#6a4a10", width=0.9)
    body += shape("M 2.1 1.2 L 2.26 1.2 L 2.26 0.6 L 2.1 0.6 Z", fill="url(#brass)", stroke="#6a4a10", width=0.9)
    body += shape("M -2.6 -1.55 Q -2.9 -1.62 -3.25 -1.35 Q -3.3 -1.05 -3.05 -0.75 L -2.95 -0.85 Q -3.1 -1.1 -3.05 -1.28 "
                  "Q -2.85 -1.45 -2.55 -1.42 Z", fill="url(#brass)", stroke="#6a4a10", width=1.0)
    body += highlight("M -2.05 0.42 Q -2.55 -0.2 -3.0 -0.78", "#ffd9a8", 1.6, 0.4)
    body += highlight("M -1.0 0.83 L 2.85 0.82", "#ffd9a8", 1.2, 0.35)
    return Part("stock", (-3.32, -1.66, 3.1, 1.04), (0.0, 0.0), body, material=False)


def lock():
    body = shape("M -1.75 0.78 L -0.35 0.8 Q -0.22 0.7 -0.3 0.48 L -1.6 0.38 Q -1.85 0.45 -1.75 0.78 Z",
                 fill="url(#steel)", width=1.2)
    # Breech plug, bolster and nipple.
    body += shape("M -0.62 1.18 L -0.3 1.18 L -0.3 0.82 L -0.62 0.82 Z", fill="url(#steelH)", width=1.0)
    body += shape("M -0.53 1.18 L -0.41 1.18 L -0.43 1.3 L -0.51 1.3 Z", fill="url(#dark)", stroke="#333", width=0.8)
    # Tang and the brass trigger guard.
    body += shape("M -1.1 1.18 L -1.9 1.05 Q -1.95 0.98 -1.85 0.95 L -1.1 0.95 Z", fill="url(#steel)", width=1.0)
    body += shape("M -0.3 0.45 Q -0.3 -0.4 -0.95 -0.45 Q -1.5 -0.45 -1.55 0.0 L -1.45 0.05 Q -1.35 -0.3 -0.95 -0.3 "
                  "Q -0.45 -0.3 -0.45 0.45 Z", fill="url(#brass)", stroke="#6a4a10", width=1.0)
    body += screw(-1.5, 0.6, 0.05) + screw(-0.55, 0.62, 0.05)
    body += (f'<text x="-150" y="-52" font-family="DejaVu Serif" font-size="8" fill="#444" fill-opacity="0.75">'
             f'ASTON  MIDDTN CONN</text>')
    body += highlight("M -1.7 0.76 L -0.38 0.78", "#fff", 1.2, 0.7)
    return Part("body", (-1.98, -0.5, -0.2, 1.33), (0.0, 0.0), body)


def hammer():
    # Drawn down, its cupped head on the nipple; cocking turns the spur back about the tumbler.
    outline = ("M -0.75 0.5 Q -0.62 0.85 -0.56 1.12 Q -0.52 1.27 -0.42 1.32 L -0.39 1.44 "
               "Q -0.55 1.53 -0.72 1.48 Q -0.92 1.5 -1.12 1.63 Q -1.24 1.68 -1.21 1.56 "
               "Q -1.02 1.4 -0.86 1.3 Q -0.95 1.0 -1.02 0.5 Q -0.88 0.42 -0.75 0.5 Z")
    body = shape(outline, fill="url(#steelH)", width=1.2)
    body += shape("M -0.94 1.44 Q -1.06 1.52 -1.14 1.6 Q -1.22 1.64 -1.2 1.57 Q -1.06 1.44 -0.96 1.38 Z",
                  fill="url(#serration)", stroke="none", width=0)
    body += shape("M -0.5 1.34 L -0.41 1.36 L -0.4 1.42 L -0.5 1.44 Z", fill="url(#recess)", stroke="none", width=0)
    body += highlight("M -0.76 0.56 Q -0.64 0.88 -0.59 1.12 Q -0.55 1.26 -0.46 1.31", "#fff", 1.3, 0.75)
    body += highlight("M -0.72 1.46 Q -0.9 1.48 -1.1 1.6", "#fff", 1.0, 0.6)
    body += circle(-0.88, 0.58, 0.05, fill="url(#steel)", stroke="#333", width=0.8)
    return Part("hammer", (-1.28, 0.4, -0.36, 1.7), (-0.88, 0.58), body)


def trigger():
    outline = "M -0.92 0.42 L -0.8 0.42 Q -0.78 0.1 -0.9 -0.1 Q -0.98 -0.18 -1.05 -0.15 Q -0.95 0.1 -0.92 0.42 Z"
    body = shape(outline, fill="url(#steelH)", width=1.0)
    return Part("trigger", (-1.08, -0.2, -0.76, 0.45), (-0.86, 0.4), body)


def cap():
    body = shape("M -0.08 -0.06 L 0.08 -0.06 L 0.065 0.07 Q 0.0 0.1 -0.065 0.07 Z", fill="url(#copper)", stroke="#5a2a0a", width=0.9)
    body += line(-0.05, -0.04, -0.04, 0.05, "#ffe4c8", 1.0, 0.8)
    return Part("cap", (-0.1, -0.08, 0.1, 0.11), (0.0, 0.0), body, material=False)


def cartridge():
    # A paper cartridge: the twisted paper tail and the ball showing through at the front.
    body = shape("M 0.0 0.13 L 0.5 0.14 Q 0.62 0.14 0.62 0.0 Q 0.62 -0.14 0.5 -0.14 L 0.0 -0.13 Q -0.08 -0.06 -0.12 0.0 "
                 "Q -0.08 0.06 0.0 0.13 Z", fill="#e9dcc0", stroke="#8a7a58", width=1.0)
    body += line(0.05, 0.13, 0.05, -0.13, "#8a7a58", 0.9, 0.8)
    body += line(0.4, 0.14, 0.4, -0.14, "#8a7a58", 0.9, 0.6)
    body += ellipse(0.52, 0.0, 0.09, 0.12, "url(#lead)", "#4a4e56", 0.8)
    return Part("cartridge", (-0.14, -0.16, 0.64, 0.16), (0.0, 0.0), body, material=False)


def parts():
    return [barrel(), stock(), lock(), hammer(), trigger(), cap(), cartridge()]
