#!/usr/bin/env python3
"""Draws the program icon, a glossy blue globe, at any size.

Only the standard library is used so that the icons can be rebuilt on any
machine that has Python 3, without Pillow or a vector editor.

    python3 tools/make_icon.py [ROOT]          all icons below ROOT/resources
    python3 tools/make_icon.py --size N FILE   one icon of N x N pixels
"""

import argparse
import math
import os
import struct
import sys
import zlib

APP_ID = "quorvel-color-gen"
THEME_SIZES = (32, 64, 128, 256)

# Sphere radius in units of half the icon width; the margin keeps the
# anti-aliased rim away from the image border.
RADIUS = 0.94

# Upper left and towards the viewer, so the lit side faces the top-left
# corner as desktop icons conventionally do.
LIGHT = (-0.52, 0.62, 0.59)
# Weak bounce light from below, a hint of a surface the globe rests on.
BOUNCE = (0.25, -0.9, 0.35)

# The globe axis leans towards the viewer and the globe is turned a little,
# so meridians become ellipses instead of straight lines.
# Only the front half is ever seen, so the meridians are placed where they
# read best rather than evenly around the whole globe.
TILT = math.radians(22.0)
MERIDIANS = [math.radians(a) for a in (-42.0, 6.0, 52.0)]
PARALLELS = [math.radians(a) for a in (-38.0, 0.0, 38.0)]

DEEP = (6.0, 28.0, 104.0)
MID = (22.0, 98.0, 214.0)
AZURE = (92.0, 186.0, 255.0)
RIM = (4.0, 20.0, 78.0)
GRID = (214.0, 238.0, 255.0)
BOUNCE_TINT = (80.0, 200.0, 255.0)


def _norm(v):
    length = math.sqrt(sum(c * c for c in v))
    return tuple(c / length for c in v)


LIGHT = _norm(LIGHT)
BOUNCE = _norm(BOUNCE)
HALF = _norm((LIGHT[0], LIGHT[1], LIGHT[2] + 1.0))
COS_T, SIN_T = math.cos(TILT), math.sin(TILT)


def _mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def _smooth(e0, e1, x):
    t = min(1.0, max(0.0, (x - e0) / (e1 - e0)))
    return t * t * (3.0 - 2.0 * t)


def _angle_gap(a, b):
    d = math.fmod(abs(a - b), 2.0 * math.pi)
    return min(d, 2.0 * math.pi - d)


class Painter:
    def __init__(self, size):
        self.size = size
        # Lines and rim are set in pixels, growing slower than the icon, so
        # that they stay legible when small and delicate when large.
        px = 2.0 / (size * RADIUS)
        self.grid_half = 0.5 * px * max(1.05, 1.05 * (size / 32.0) ** 0.55)
        self.rim_width = px * max(0.9, 0.8 * (size / 32.0) ** 0.5)
        self.edge_soft = px * 0.8

    def shade(self, x, y):
        rr = x * x + y * y
        z = math.sqrt(max(0.0, 1.0 - rr))
        r = math.sqrt(rr)

        diffuse = max(0.0, x * LIGHT[0] + y * LIGHT[1] + z * LIGHT[2])
        # Wrapped lighting keeps the shadow side blue rather than black.
        wrap = (diffuse + 0.25) / 1.25
        if wrap < 0.55:
            col = _mix(DEEP, MID, _smooth(0.0, 0.55, wrap))
        else:
            col = _mix(MID, AZURE, _smooth(0.55, 1.0, wrap))

        bounce = max(0.0, x * BOUNCE[0] + y * BOUNCE[1] + z * BOUNCE[2])
        bounce = bounce ** 3 * _smooth(0.5, 0.95, r) * 0.6
        col = _mix(col, BOUNCE_TINT, bounce)

        col = self._grid(col, x, y, z, r)

        # Darken towards the silhouette first, then a crisp thin rim.
        col = _mix(col, RIM, 0.35 * _smooth(0.7, 1.0, r) ** 2)
        col = _mix(col, RIM, 0.75 * _smooth(1.0 - self.rim_width - self.edge_soft,
                                            1.0 - self.rim_width, r))

        # A sharp highlight plus a broad sheen give the glassy look.
        nh = max(0.0, x * HALF[0] + y * HALF[1] + z * HALF[2])
        shine = nh ** 70 * 0.9 + nh ** 14 * 0.38
        col = _mix(col, (255.0, 255.0, 255.0), min(1.0, shine))
        return col

    def _grid(self, col, x, y, z, r):
        # Into the globe's own frame: undo the tilt about the screen x axis.
        gy = y * COS_T - z * SIN_T
        gz = y * SIN_T + z * COS_T
        lat = math.asin(max(-1.0, min(1.0, gy)))
        lon = math.atan2(x, gz)
        cos_lat = math.cos(lat)

        dist = min(_angle_gap(lon, m) for m in MERIDIANS) * cos_lat
        dist_par = min(abs(lat - p) for p in PARALLELS)

        # Foreshortening squeezes lines near the silhouette; widening them
        # in surface terms keeps them about equally thick on screen.
        widen = 1.0 / max(0.35, z) ** 0.6
        half = self.grid_half * widen
        soft = self.edge_soft * widen
        cover = max(1.0 - _smooth(half - soft, half + soft, dist),
                    1.0 - _smooth(half - soft, half + soft, dist_par))
        if cover <= 0.0:
            return col
        # Fade towards the rim and the pole, where lines would clutter.
        cover *= 1.0 - _smooth(0.80, 0.99, r)
        cover *= 1.0 - _smooth(0.80, 0.97, abs(gy)) * 0.7
        return _mix(col, GRID, cover * 0.6)

    def render(self):
        n = self.size
        ss = max(3, math.ceil(256 / n))
        scale = 2.0 / (n * RADIUS)
        offsets = [(i + 0.5) / ss for i in range(ss)]
        rows = []
        for py in range(n):
            row = bytearray()
            for px in range(n):
                acc = [0.0, 0.0, 0.0]
                hits = 0
                for oy in offsets:
                    y = (n / 2.0 - (py + oy)) * scale
                    for ox in offsets:
                        x = ((px + ox) - n / 2.0) * scale
                        if x * x + y * y >= 1.0:
                            continue
                        c = self.shade(x, y)
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        hits += 1
                if hits == 0:
                    row += b"\0\0\0\0"
                    continue
                alpha = hits / (ss * ss)
                row += bytes(max(0, min(255, int(round(a / hits)))) for a in acc)
                row.append(int(round(alpha * 255)))
            rows.append(bytes(row))
        return rows


def encode_png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_icon(size, path):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "wb") as out:
        out.write(encode_png(size, Painter(size).render()))
    print(path)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Draw the globe icon.")
    parser.add_argument("target", nargs="?", default=os.path.dirname(here),
                        help="project root (default) or, with --size, a PNG file")
    parser.add_argument("--size", type=int, help="draw one icon of this size")
    args = parser.parse_args(argv)

    if args.size:
        write_icon(args.size, args.target)
        return 0
    res = os.path.join(args.target, "resources")
    write_icon(32, os.path.join(res, "MAINICON.png"))
    for s in THEME_SIZES:
        write_icon(s, os.path.join(res, "icons", "hicolor", f"{s}x{s}", "apps", APP_ID + ".png"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
