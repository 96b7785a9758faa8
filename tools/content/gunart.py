"""Shared drawing kit for gun art: metal, polymer and wood shading that survives a tint.

The game colours a gun part by multiplying its sprite with a material's tint (the look editor swaps
the material), so every part is drawn in greys: the light values carry the highlights, the darker
values the recesses, and the tint gives the finish. Keep the main surfaces between about 55% and
100% grey so a black tint still shows the shading and a stainless one does not wash out.

Drawing happens in millimetres (SVG y down) on `Part`s; each part tracks its own bounding box and
is written as one SVG whose pixel size follows `PX_PER_MM`. See content/art/README.md.
"""
import math

PX_PER_MM = 2.8  # 100 px make one world unit, so 1 mm is 0.028 units

# Gradients and patterns every part file carries. Ids: m* metal, p* polymer, w* wood, t* texture.
DEFS = """<defs>
<linearGradient id="mSlide" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#d8d8d8"/><stop offset="0.06" stop-color="#ffffff"/><stop offset="0.2" stop-color="#f0f0f0"/><stop offset="0.55" stop-color="#d2d2d2"/><stop offset="0.8" stop-color="#bcbcbc"/><stop offset="0.93" stop-color="#a8a8a8"/><stop offset="1" stop-color="#8c8c8c"/></linearGradient>
<linearGradient id="mFrame" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f2f2f2"/><stop offset="0.35" stop-color="#dadada"/><stop offset="1" stop-color="#b4b4b4"/></linearGradient>
<linearGradient id="mGrip" x1="0" y1="0" x2="1" y2="0.25"><stop offset="0" stop-color="#a6a6a6"/><stop offset="0.4" stop-color="#d6d6d6"/><stop offset="0.7" stop-color="#c8c8c8"/><stop offset="1" stop-color="#9c9c9c"/></linearGradient>
<linearGradient id="mTube" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#a0a0a0"/><stop offset="0.18" stop-color="#ffffff"/><stop offset="0.4" stop-color="#e0e0e0"/><stop offset="0.75" stop-color="#b0b0b0"/><stop offset="1" stop-color="#7c7c7c"/></linearGradient>
<linearGradient id="mRecess" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5e5e5e"/><stop offset="1" stop-color="#8a8a8a"/></linearGradient>
<linearGradient id="mPart" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#f4f4f4"/><stop offset="0.5" stop-color="#c6c6c6"/><stop offset="1" stop-color="#9a9a9a"/></linearGradient>
<linearGradient id="mMag" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#a4a4a4"/><stop offset="0.3" stop-color="#e6e6e6"/><stop offset="0.6" stop-color="#cfcfcf"/><stop offset="1" stop-color="#9a9a9a"/></linearGradient>
<linearGradient id="pBody" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e8e8e8"/><stop offset="0.5" stop-color="#d4d4d4"/><stop offset="1" stop-color="#bcbcbc"/></linearGradient>
<linearGradient id="wGrain" x1="0" y1="0" x2="1" y2="0.2"><stop offset="0" stop-color="#b8b8b8"/><stop offset="0.5" stop-color="#d8d8d8"/><stop offset="1" stop-color="#a8a8a8"/></linearGradient>
<radialGradient id="mPin" cx="0.35" cy="0.35" r="0.7"><stop offset="0" stop-color="#ffffff"/><stop offset="0.6" stop-color="#c0c0c0"/><stop offset="1" stop-color="#6e6e6e"/></radialGradient>
<pattern id="tStipple" width="1.4" height="1.4" patternUnits="userSpaceOnUse"><rect width="1.4" height="1.4" fill="#c4c4c4"/><circle cx="0.45" cy="0.45" r="0.38" fill="#9a9a9a"/><circle cx="0.35" cy="0.35" r="0.16" fill="#e2e2e2"/><circle cx="1.1" cy="1.1" r="0.3" fill="#a8a8a8"/></pattern>
<pattern id="tCheck" width="1.8" height="1.8" patternUnits="userSpaceOnUse" patternTransform="rotate(45)"><rect width="1.8" height="1.8" fill="#8e8e8e"/><rect x="0.2" y="0.2" width="1.4" height="1.4" fill="#b6b6b6"/><rect x="0.2" y="0.2" width="1.4" height="0.45" fill="#d6d6d6"/></pattern>
<pattern id="tWood" width="14" height="5" patternUnits="userSpaceOnUse" patternTransform="rotate(-70)"><rect width="14" height="5" fill="#c6c6c6"/><path d="M0 1.2 Q3.5 0.4 7 1.3 T14 1.1" fill="none" stroke="#a2a2a2" stroke-width="0.35"/><path d="M0 3.4 Q4 2.6 7.5 3.6 T14 3.2" fill="none" stroke="#b0b0b0" stroke-width="0.5"/><path d="M0 4.4 Q5 4.0 9 4.6 T14 4.3" fill="none" stroke="#dedede" stroke-width="0.25"/></pattern>
<pattern id="tRibs" width="2.2" height="40" patternUnits="userSpaceOnUse"><rect width="2.2" height="40" fill="#c8c8c8"/><rect width="0.9" height="40" fill="#8e8e8e"/><rect x="0.9" width="0.35" height="40" fill="#f0f0f0"/></pattern>
</defs>"""

OUTLINE = "#2e2e2e"


def _fmt(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def rounded_path(points, radius=1.0):
    """A closed path through points with every corner rounded by radius (a number, or one per
    point); corners keep the straight edges between them."""
    n = len(points)
    radii = radius if isinstance(radius, (list, tuple)) else [radius] * n
    out = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        r = radii[i]
        d0 = math.dist(p0, p1)
        d2 = math.dist(p1, p2)
        r = min(r, d0 / 2, d2 / 2)
        if r <= 0.01:
            a = b = p1
        else:
            a = (p1[0] + (p0[0] - p1[0]) * r / d0, p1[1] + (p0[1] - p1[1]) * r / d0)
            b = (p1[0] + (p2[0] - p1[0]) * r / d2, p1[1] + (p2[1] - p1[1]) * r / d2)
        out.append((a, p1, b))
    d = f"M{_fmt(out[0][2][0])} {_fmt(out[0][2][1])}"
    for i in range(1, n + 1):
        a, c, b = out[i % n]
        d += f" L{_fmt(a[0])} {_fmt(a[1])} Q{_fmt(c[0])} {_fmt(c[1])} {_fmt(b[0])} {_fmt(b[1])}"
    return d + " Z"


def along(origin, angle_deg, dist, side=0.0):
    """A point dist down a line tilted angle_deg from vertical (bottom toward -x, as a grip leans),
    moved side mm forward across it."""
    a = math.radians(angle_deg)
    return (origin[0] - math.sin(a) * dist + math.cos(a) * side, origin[1] + math.cos(a) * dist + math.sin(a) * side)


class Part:
    """One sprite's drawing in gun millimetres; remembers what it covers for the file's bounds."""

    def __init__(self, name):
        self.name = name
        self.items = []
        self.lo = [math.inf, math.inf]
        self.hi = [-math.inf, -math.inf]

    def cover(self, points):
        for x, y in points:
            self.lo = [min(self.lo[0], x), min(self.lo[1], y)]
            self.hi = [max(self.hi[0], x), max(self.hi[1], y)]

    def raw(self, svg):
        self.items.append(svg)

    def shape(self, points, fill, radius=1.0, stroke=OUTLINE, width=0.35, extra="", holes=()):
        """A filled outline; holes are cut out (even-odd)."""
        self.cover(points)
        d = rounded_path(points, radius)
        for h in holes:
            d += " " + rounded_path(h[0], h[1] if len(h) > 1 else 0.8)
        rule = ' fill-rule="evenodd"' if holes else ""
        self.items.append(f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{width}" '
                          f'stroke-linejoin="round"{rule} {extra}/>')

    def line(self, a, b, color="#ffffff", width=0.4, opacity=1.0):
        self.items.append(f'<line x1="{_fmt(a[0])}" y1="{_fmt(a[1])}" x2="{_fmt(b[0])}" y2="{_fmt(b[1])}" '
                          f'stroke="{color}" stroke-width="{width}" stroke-linecap="round" opacity="{opacity}"/>')

    def polyline(self, points, color="#ffffff", width=0.4, opacity=1.0):
        pts = " ".join(f"{_fmt(x)},{_fmt(y)}" for x, y in points)
        self.items.append(f'<polyline points="{pts}" fill="none" stroke="{color}" stroke-width="{width}" '
                          f'stroke-linecap="round" stroke-linejoin="round" opacity="{opacity}"/>')

    def pin(self, c, r=1.2):
        """A pin or screw head: domed, lit from the top left."""
        self.cover([(c[0] - r, c[1] - r), (c[0] + r, c[1] + r)])
        self.items.append(f'<circle cx="{_fmt(c[0])}" cy="{_fmt(c[1])}" r="{_fmt(r)}" fill="url(#mPin)" '
                          f'stroke="{OUTLINE}" stroke-width="0.25"/>')

    def screw(self, c, r=2.2, slot_deg=30):
        self.pin(c, r)
        a = math.radians(slot_deg)
        dx, dy = math.cos(a) * r * 0.75, math.sin(a) * r * 0.75
        self.line((c[0] - dx, c[1] - dy), (c[0] + dx, c[1] + dy), "#5a5a5a", 0.45)

    def serrations(self, x0, x1, y0, y1, count, slant=0.0):
        """Vertical grooves cut into a surface: a dark cut with a lit edge behind it."""
        step = (x1 - x0) / max(count - 1, 1)
        for i in range(count):
            x = x0 + i * step
            self.line((x, y0), (x + slant, y1), "#6a6a6a", 0.7)
            self.line((x + 0.55, y0), (x + 0.55 + slant, y1), "#ffffff", 0.3, 0.9)

    def svg(self, margin=1.2):
        x0, y0 = self.lo[0] - margin, self.lo[1] - margin
        w_px = math.ceil((self.hi[0] - self.lo[0] + 2 * margin) * PX_PER_MM)
        h_px = math.ceil((self.hi[1] - self.lo[1] + 2 * margin) * PX_PER_MM)
        w, h = w_px / PX_PER_MM, h_px / PX_PER_MM
        body = "\n".join(self.items)
        return (w_px, h_px, (x0, y0, w, h),
                f'<svg xmlns="http://www.w3.org/2000/svg" width="{w_px}" height="{h_px}" '
                f'viewBox="{_fmt(x0)} {_fmt(y0)} {_fmt(w)} {_fmt(h)}">\n{DEFS}\n{body}\n</svg>\n')
