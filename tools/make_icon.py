#!/usr/bin/env python3
"""Draws the program icon, a glossy blue globe, at any size.

Only the standard library is used so that the icons can be rebuilt on any
machine that has Python 3, without Pillow or a vector editor.

    python3 tools/make_icon.py [ROOT]          all icons below ROOT/resources
    python3 tools/make_icon.py --size N FILE   one icon of N x N pixels
    python3 tools/make_icon.py --svg FILE      the scalable icon alone
    python3 tools/make_icon.py --argb FILE     the window icon as a C++ header
"""

import argparse
import math
import os
import struct
import sys
import zlib

APP_ID = "quorvel-color-gen"
# The hicolor theme asks for 48 at least; panels and menus use 16 and 24.
THEME_SIZES = (16, 24, 32, 48, 64, 128, 256)
# The window icon the Linux program sets: the size of the title bar and task
# bar icon at normal density, and of MAINICON.png.
WINDOW_SIZES = (32,)
# The Windows icon: the small and large icon at 100 to 200 % (16, 20, 24, 32,
# 40, 48, 64) and Explorer's largest view (256, stored as PNG, as Windows
# reads it from Vista on).
ICO_SIZES = (16, 20, 24, 32, 40, 48, 64, 256)
ICO_PNG_FROM = 256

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


# The layers of the drawing, bottom to top. Each is a function of the point
# on the sphere, shared by the pixel painter and the scalable drawing.

def _body(x, y, z):
    diffuse = max(0.0, x * LIGHT[0] + y * LIGHT[1] + z * LIGHT[2])
    # Wrapped lighting keeps the shadow side blue rather than black.
    wrap = (diffuse + 0.25) / 1.25
    if wrap < 0.55:
        return _mix(DEEP, MID, _smooth(0.0, 0.55, wrap))
    return _mix(MID, AZURE, _smooth(0.55, 1.0, wrap))


def _bounce(x, y, z, r):
    bounce = max(0.0, x * BOUNCE[0] + y * BOUNCE[1] + z * BOUNCE[2])
    return bounce ** 3 * _smooth(0.5, 0.95, r) * 0.6


def _darkening(r, rim_width, edge_soft):
    """Towards the silhouette first, then a crisp thin rim: both to RIM."""
    shadow = 0.35 * _smooth(0.7, 1.0, r) ** 2
    rim = 0.75 * _smooth(1.0 - rim_width - edge_soft, 1.0 - rim_width, r)
    return shadow, rim


def _shine(x, y, z):
    # A sharp highlight plus a broad sheen give the glassy look.
    nh = max(0.0, x * HALF[0] + y * HALF[1] + z * HALF[2])
    return min(1.0, nh ** 70 * 0.9 + nh ** 14 * 0.38)


def _line_widths(size):
    """Half the grid line width, the rim width and the edge softness, in
    units of the sphere radius, for an icon of size pixels."""
    # Lines and rim are set in pixels, growing slower than the icon, so
    # that they stay legible when small and delicate when large.
    px = 2.0 / (size * RADIUS)
    return (0.5 * px * max(1.05, 1.05 * (size / 32.0) ** 0.55),
            px * max(0.9, 0.8 * (size / 32.0) ** 0.5),
            px * 0.8)


class Painter:
    def __init__(self, size):
        self.size = size
        self.grid_half, self.rim_width, self.edge_soft = _line_widths(size)

    def shade(self, x, y):
        rr = x * x + y * y
        z = math.sqrt(max(0.0, 1.0 - rr))
        r = math.sqrt(rr)

        col = _body(x, y, z)
        col = _mix(col, BOUNCE_TINT, _bounce(x, y, z, r))
        col = self._grid(col, x, y, z, r)
        shadow, rim = _darkening(r, self.rim_width, self.edge_soft)
        col = _mix(col, RIM, shadow)
        col = _mix(col, RIM, rim)
        return _mix(col, (255.0, 255.0, 255.0), _shine(x, y, z))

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


# The scalable icon: the same layers as vector shapes, in what every icon
# renderer draws (gradients, paths; no masks or filters). Each shaded layer
# is a radial gradient: the shape of its rings is fitted to the level lines
# of the layer's function, and its stops are that function's mean on each
# ring. The grid is one path of the visible arcs of its circles. Lines and
# rim have the widths of this size of bitmap, where scalable icons are
# mostly shown.
SVG_REFERENCE_SIZE = 128
SVG_STOPS = 32
# Points of the disc the gradients are fitted on, across its diameter.
SVG_FIT_GRID = 40


def _fmt(v):
    text = f"{v:.4f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def _hex(col):
    return "#" + "".join(f"{max(0, min(255, int(round(c)))):02x}" for c in col)


def _on_sphere(x, y):
    rr = x * x + y * y
    return x, y, math.sqrt(max(0.0, 1.0 - rr)), math.sqrt(rr)


class _FocalFit:
    """A focal radial gradient over the disc, in the frame turned so that
    its first axis runs from the centre through the focus, and squeezed by
    k along that axis: focus at (d / k, 0), outer circle at (c, 0) with
    radius r. Fitted to target, a function of the point on the sphere that
    gives a tuple of numbers."""

    def __init__(self, focus, target):
        self.d = math.hypot(*focus)
        self.axis = (focus[0] / self.d, focus[1] / self.d) if self.d > 0.0 else (1.0, 0.0)
        ux, uy = self.axis
        n = SVG_FIT_GRID
        self.points = []
        for i in range(n):
            for j in range(n):
                x, y = (2 * i + 1) / n - 1.0, (2 * j + 1) / n - 1.0
                if x * x + y * y < 1.0:
                    self.points.append((x * ux + y * uy, y * ux - x * uy,
                                        target(*_on_sphere(x, y))))
        self.k, self.c, self.r, self.error = self._search()
        _, self.stops = self._evaluate(self.k, self.c, self.r)

    def _evaluate(self, k, c, r):
        """The mean squared error of the best stops for this shape, and
        those stops (one a ring, SVG_STOPS + 1 in all)."""
        f = self.d / k
        dc = c - f
        a = dc * dc - r * r
        if k <= 0.1 or a >= 0.0:
            return None, None
        width = len(self.points[0][2])
        sums = [[0.0] * width for _ in range(SVG_STOPS + 1)]
        counts = [0] * (SVG_STOPS + 1)
        rings = []
        for pa, pb, value in self.points:
            qa = pa / k - f
            qd = qa * dc
            # The ring through the point: |q - t dc| = t r, solved for t > 0;
            # beyond the outer circle the last stop carries on.
            t = min(1.0, (qd - math.sqrt(qd * qd - a * (qa * qa + pb * pb))) / a)
            ring = int(round(t * SVG_STOPS))
            rings.append(ring)
            counts[ring] += 1
            for q in range(width):
                sums[ring][q] += value[q]
        means = [tuple(s / n for s in row) if n else None for row, n in zip(sums, counts)]
        # Rings no point falls on take their neighbour's value.
        for order in (range(SVG_STOPS + 1), range(SVG_STOPS, -1, -1)):
            last = None
            for i in order:
                means[i] = means[i] if means[i] is not None else last
                last = means[i]
        error = sum(sum((v - w) ** 2 for v, w in zip(value, means[ring]))
                    for (_, _, value), ring in zip(self.points, rings))
        return error / len(self.points), means

    def _search(self):
        best = None
        for k in (0.4 + 0.1 * i for i in range(9)):
            for c in (-1.0 + 0.25 * i for i in range(9)):
                for r in (0.5 + 0.25 * i for i in range(10)):
                    error, _ = self._evaluate(k, c, r)
                    if error is not None and (best is None or error < best[3]):
                        best = (k, c, r, error)
        k, c, r, error = best
        for step in (0.05, 0.02, 0.01):
            moved = True
            while moved:
                moved = False
                for dk, dc, dr in ((step, 0, 0), (-step, 0, 0), (0, step, 0), (0, -step, 0),
                                   (0, 0, step), (0, 0, -step)):
                    e, _ = self._evaluate(k + dk, c + dc, r + dr)
                    if e is not None and e < error:
                        k, c, r, error, moved = k + dk, c + dc, r + dr, e, True
        return k, c, r, error

    def element(self, name, stop):
        """The gradient, with stop turning a ring's value into a colour and
        an opacity."""
        angle = math.degrees(math.atan2(self.axis[1], self.axis[0]))
        stops = [(i / SVG_STOPS,) + stop(value) for i, value in enumerate(self.stops)]
        return (f'<radialGradient id="{name}" gradientUnits="userSpaceOnUse" '
                f'cx="{_fmt(self.c)}" cy="0" r="{_fmt(self.r)}" '
                f'fx="{_fmt(self.d / self.k)}" fy="0" '
                f'gradientTransform="rotate({_fmt(angle)}) scale({_fmt(self.k)} 1)">'
                f"{_stop_elements(stops)}</radialGradient>")


def _stop_elements(stops):
    return "".join(
        f'<stop offset="{_fmt(t)}" stop-color="{_hex(col)}"'
        + (f' stop-opacity="{_fmt(a)}"' if a < 1.0 else "") + "/>"
        for t, col, a in stops)


def _ellipse_gradient(name, centre, angle, radii, stops):
    """A radial gradient stretched to an ellipse with its first axis at
    angle (radians) to the x axis."""
    transform = (f"translate({_fmt(centre[0])} {_fmt(centre[1])}) "
                 f"rotate({_fmt(math.degrees(angle))}) scale({_fmt(radii[0])} {_fmt(radii[1])})")
    return (f'<radialGradient id="{name}" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="1" '
            f'gradientTransform="{transform}">{_stop_elements(stops)}</radialGradient>')


def _grid_arcs(samples=720):
    """The front-facing runs of the meridians and of the parallels, up to
    where they fade out at the rim, as lists of screen points."""
    def from_globe(gx, gy, gz):
        return gx, gy * COS_T + gz * SIN_T, -gy * SIN_T + gz * COS_T

    def meridian(m, a):
        return from_globe(math.cos(a) * math.sin(m), math.sin(a), math.cos(a) * math.cos(m))

    def parallel(p, a):
        return from_globe(math.cos(p) * math.sin(a), math.sin(p), math.cos(p) * math.cos(a))

    def visible(circles):
        runs = []
        for points in circles:
            run = []
            for x, y, z in points + [(0.0, 0.0, -1.0)]:
                # Where the lines have faded out, just inside the rim, so
                # that no end pokes out of the globe.
                if z > 0.0 and x * x + y * y < 0.98 ** 2:
                    run.append((x, y))
                elif run:
                    runs.append(run)
                    run = []
        # Every fourth point is far finer than any screen needs.
        return [run[::4] + ([run[-1]] if (len(run) - 1) % 4 else [])
                for run in runs if len(run) > 1]

    steps = [i / samples for i in range(samples + 1)]
    return (visible([[meridian(m, math.pi * (s - 0.5)) for s in steps] for m in MERIDIANS]),
            visible([[parallel(p, 2.0 * math.pi * (s - 0.5)) for s in steps] for p in PARALLELS]))


def render_svg():
    grid_half, rim_width, edge_soft = _line_widths(SVG_REFERENCE_SIZE)
    scale = 128.0 * RADIUS
    defs = []

    body = _FocalFit((LIGHT[0], LIGHT[1]), lambda x, y, z, r: _body(x, y, z))
    defs.append(body.element("body", lambda col: (col, 1.0)))

    # Strongest just inside the rim, towards the bounce light.
    b = math.hypot(BOUNCE[0], BOUNCE[1])
    bounce = _FocalFit((0.97 * BOUNCE[0] / b, 0.97 * BOUNCE[1] / b),
                       lambda x, y, z, r: (_bounce(x, y, z, r),))
    defs.append(bounce.element("bounce", lambda a: (BOUNCE_TINT, a[0])))

    # The darkening depends on the radius alone, and changes fastest at the rim.
    radii = sorted(set([i / 40 for i in range(28, 37)] + [0.9 + i / 400 for i in range(41)]))
    stops = []
    for r in radii:
        shadow, rim = _darkening(r, rim_width, edge_soft)
        stops.append((r, RIM, 1.0 - (1.0 - shadow) * (1.0 - rim)))
    defs.append(_ellipse_gradient("darkening", (0.0, 0.0), 0.0, (1.0, 1.0), stops))

    # The highlight falls off with the angle from its centre; across the
    # line to the centre of the picture that angle is foreshortened.
    angle = math.atan2(HALF[1], HALF[0])
    reach = 0.6
    h = math.hypot(HALF[0], HALF[1])
    across = (-HALF[1] / h, HALF[0] / h)
    stops = []
    for i in range(SVG_STOPS + 1):
        t = i / SVG_STOPS
        # The normal at the angle asin(t * reach) from the highlight's centre.
        s = t * reach
        c = math.sqrt(1.0 - s * s)
        normal = (HALF[0] * c + across[0] * s, HALF[1] * c + across[1] * s, HALF[2] * c)
        stops.append((t, (255.0, 255.0, 255.0), _shine(*normal)))
    defs.append(_ellipse_gradient("shine", (HALF[0], HALF[1]), angle, (reach * HALF[2], reach),
                                  stops))

    # The grid fades out towards the rim, the meridians also towards the
    # pole that faces the viewer. In one group, so that where lines cross
    # they are not drawn twice.
    def fade(x, y, z, r):
        return 1.0 - _smooth(0.80, 0.99, r)

    def meridian_fade(x, y, z, r):
        pole = 1.0 - _smooth(0.80, 0.97, abs(y * COS_T - z * SIN_T)) * 0.7
        return (fade(x, y, z, r) * pole,)

    radii = [i / 20 for i in range(16)] + [0.8 + i / 100 for i in range(1, 21)]
    defs.append(_ellipse_gradient("parallels", (0.0, 0.0), 0.0, (1.0, 1.0), [
        (r, GRID, fade(0.0, 0.0, 0.0, r)) for r in radii]))
    # Fitted with its focus across the centre from the pole.
    defs.append(_FocalFit((0.0, 0.5), meridian_fade).element(
        "meridians", lambda a: (GRID, min(1.0, max(0.0, a[0])))))
    paths = []
    for name, runs in zip(("meridians", "parallels"), _grid_arcs()):
        d = " ".join("M" + " ".join(f"{_fmt(x)} {_fmt(y)}" for x, y in run) for run in runs)
        paths.append(f'<path stroke="url(#{name})" d="{d}"/>')
    grid = (f'<g opacity="0.6" fill="none" stroke-width="{_fmt(2.0 * grid_half)}" '
            'stroke-linejoin="round">\n' + "\n".join(paths) + "\n</g>")

    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
            'viewBox="0 0 256 256">\n'
            "<title>Quorvel Color gen</title>\n"
            "<defs>" + "\n".join(defs) + "</defs>\n"
            f'<g transform="translate(128 128) scale({_fmt(scale)} {_fmt(-scale)})">\n'
            '<circle r="1" fill="url(#body)"/>\n'
            '<circle r="1" fill="url(#bounce)"/>\n'
            + grid + "\n"
            '<circle r="1" fill="url(#darkening)"/>\n'
            '<circle r="1" fill="url(#shine)"/>\n'
            "</g>\n</svg>\n")


def encode_png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def _ico_bitmap(size, rows):
    """One image of a Windows icon: a 32-bit device-independent bitmap with
    straight alpha, bottom row first, and the 1-bit AND mask after it, which
    only programs that ignore the alpha channel read."""
    xor = b"".join(bytes((row[i + 2], row[i + 1], row[i], row[i + 3]))
                   for row in reversed(rows) for i in range(0, len(row), 4))
    mask_stride = (size + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x in range(size):
            if row[4 * x + 3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    # The bitmap's height counts both the colour image and the mask.
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(xor) + len(mask),
                         0, 0, 0, 0)
    return header + xor + bytes(mask)


def encode_ico(images):
    """A Windows icon of the images given as (size, rows), smallest first:
    bitmaps, and from ICO_PNG_FROM on PNG, which a bitmap of that size would
    make four times as large."""
    data = [encode_png(size, rows) if size >= ICO_PNG_FROM else _ico_bitmap(size, rows)
            for size, rows in images]
    offset = 6 + 16 * len(images)
    directory = b""
    for (size, _), image in zip(images, data):
        # A width and height of 0 stand for 256.
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image),
                                 offset)
        offset += len(image)
    return struct.pack("<HHH", 0, 1, len(images)) + directory + b"".join(data)


def encode_argb_header(images):
    """The window icons as a C++ header: for each (size, rows), its pixels as
    premultiplied ARGB words (0xAARRGGBB, what QImage's
    Format_ARGB32_Premultiplied holds), top row first, so that the program
    shows them without decoding anything."""
    def premultiplied(row, i):
        a = row[i + 3]
        r, g, b = ((c * a + 127) // 255 for c in row[i:i + 3])
        return (a << 24) | (r << 16) | (g << 8) | b

    out = ["// The window icon, drawn by tools/make_icon.py as the build runs.",
           "#pragma once", "", "#include <cstdint>", "", "namespace vcl::qt {", "",
           "/// One size of the window icon: size x size premultiplied ARGB words, top row first.",
           "struct WindowIconImage {", "    int size;", "    const std::uint32_t* pixels;", "};",
           ""]
    for size, rows in images:
        words = [premultiplied(row, i) for row in rows for i in range(0, len(row), 4)]
        out.append(f"inline constexpr std::uint32_t windowIcon{size}[{size} * {size}] = {{")
        for i in range(0, len(words), 6):
            out.append("    " + " ".join(f"0x{w:08x}," for w in words[i:i + 6]))
        out += ["};", ""]
    out.append("inline constexpr WindowIconImage windowIcons[] = {"
               + ", ".join(f"{{{size}, windowIcon{size}}}" for size, _ in images) + "};")
    out += ["", "} // namespace vcl::qt", ""]
    return "\n".join(out).encode("ascii")


def _write(path, data):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)
    print(path)


def write_icon(size, path):
    _write(path, encode_png(size, Painter(size).render()))


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Draw the globe icon.")
    parser.add_argument("target", nargs="?", default=os.path.dirname(here),
                        help="project root (default) or, with --size, --svg or --argb, the file "
                        "to write")
    parser.add_argument("--size", type=int, help="draw one PNG icon of this size")
    parser.add_argument("--svg", action="store_true", help="draw the scalable icon alone")
    parser.add_argument("--argb", action="store_true",
                        help="write the window icon as a C++ header of premultiplied ARGB words")
    args = parser.parse_args(argv)

    if args.size:
        write_icon(args.size, args.target)
        return 0
    if args.svg:
        _write(args.target, render_svg().encode("utf-8"))
        return 0
    if args.argb:
        _write(args.target, encode_argb_header([(s, Painter(s).render()) for s in WINDOW_SIZES]))
        return 0
    res = os.path.join(args.target, "resources")
    theme = os.path.join(res, "icons", "hicolor")
    drawn = {}
    for s in sorted(set(THEME_SIZES) | set(ICO_SIZES)):
        drawn[s] = Painter(s).render()
    for s in THEME_SIZES:
        _write(os.path.join(theme, f"{s}x{s}", "apps", APP_ID + ".png"), encode_png(s, drawn[s]))
    _write(os.path.join(res, "MAINICON.png"), encode_png(WINDOW_SIZES[0], drawn[WINDOW_SIZES[0]]))
    _write(os.path.join(res, "MAINICON.ico"), encode_ico([(s, drawn[s]) for s in ICO_SIZES]))
    _write(os.path.join(theme, "scalable", "apps", APP_ID + ".svg"), render_svg().encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
