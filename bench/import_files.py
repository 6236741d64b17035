#!/usr/bin/env python3
"""Writes the files bench/import_bench.sh imports.

usage: import_files.py browser OUT.html [SIDE]
         a browser's bookmark export of about 1.7 MB, about 1 MB of it icons: 4,000 bookmarks in
         40 folders with the dates and icon addresses browsers write, every sixth with an icon of
         its own, a PNG of SIDE pixels (40 by default, the side the portal keeps)
       import_files.py startpage OUT.yml [SIDE]
         a dashboard's configuration of about 40 KB: 200 links in 10 sections, titles and
         descriptions in Chinese and Japanese, every third link with a small data: PNG icon of
         SIDE pixels (40 by default), the others with a description
"""
import base64
import sys

from icon_bookmarks import icon, png


def browser(out, side):
    lines = ["<!DOCTYPE NETSCAPE-Bookmark-file-1>",
             '<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">',
             "<TITLE>Bookmarks</TITLE>", "<H1>Bookmarks Menu</H1>", "<DL><p>"]
    for folder in range(40):
        lines += [f'    <DT><H3 ADD_DATE="1690000000" LAST_MODIFIED="1700000000">Folder {folder + 1}</H3>',
                  "    <DL><p>"]
        for number in range(folder * 100, folder * 100 + 100):
            attributes = f'HREF="https://site{number + 1}.example/articles/{number * 7919 % 100000}/read?ref=bookmarks" ' \
                         f'ADD_DATE="{1600000000 + number * 3600}" LAST_MODIFIED="{1650000000 + number * 60}"'
            if number % 6 == 0:
                data = base64.b64encode(icon(number, side)).decode()
                attributes += f' ICON_URI="https://site{number + 1}.example/favicon.ico" ICON="data:image/png;base64,{data}"'
            lines.append(f"        <DT><A {attributes}>Site number {number + 1}: a page worth keeping</A>")
        lines.append("    </DL><p>")
    lines.append("</DL><p>")
    with open(out, "w", encoding="utf-8") as file:
        file.write("\n".join(lines) + "\n")


def small_icon(number, side):
    """A dot of one colour, SIDE pixels square: the small pictures dashboards inline."""
    colour = (number * 37 % 256, number * 91 % 256, number * 53 % 256, 255)
    middle = side / 2
    pixels = [colour if (x - middle) ** 2 + (y - middle) ** 2 < middle * middle * 0.75 else (0, 0, 0, 0)
              for y in range(side) for x in range(side)]
    return png(side, pixels)


def startpage(out, side):
    words = ["天气预报", "新闻速递", "地図と経路", "メール", "開発ツール", "音楽ライブラリ", "家庭ネットワーク", "写真相册"]
    lines = ["pageInfo:", "  title: ホームラボ 首页", "appConfig:", "  theme: nord", "sections:"]
    for section in range(10):
        lines += [f"  - name: {words[section % len(words)]} {section + 1}", "    items:"]
        for item in range(20):
            number = section * 20 + item
            lines += [f"      - title: {words[number % len(words)]}・{words[(number + 3) % len(words)]} {number + 1}",
                      f"        url: https://s{number + 1}.home.example/"]
            if number % 3 == 0:
                lines.append(f"        icon: data:image/png;base64,{base64.b64encode(small_icon(number, side)).decode()}")
            else:
                lines.append(f"        description: {words[(number + 5) % len(words)]}")
    with open(out, "w", encoding="utf-8") as file:
        file.write("\n".join(lines) + "\n")


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "browser" and len(sys.argv) <= 4:
        browser(sys.argv[2], int(sys.argv[3]) if len(sys.argv) == 4 else 40)
    elif len(sys.argv) >= 3 and sys.argv[1] == "startpage" and len(sys.argv) <= 4:
        startpage(sys.argv[2], int(sys.argv[3]) if len(sys.argv) == 4 else 40)
    else:
        sys.exit(__doc__)


main()
