#!/usr/bin/env python3
"""Draws the shot's art in content/art/effects/: the muzzle flash's three layers (glow, petals, core)
and the whole flash in one picture, the smoke puff and the casings.

The flash is drawn at a service 9 mm pistol's size (100 px a world unit); a gun's GunShoot.flashSize
scales it for its calibre and barrel. The casings are drawn in their own brass colours (no material
tints them) with a dark rim, so they read against a dark or a light background.
Run from anywhere: python3 tools/content/make_effect_art.py
"""
import math
import pathlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "content" / "art" / "effects"


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<defs>{defs}</defs>\n{body}\n</svg>\n')


def petal(x0, y0, length, width, angle_deg, bend=0.0):
    """A flame tongue from (x0, y0) pointing along angle_deg, widest a third of the way out."""
    a = math.radians(angle_deg)
    ux, uy = math.cos(a), -math.sin(a)
    nx, ny = -uy, ux
    tip = (x0 + ux * length + nx * bend, y0 + uy * length + ny * bend)
    c1 = (x0 + ux * length * 0.35 + nx * width, y0 + uy * length * 0.35 + ny * width)
    c2 = (x0 + ux * length * 0.35 - nx * width, y0 + uy * length * 0.35 - ny * width)
    return (f"M{x0:.1f} {y0:.1f} Q{c1[0]:.1f} {c1[1]:.1f} {tip[0]:.1f} {tip[1]:.1f} "
            f"Q{c2[0]:.1f} {c2[1]:.1f} {x0:.1f} {y0:.1f} Z")


GLOW_DEFS = ('<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
             '<stop offset="0" stop-color="#fff4c0" stop-opacity="0.95"/>'
             '<stop offset="0.25" stop-color="#ffc850" stop-opacity="0.6"/>'
             '<stop offset="0.6" stop-color="#ff8a20" stop-opacity="0.22"/>'
             '<stop offset="1" stop-color="#ff6010" stop-opacity="0"/></radialGradient>')
PETAL_DEFS = ('<radialGradient id="fire" cx="0.05" cy="0.5" r="0.95" gradientUnits="objectBoundingBox">'
              '<stop offset="0" stop-color="#ffffff"/><stop offset="0.18" stop-color="#fff2a8"/>'
              '<stop offset="0.45" stop-color="#ffc040"/><stop offset="0.75" stop-color="#ff7a18" stop-opacity="0.85"/>'
              '<stop offset="1" stop-color="#e04000" stop-opacity="0"/></radialGradient>'
              '<radialGradient id="fireIn" cx="0.05" cy="0.5" r="0.8">'
              '<stop offset="0" stop-color="#ffffff"/><stop offset="0.5" stop-color="#fff6c8"/>'
              '<stop offset="1" stop-color="#ffd060" stop-opacity="0"/></radialGradient>')
CORE_DEFS = ('<radialGradient id="core" cx="0.25" cy="0.5" r="0.75">'
             '<stop offset="0" stop-color="#ffffff"/><stop offset="0.45" stop-color="#fffbe6"/>'
             '<stop offset="0.8" stop-color="#ffe48a" stop-opacity="0.8"/>'
             '<stop offset="1" stop-color="#ffc040" stop-opacity="0"/></radialGradient>')


def glow_body(cx, cy, r):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#glow)"/>'


def petals_body(x0, y0):
    # the forward plume, the two side jets out of the muzzle's gap, and short back-swept licks
    outer = [petal(x0, y0, 250, 34, 0), petal(x0, y0, 120, 26, 42, -8), petal(x0, y0, 120, 26, -42, 8),
             petal(x0, y0, 70, 18, 78, -6), petal(x0, y0, 70, 18, -78, 6), petal(x0, y0, 160, 22, 16, -4),
             petal(x0, y0, 160, 22, -16, 4)]
    inner = [petal(x0, y0, 170, 16, 0), petal(x0, y0, 70, 12, 40), petal(x0, y0, 70, 12, -40)]
    out = "".join(f'<path d="{d}" fill="url(#fire)"/>' for d in outer)
    out += "".join(f'<path d="{d}" fill="url(#fireIn)"/>' for d in inner)
    return out


def core_body(x0, y0):
    return (f'<ellipse cx="{x0 + 56}" cy="{y0}" rx="58" ry="22" fill="url(#core)"/>'
            f'<ellipse cx="{x0 + 30}" cy="{y0}" rx="30" ry="12" fill="#ffffff"/>')


CASING_DEFS = ('<linearGradient id="brass" x1="0" y1="0" x2="0" y2="1">'
               '<stop offset="0" stop-color="#8a5a14"/><stop offset="0.18" stop-color="#ffe9a0"/>'
               '<stop offset="0.32" stop-color="#f6c855"/><stop offset="0.62" stop-color="#d0962c"/>'
               '<stop offset="0.88" stop-color="#8e5c14"/><stop offset="1" stop-color="#5e3a0a"/></linearGradient>'
               '<linearGradient id="mouth" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#3a2406"/>'
               '<stop offset="1" stop-color="#7a5010"/></linearGradient>'
               '<linearGradient id="cu" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7a3a18"/>'
               '<stop offset="0.25" stop-color="#ffc09a"/><stop offset="0.55" stop-color="#d07848"/>'
               '<stop offset="1" stop-color="#5a2a10"/></linearGradient>')


def casing(length, dia, rim_groove=True, bottleneck=False, bullet=None):
    """A case seen from the side, head at the left, mouth at the right; px, 2.8 px a millimetre x 1.3."""
    k = 2.8 * 1.3
    L, D = length * k, dia * k
    pad = 3
    h = D + 2 * pad
    y0, y1 = pad, pad + D
    head = [f"M{pad} {y0}", f"L{pad + 0.09 * D:.1f} {y0}"]
    if rim_groove:
        head += [f"L{pad + 0.16 * D:.1f} {y0 + 0.12 * D:.1f}", f"L{pad + 0.3 * D:.1f} {y0 + 0.12 * D:.1f}",
                 f"L{pad + 0.38 * D:.1f} {y0 + 0.05 * D:.1f}"]
    x_end = pad + L
    if bottleneck:
        neck = 0.68 * D
        top = [f"L{x_end - 0.45 * D:.1f} {y0 + 0.05 * D:.1f}", f"L{x_end - 0.3 * D:.1f} {y0 + (D - neck) / 2:.1f}",
               f"L{x_end:.1f} {y0 + (D - neck) / 2:.1f}", f"L{x_end:.1f} {y1 - (D - neck) / 2:.1f}",
               f"L{x_end - 0.3 * D:.1f} {y1 - (D - neck) / 2:.1f}", f"L{x_end - 0.45 * D:.1f} {y1 - 0.05 * D:.1f}"]
    else:
        top = [f"L{x_end:.1f} {y0 + 0.05 * D:.1f}", f"L{x_end:.1f} {y1 - 0.05 * D:.1f}"]
    foot = []
    if rim_groove:
        foot += [f"L{pad + 0.38 * D:.1f} {y1 - 0.05 * D:.1f}", f"L{pad + 0.3 * D:.1f} {y1 - 0.12 * D:.1f}",
                 f"L{pad + 0.16 * D:.1f} {y1 - 0.12 * D:.1f}"]
    foot += [f"L{pad + 0.09 * D:.1f} {y1}", f"L{pad} {y1}", "Z"]
    d = " ".join(head + top + foot)
    w = x_end + pad
    body = ""
    if bullet:
        bl = bullet * k
        w = x_end + bl + pad
        body += (f'<path d="M{x_end - 2:.1f} {y0 + 0.1 * D:.1f} L{x_end + bl * 0.35:.1f} {y0 + 0.1 * D:.1f} '
                 f'Q{x_end + bl:.1f} {y0 + 0.25 * D:.1f} {x_end + bl:.1f} {pad + D / 2:.1f} '
                 f'Q{x_end + bl:.1f} {y1 - 0.25 * D:.1f} {x_end + bl * 0.35:.1f} {y1 - 0.1 * D:.1f} '
                 f'L{x_end - 2:.1f} {y1 - 0.1 * D:.1f} Z" fill="url(#cu)" stroke="#3a1a08" stroke-width="1.2"/>')
    body += f'<path d="{d}" fill="url(#brass)" stroke="#3a2406" stroke-width="1.4" stroke-linejoin="round"/>'
    body += (f'<line x1="{pad + 0.45 * D:.1f}" y1="{y0 + 0.22 * D:.1f}" x2="{x_end - 0.12 * D:.1f}" '
             f'y2="{y0 + 0.22 * D:.1f}" stroke="#fff6d0" stroke-width="{max(1.2, 0.08 * D):.1f}" '
             f'stroke-linecap="round" opacity="0.9"/>')
    if not bullet:  # the open mouth of a fired case
        body += (f'<rect x="{x_end - 0.07 * D:.1f}" y="{y0 + 0.12 * D:.1f}" width="{0.07 * D:.1f}" '
                 f'height="{0.76 * D:.1f}" fill="url(#mouth)"/>')
    return svg(math.ceil(w), math.ceil(h), body, CASING_DEFS)


def main():
    # layers, each with its pivot where the muzzle is (see make_handgun_prefabs.py)
    (OUT / "muzzle_glow.svg").write_text(svg(300, 300, glow_body(150, 150, 148), GLOW_DEFS))
    (OUT / "muzzle_petals.svg").write_text(svg(268, 200, petals_body(8, 100), PETAL_DEFS))
    (OUT / "muzzle_core.svg").write_text(svg(128, 56, core_body(6, 28), CORE_DEFS))
    # the three together, for guns that show the flash as one picture
    whole = (glow_body(150, 150, 148) + f'<g transform="translate(42 50)">{petals_body(8, 100)}</g>'
             + f'<g transform="translate(44 122)">{core_body(6, 28)}</g>')
    (OUT / "muzzle_flash.svg").write_text(svg(330, 300, whole, GLOW_DEFS + PETAL_DEFS + CORE_DEFS))

    (OUT / "smoke.svg").write_text(svg(160, 160, (
        '<circle cx="80" cy="80" r="78" fill="url(#puff)"/>'
        '<circle cx="58" cy="70" r="40" fill="url(#lump)"/><circle cx="102" cy="88" r="36" fill="url(#lump)"/>'
        '<circle cx="86" cy="52" r="30" fill="url(#lump)"/><circle cx="66" cy="104" r="28" fill="url(#lump)"/>'),
        '<radialGradient id="puff" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#f0f0f0" stop-opacity="0.9"/>'
        '<stop offset="0.5" stop-color="#d6d6d6" stop-opacity="0.55"/><stop offset="1" stop-color="#c0c0c0" stop-opacity="0"/>'
        '</radialGradient><radialGradient id="lump" cx="0.42" cy="0.38" r="0.55"><stop offset="0" stop-color="#ffffff" '
        'stop-opacity="0.7"/><stop offset="1" stop-color="#cfcfcf" stop-opacity="0"/></radialGradient>'))

    # casings at 1.3 times life size so they read in flight (mm: case length, rim diameter)
    (OUT / "casing_9mm.svg").write_text(casing(19.2, 10.0))
    (OUT / "casing_45.svg").write_text(casing(22.8, 12.2))
    (OUT / "casing_50ae.svg").write_text(casing(32.6, 13.9))
    (OUT / "casing_rifle.svg").write_text(casing(38.7, 11.4, bottleneck=True))
    (OUT / "bullet.svg").write_text(casing(19.2, 10.0, bullet=10.5))
    print("wrote the effect art in", OUT)


if __name__ == "__main__":
    main()
