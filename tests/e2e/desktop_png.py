#!/usr/bin/env python3
"""Checks a screenshot for what a player must see, with only the standard library.

    desktop_png.py FILE [WHAT MATCH REGION BOUND]...
        For each group of four: the share of REGION's pixels that MATCH must meet
        BOUND. Prints one line a check; exits 1 if any check fails.
    desktop_png.py --centre FILE MATCH REGION
        Prints "x y count": the mean position (fractions of the picture) and the
        number of REGION's pixels that MATCH; exits 1 if none do.
    desktop_png.py --differ FILE FILE TOL
        Prints the share of pixels in which the two pictures differ by more
        than TOL in some channel.

MATCH    near:RRGGBB[:TOL]  every channel within TOL (default 8) of the colour
         far:RRGGBB[:TOL]   some channel more than TOL (default 40) away from it
         tint:RRGGBB[:LEAD] the channel that is strongest in the colour leads the
                            other two by LEAD (default 40): the colour under any
                            light or fog, told apart from greys and the background
REGION   x0,y0,x1,y1 as fractions of the width and height, y from the top
BOUND    >=F or <=F, a share from 0 to 1
"""
import struct
import sys
import zlib


def read_png(path):
    """Returns (width, height, rows), each row a bytes object of RGB triples."""
    width, height, channels, rows = read_png_pixels(path)
    return width, height, rows if channels == 3 else [drop_alpha(row) for row in rows]


def read_png_pixels(path):
    """Returns (width, height, channels, rows): rows of RGB (3) or RGBA (4) bytes as stored."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError(f"{path} has no header")
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing is read here")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        row = unfilter(raw[start], bytearray(raw[start + 1:start + 1 + stride]), previous, channels)
        rows.append(bytes(row))
        previous = row
    return width, height, channels, rows


def unfilter(kind, row, above, bpp):
    if kind == 0:
        return row
    if kind == 2:
        return bytearray((a + b) & 255 for a, b in zip(row, above))
    for i in range(len(row)):
        left = row[i - bpp] if i >= bpp else 0
        if kind == 1:
            row[i] = (row[i] + left) & 255
        elif kind == 3:
            row[i] = (row[i] + ((left + above[i]) >> 1)) & 255
        elif kind == 4:
            up, corner = above[i], above[i - bpp] if i >= bpp else 0
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        else:
            raise ValueError(f"unknown PNG row filter {kind}")
    return row


def drop_alpha(row):
    out = bytearray(len(row) // 4 * 3)
    out[0::3], out[1::3], out[2::3] = row[0::4], row[1::4], row[2::4]
    return bytes(out)


def parse_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def matcher(text):
    kind, _, rest = text.partition(":")
    colour_text, _, amount = rest.partition(":")
    colour = parse_colour(colour_text)
    if kind == "near":
        tol = int(amount or 8)
        return lambda r, g, b: max(abs(r - colour[0]), abs(g - colour[1]), abs(b - colour[2])) <= tol
    if kind == "far":
        tol = int(amount or 40)
        return lambda r, g, b: max(abs(r - colour[0]), abs(g - colour[1]), abs(b - colour[2])) > tol
    if kind == "tint":
        lead = int(amount or 40)
        strongest = colour.index(max(colour))
        others = [i for i in range(3) if i != strongest]
        return lambda *p: p[strongest] - max(p[others[0]], p[others[1]]) >= lead
    raise ValueError(f"unknown match {text!r}")


def region_pixels(picture, region):
    width, height, rows = picture
    x0, y0, x1, y1 = (float(v) for v in region.split(","))
    xs = range(int(x0 * width), max(int(x0 * width) + 1, int(x1 * width)))
    for y in range(int(y0 * height), max(int(y0 * height) + 1, int(y1 * height))):
        row = rows[min(y, height - 1)]
        for x in xs:
            i = min(x, width - 1) * 3
            yield x, y, row[i], row[i + 1], row[i + 2]


def share(picture, match, region):
    test = matcher(match)
    total = hits = 0
    for _, _, r, g, b in region_pixels(picture, region):
        total += 1
        hits += test(r, g, b)
    return hits / total


def centre(picture, match, region):
    test = matcher(match)
    sx = sy = n = 0
    for x, y, r, g, b in region_pixels(picture, region):
        if test(r, g, b):
            sx, sy, n = sx + x, sy + y, n + 1
    if n == 0:
        return None
    return sx / n / picture[0], sy / n / picture[1], n


def check(path, groups):
    picture = read_png(path)
    print(f"{path}: {picture[0]}x{picture[1]}")
    failed = 0
    for what, match, region, bound in groups:
        if bound[:2] not in (">=", "<="):
            raise ValueError(f"a bound is >=F or <=F, not {bound!r}")
        value = share(picture, match, region)
        limit = float(bound[2:])
        ok = value >= limit if bound.startswith(">=") else value <= limit
        print(f"  {'ok  ' if ok else 'FAIL'} {what}: {match} in {region} is {value:.4f} (want {bound})")
        failed += not ok
    return 1 if failed else 0


def differing(path_a, path_b, tolerance):
    """The share of pixels where two pictures of one size differ by more than
    `tolerance` in some channel (1 when their sizes differ)."""
    wa, ha, rows_a = read_png(path_a)
    wb, hb, rows_b = read_png(path_b)
    if (wa, ha) != (wb, hb):
        return 1.0
    count = 0
    for row_a, row_b in zip(rows_a, rows_b):
        for i in range(0, len(row_a), 3):
            if any(abs(row_a[i + k] - row_b[i + k]) > tolerance for k in range(3)):
                count += 1
    return count / (wa * ha)


def main(argv):
    if len(argv) == 5 and argv[1] == "--differ":
        print(f"{differing(argv[2], argv[3], int(argv[4])):.4f}")
        return 0
    if len(argv) == 5 and argv[1] == "--centre":
        found = centre(read_png(argv[2]), argv[3], argv[4])
        if found is None:
            print(f"{argv[2]}: no pixel matches {argv[3]} in {argv[4]}", file=sys.stderr)
            return 1
        print(f"{found[0]:.4f} {found[1]:.4f} {found[2]}")
        return 0
    if len(argv) < 2 or (len(argv) - 2) % 4:
        print(__doc__, file=sys.stderr)
        return 2
    groups = [argv[i:i + 4] for i in range(2, len(argv), 4)]
    return check(argv[1], groups)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
