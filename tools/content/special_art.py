"""Drawing helpers for the special handguns' part art (used by make_special_handguns.py).

Parts are drawn in one world frame per gun (units, y up, 100 px a unit); each part's SVG crops its
own box out of that frame, so the sprites line up when placed at their pivots. Steel is drawn light
grey so the gun's material (a tint) gives its finish; wood, brass, pearl and lead keep their own
colours and take no material."""
import pathlib

PPU = 100


def fmt(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def d(outline):
    """A path in world units ("M x y L x y Q cx cy x y C ... Z"), y up, to SVG pixels."""
    res, pair = [], []
    for tok in outline.replace(",", " ").split():
        if tok.isalpha():
            res.append(tok)
            pair = []
        else:
            pair.append(float(tok))
            if len(pair) == 2:
                res.append(pt(*pair))
                pair = []
    return " ".join(res)


def px(v):
    return fmt(v * PPU)


def pt(x, y):
    return f"{fmt(x * PPU)},{fmt(-y * PPU)}"


def lin(id_, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def rad(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    f = f' fx="{fx}" fy="{fy}"' if fx is not None else ""
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}"{f}>{s}</radialGradient>'


# Shared gradients: steel from top light to bottom dark, a round tube, darker recesses, and the
# natural materials.
STEEL = lin("steel", [(0, "#f4f4f4"), (0.15, "#e6e6e6"), (0.6, "#cdcdcd"), (1, "#a9a9a9")])
STEEL_H = lin("steelH", [(0, "#bdbdbd"), (0.4, "#e8e8e8"), (1, "#b4b4b4")], 0, 0, 1, 0)
TUBE = lin("tube", [(0, "#9c9c9c"), (0.18, "#f6f6f6"), (0.42, "#dadada"), (0.8, "#a8a8a8"), (1, "#858585")])
RECESS = lin("recess", [(0, "#6e6e6e"), (1, "#9a9a9a")])
DARK = lin("dark", [(0, "#8a8a8a"), (1, "#5e5e5e")])
WOOD = lin("wood", [(0, "#8a4f26"), (0.35, "#a8643a"), (0.7, "#7a4320"), (1, "#5a2f14")], 0, 0, 1, 0.4)
WOOD_V = lin("woodV", [(0, "#b3713f"), (0.5, "#8d5229"), (1, "#5c3015")])
BRASS = lin("brass", [(0, "#fff0b0"), (0.3, "#e8c468"), (0.7, "#b8892e"), (1, "#7d5a18")])
LEAD = lin("lead", [(0, "#d8dade"), (0.5, "#9fa3aa"), (1, "#6c7078")])
PEARL = lin("pearl", [(0, "#fbf7ee"), (0.3, "#e9e4f0"), (0.6, "#f3ecdc"), (1, "#cfc6b8")], 0, 0, 1, 1)
RUBBER = lin("rubber", [(0, "#4a4a4a"), (0.5, "#2e2e2e"), (1, "#1c1c1c")], 0, 0, 1, 0)
COPPER = lin("copper", [(0, "#ffd2a8"), (0.4, "#d98a4e"), (1, "#8a4a1e")])

PATTERNS = (
    '<pattern id="checker" width="5" height="5" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">'
    '<rect width="5" height="5" fill="#000" fill-opacity="0.28"/><rect x="0.8" y="0.8" width="3.4" height="3.4" '
    'fill="#fff" fill-opacity="0.16"/></pattern>'
    '<pattern id="grain" width="40" height="9" patternUnits="userSpaceOnUse" patternTransform="rotate(-8)">'
    '<path d="M0 2 Q10 0 20 3 T40 2" stroke="#3a1c08" stroke-opacity="0.35" stroke-width="1" fill="none"/>'
    '<path d="M0 6.5 Q12 8 22 6 T40 7" stroke="#f0b070" stroke-opacity="0.22" stroke-width="0.8" fill="none"/>'
    '</pattern>'
    '<pattern id="grooves" width="7" height="7" patternUnits="userSpaceOnUse">'
    '<rect width="7" height="7" fill="#000" fill-opacity="0"/><rect width="7" height="2.4" fill="#2a1206" '
    'fill-opacity="0.45"/><rect y="2.4" width="7" height="0.8" fill="#ffcf9a" fill-opacity="0.25"/></pattern>'
    '<pattern id="serration" width="4" height="4" patternUnits="userSpaceOnUse">'
    '<rect width="1.6" height="4" fill="#000" fill-opacity="0.32"/><rect x="1.6" width="0.7" height="4" fill="#fff" '
    'fill-opacity="0.35"/></pattern>'
)

ALL_DEFS = "".join([STEEL, STEEL_H, TUBE, RECESS, DARK, WOOD, WOOD_V, BRASS, LEAD, PEARL, RUBBER, COPPER]) + PATTERNS


def shape(outline, fill="url(#steel)", stroke="#4a4a4a", width=1.2, extra=""):
    return f'<path d="{d(outline)}" fill="{fill}" stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round" {extra}/>'


def line(x1, y1, x2, y2, color="#ffffff", width=1.2, opacity=0.7):
    return (f'<line x1="{px(x1)}" y1="{px(-y1)}" x2="{px(x2)}" y2="{px(-y2)}" stroke="{color}" '
            f'stroke-width="{width}" stroke-opacity="{opacity}" stroke-linecap="round"/>')


def highlight(outline, color="#ffffff", width=1.4, opacity=0.75):
    return f'<path d="{d(outline)}" fill="none" stroke="{color}" stroke-width="{width}" stroke-opacity="{opacity}" stroke-linecap="round"/>'


def circle(x, y, r, fill="url(#steel)", stroke="#4a4a4a", width=1.0, extra=""):
    return f'<circle cx="{px(x)}" cy="{px(-y)}" r="{px(r)}" fill="{fill}" stroke="{stroke}" stroke-width="{width}" {extra}/>'


def ellipse(x, y, rx, ry, fill, stroke="none", width=0.0, extra=""):
    return (f'<ellipse cx="{px(x)}" cy="{px(-y)}" rx="{px(rx)}" ry="{px(ry)}" fill="{fill}" stroke="{stroke}" '
            f'stroke-width="{width}" {extra}/>')


def rect(x0, y0, x1, y1, fill, stroke="#4a4a4a", width=1.0, r=0.0, extra=""):
    return (f'<rect x="{px(x0)}" y="{px(-y1)}" width="{px(x1 - x0)}" height="{px(y1 - y0)}" rx="{px(r)}" '
            f'fill="{fill}" stroke="{stroke}" stroke-width="{width}" {extra}/>')


def screw(x, y, r=0.045):
    return (circle(x, y, r, fill="url(#steelH)", stroke="#3a3a3a", width=0.8)
            + line(x - r * 0.7, y + r * 0.3, x + r * 0.7, y - r * 0.3, "#3a3a3a", 1.0, 0.9))


def write_svg(path, box, body):
    """box = (x0, y0, x1, y1) in world units; the SVG is that box at 100 px a unit."""
    x0, y0, x1, y1 = box
    w, h = (x1 - x0) * PPU, (y1 - y0) * PPU
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:.0f}" height="{h:.0f}" '
           f'viewBox="{fmt(x0 * PPU)} {fmt(-y1 * PPU)} {w:.0f} {h:.0f}"><defs>{ALL_DEFS}</defs>{body}</svg>\n')
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(svg)


class Part:
    """One sprite: its art box and pivot in the gun's world frame."""

    def __init__(self, name, box, pivot, body, material=True):
        self.name, self.box, self.pivot, self.body, self.material = name, box, pivot, body, material

    @property
    def size(self):
        return (round(self.box[2] - self.box[0], 4), round(self.box[3] - self.box[1], 4))

    @property
    def pivot01(self):
        x0, y0, x1, y1 = self.box
        return [round((self.pivot[0] - x0) / (x1 - x0), 4), round((self.pivot[1] - y0) / (y1 - y0), 4)]

    def centre_from_pivot(self):
        x0, y0, x1, y1 = self.box
        return [round((x0 + x1) / 2 - self.pivot[0], 4), round((y0 + y1) / 2 - self.pivot[1], 4)]


def write_parts(folder, parts):
    for p in parts:
        write_svg(folder / f"{p.name}.svg", p.box, p.body)


def picture(folder, parts, names, tints):
    """The whole-gun picture for the gun list and the selection screen, from the part art, in draw
    order (names, bottom first); tints maps a part to the (r, g, b) of the material it wears."""
    chosen = [p for p in parts if p.name in names]
    order = {n: i for i, n in enumerate(names)}
    chosen.sort(key=lambda p: order[p.name])
    margin = 0.12
    x0 = min(p.box[0] for p in chosen) - margin
    y0 = min(p.box[1] for p in chosen) - margin
    x1 = max(p.box[2] for p in chosen) + margin
    y1 = max(p.box[3] for p in chosen) + margin
    w, h = (x1 - x0) * PPU, (y1 - y0) * PPU
    filters = []
    images = []
    for p in chosen:
        attr = ""
        if p.name in tints:
            cr, cg, cb = tints[p.name]
            fid = f"tint_{p.name}"
            filters.append(f'<filter id="{fid}"><feColorMatrix type="matrix" values="{cr} 0 0 0 0  0 {cg} 0 0 0  '
                           f'0 0 {cb} 0 0  0 0 0 1 0"/></filter>')
            attr = f' filter="url(#{fid})"'
        images.append(f'  <image href="{p.name}.svg" x="{(p.box[0] - x0) * PPU:.1f}" y="{(y1 - p.box[3]) * PPU:.1f}" '
                      f'width="{p.size[0] * PPU:.0f}" height="{p.size[1] * PPU:.0f}"{attr}/>')
    (folder / "picture.svg").write_text(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:.0f}" height="{h:.0f}" '
        f'viewBox="0 0 {w:.1f} {h:.1f}">\n<defs>{"".join(filters)}</defs>\n' + "\n".join(images) + "\n</svg>\n")
