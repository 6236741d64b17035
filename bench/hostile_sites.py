#!/usr/bin/env python3
"""Hostile sites on 127.0.0.2 and up, and one honest site that answers every request after 3 s,
for bench/hostile_icons.sh (only those whose names hold one of the words given). Writes a bookmark file naming every site, then serves until stdin
closes, and prints the number of requests each site had."""
import http.server
import struct
import sys
import threading
import time
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, first=b"", deflate=zlib.compress):
    raw = b"".join(b"\0" + b"\xff\x00\x00\xff" * width for _ in range(min(height, 16)))
    if height > 16:  # rows of nothing, packed by the million
        raw = bytes(height * (width * 4 + 1))
    return (b"\x89PNG\r\n\x1a\n" + first + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", deflate(raw)) + chunk(b"IEND", b""))


def raw_deflate(data):
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    return packer.compress(data) + packer.flush()


SVG = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">{}</svg>'
OK_PNG = png(16, 16)
HEAD = "<head><noscript>" + "<a><b><i>" * 60000 + "</noscript><link rel=icon href=/ok.png></head>"
SHAPES = SVG.format('<filter id="f"><feGaussianBlur stdDeviation="20"/><feMorphology operator="dilate" radius="20"/>'
                    '</filter>' + '<rect filter="url(#f)" width="100" height="100"/>' * 10000)
TURBULENCE = SVG.format('<filter id="f"><feTurbulence baseFrequency="0.05" numOctaves="1000"/></filter>'
                        '<rect filter="url(#f)" width="100" height="100"/>')
CONVOLVE = SVG.format('<filter id="f"><feConvolveMatrix order="300" kernelMatrix="{}"/></filter>'
                      '<rect filter="url(#f)" width="100" height="100" fill="red"/>'.format(" ".join(["1"] * 90000)))
MANIFEST = '{"icons": [' + ",".join('{"src": "/i/%d.png", "sizes": "48x48"}' % i for i in range(20000)) + "]}"

SITES = {
    "noscript head": {"/": HEAD, "/ok.png": OK_PNG},
    "CgBI PNG": {"/favicon.ico": png(8192, 8192, chunk(b"CgBI", struct.pack(">II", 1, 1)), raw_deflate)},
    "10,000 filtered shapes": {"/": '<link rel=icon href=/i.svg>', "/i.svg": SHAPES},
    "turbulence": {"/": '<link rel=icon href=/i.svg>', "/i.svg": TURBULENCE},
    "convolution": {"/": '<link rel=icon href=/i.svg>', "/i.svg": CONVOLVE},
    "manifest": {"/": '<link rel=manifest href=/m.json>', "/m.json": MANIFEST, "/i/": "not an image"},
    "honest, after 3 s": {"/": '<link rel=icon href=/icon.png>', "/icon.png": OK_PNG, "delay": 3},
}


def serve(address, site, counts, name):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def do_GET(self):
            counts[name] += 1
            time.sleep(site.get("delay", 0))
            body = site.get(self.path, site["/i/"] if self.path.startswith("/i/") and "/i/" in site else None)
            if body is None:
                self.send_response(404)
                body = b"not here"
            else:
                self.send_response(200)
            body = body.encode() if isinstance(body, str) else body
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer((address, 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def main():
    bookmarks, chosen = sys.argv[1], sys.argv[2:]
    sites = {name: site for name, site in SITES.items() if not chosen or any(word in name for word in chosen)}
    counts = {name: 0 for name in sites}
    links = []
    for number, (name, site) in enumerate(sites.items(), start=2):
        port = serve("127.0.0.%d" % number, site, counts, name)
        links.append('<DT><A HREF="http://127.0.0.%d:%d/">%s</A>' % (number, port, name))
    with open(bookmarks, "w") as out:
        out.write("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<TITLE>Bookmarks</TITLE><H1>Hostile</H1>\n<DL><p>\n"
                  + "\n".join(links) + "\n</DL><p>\n")
    print("ready", flush=True)
    sys.stdin.read()
    for name, count in counts.items():
        print("%s: %d requests" % (name, count))


main()
