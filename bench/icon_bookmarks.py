#!/usr/bin/env python3
"""Writes a browser's bookmark file of LINKS links on as many sites, spread over FOLDERS folders,
each with an icon of its own (a 32 px PNG: a round badge of the site's hue with a light bar and
soft edges, as site icons are), or with none. For the page's size and first paint with icons
against without, and for screenshots of a large portal.

usage: icon_bookmarks.py LINKS FOLDERS OUT.html [--no-icons]
"""
import base64
import math
import struct
import sys
import zlib


def png(side, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + bytes(c for p in pixels[y * side:(y + 1) * side] for c in p) for y in range(side))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def hue_rgb(hue, lightness):
    def f(n):
        k = (n + hue / 30) % 12
        return lightness - 0.6 * min(lightness, 1 - lightness) * max(-1, min(k - 3, 9 - k, 1))
    return [round(255 * f(n)) for n in (0, 8, 4)]


def icon(number, side=32):
    hue = (number * 137.5) % 360
    badge, bar = hue_rgb(hue, 0.45), hue_rgb((hue + 40) % 360, 0.85)
    angle = number % 7 * math.pi / 7
    pixels = []
    for y in range(side):
        for x in range(side):
            dx, dy = x + 0.5 - side / 2, y + 0.5 - side / 2
            cover = max(0.0, min(1.0, side / 2 - math.hypot(dx, dy)))
            across = abs(dx * math.sin(angle) - dy * math.cos(angle))
            light = max(0.0, min(1.0, side / 10 - across))
            shade = 1 - 0.25 * (y / side)
            rgb = [round((b * (1 - light) + c * light) * shade) for b, c in zip(badge, bar)]
            pixels.append((*rgb, round(255 * cover)))
    return png(side, pixels)


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    links, folders, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    with_icons = sys.argv[4:] != ["--no-icons"]
    lines = ["<!DOCTYPE NETSCAPE-Bookmark-file-1>", '<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">',
             "<TITLE>Bookmarks</TITLE>", "<H1>Bookmarks</H1>", "<DL><p>"]
    per_folder = math.ceil(links / folders)
    for folder in range(folders):
        lines += [f"    <DT><H3>Folder {folder + 1}</H3>", "    <DL><p>"]
        for number in range(folder * per_folder, min(links, (folder + 1) * per_folder)):
            data = f' ICON="data:image/png;base64,{base64.b64encode(icon(number)).decode()}"' if with_icons else ""
            lines.append(f'        <DT><A HREF="https://site{number + 1}.example/"{data}>Site number {number + 1}</A>')
        lines.append("    </DL><p>")
    lines.append("</DL><p>")
    with open(out, "w", encoding="utf-8") as file:
        file.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
