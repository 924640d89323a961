"""Style-3 glyphs: thin line art of open strokes and closed contours; every glyph ends with a
close of the subpath drawn last.

Run tools/glyphs/style13_generate.py to rewrite src/icons/weather_icon3.cpp.
"""

import math

from style13_path import Outline, parse_table
from style1_glyphs import darc, pad, circle_cross, ang, pt
from style13_shapes import arc_through, closed_spline, crossings, fit, piece, put, spline, straight

CLOUD = """
M 62.35,56.06
C 68.64,52.67 64.75,55.69 66.84,54.56
C 69.6,53.29 68.97,52.9 69.29,53.11
C 72.67,54.01 70.53,53.77 71.55,54.01
C 77.87,51.61 74.69,54.01 76.43,53.21
C 80.01,45.86 79.3,50.01 80.01,48.1
C 77.87,40.08 80.01,43.63 79.3,41.7
C 72.67,37.68 76.43,38.48 74.69,37.68
C 71.74,37.72 72.38,37.68 72.07,37.69
C 71.58,37.75 71.68,37.74 71.62,37.75
C 71.43,37.79 71.52,37.77 71.47,37.79
C 71.37,37.61 71.39,37.72 71.37,37.66
C 71.24,37.34 71.32,37.52 71.28,37.43
C 71.15,37.03 71.22,37.23 71.19,37.12
C 69.14,33.37 70.7,35.71 70.02,34.49
C 68.39,32.55 68.89,33.1 68.64,32.82
C 59.93,28.68 66.06,29.97 63.24,28.68
C 53.95,30.43 57.72,28.68 55.73,29.26
L 27.74,30.43
C 27.37,30.43 27.64,30.43 27.52,30.43
C 26.29,30.5 27,30.43 26.64,30.45
C 26.04,30.53 26.2,30.52 26.12,30.53
C 22.16,32.79 24.57,30.8 23.28,31.56
C 20.71,34.98 21.57,33.47 21.08,34.2
C 20,38.54 20.23,36.08 20,37.26
C 21.79,43.81 20,40.57 20.6,42.33
C 22.17,44.36 21.92,43.99 22.04,44.17
C 24.37,46 22.83,45.04 23.56,45.59
C 27.09,46.68 25.17,46.43 26.08,46.66
C 26.6,51.1 26.76,48.05 26.6,49.52
C 30.87,62.56 26.6,55.57 28.02,59.39
C 41.31,67.32 33.78,65.73 37.26,67.32
C 47.11,66.05 43.4,67.32 45.33,66.9
C 51.72,62.56 48.78,65.25 50.32,64.09
C 51.94,62.29 51.79,62.49 51.86,62.4
C 53.12,60.75 52.35,61.81 52.75,61.3
C 54.57,58.15 53.7,59.93 54.18,59.06
C 55.66,54.96 55.05,57.14 55.41,56.08
C 55.84,55.07 55.72,54.99 55.78,55.02
C 60.65,56.2 57.31,55.82 58.91,56.2
C 62.35,56.06 61.22,56.2 61.79,56.15
Z
"""

HAZY = """
M 21.92,50.16
L 72.86,50.16
L 78.14,54.79
L 78.14,62.12
M 55.54,69.42
L 58.56,72.26
L 65.93,70.31
L 66.6,63.44
L 61.76,58.86
L 22.19,58.86
M 22.19,42.4
L 67.75,42.4
L 73.03,37.35
L 72.28,29.85
L 64.24,27.73
L 60.91,30.82
Z
"""

SUN_DISC = """
M 50.39,66.95
C 62.06,62.1 54.94,66.95 58.83,65.34
C 66.91,50.43 65.29,58.87 66.91,54.98
C 62.06,38.76 66.91,45.87 65.29,41.98
C 50.39,33.91 58.83,35.52 54.94,33.91
C 38.72,38.76 45.83,33.91 41.94,35.52
C 33.87,50.43 35.49,41.98 33.87,45.87
C 38.72,62.1 33.87,54.98 35.49,58.87
C 50.39,66.95 41.94,65.34 45.83,66.95
Z
"""

CLEAR_DASHES = [
    ((79.81, 50.3), (77.34, 50.3)), ((62.5, 68.87), (61.3, 67.01)), ((66.54, 75.03), (65.21, 72.96)),
    ((70.08, 60.35), (68.12, 59.35)), None, ((50.44, 72.46), (50.44, 70.26)),
    ((39.25, 69.26), (40.38, 67.37)), ((35.45, 75.58), (36.73, 73.48)), ((50.34, 28.51), (50.34, 30.71)),
    ((38.36, 32.18), (39.56, 34.01)), ((72.44, 50.33), (70.24, 50.33)), ((69.4, 39.34), (67.51, 40.44)),
    ((61.32, 31.36), (60.22, 33.25)), ((50.31, 21.13), (50.31, 23.6)), ((76.66, 63.68), (74.46, 62.55)),
    ((75.77, 35.61), (73.65, 36.87)), ((64.97, 24.96), (63.76, 27.09)), ((34.29, 26.01), (35.66, 28.09)),
    ((50.44, 79.83), (50.44, 77.37)), ((24.91, 64.75), (27.06, 63.54)), ((24.25, 37.34), (26.45, 38.45)),
    ((28.55, 50.17), (30.75, 50.22)), ((21.18, 50.06), (23.65, 50.12)), ((30.83, 40.65), (32.8, 41.65)),
    ((31.33, 61.16), (33.27, 60.11)),
]

FOG_WAVE = [(79.9, 49.11), ((65.5, 46.5), (76.78, 43.89), (71.98, 43.02)),
            ((50.62, 46.57), (60.18, 49.33), (55.22, 49.35)),
            ((43.81, 44.05), (48.48, 45.28), (46.21, 44.45)),
            ((37.88, 46.53), (41.55, 43.73), (39.58, 44.55))]


def affine(o, a, b, c, d):
    return o.mapped(lambda p: (a * p[0] + b, c * p[1] + d))


def cloud_copy(a, b, c, d):
    o = affine(parse_table(CLOUD), a, b, c, d)
    return o


def dash(o, p, q):
    o.M(p)
    o.L(q)
    return o


def add(o, other):
    o.els.extend(other.els)
    return o


def partlyCloudyIcon():
    return parse_table(CLOUD)


def hazyIcon():
    return parse_table(HAZY)


def clearIcon():
    o = Outline()
    disc = parse_table(SUN_DISC)
    for d in CLEAR_DASHES:
        if d is None:
            add(o, disc)
        else:
            dash(o, *d)
    return o.Z()


SUNNY_BEFORE = [((72.57, 62.99), (71.22, 61.82)), ((68.52, 59.47), (67.29, 58.4)),
                ((61.23, 64.03), (60.77, 62.52)), ((62.91, 69.14), (62.37, 67.43)),
                ((76.44, 40.95), (74.76, 41.58)), ((77.82, 51.91), (76, 51.69))]
SUNNY_MIDDLE = [((71.38, 42.96), (69.88, 43.53))]
SUNNY_AFTER = [((72.39, 51.14), (70.79, 50.94)), ((70.57, 32.79), (69.37, 34.14)),
               ((66.96, 36.83), (65.89, 38.04)), ((51.74, 69.68), (52.1, 67.93)),
               ((52.87, 64.47), (53.24, 62.89)), ((45.44, 60.71), (46.55, 59.49)),
               ((41.77, 64.67), (43.01, 63.35)), ((41.27, 54.86), (42.77, 54.3)),
               ((36.21, 56.87), (37.89, 56.21))]


def sunnyIcon():
    o = Outline()
    for d in SUNNY_BEFORE:
        dash(o, *d)
    c = (56.3, 48.9)
    arc = Outline()
    arc.M((44.18, 50.56))
    a0 = ang(c, (44.18, 50.56))
    a1 = ang(c, (61.66, 38.08))
    darc(arc, c, 12.1, 12.1, a0, a1, True, n=6, split=False)
    last = arc.els[-1]
    arc.els[-1] = ("C", (61.66, 38.08), last[2], last[3])
    add(o, arc)
    for d in SUNNY_MIDDLE:
        dash(o, *d)
    add(o, cloud_copy(0.6189, 9.84, 0.5506, 14.49))
    for d in SUNNY_AFTER:
        dash(o, *d)
    return o.Z()


def rain_glyph(copy, dashes):
    o = cloud_copy(*copy)
    for d in dashes:
        dash(o, *d)
    return o.Z()


def rainIcon():
    return rain_glyph((0.9313, 3.43, 0.8458, 21.3), [
        ((41.96, 40.03), (40.39, 37.34)), ((27.23, 26.13), (24.68, 22.49)), ((24.78, 33.66), (22.23, 30.02)),
        ((40.63, 26.13), (38.33, 22.25)), ((38.19, 33.66), (35.89, 29.78)), ((29.53, 40.52), (27.33, 37.34)),
        ((66.5, 40.03), (65.18, 37.34)), ((54.63, 40.03), (53.31, 37.34)), ((53.93, 26.13), (51.7, 21.76)),
        ((51.49, 33.66), (49.26, 29.29)), ((65.8, 26.13), (63.57, 21.76)), ((63.36, 33.66), (61.13, 29.29))])


def lightRainIcon():
    return rain_glyph((0.9675, 2.63, 0.8622, 15.92), [
        ((52.55, 28.52), (50.25, 24.04)), ((38.73, 28.52), (36.34, 24.54)), ((42.66, 35.01), (41.01, 32.27)),
        ((55.82, 35.01), (54.44, 32.27)), ((24.83, 28.52), (22.16, 24.8)), ((29.74, 35.52), (27.46, 32.27))])


def cloud_from_top_lobe(copy, start, joint):
    """The cloud copy begun on the right side of its top lobe with a short line."""
    o = cloud_copy(*copy)
    els = o.els
    segs = els[1:-1]
    k = next(i for i, e in enumerate(segs) if e[1] == Outline.pt((copy[0] * 51.94 + copy[1], copy[2] * 62.29 + copy[3])))
    out = Outline()
    out.M(start)
    out.L(joint)
    out.els.extend(segs[k + 1:] + segs[:k])
    e = segs[k - 1 + 1]
    out.els.append(("C", Outline.pt(start), e[2], e[3]) if False else ("C", Outline.pt(start), segs[k][2], segs[k][3]))
    out.Z()
    return out


SNOW_FLAKE = [(0, 0, -0.18, -0.19), (-2.08, 1.94, -1.75, 1.54), (1.69, 2.13, 1.33, 1.73),
              (-1.57, -1.7, -1.87, -1.97), (1.57, -1.54, 1.9, -1.76)]
LIGHT_FLAKE = [(0, 0, -0.19, -0.19), (-2.34, 2.15, -2.02, 1.69), (1.95, 2.35, 1.6, 1.96),
               (1.83, -1.7, 2.18, -1.93), (-1.79, -1.85, -2.14, -2.16)]


def flakes(o, shape, places, centre_last=False):
    for i, (x, y) in enumerate(places):
        dots = list(shape)
        if centre_last and i == len(places) - 1:
            dots = dots[1:] + dots[:1]
        for dx, dy, ex, ey in dots:
            dash(o, (x + dx, y + dy), (x + ex, y + ey))
    return o.Z()


def snowIcon():
    o = cloud_from_top_lobe((0.7566, 12.22, 0.7124, 30.13), (51.49, 74.53), (51.52, 74.5))
    return flakes(o, SNOW_FLAKE, [(34.82, 45.6), (47.13, 45.6), (60, 45.6), (31.29, 33.82), (41.85, 33.82),
                                  (53.56, 33.82), (65.13, 33.82), (53.12, 23.95), (41.7, 23.95)],
                  centre_last=True)


def lightSnowIcon():
    o = cloud_from_top_lobe((0.8745, 6.31, 0.7833, 24.87), (51.7, 73.69), (51.74, 73.65))
    return flakes(o, LIGHT_FLAKE, [(32.43, 41.88), (57.47, 39.53), (29.12, 26.63), (51.51, 24.63)])


def thunderstormIcon():
    o = cloud_copy(0.9319, 5.93, 0.832, 24.89)
    for bolt in ([(36.08, 33.95), (40.25, 33.95), (30, 20.5), (36.08, 33.95), (29.87, 33.95),
                  (36.43, 44.88), (42.56, 44.88), (29.87, 33.95)],
                 [(56.07, 33.95), (60.25, 33.95), (49.99, 20.5), (56.07, 33.95), (49.86, 33.95),
                  (56.2, 44.88), (62.55, 44.88), (49.86, 33.95)]):
        o.M(bolt[0])
        for p in bolt[1:]:
            o.L(p)
    return o.Z()


def bezier_split(p0, c1, c2, p3, t):
    lerp = lambda a, b: (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
    a, b, c = lerp(p0, c1), lerp(c1, c2), lerp(c2, p3)
    d, e = lerp(a, b), lerp(b, c)
    f = lerp(d, e)
    return ("C", Outline.pt(f), Outline.pt(a), Outline.pt(d)), ("C", Outline.pt(p3), Outline.pt(e), Outline.pt(c))


def stormIcon():
    o = cloud_copy(0.8439, 10.43, 0.747, 25.68)
    k = next(i for i, e in enumerate(o.els) if e[0] == "C" and abs(e[1][0] - 71.76) < 0.02
             and abs(e[1][1] - 53.83) < 0.02)
    prev = o.els[k - 1][1]
    e = o.els[k]
    # Split where the curve reaches x 71.99, just before its end.
    lo, hi = 0.5, 1.0
    for _ in range(40):
        t = (lo + hi) / 2
        first, _second = bezier_split(prev, e[2], e[3], e[1], t)
        if first[1][0] > 71.99:
            lo = t
        else:
            hi = t
    first, second = bezier_split(prev, e[2], e[3], e[1], t)
    first = ("C", (71.99, 53.83), first[2], first[3])
    second = ("C", (71.75, 53.83), second[2], second[3])
    o.els[k:k + 1] = [first, second]
    corners = [(0, 0), (2.22, -3.96), (-1.83, -6), (-3.79, -2.81)]

    def stone(top, start):
        pts = [(top[0] + dx, top[1] + dy) for dx, dy in corners]
        pts = pts[start:] + pts[:start]
        o.M(pts[0])
        for p in pts[1:] + pts[:1]:
            o.L(p)
        o.Z()

    streaks = [((35.83, 45.14), (27.98, 33.77)), ((48.11, 44.63), (40.92, 33.38)),
               ((59.36, 43.74), (52.43, 32.49)), ((72.43, 48.72), (63.28, 32.49))]
    tops = [(25.89, 30.95), (38.57, 30.95), (51.25, 30.06), (62.1, 30.06)]
    starts = [0, 0, 2, 3]
    dash(o, *streaks[0])
    stone(tops[1], starts[1])
    dash(o, *streaks[1])
    dash(o, *streaks[2])
    stone(tops[2], starts[2])
    stone(tops[3], starts[3])
    dash(o, *streaks[3])
    stone(tops[0], starts[0])
    return o


def fogIcon():
    o = Outline()
    o.M((35.46, 42.55))
    o.L((25.66, 42.55))
    left = (25.66, 48.23)
    top = (35.43, 56.4)
    mid = (49.5, 55.5)
    right = (57.5, 53.35)
    x1 = max(circle_cross(left, 5.68, top, 12.02), key=lambda p: p[1])
    x2 = max(circle_cross(top, 12.02, mid, 8.0), key=lambda p: p[1])
    x3 = max(circle_cross(mid, 8.0, right, 5.73), key=lambda p: p[1])
    darc(o, left, 5.57, 5.68, -90, ang(left, x1, 5.57, 5.68), True)
    darc(o, top, 12.02, 12.02, ang(top, x1), ang(top, x2), True)
    darc(o, mid, 8.0, 8.0, ang(mid, x2), ang(mid, x3), True)
    darc(o, right, 5.73, 5.73, ang(right, x3), ang(right, (62.84, 51.13)), True)
    last = o.els[-1]
    o.els[-1] = ("C", (62.84, 51.13), last[2], last[3])
    pad(o, curves=30)
    for y in (49.11, 35.64, 42.65):
        dy = y - 49.11
        o.M((79.9, y))
        for end, c1, c2 in FOG_WAVE[1:]:
            o.C((end[0], end[1] + dy), (c1[0], c1[1] + dy), (c2[0], c2[1] + dy))
    return o.Z()


WIND_NORTH = """
M 54.23,43.29
L 50.42,31.46
L 50.39,31.43
L 46.24,44.03
C 45.01,45.05 45.82,44.3 45.41,44.64
C 44.29,45.81 44.75,45.3 44.51,45.56
C 42.7,50.53 43.25,47.19 42.72,48.76
C 43.47,54.05 42.72,51.83 42.97,53
C 43.79,54.54 43.59,54.21 43.7,54.38
C 45,56.02 44.12,55.05 44.53,55.55
C 47.03,57.5 45.62,56.64 46.3,57.14
L 50.87,69.41
L 55.02,56.82
C 55.98,56.02 55.37,56.58 55.69,56.31
C 57.52,53.88 56.64,55.36 57.15,54.65
C 58.15,51.71 57.85,53.18 58.06,52.46
C 58.23,50.53 58.2,51.33 58.23,50.93
C 58.07,48.72 58.23,49.91 58.18,49.3
C 57.41,46.96 57.92,48.1 57.7,47.51
C 56.72,45.95 57.23,46.6 57,46.26
C 55.98,45.04 56.52,45.64 56.27,45.33
C 50.93,42.79 54.57,43.63 52.89,42.88
L 50.91,42.76
C 50.47,42.76 50.76,42.76 50.61,42.76
C 46.24,44.03 48.88,42.78 47.47,43.21
M 49.98,19.99
C 28.74,28.78 41.67,19.99 34.59,22.92
C 19.97,49.99 22.86,34.65 19.94,41.72
C 28.72,71.2 19.95,58.28 22.87,65.35
C 49.99,80.01 34.6,77.08 41.68,80.01
C 71.15,71.19 58.22,80.01 65.28,77.07
C 80,50 77.01,65.34 79.96,58.27
C 71.17,28.76 79.98,41.71 77.04,34.64
C 49.98,19.99 65.31,22.91 58.25,19.98
Z
M 50.87,69.41
L 50.82,58.3
C 55.02,56.82 52.43,58.23 53.83,57.74
M 47.03,57.5
C 50.46,58.3 48.08,58.03 49.22,58.3
C 50.82,58.3 50.59,58.3 50.7,58.3
L 50.79,52.51
C 51.62,52.04 51.1,52.44 51.38,52.28
C 52.14,50.81 51.97,51.69 52.14,51.28
C 51.62,49.57 52.14,50.33 51.97,49.92
C 50.38,49.05 51.27,49.23 50.86,49.05
C 49.15,49.57 49.91,49.05 49.5,49.22
C 48.63,50.81 48.8,49.92 48.63,50.33
C 49.15,52.04 48.63,51.28 48.8,51.7
C 50.38,52.56 49.5,52.39 49.91,52.56
C 50.8,52.51 50.53,52.56 50.67,52.55
M 50.79,50.67
L 50.79,52.51
Z
"""


def turned(deg, scale=1.0, dx=0.0, dy=0.0):
    t = math.radians(deg)
    co, si = math.cos(t), math.sin(t)

    def f(p):
        x, y = p[0] - 50, p[1] - 50
        return (50 + scale * (co * x - si * y) + dx, 50 + scale * (si * x + co * y) + dy)
    return f


def wind(deg, scale=1.0, dx=0.0, dy=0.0, four=False):
    o = parse_table(WIND_NORTH).mapped(turned(deg, scale, dx, dy))
    if not four:
        return o
    # Marking strokes in four pieces: arc piece to the rim and on to the tip; the other arc piece
    # from the rim; rim to pivot and round it; the closed stroke.
    els = o.els
    i_mark = 35  # first move of the marking strokes
    a = els[i_mark:i_mark + 3]      # M tip, L rim, C arc1
    b = els[i_mark + 3:i_mark + 16]  # M, C, C (arc2 to rim), L pivot, 9 C
    c = els[i_mark + 16:]            # M, L, Z
    tip, rim, arc1 = a[0][1], a[1][1], a[2]
    out = Outline()
    out.els = list(els[:i_mark])
    out.M(arc1[1])
    out.els.append(("C", rim, arc1[3], arc1[2]))
    out.els.append(("L", tip))
    arc2a, arc2b = b[1], b[2]
    out.els.append(("M", arc2b[1]))
    out.els.append(("C", arc2a[1], arc2b[3], arc2b[2]))
    out.els.append(("C", b[0][1], arc2a[3], arc2a[2]))
    out.els.append(("M", arc2b[1]))
    out.els.extend(b[3:])
    out.els.extend(c)
    return out


def windNorthIcon():
    return wind(0)


def windNorthWestIcon():
    return wind(45, 28 / 30, 1, 0, four=True)


def windWestIcon():
    return wind(90, 29 / 30, 0, 1)


def windSouthWestIcon():
    return wind(135, four=True)


def windSouthIcon():
    return wind(180)


def windSouthEastIcon():
    return wind(225)


def windEastIcon():
    return wind(270, four=True)


def windNorthEastIcon():
    return wind(315, four=True)


FIRST_QUARTER = """
M 76.12,33.44
C 53.2,24.35 69.77,27.45 62.13,24.42
C 52.87,24.35 53.08,24.35 52.97,24.35
C 29.59,33.44 43.79,24.35 36.03,27.38
C 23.89,40.53 27.26,35.65 25.36,38.01
C 20,55.42 21.3,44.96 20,49.92
C 27.93,75.65 20,63.18 22.64,69.93
L 81.97,40.68
C 76.12,33.44 80.47,38.08 78.51,35.67
Z
"""

THERMOMETER = """
M 58.5,35.5
C 48.5,45.5 58.5,41.02 54.02,45.5
C 38.5,35.5 42.98,45.5 38.5,41.02
C 48.5,25.5 38.5,29.98 42.98,25.5
C 58.5,35.5 54.02,25.5 58.5,29.98
Z
M 43.5,43.5
C 43.5,80.5 43.5,83.5 43.5,80.5
L 36.5,80.5
L 36.5,86.5
L 59.5,86.5
L 59.5,80.5
L 52.5,80.5
L 52.5,46.5
L 52.5,43.5
M 48.5,46.5
L 48.5,80.5
Z
"""


def moonFirstQuarterIcon():
    return parse_table(FIRST_QUARTER)


def moonLastQuarterIcon():
    return parse_table(FIRST_QUARTER).mapped(lambda p: (102 - p[0], p[1]))


def moonFullIcon():
    o = Outline()
    c = (50.51, 50.5)
    o.M((29.67, 71.34))
    darc(o, c, 29.47, 29.47, 135, -225, True, n=8, split=False)
    o.els[0] = ("M", (29.68, 71.32))
    last = o.els[-1]
    o.els[-1] = ("C", (29.68, 71.32), last[2], last[3])
    return o.Z()


def thermometerIcon():
    return parse_table(THERMOMETER)


def fit_bounds(o, bounds, tol):
    """Moves the coordinates that stand at an extreme onto the stated bound, when the two are
    within the stated tolerance of a copy."""
    b = o.bounds()
    for axis, side, target in ((0, min, bounds[0]), (0, max, bounds[1]), (1, min, bounds[2]),
                               (1, max, bounds[3])):
        cur = side(b[0:2]) if axis == 0 else side(b[2:4])
        if cur == target or abs(cur - target) > tol + 1e-9:
            continue
        def f(p, axis=axis, cur=cur, target=target):
            q = list(p)
            if q[axis] == cur:
                q[axis] = target
            return tuple(q)
        o = o.mapped(f)
    return o


FIT = {"sunnyIcon": 0.06, "rainIcon": 0.06, "lightRainIcon": 0.06, "snowIcon": 0.12,
       "lightSnowIcon": 0.12, "thunderstormIcon": 0.06, "stormIcon": 0.06, "moonFullIcon": 0.01,
       "moonLastQuarterIcon": 0.01, "windNorthWestIcon": 0.07, "windWestIcon": 0.07,
       "windSouthWestIcon": 0.07, "windSouthIcon": 0.07, "windSouthEastIcon": 0.07,
       "windEastIcon": 0.07, "windNorthEastIcon": 0.07}


def _fitted(name, fn):
    def g():
        return fit_bounds(fn(), SIGNATURES[name][6:10], FIT[name])
    return g



# --- Sun, moon and detail pictures -----------------------------------------------------------

def moonWaningCrescentIcon():
    o = Outline()
    centre, r = (49.95, 54.5), 29.0
    left, top = (23.1, 42.11), (70.98, 74.3)
    o.M(left)
    darc(o, centre, r, r, ang(centre, left), ang(centre, top), False, n=6, split=False)
    o.els[-1] = ("C", top, o.els[-1][2], o.els[-1][3])
    arc_through(o, top, (60.03, 51.85), (33.17, 40.9), 3)
    spline(o, [left])
    return fit(o, SIGNATURES["moonWaningCrescentIcon"][6:10]).Z()


def moonWaxingCrescentIcon():
    o = moonWaningCrescentIcon().mapped(lambda p: (103.92 - 1.0375 * p[0], 1.0375 * p[1] + 0.03))
    return fit(o, SIGNATURES["moonWaxingCrescentIcon"][6:10])


def moonWaningGibbousIcon():
    o = Outline()
    centre, r = (51, 51.5), 27.7
    right, top = (78.9, 50.21), (39.28, 76.05)
    o.M(right)
    darc(o, centre, r, r, ang(centre, right), ang(centre, top), True, n=7, split=False)
    o.els[-1] = ("C", top, o.els[-1][2], o.els[-1][3])
    spline(o, [(50.23, 59.86), (67.15, 50.82), right], k=0.2)
    return fit(o, SIGNATURES["moonWaningGibbousIcon"][6:10]).Z()


def moonWaxingGibbousIcon():
    o = moonWaningGibbousIcon().mapped(lambda p: (1.0738 * p[0] - 4.79, 1.0738 * p[1] - 3.65))
    return fit(o, SIGNATURES["moonWaxingGibbousIcon"][6:10])


SUN_CENTRE = (45.44, 48.99)
SUN_RAYS = [-9, 18.5, 48.6, 81.7, 112.4, 142.3, 172.7, 198.9]
# The outer ends of two rays set the picture's left and top edges.
OUTER = {172.7: 26.55, 81.7: 26.94}


def ray_dash(a, outer):
    r0, r1 = (OUTER.get(a, 26.8), 24.5) if outer else (20.0, 18.0)
    c = SUN_CENTRE
    return (pt(c, r0, a), pt(c, r1, a))


def sun_arc():
    o = Outline()
    start, end = (32.78, 40.73), (59.25, 42.81)
    o.M(start)
    darc(o, SUN_CENTRE, 15.06, 15.06, ang(SUN_CENTRE, start), ang(SUN_CENTRE, end), True, n=6,
         split=False)
    o.els[-1] = ("C", end, o.els[-1][2], o.els[-1][3])
    return o


def horizon_picture(order, arc_map, waves):
    """Twelve dashes, the arc, the upper wave, two dashes, the lower wave, two dashes."""
    o = Outline()
    dashes = [arc_map.mapped_pair(ray_dash(a, outer)) for a, outer in order]
    for d in dashes[:12]:
        dash(o, *d)
    add(o, sun_arc().mapped(arc_map))
    add(o, wave(*waves[0]))
    for d in dashes[12:14]:
        dash(o, *d)
    add(o, wave(*waves[1]))
    for d in dashes[14:]:
        dash(o, *d)
    return o.Z()


def wave(a, b, c, d):
    o = Outline()
    o.M(FOG_WAVE[0])
    for end, c1, c2 in FOG_WAVE[1:]:
        o.C(end, c1, c2)
    return affine(o, a, b, c, d)


class Mapping:
    def __init__(self, a=1, b=0, c=1, d=0):
        self.a, self.b, self.c, self.d = a, b, c, d

    def __call__(self, p):
        return (self.a * p[0] + self.b, self.c * p[1] + self.d)

    def mapped_pair(self, pair):
        return tuple(Outline.pt(self(p)) for p in pair)


SUNRISE_ORDER = [(a, True) for a in SUN_RAYS[:6]] + [(a, False) for a in SUN_RAYS[:6]] + [
    (172.7, True), (198.9, True), (172.7, False), (198.9, False)]
SUNSET_ORDER = [(a, False) for a in SUN_RAYS[:6]] + [(a, True) for a in SUN_RAYS[:6]] + [
    (198.9, False), (172.7, False), (198.9, True), (172.7, True)]


def sunriseIcon():
    o = horizon_picture(SUNRISE_ORDER, Mapping(),
                        [(1.0577, -4.6, 0.9934, -8.99), (1.0577, -4.6, 0.9943, -15.43)])
    return fit_bounds(o, SIGNATURES["sunriseIcon"][6:10], 0.015)


def sunsetIcon():
    o = horizon_picture(SUNSET_ORDER, Mapping(0.9836, 1.31, 0.979, -0.41),
                        [(1.0403, -3.21, 0.9722, -9.2), (1.0403, -3.21, 0.9739, -15.54)])
    return fit_bounds(o, SIGNATURES["sunsetIcon"][6:10], 0.015)


# A group of five dots: a short centre dot and four on the diagonals.
STIPPLE = [(0, 0, -0.21, -0.21), (-2.1, 1.9, -1.78, 1.55), (1.85, 2.1, 1.5, 1.78),
           (-1.75, -1.85, -2.1, -2.2), (1.8, -1.7, 2.15, -2.05)]
NEW_MOON_ROWS = [(37.5, 61.47), (47, 61.47), (55.2, 61.47), (64.8, 61.47),
                 (37.5, 50.86), (47, 50.86), (55.2, 50.86), (64.8, 50.86),
                 (37.5, 40.97), (47, 40.97), (55.2, 40.97), (64.8, 40.97),
                 (46.86, 30.72), (55.43, 30.72)]
NEW_MOON_RIM = [(28.5, 61.47), (28.5, 50.86), (28.5, 40.97), (73.6, 61.47), (73.6, 50.86),
                (73.6, 40.97), (37.5, 30.72), (64.8, 30.72), (42.2, 71.5), (60, 71.5),
                (31.5, 32.5), (70.5, 32.5)]


def moonNewIcon():
    centre, r = (50.98, 50), 27.65
    strokes = []
    for x, y in NEW_MOON_ROWS:
        strokes += [((x + a, y + b), (x + c, y + d)) for a, b, c, d in STIPPLE]
    rim = []
    for x, y in NEW_MOON_RIM:
        for a, b, c, d in STIPPLE:
            if math.dist((x + a, y + b), centre) < 25.2 and math.dist((x + c, y + d), centre) < 25.2:
                rim.append(((x + a, y + b), (x + c, y + d)))
    rim = rim[:38] + [((52.86, 69.12), (55.17, 71.1)), ((49.42, 69.12), (47.12, 71.1))]
    assert len(rim) == 40, len(rim)
    strokes += rim
    disc = Outline()
    disc.M(pt(centre, r, 90))
    darc(disc, centre, r, r, 90, -270, True, n=13, split=False)
    disc.Z()
    o = Outline()
    for i, s in enumerate(strokes):
        if i == 12:
            add(o, disc)
        dash(o, *s)
    o.Z()
    return fit_bounds(fit(o, SIGNATURES["moonNewIcon"][6:10]), SIGNATURES["moonNewIcon"][6:10], 0.01)


MOON_HORNS = ((40.21, 68.61), (65.46, 50.02))


def moon_crescent(fine=True):
    """The crescent standing on the horizon: horizon left, outer edge up to the upper horn,
    hollow edge to the right horn, outer edge down, horizon right. Less fine, each edge has a
    curve less."""
    top, right = MOON_HORNS
    o = Outline()
    o.M((35.03, 39))
    straight(o, (42.2, 39))
    outer = [(37.2, 46.5), (34.3, 56), top] if fine else [(35, 51.5), top]
    hollow = [(43.2, 58.5), (50.5, 52.4), right] if fine else [(47.5, 54.5), right]
    spline(o, outer, before=(44, 30), after=(44, 73))
    spline(o, hollow, k=0.2, before=(44, 80), after=(80, 52))
    spline(o, [(64.6, 44.2), (57.3, 39)], before=(60, 58))
    straight(o, (63.47, 39))
    return o


def moonIcon():
    o = moon_crescent()
    pad(o, curves=15)
    o.M((19.12, 30.5))
    for i in range(13):
        x0 = 19.12 + (78.9 - 19.12) * i / 13
        x1 = 19.12 + (78.9 - 19.12) * (i + 1) / 13
        h = 1.2 if i % 2 == 0 else -1.2
        o.C((x1, 30.5), (x0 + (x1 - x0) / 3, 30.5 + h), (x0 + 2 * (x1 - x0) / 3, 30.5 + h))
    o.M((57.12, 39.72))
    spline(o, [(54.5, 40.8), (50, 41.02), (45.5, 40.8), (42.92, 39.75)])
    o.Z()
    o = fit(o, SIGNATURES["moonIcon"][6:10])
    return o


def umbrellaIcon():
    apex, rt, lt = (49.81, 77.91), (79.03, 45.86), (22.09, 44.39)
    ends = [lt, (34.16, 45.93), (49.66, 52.11), (65.09, 45.64), rt]
    o = Outline()
    o.M(rt)
    spline(o, [(76.5, 60.5), (68, 71.5), apex], before=(80, 38), after=(30, 77.91))
    spline(o, [(60, 65), (65.09, 45.64)], before=(49.81, 90))
    o.C(rt, (68.5, 49.8), (75.6, 49.9))
    o.Z()
    o.M(apex)
    spline(o, [(31.6, 71.5), (23.1, 60.5), lt], before=(70, 77.91), after=(21.5, 38))
    for a, b in zip(ends[:3], ends[1:4]):
        m = ((a[0] + b[0]) / 2, max(a[1], b[1]) + 3.2)
        spline(o, [m, b], k=0.2)
    pad(o, curves=16)
    o.M(apex)
    o.L((49.81, 79.75))
    o.M((40.48, 25.29))
    o.C((44.9, 21.21), (40.48, 22.6), (42.4, 21.21))
    o.C((49.51, 22.16), (47.4, 21.21), (49.51, 20.2))
    o.L((49.51, 50.83))
    o.M((34.01, 46.74))
    o.C((49.73, 76.92), (36.8, 60), (44.2, 70.5))
    o.Z()
    return fit(o, SIGNATURES["umbrellaIcon"][6:10])


def lens_bottom(o, x0, x1, top, low):
    """Down the inner side, round the bottom and up the outer side of a lens."""
    mid = (x0 + x1) / 2
    spline(o, [(x0 + (x1 - x0) * 0.12 * (1 if x1 > x0 else 1), top - 9.5), (mid, low),
               (x1 - (x1 - x0) * 0.1, top - 8.5)], before=(x0, top + 10))


def sunglassIcon():
    o = Outline()
    # Right lens, open just below its outer corner.
    o.M((79.06, 43.31))
    o.C((77.77, 53.61), (79.94, 46.5), (79.94, 52.2))
    o.L((57.5, 53.61))
    o.C((55.68, 51.6), (56.4, 53.61), (55.68, 52.9))
    o.L((55.68, 48.4))
    spline(o, [(58.5, 39.5), (67.83, 35.54), (76.2, 38.6), (78.77, 42.58)], before=(55.68, 56))
    o.M((77.77, 53.61))
    o.L((72.38, 61.33))
    # Left lens: temple, top edge and inner side, then the bridge.
    o.M((29.16, 62.41))
    o.L((22.75, 53.61))
    o.L((44.4, 53.61))
    o.L((44.34, 49.32))
    o.L((54.72, 49.32))
    o.M((22.75, 53.61))
    o.C((20.2, 50.13), (21.3, 53.61), (20.2, 52.4))
    o.C((22.75, 53.61), (20.9, 52.3), (21.6, 53.2))
    o.Z()
    o.M((44.34, 49.31))
    o.L((44.34, 47.6))
    spline(o, [(41.2, 39.6), (32.25, 35.54), (23.6, 38.6), (20.2, 45.2)], before=(44.34, 56))
    o.L((20.2, 50.13))
    pad(o, curves=18)
    o.Z()
    return fit(o, SIGNATURES["sunglassIcon"][6:10])


def visibilityIcon():
    o = Outline()
    c = (51.42, 51.34)
    o.M((60.16, 60.42))
    darc(o, c, 12.4, 12.84, 45, -315, True, n=8, split=False)
    o.els[0] = ("M", (60.16, 60.42))
    o.els[-1] = ("C", (60.16, 60.42), o.els[-1][2], o.els[-1][3])
    o.Z()
    o.M((46.27, 47.4))
    spline(o, [(45, 51.5), (46.8, 55.9), (51.44, 58.49)], before=(48.5, 44), after=(55, 59.5))
    o.M((63.96, 36.29))
    o.C((80.82, 51.4), (70.5, 39.5), (76.5, 45.4))
    o.C((50.5, 70.31), (72.5, 62), (62.5, 70.31))
    o.C((20.2, 51.4), (38.5, 70.31), (28.5, 62))
    o.C((63.96, 36.29), (31.5, 37.2), (51.5, 30.6))
    o.L((72.26, 25.64))
    o.M((60.32, 40.97))
    o.L((63.96, 36.29))
    o.Z()
    return fit(o, SIGNATURES["visibilityIcon"][6:10])


def padded(o, curves):
    pad(o, curves=curves)
    return o


def cloudyIcon():
    outline = Outline()
    outline.M((48.1, 35.02))
    outline.L((26.44, 35.02))
    spline(outline, [(22.2, 37.2), (20.04, 41.21), (21.8, 45.4), (26.4, 47.6)], after=(28, 50))
    spline(outline, [(27.4, 55), (31.5, 60.8), (37.66, 63.24), (43.2, 62.3), (46.44, 59.41)],
           before=(25, 44))
    spline(outline, [(50.3, 61.9), (56.5, 62.6), (62.5, 60.6), (65.6, 57.3)], after=(66, 52))
    spline(outline, [(70.5, 58.4), (75.8, 56.8), (79.97, 50), (77.6, 44), (72.5, 41.3)],
           before=(64, 52), after=(64.5, 40.5))
    outline.L((64.5, 40.1))
    spline(outline, [(63.36, 40.08), (58.5, 34.6), (53.05, 33.69), (48.1, 35.02)],
           after=(45, 35.02))
    padded(outline, 44).Z()
    front = Outline()
    front.M((46.44, 59.41))
    spline(front, [(48.8, 56.2), (50.6, 52.8)], before=(44.5, 62.5), after=(51, 50))
    spline(front, [(54.5, 55.2), (59.6, 55.3), (63.2, 52.2)], before=(49, 49), after=(63.5, 48))
    spline(front, [(67.2, 51.4), (69.65, 47), (67.8, 42.3), (63.36, 40.08)], before=(61, 55))
    o = add(outline, padded(front, 18))
    o.M((62.5, 40.52))
    o.C((62.32, 40.08), (62.42, 40.4), (62.35, 40.2))
    o.C((62.5, 40.52), (62.38, 40.25), (62.46, 40.4))
    o.Z()
    return fit(o, SIGNATURES["cloudyIcon"][6:10])


def overcastIcon():
    front = closed_spline(Outline(), [
        (45.91, 52.74), (49, 55.6), (53.73, 56.46), (58.6, 54.6), (61.4, 50.6), (66.5, 53.4),
        (72, 53), (76.8, 49.8), (79.9, 43.67), (77.5, 38), (72, 35), (66.35, 33.45), (58, 34.2),
        (50.5, 36.2), (47, 41), (46.3, 47.5)])
    o = padded(front, 42).Z()
    o.M((37.67, 60.52))
    arc_through(o, (37.67, 60.52), (51.33, 71.02), (65.34, 57.38), 4)
    left = Outline()
    left.M((45.91, 52.74))
    spline(left, [(42.5, 56), (37.01, 56.46), (31.5, 53.5), (29.3, 48.5)], before=(47, 48),
           after=(29, 45))
    spline(left, [(24.5, 46.4), (20.5, 42), (19.15, 35.18), (21.5, 30.8), (25.65, 29.22)],
           before=(33, 52), after=(30, 29.22))
    left.L((47.58, 29.22))
    spline(left, [(52.62, 27.93), (58.5, 30.2), (62.21, 34.5)], before=(43, 29.22))
    add(o, padded(left, 22))
    o.M((62, 34.09))
    o.L((63.08, 34.09))
    o.Z()
    return fit(o, SIGNATURES["overcastIcon"][6:10])


def drop_points(tip, centre, r, n=400):
    """A drop outline, counter-clockwise from its tip: two tangents and the round bottom."""
    d = math.dist(tip, centre)
    a = math.degrees(math.acos(r / d))
    up = ang(centre, tip)
    a0, a1 = up + a, up - a + 360
    side = lambda p, q, k: [(p[0] + (q[0] - p[0]) * t / k, p[1] + (q[1] - p[1]) * t / k) for t in range(k)]
    left_t = pt(centre, r, a0)
    right_t = pt(centre, r, a1)
    pts = side(tip, left_t, 60)
    pts += [pt(centre, r, a0 + (a1 - a0) * t / 280) for t in range(280)]
    pts += side(right_t, tip, 60)
    return pts


def resample(pts, n, closed=True):
    ring = pts + [pts[0]] if closed else pts
    lens = [0.0]
    for p, q in zip(ring, ring[1:]):
        lens.append(lens[-1] + math.dist(p, q))
    out, j = [], 0
    for i in range(n):
        s_ = lens[-1] * i / n
        while lens[j + 1] < s_:
            j += 1
        t = (s_ - lens[j]) / max(1e-9, lens[j + 1] - lens[j])
        out.append((ring[j][0] + (ring[j + 1][0] - ring[j][0]) * t,
                    ring[j][1] + (ring[j + 1][1] - ring[j][1]) * t))
    return out


def traced(o, pts, lines):
    """A closed contour of len(pts) short pieces: straight where lines says, smooth elsewhere."""
    n = len(pts)
    o.M(pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        if i in lines:
            o.L(p2)
        else:
            o.C(p2, (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6),
                (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6))
    return o.Z()


def humidityIcon():
    outer = drop_points((49.9, 79.25), (51.0, 41.1), 20.9)
    inner = drop_points((49.9, 76.4), (51.0, 41.1), 19.1)
    bar = lambda x: 35.87 + 0.0105 * (x - 56.25) ** 2
    upper = [p for p in inner if p[1] > bar(p[0])]
    k = next(i for i in range(len(upper)) if upper[i][1] <= bar(upper[i][0]) + 20 and
             abs(upper[i][1] - upper[i - 1][1]) > 3)
    upper = upper[k:] + upper[:k]
    xs = [upper[-1][0] + (upper[0][0] - upper[-1][0]) * t / 40 for t in range(1, 40)]
    upper += [(x, bar(x)) for x in xs]
    lower = [p for p in inner if p[1] < bar(p[0]) - 1.75]
    xs = [lower[-1][0] + (lower[0][0] - lower[-1][0]) * t / 40 for t in range(1, 40)]
    lower += [(x, bar(x) - 1.75) for x in xs]
    o = Outline()
    traced(o, resample(lower, 104), set(range(3, 104, 17)))
    traced(o, resample(upper, 111), set(range(5, 111, 18)))
    traced(o, resample(outer[::-1], 158), set(range(7, 158, 23)))
    return fit(o, SIGNATURES["humidityIcon"][6:10])


def hurricaneIcon():
    whirl = Outline()
    start, centre = (67.66, 60.34), (49, 67.88)
    a0 = ang(centre, start, 28.75, 9.9)
    whirl.M(start)
    darc(whirl, centre, 28.75, 9.9, a0, a0 + 360, False, n=8, split=False)
    whirl.els[-1] = ("C", start, whirl.els[-1][2], whirl.els[-1][3])
    spline(whirl, [(72.55, 55.35), (63.33, 48.88), (67.87, 44.57), (61.78, 40.49)],
           before=(80, 66))
    whirl.L((45.59, 38.2))
    spline(whirl, [(36.65, 34.03), (47.81, 30.04), (62.2, 33.74)], before=(52, 39))
    whirl.L((47.81, 30.04))
    whirl.L((45.12, 23.59))
    spline(whirl, [(49.6, 21.38), (54.45, 23.1), (49.6, 24.69), (45.12, 23.59)])
    o = padded(whirl, 46)
    o.M((63.33, 48.88))
    arc_through(o, (63.33, 48.88), (48.6, 46.7), (33.92, 48.96), 4)
    arc_through(o, (33.92, 48.96), (48.6, 51.2), (63.33, 48.88), 4)
    o.Z()
    o.M((45.2, 23.6))
    o.L((45.27, 23.64))
    o.L((45.34, 23.6))
    o.C((45.3, 23.52), (45.34, 23.57), (45.33, 23.54))
    o.C((45.23, 23.53), (45.28, 23.51), (45.25, 23.51))
    o.L((45.21, 23.57))
    o.L((45.2, 23.6))
    o.Z()
    return fit(o, SIGNATURES["hurricaneIcon"][6:10])


def sunnyNightIcon():
    cloud = cloud_copy(0.9381, 0.33, 0.8348, 2.15)
    moon = moon_crescent(fine=False)
    crescent = Outline()
    crescent.M(moon.els[1][1])
    crescent.els += moon.els[2:-1]
    crescent = crescent.mapped(lambda p: (1.0183 * p[0] + 13.24, 0.9415 * p[1] + 9.26))
    hits = sorted(crossings(crescent, cloud))
    (ia, ta, ja, ua), (ib, tb, jb, ub) = hits[0], hits[-1]
    o = Outline()
    first, els = piece(crescent, ia, ta, ib, tb)
    put(o, first, els)
    put(o, None, piece(cloud, jb, ub, ja, ua)[1], move=False)
    o.els[-1] = (o.els[-1][0], first) + o.els[-1][2:]
    pad(o, curves=41)
    o.Z()
    front = Outline()
    start, els = piece(cloud, ja, ua, jb, ub)
    put(front, start, els)
    add(o, padded(front, 12))
    o.M((first[0] + 0.88, first[1] - 1.27))
    o.C(first, (first[0] + 0.6, first[1] - 0.85), (first[0] + 0.3, first[1] - 0.42))
    o.Z()
    return fit(o, SIGNATURES["sunnyNightIcon"][6:10])

GLYPHS = [
    "partlyCloudyIcon", "hazyIcon", "cloudyIcon", "clearIcon", "sunnyIcon", "rainIcon",
    "lightRainIcon", "snowIcon", "lightSnowIcon", "thunderstormIcon", "fogIcon", "overcastIcon",
    "stormIcon", "hurricaneIcon", "sunriseIcon", "sunsetIcon", "moonIcon", "moonFirstQuarterIcon",
    "moonFullIcon", "moonLastQuarterIcon", "moonNewIcon", "moonWaningCrescentIcon",
    "moonWaningGibbousIcon", "moonWaxingCrescentIcon", "moonWaxingGibbousIcon", "humidityIcon",
    "umbrellaIcon", "sunglassIcon", "visibilityIcon", "thermometerIcon", "windNorthWestIcon",
    "windWestIcon", "windSouthWestIcon", "windSouthIcon", "windSouthEastIcon", "windEastIcon",
    "windNorthEastIcon", "windNorthIcon", "sunnyNightIcon",
]

SIGNATURES = {
    "partlyCloudyIcon": (1, 0, 1, 1, 39, 1, 20, 80.01, 28.68, 67.32),
    "hazyIcon": (1, 2, 3, 13, 0, 1, 21.92, 78.14, 27.73, 72.26),
    "clearIcon": (2, 23, 25, 24, 8, 2, 21.18, 79.81, 21.13, 79.83),
    "sunnyIcon": (2, 16, 18, 17, 45, 2, 22.21, 77.82, 30.28, 69.68),
    "rainIcon": (2, 11, 13, 13, 39, 2, 22.03, 77.95, 21.76, 78.23),
    "lightRainIcon": (2, 5, 7, 7, 39, 2, 21.95, 80.04, 24.04, 73.97),
    "snowIcon": (2, 44, 46, 47, 39, 2, 27.32, 72.76, 21.91, 78.08),
    "lightSnowIcon": (2, 19, 21, 22, 39, 2, 23.75, 76.27, 22.39, 77.61),
    "thunderstormIcon": (2, 1, 3, 15, 39, 2, 24.56, 80.5, 20.5, 80.91),
    "fogIcon": (1, 3, 4, 1, 42, 1, 20.09, 79.9, 29.55, 68.42),
    "stormIcon": (5, 4, 9, 21, 40, 5, 22.1, 77.95, 24.05, 75.97),
    "moonFirstQuarterIcon": (1, 0, 1, 1, 7, 1, 20, 81.97, 24.35, 75.65),
    "moonFullIcon": (1, 0, 1, 0, 8, 1, 21.04, 79.98, 21.02, 79.97),
    "moonLastQuarterIcon": (1, 0, 1, 1, 7, 1, 20.02, 82, 24.35, 75.65),
    "thermometerIcon": (2, 1, 3, 8, 5, 2, 36.5, 59.5, 25.5, 86.5),
    "windNorthWestIcon": (2, 4, 6, 9, 38, 2, 22.98, 79, 22.01, 77.98),
    "windWestIcon": (2, 3, 5, 9, 38, 2, 20.99, 79.02, 21.94, 80),
    "windSouthWestIcon": (2, 4, 6, 9, 38, 2, 20.02, 79.99, 19.98, 80),
    "windSouthIcon": (2, 3, 5, 9, 38, 2, 20, 80.06, 19.99, 80.02),
    "windSouthEastIcon": (2, 3, 5, 9, 38, 2, 20, 80.02, 20.02, 79.99),
    "windEastIcon": (2, 4, 6, 9, 38, 2, 19.98, 80.01, 20, 80.06),
    "windNorthEastIcon": (2, 4, 6, 9, 38, 2, 20.01, 79.98, 20, 80.02),
    "windNorthIcon": (2, 3, 5, 9, 38, 2, 19.94, 80, 19.98, 80.01),
    "cloudyIcon": (2, 1, 3, 2, 64, 2, 20.04, 79.97, 33.69, 63.24),
    "overcastIcon": (2, 2, 4, 2, 68, 2, 19.15, 79.9, 27.93, 71.02),
    "hurricaneIcon": (2, 1, 3, 7, 56, 2, 20.25, 77.75, 21.38, 77.78),
    "sunriseIcon": (1, 18, 19, 16, 14, 1, 19.1, 79.9, 27.34, 75.65),
    "sunsetIcon": (1, 18, 19, 16, 14, 1, 20.1, 79.9, 26.36, 73.65),
    "moonIcon": (1, 2, 3, 0, 32, 1, 19.12, 78.9, 29.35, 68.61),
    "moonNewIcon": (2, 109, 111, 110, 13, 2, 22.97, 78.99, 22, 78.01),
    "moonWaningCrescentIcon": (1, 0, 1, 0, 10, 1, 23.1, 78.95, 25.65, 74.3),
    "moonWaningGibbousIcon": (1, 0, 1, 0, 10, 1, 22.12, 78.9, 23, 76.05),
    "moonWaxingCrescentIcon": (1, 0, 1, 0, 10, 1, 22.1, 79.95, 26.65, 77.3),
    "moonWaxingGibbousIcon": (1, 0, 1, 0, 10, 1, 19.05, 79.91, 20.93, 78.05),
    "humidityIcon": (3, 0, 3, 19, 354, 3, 30.03, 71.98, 20.13, 79.29),
    "umbrellaIcon": (2, 3, 5, 2, 19, 2, 21.53, 79.46, 20.34, 79.75),
    "sunglassIcon": (2, 3, 5, 9, 18, 2, 20.06, 79.94, 35.54, 62.41),
    "visibilityIcon": (2, 2, 4, 2, 15, 2, 20.2, 80.82, 25.64, 76.62),
    "sunnyNightIcon": (2, 1, 3, 1, 54, 2, 19.08, 79.91, 26.1, 73.85),
}

for _name, _tol in FIT.items():
    globals()[_name] = _fitted(_name, globals()[_name])
