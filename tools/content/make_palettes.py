#!/usr/bin/env python3
"""Writes the look editor's palettes (content/data/palettes/{body,slide,barrel}.json), the
materials they use (content/data/materials/NAME.json) and one swatch picture per material
(content/ui/design/swatch_NAME.svg) from the table below. Run again after changing it; the
files are committed.

A material is a tint multiplied into the light grey gun art, so a tint reads as the finish.
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"

# name: tint (r, g, b). black, blued_steel, gold and olive were there before the palettes and
# keep their values.
MATERIALS = {
    "black": (0.25, 0.25, 0.27),
    "blued_steel": (0.36, 0.42, 0.55),
    "gold": (1.0, 0.8, 0.35),
    "olive": (0.55, 0.6, 0.35),
    "od_green": (0.38, 0.44, 0.3),
    "flat_dark_earth": (0.72, 0.6, 0.45),
    "desert_tan": (0.9, 0.8, 0.62),
    "sniper_grey": (0.52, 0.54, 0.57),
    "arctic_white": (1.0, 1.0, 0.98),
    "crimson": (0.74, 0.2, 0.22),
    "cobalt": (0.27, 0.4, 0.74),
    "rose": (0.93, 0.62, 0.7),
    "stainless": (0.92, 0.93, 0.95),
    "gunmetal": (0.45, 0.47, 0.5),
    "bronze": (0.8, 0.56, 0.3),
    "copper": (0.86, 0.5, 0.37),
    "titanium_blue": (0.47, 0.62, 0.88),
    "rose_gold": (0.96, 0.74, 0.66),
    "nickel": (0.82, 0.8, 0.73),
}

PALETTES = {
    # frames and magazines: polymer colours and painted steel
    "body": ["black", "olive", "od_green", "flat_dark_earth", "desert_tan", "sniper_grey", "arctic_white",
             "crimson", "cobalt", "rose"],
    # slides: metal finishes
    "slide": ["blued_steel", "black", "stainless", "gunmetal", "nickel", "gold", "bronze", "copper",
              "titanium_blue", "rose_gold"],
    # barrels and silencers
    "barrel": ["stainless", "black", "blued_steel", "gunmetal", "gold", "bronze", "copper", "titanium_blue",
               "nickel"],
}


def hexc(rgb, k=1.0):
    return "#" + "".join(f"{max(0, min(255, round(c * k * 255))):02x}" for c in rgb)


def swatch_svg(rgb):
    # A rounded tile lit from above, as the tinted art looks: light top, darker foot, a sheen.
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <defs>
    <linearGradient id="g" x1="0" y1="0" x2="0.35" y2="1">
      <stop offset="0" stop-color="{hexc(rgb, 0.97)}"/>
      <stop offset="0.45" stop-color="{hexc(rgb, 0.86)}"/>
      <stop offset="1" stop-color="{hexc(rgb, 0.62)}"/>
    </linearGradient>
    <linearGradient id="s" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffffff" stop-opacity="0.55"/>
      <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
    </linearGradient>
  </defs>
  <rect x="6" y="6" width="116" height="116" rx="26" fill="url(#g)" stroke="#2c2c2e" stroke-width="5"/>
  <rect x="18" y="14" width="92" height="38" rx="16" fill="url(#s)"/>
</svg>
'''


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def main():
    for name, rgb in MATERIALS.items():
        write(CONTENT / "data" / "materials" / f"{name}.json",
              json.dumps({"class": "Material", "fields": {"color": [*rgb, 1]}}) + "\n")
        write(CONTENT / "ui" / "design" / f"swatch_{name}.svg", swatch_svg(rgb))
    for palette, names in PALETTES.items():
        rows = [{"spriteIcon": f"ui/design/swatch_{n}", "material": f"materials/{n}"} for n in names]
        write(CONTENT / "data" / "palettes" / f"{palette}.json",
              json.dumps({"class": "ColorAsset", "fields": {"dataList": rows}}, indent=2) + "\n")


main()
