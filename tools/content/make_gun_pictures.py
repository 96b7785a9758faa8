#!/usr/bin/env python3
"""Writes each handgun's whole-gun picture (content/art/handguns/<Gun>/picture.svg) from its part
art and parts.json: the catalogue's picture for the gun list and the selection screen.

Run from the repository root: python3 tools/content/make_gun_pictures.py"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2] / "content" / "art" / "handguns"
SHOWN = ("magazine", "trigger", "hammer", "body", "barrel", "slide", "safety")  # no attachments
PPU = 100
MARGIN = 12

for parts_file in sorted(ROOT.glob("*/parts.json")):
    gun = json.loads(parts_file.read_text())
    images = []
    for name, p in gun["parts"].items():
        if name not in SHOWN:
            continue
        w, h = p["size"]
        x = p["position"][0] * PPU - p["pivot"][0] * w
        y = -p["position"][1] * PPU - (1 - p["pivot"][1]) * h  # SVG y points down
        images.append((p.get("z", 0), p["file"], x, y, w, h))
    images.sort()
    left = min(i[2] for i in images) - MARGIN
    top = min(i[3] for i in images) - MARGIN
    right = max(i[2] + i[4] for i in images) + MARGIN
    bottom = max(i[3] + i[5] for i in images) + MARGIN
    width, height = right - left, bottom - top
    body = "\n".join(
        f'  <image href="{f}" x="{x - left:.1f}" y="{y - top:.1f}" width="{w}" height="{h}"/>'
        for _, f, x, y, w, h in images)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width:.0f}" height="{height:.0f}" '
           f'viewBox="0 0 {width:.1f} {height:.1f}">\n{body}\n</svg>\n')
    (parts_file.parent / "picture.svg").write_text(svg)
    print("wrote", parts_file.parent / "picture.svg")
