#!/usr/bin/python3
"""Writes Drawing_bm_tbm.dxf, the base drawing of the traverse plot: an R12
ASCII DXF whose BLOCKS section defines the benchmark symbol "BM" and the
temporary-benchmark symbol "TBM". The plot inserts them at scale 6 beside
labels 14 to 16 drawing units high, so a symbol about 3 units across shows
as about 18 units, a little larger than its label."""
import math
import sys

out = []


def group(code, value):
    out.append(f"{code}\r\n{value}\r\n")


def num(v):
    return f"{v:.4f}"


def circle(cx, cy, r, colour):
    for c, v in ((0, "CIRCLE"), (8, "0"), (62, colour), (10, num(cx)), (20, num(cy)), (30, num(0)), (40, num(r))):
        group(c, v)


def line(x1, y1, x2, y2, colour):
    for c, v in ((0, "LINE"), (8, "0"), (62, colour), (10, num(x1)), (20, num(y1)), (30, num(0)),
                 (11, num(x2)), (21, num(y2)), (31, num(0))):
        group(c, v)


def arc(cx, cy, r, a1, a2, colour):
    for c, v in ((0, "ARC"), (8, "0"), (62, colour), (10, num(cx)), (20, num(cy)), (30, num(0)), (40, num(r)),
                 (50, num(a1)), (51, num(a2))):
        group(c, v)


def block(name, body):
    for c, v in ((0, "BLOCK"), (8, "0"), (2, name), (70, 0), (10, num(0)), (20, num(0)), (30, num(0)), (3, name)):
        group(c, v)
    body()
    group(0, "ENDBLK")
    group(8, "0")


BLUE, PURPLE = 5, 6


def bm():
    # A fixed control mark: ringed circle with a cross and a half-filled look.
    circle(0, 0, 1.5, BLUE)
    circle(0, 0, 0.25, BLUE)
    line(-2.0, 0, 2.0, 0, BLUE)
    line(0, -2.0, 0, 2.0, BLUE)
    arc(0, 0, 0.9, 0, 90, BLUE)
    arc(0, 0, 0.9, 180, 270, BLUE)


def tbm():
    # A traverse station: triangle round a small circle with a top arc.
    r = 1.4
    pts = [(r * math.cos(math.radians(a)), r * math.sin(math.radians(a))) for a in (90, 210, 330)]
    for i in range(3):
        (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % 3]
        line(x1, y1, x2, y2, PURPLE)
    circle(0, 0, 0.3, PURPLE)
    arc(0, 0, 0.7, 30, 150, PURPLE)


group(0, "SECTION")
group(2, "HEADER")
group(9, "$ACADVER")
group(1, "AC1009")
group(9, "$EXTMIN")
for c, v in ((10, -2.0), (20, -2.0), (30, 0.0)):
    group(c, num(v))
group(9, "$EXTMAX")
for c, v in ((10, 2.0), (20, 2.0), (30, 0.0)):
    group(c, num(v))
group(0, "ENDSEC")

group(0, "SECTION")
group(2, "TABLES")
for c, v in ((0, "TABLE"), (2, "LTYPE"), (70, 1), (0, "LTYPE"), (2, "CONTINUOUS"), (70, 0), (3, "Solid line"),
             (72, 65), (73, 0), (40, num(0)), (0, "ENDTAB")):
    group(c, v)
for c, v in ((0, "TABLE"), (2, "LAYER"), (70, 1), (0, "LAYER"), (2, "0"), (70, 0), (62, 7), (6, "CONTINUOUS"),
             (0, "ENDTAB")):
    group(c, v)
for c, v in ((0, "TABLE"), (2, "STYLE"), (70, 1), (0, "STYLE"), (2, "STANDARD"), (70, 0), (40, num(0)),
             (41, num(1)), (50, num(0)), (71, 0), (42, num(2.5)), (3, "txt"), (4, ""), (0, "ENDTAB")):
    group(c, v)
group(0, "ENDSEC")

group(0, "SECTION")
group(2, "BLOCKS")
block("BM", bm)
block("TBM", tbm)
group(0, "ENDSEC")

group(0, "SECTION")
group(2, "ENTITIES")
group(0, "ENDSEC")
group(0, "EOF")

path = sys.argv[1] if len(sys.argv) > 1 else "Drawing_bm_tbm.dxf"
with open(path, "w", newline="") as f:
    f.write("".join(out))
