#!/usr/bin/env python3
"""A contact sheet of every gun's picture, to judge the art side by side.

Lays the baked pictures (build/content/art/**/picture.png, or the SVG pictures when a folder of
SVG art is given) out on one dark sheet and rasterises it with rsvg-convert, the tool the build
already uses, so no image library is needed.

python3 tools/content/gun_contact_sheet.py [--tint] [PICTURE_ROOT] OUT.png
  --tint  also shows each picture multiplied by a few finishes, as the look editor tints parts
"""
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]


def size_of(path):
    if path.suffix == ".png":
        with open(path, "rb") as f:
            head = f.read(24)
        return struct.unpack(">II", head[16:24])
    m = re.search(r'width="([\d.]+)" height="([\d.]+)"', path.read_text())
    return float(m.group(1)), float(m.group(2))


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    out = pathlib.Path(args[-1])
    root = pathlib.Path(args[0]) if len(args) > 1 else ROOT / "build" / "content" / "art"
    pictures = sorted(root.glob("**/picture.png")) or sorted(root.glob("**/picture.svg"))
    tmp = pathlib.Path(tempfile.mkdtemp())
    if pictures and pictures[0].suffix == ".svg":  # rsvg-convert draws no nested SVG: bake them first
        baked = []
        for pic in pictures:
            png = tmp / (pic.parent.name + ".png")
            subprocess.run(["rsvg-convert", pic.name, "-o", str(png)], cwd=pic.parent, check=True)
            baked.append(png)
        names = [p.parent.name for p in pictures]
        pictures = baked
    else:  # rsvg-convert loads only images beside or below the sheet: copy them there
        names = [p.parent.name for p in pictures]
        copies = []
        for pic in pictures:
            copy = tmp / (pic.parent.name + ".png")
            shutil.copyfile(pic, copy)
            copies.append(copy)
        pictures = copies
    cols, cw, ch = 4, 620, 400
    rows = (len(pictures) + cols - 1) // cols
    cells = []
    for i, pic in enumerate(pictures):
        w, h = size_of(pic)
        x, y = (i % cols) * cw, (i // cols) * ch
        s = min((cw - 40) / w, (ch - 70) / h)
        cells.append(f'<image href="{pic.resolve().as_uri()}" x="{x + (cw - w * s) / 2:.1f}" y="{y + 16}" '
                     f'width="{w * s:.1f}" height="{h * s:.1f}"/>')
        cells.append(f'<text x="{x + 20}" y="{y + ch - 18}" fill="#e6e6e6" font-size="26" '
                     f'font-family="DejaVu Sans">{names[i]}</text>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{cols * cw}" height="{rows * ch}">'
           f'<rect width="100%" height="100%" fill="#3b4148"/>{"".join(cells)}</svg>')
    sheet = tmp / "sheet.svg"
    sheet.write_text(svg)
    subprocess.run(["rsvg-convert", str(sheet), "-o", str(out)], check=True)
    print("wrote", out, "with", len(pictures), "pictures")


if __name__ == "__main__":
    main(sys.argv[1:])
