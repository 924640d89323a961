#!/usr/bin/env python3
"""Generates src/icons/weather_icon2.cpp, the style-2 glyphs, as constant element tables.

Run from the repository root: python3 tools/glyphs/weather_icon2.py > src/icons/weather_icon2.cpp
Glyphs given in full are written out below; the others are built from circles, capsules, cloud
lobes and strokes, split until their element counts are met and fitted onto their bounds.
"""
import math
import sys

from outline import (C, L, affine, arc, bounds, capsule, circle, cloud, counts, ellipse_arc, fit,
                     point_at, polyline, rotate, rounded, split_to, sub, to_cpp, transform)

PARTLYCLOUDYICON = [
    ("M", (66.21, 62.17)),
    ("C", (66.63, 61.85), (67.04, 61.5), (67.46, 61.12)),
    ("C", (68.3, 60.3), (69.03, 59.46), (69.67, 58.58)),
    ("C", (69.77, 58.41), (69.88, 58.23), (70.0, 58.04)),
    ("C", (71.93, 57.49), (73.67, 56.48), (75.22, 55.02)),
    ("C", (75.5, 54.75), (75.77, 54.46), (76.05, 54.13)),
    ("C", (77.96, 51.97), (78.92, 49.4), (78.92, 46.44)),
    ("C", (78.92, 43.74), (78.11, 41.35), (76.5, 39.25)),
    ("C", (76.1, 38.78), (75.67, 38.31), (75.22, 37.86)),
    ("C", (74.92, 37.57), (74.6, 37.3), (74.26, 37.03)),
    ("C", (74.04, 36.84), (73.8, 36.66), (73.52, 36.49)),
    ("C", (71.43, 35.05), (69.02, 34.32), (66.3, 34.32)),
    ("L", (66.27, 34.32)),
    ("C", (65.15, 34.32), (64.07, 34.45), (63.02, 34.69)),
    ("C", (62.48, 34.83), (61.96, 34.99), (61.46, 35.18)),
    ("C", (59.73, 34.57), (57.86, 34.27), (55.86, 34.27)),
    ("C", (55.74, 34.27), (55.61, 34.27), (55.47, 34.27)),
    ("C", (52.13, 34.34), (49.09, 35.03), (46.37, 36.32)),
    ("C", (43.17, 34.95), (40.15, 34.27), (37.33, 34.27)),
    ("C", (35.24, 34.27), (33.32, 34.69), (31.57, 35.55)),
    ("C", (30.58, 35.02), (29.45, 34.75), (28.2, 34.75)),
    ("C", (26.25, 34.75), (24.6, 35.42), (23.25, 36.75)),
    ("C", (21.86, 38.06), (21.16, 39.65), (21.16, 41.51)),
    ("C", (21.16, 43.35), (21.86, 44.94), (23.25, 46.27)),
    ("C", (23.75, 46.76), (24.28, 47.16), (24.86, 47.46)),
    ("C", (24.94, 48.21), (25.09, 48.93), (25.31, 49.63)),
    ("C", (25.87, 51.51), (26.92, 53.21), (28.47, 54.73)),
    ("C", (30.92, 57.05), (33.87, 58.21), (37.33, 58.21)),
    ("C", (38.78, 58.21), (40.14, 58.0), (41.39, 57.58)),
    ("C", (42.12, 58.84), (43.06, 60.02), (44.19, 61.12)),
    ("C", (44.61, 61.52), (45.03, 61.87), (45.45, 62.17)),
    ("C", (48.39, 64.53), (51.86, 65.71), (55.86, 65.71)),
    ("C", (56.39, 65.71), (56.92, 65.68), (57.44, 65.62)),
    ("C", (60.7, 65.37), (63.6, 64.24), (66.15, 62.23)),
    ("C", (66.19, 62.23), (66.21, 62.21), (66.21, 62.17)),
    ("Z",),
]
MOONWANINGGIBBOUSICON = [
    ("M", (54.64, 78.71)),
    ("C", (51.82, 74.17), (50.41, 69.04), (50.41, 63.3)),
    ("C", (50.41, 55.35), (53.13, 48.56), (58.57, 42.94)),
    ("C", (63.43, 37.92), (69.17, 35.14), (75.8, 34.58)),
    ("C", (74.71, 32.83), (73.4, 31.17), (71.87, 29.61)),
    ("C", (66.43, 23.96), (59.86, 21.14), (52.15, 21.14)),
    ("C", (44.45, 21.14), (37.86, 23.96), (32.39, 29.61)),
    ("C", (26.95, 35.22), (24.23, 42.01), (24.23, 49.97)),
    ("C", (24.23, 57.93), (26.95, 64.73), (32.39, 70.38)),
    ("C", (37.86, 76.0), (44.45, 78.8), (52.15, 78.8)),
    ("C", (53.0, 78.8), (53.83, 78.77), (54.64, 78.71)),
    ("Z",),
]
WINDNORTHICON = [
    ("M", (75.89, 49.17)),
    ("L", (78.73, 49.18)),
    ("C", (78.72, 49.42), (78.72, 49.67), (78.72, 49.93)),
    ("C", (78.74, 57.62), (76.14, 64.21), (70.92, 69.7)),
    ("L", (68.88, 67.68)),
    ("M", (45.57, 49.87)),
    ("L", (43.85, 36.16)),
    ("L", (51.3, 45.8)),
    ("L", (58.74, 36.46)),
    ("L", (57.03, 49.68)),
    ("L", (50.56, 62.65)),
    ("L", (45.57, 49.87)),
    ("Z",),
    ("M", (78.73, 49.18)),
    ("C", (78.52, 41.57), (75.7, 35.06), (70.26, 29.65)),
    ("C", (70.21, 29.6), (70.17, 29.55), (70.14, 29.5)),
    ("C", (64.68, 24.09), (58.1, 21.35), (50.41, 21.26)),
    ("C", (50.26, 21.26), (50.11, 21.26), (49.98, 21.26)),
    ("C", (42.29, 21.26), (35.7, 23.88), (30.22, 29.13)),
    ("C", (30.01, 29.32), (29.81, 29.51), (29.63, 29.72)),
    ("C", (24.2, 35.13), (21.42, 41.64), (21.28, 49.26)),
    ("C", (21.28, 49.49), (21.28, 49.74), (21.28, 50.0)),
    ("C", (21.3, 57.9), (24.06, 64.64), (29.58, 70.2)),
    ("C", (29.6, 70.25), (29.64, 70.3), (29.7, 70.36)),
    ("C", (35.32, 75.92), (42.1, 78.7), (50.06, 78.71)),
    ("C", (50.19, 78.71), (50.33, 78.71), (50.49, 78.71)),
    ("C", (58.23, 78.58), (64.85, 75.78), (70.33, 70.29)),
    ("C", (70.52, 70.08), (70.71, 69.88), (70.92, 69.7)),
    ("M", (50.49, 78.71)),
    ("L", (50.5, 75.83)),
    ("M", (31.59, 68.08)),
    ("L", (29.58, 70.2)),
    ("M", (30.22, 29.13)),
    ("L", (32.3, 31.23)),
    ("M", (21.28, 49.26)),
    ("L", (24.31, 49.23)),
    ("M", (50.4, 24.18)),
    ("L", (50.41, 21.26)),
    ("M", (70.14, 29.5)),
    ("L", (68.09, 31.53)),
    ("Z",),
]


def from_table(rows):
    glyph, cur = [], None
    for row in rows:
        if row[0] == "M":
            cur = sub(row[1], fixed=True)
            glyph.append(cur)
        elif row[0] == "L":
            cur["segs"].append(L(row[1]))
        elif row[0] == "C":
            cur["segs"].append(C(row[1], row[2], row[3]))
        else:
            cur["closed"] = True
    return glyph


def pc_cloud():
    """The cloud of the partly-cloudy glyph as a free subpath."""
    s = from_table(PARTLYCLOUDYICON)[0]
    s["fixed"] = False
    return s


def sub_range(s, first, last, closed=False):
    """Segments first..last (inclusive, wrapping) of a closed contour as an open stroke."""
    n = len(s["segs"])
    idx = list(range(first, n)) + list(range(0, last + 1)) if last < first else list(range(first, last + 1))
    p0 = s["start"] if first == 0 else s["segs"][first - 1][-1]
    return sub(p0, [s["segs"][i] for i in idx], closed)


def drop(s, indices):
    """Removes short segments, moving the previous segment's end onto the removed one's end."""
    segs = list(s["segs"])
    for i in sorted(indices, reverse=True):
        gone = segs.pop(i)
        prev = segs[i - 1]
        if prev[0] == "C":
            d = (gone[-1][0] - prev[3][0], gone[-1][1] - prev[3][1])
            segs[i - 1] = C(prev[1], (prev[2][0] + d[0], prev[2][1] + d[1]), gone[-1])
        else:
            segs[i - 1] = L(gone[-1])
    out = dict(s)
    out["segs"] = segs
    return out


def make(glyph, sig, keep=()):
    """Splits to the counts of sig = (lines, curves, (x0, x1, y0, y1)) and fits the bounds."""
    lines, curves, box = sig
    glyph = split_to(glyph, lines, curves)
    glyph = fit(glyph, box, keep)
    return rounded(glyph)


def stroke2(p, q, closed=False):
    return polyline([p, q], closed)


GLYPHS = {}


def glyph(fn):
    GLYPHS[fn.__name__] = fn
    return fn


@glyph
def partlyCloudyIcon():
    return from_table(PARTLYCLOUDYICON)


@glyph
def hazyIcon():
    c = transform(pc_cloud(), affine(0.78, 0.85, 33.45 - 0.78 * 21.16, 70.5 - 0.85 * 65.71))
    stroke = fit([sub_range(c, 21, 15)], (33.45, 78.50, 43.54, 70.50))[0]
    wind = [
        stroke2((35.22, 47.91), (43.26, 47.91)),
        stroke2((28.55, 44.35), (36.63, 44.35)),
        stroke2((21.55, 40.76), (29.63, 40.76)),
        sub((39.58, 44.35), [L((54.12, 44.35))] + arc((54.12, 49.98), 5.63, -90, 90, 60)),
        sub((32.23, 40.76), [L((60.07, 40.76))] + arc((60.07, 35.13), 5.63, 90, -90, 60)),
        stroke2((47.99, 47.91), (50.80, 47.91), closed=True),
    ]
    for w in wind:
        w["fixed"] = True
    return rounded(split_to([stroke] + wind, 7, 35))


@glyph
def cloudyIcon():
    lobes = [(27.0, 41.2, 5.6), (37.5, 46.0, 10.0), (48.98, 47.64, 13.4), (60.0, 58.3, 6.3),
             (67.25, 56.78, 8.2), (72.66, 52.0, 6.2), (66.0, 46.0, 10.1)]
    c = cloud(lobes, notch=1.7, sag=1.0)
    # A short straight piece on the back cloud's upper right.
    c["segs"].insert(len(c["segs"]) - 4, L(c["segs"][len(c["segs"]) - 5][-1]))
    return make([c], (2, 53, (21.13, 78.91, 35.02, 64.98)))


SUN_RAY_ANGLES = [0, 45, 90, 135, 180, 225, 270, 315]


@glyph
def clearIcon():
    g = [circle((50.45, 50.27), 14.14, 90)]
    for a in SUN_RAY_ANGLES:
        g.append(capsule(point_at((50, 50), 24.0, a), a, 9.72, 4.82))
    return make(g, (16, 72, (21.12, 78.90, 21.05, 78.88)))


@glyph
def sunnyIcon():
    sun_c, sun_r = (63.4, 57.7), 8.0
    lobes = [(27.6, 34.9, 6.6), (38.5, 40.5, 12.0), (53.83, 42.28, 15.55), sun_c + (sun_r,),
             (53.83, 42.28, 15.55), (63.8, 38.9, 11.9)]
    c = cloud(lobes, hints={2: (55.30, 57.75), 3: (66.86, 50.83)}, notch=1.8, sag=1.0)
    a0 = math.degrees(math.atan2(57.75 - 42.28, 55.30 - 53.83))
    a1 = math.degrees(math.atan2(50.83 - 42.28, 66.86 - 53.83))
    edge = sub(point_at((53.83, 42.28), 15.55, a0), arc((53.83, 42.28), 15.55, a0, a1))
    rays = [capsule(point_at(sun_c, 13.5, a), a, 5.55, 2.76) for a in (153, 108, 61, 15, -28)]
    return make([c, edge] + rays, (11, 82, (21.00, 79.10, 26.95, 73.11)))


def rain_cloud(dy=0.0):
    c = transform(pc_cloud(), affine(57.70 / 57.76, 32.27 / 31.44, 0, 0))
    x0, x1, y0, y1 = bounds([c])
    return transform(c, affine(1, 1, 21.15 - x0, 39.83 - y0 + dy))


RAIN = [((27.30, 36.31), (27.30, 30.73)), ((36.57, 34.71), (36.57, 27.85)),
        ((60.90, 35.17), (60.90, 28.95)), ((47.07, 34.71), (47.07, 27.85)),
        ((70.45, 36.98), (70.45, 28.70))]
LIGHT_RAIN = [((39.97, 38.32), (39.97, 30.61)), ((27.30, 38.32), (27.30, 30.61)),
              ((34.40, 36.09), (34.40, 26.65)), ((62.71, 36.73), (62.71, 28.17)),
              ((47.07, 36.09), (47.07, 26.65)), ((70.45, 39.24), (70.45, 27.82)),
              ((54.78, 37.51), (54.78, 25.80))]


def streaks(pairs):
    out = [stroke2(p, q) for p, q in pairs]
    out[-1]["closed"] = True
    for s in out:
        s["fixed"] = True
    return out


@glyph
def rainIcon():
    c = split_to([rain_cloud()], 1, 37)[0]
    return rounded([c] + streaks(RAIN))


@glyph
def lightRainIcon():
    c = split_to([rain_cloud(2.05)], 1, 37)[0]
    return rounded([c] + streaks(LIGHT_RAIN))


def flake(c, hx, vy, d, sliver=False, stubs=0):
    """An eight-armed star as strokes through the centre."""
    dd = d / math.sqrt(2)
    x, y = c
    out = [polyline([(x - hx, y), c, (x + hx, y)]),
           polyline([(x, y + vy), c, (x, y - vy)]),
           polyline([(x - dd, y + dd), c, (x + dd, y - dd)]),
           polyline([(x - dd, y - dd), c, (x + dd, y + dd)])]
    for k in range(stubs):  # short stubs where the arms meet
        a = math.radians(22.5 + 90 * k)
        out.append(polyline([c, (x + 0.03 * math.cos(a), y + 0.03 * math.sin(a))]))
    if sliver:
        out.append(polyline([(x - 0.02, y), (x + 0.02, y), (x, y + 0.03)], closed=True))
    return out


def snow_glyph(lobes, flakes, arms, last_flake, sig, sliver_at, stubs):
    c = cloud(lobes, base=False)
    g = [c]
    hx, vy, d = arms
    for i, f in enumerate(flakes):
        parts = flake(f, hx, vy, d, sliver=(i == sliver_at), stubs=stubs // len(flakes) + (i < stubs % len(flakes)))
        if f == last_flake:
            last = parts.pop(1)
            last = polyline([last["start"], last["segs"][0][-1]], closed=True)
            lastkeep = last
        g += parts
    g.append(lastkeep)
    return make(g, sig)


@glyph
def snowIcon():
    lobes = [(34.0, 58.9, 5.8), (42.2, 63.2, 9.9), (54.62, 66.38, 12.6), (63.6, 58.6, 10.6)]
    flakes = [(56.58, 57.13), (51.53, 43.38), (65.70, 41.78), (42.39, 57.62), (38.50, 40.83),
              (40.50, 25.79), (64.39, 27.87), (52.44, 29.14)]
    return snow_glyph(lobes, flakes, (4.56, 4.76, 4.65), (65.70, 41.78),
                      (88, 26, (27.36, 72.72, 21.02, 78.98)), sliver_at=1, stubs=12)


@glyph
def lightSnowIcon():
    lobes = [(29.0, 54.9, 6.7), (40.0, 60.0, 11.7), (54.86, 63.56, 15.4), (64.0, 53.7, 12.1)]
    flakes = [(49.66, 52.66), (31.32, 26.55), (72.36, 28.15), (50.95, 34.74)]
    return snow_glyph(lobes, flakes, (5.455, 5.52, 5.5), (50.95, 34.74),
                      (42, 26, (22.25, 77.81, 21.03, 78.96)), sliver_at=0, stubs=3)


def storm_cloud():
    # The two shortest curves go, so the cloud keeps 31.
    return drop(pc_cloud(), [15, 33])


@glyph
def thunderstormIcon():
    c = fit([storm_cloud()], (21.14, 78.90, 42.30, 74.58))[0]
    bolt = polyline([(51.72, 38.96), (45.69, 33.89), (50.44, 31.49), (42.47, 25.37)], closed=True)
    return rounded([c, bolt])


@glyph
def fogIcon():
    c = fit([pc_cloud()], (23.00, 77.05, 48.33, 78.90))[0]
    lines = [stroke2((30.12, y), (70.33, y)) for y in (43.01, 21.10, 35.37, 28.05)]
    lines[-1]["closed"] = True
    return rounded([c] + lines)


@glyph
def overcastIcon():
    lobes = [(27.2, 39.3, 5.4), (36.6, 44.3, 10.1), (49.01, 44.17, 13.8), (64.0, 54.5, 6.6),
             (67.89, 53.3, 8.4), (73.0, 47.5, 5.8), (65.5, 43.0, 9.9)]
    c = cloud(lobes, notch=1.6, sag=0.8, base_line=0)
    a0 = math.degrees(math.atan2(46.69 - 44.17, 66.69 - 49.01))
    edge = sub((66.69, 46.69), arc((49.01, 44.17), 13.8, a0 + 5, 55))
    seg_c, seg_r = (40.64, 52.50), 14.15
    b0 = math.degrees(math.atan2(52.78 - 52.5, 26.60 - 40.64))
    b1 = math.degrees(math.atan2(60.55 - 52.5, 52.37 - 40.64))
    top = sub((26.60, 52.78), arc(seg_c, seg_r, b0, b1), closed=True)
    return make([c, edge, top], (0, 41, (21.13, 78.98, 33.41, 66.50)))


@glyph
def stormIcon():
    c = fit([storm_cloud()], (20.88, 79.14, 43.63, 76.95))[0]
    c["fixed"] = True

    def hail(x, y):
        h, r = 2.1, 0.9
        pts = sub((x - h + r, y - h), [L((x + h - r, y - h))])
        pts["segs"] += arc((x + h - r, y - h + r), r, -90, 0, 90)
        pts["segs"].append(L((x + h, y + h - r)))
        pts["segs"] += arc((x + h - r, y + h - r), r, 0, 90, 90)
        pts["segs"].append(L((x - h + r, y + h)))
        pts["segs"] += arc((x - h + r, y + h - r), r, 90, 180, 90)
        pts["segs"].append(L((x - h, y - h + r)))
        pts["segs"] += arc((x - h + r, y - h + r), r, 180, 270, 90)
        pts["closed"] = True
        return pts

    stones = [hail(*p) for p in [(73.26, 28.33), (26.46, 27.57), (34.89, 25.15), (44.37, 25.15),
                                 (55.36, 25.13), (64.99, 25.15)]]
    s = streaks([((x, 38.88), (x, 31.10)) for x in (34.78, 54.34, 64.57, 44.26)])
    return rounded([c, s[0], stones[0], stones[1], s[1], stones[2], stones[3], s[2], stones[4],
                    stones[5], s[3]])


@glyph
def hurricaneIcon():
    rim_c, rx, ry = (50.035, 68.5), 24.775, 10.29
    mouth_c, mx, my = (50.07, 60.62), 15.32, 4.82
    r1 = point_at(rim_c, rx, -38, ry)
    r2 = point_at(rim_c, rx, -26, ry)
    s1 = sub((mouth_c[0] - mx, mouth_c[1]), ellipse_arc(mouth_c, mx, my, 180, 0))
    s1["segs"].append(C((68.0, 61.0), (70.0, 61.6), r1))
    s1["segs"].append(L(r2))
    s1["segs"] += ellipse_arc(rim_c, rx, ry, -26, 180 + 60)
    s1["segs"].append(C((34.0, 59.5), (34.4, 60.0), (mouth_c[0] - mx, mouth_c[1])))
    s2 = sub((mouth_c[0] + mx, mouth_c[1]), ellipse_arc(mouth_c, mx, my, 0, -180))
    s3 = sub(r1, ellipse_arc(rim_c, rx, ry, -38, -26))
    g = [s1, s2, s3]
    for w, ytop, ybot, cx in ((43.88, 54.24, 45.99, 50.0), (32.40, 43.92, 37.82, 50.3),
                              (23.24, 36.18, 31.82, 50.5), (7.14, 27.98, 26.65, 50.56)):
        x0, x1 = cx - w / 2, cx + w / 2
        spur = min(2.0, (ytop - ybot) * 0.4)
        a = sub((x0 + 0.4, ytop - spur * 0.2), [L((x0, ytop))])
        a["segs"].append(C((x0 + w * 0.2, ybot - 0.4), (x1 - w * 0.2, ybot - 0.4), (x1, ytop)))
        a["segs"].append(L((x1 - 0.4, ytop - spur * 0.2)))
        g.append(a)
    g[3]["segs"].append(L((g[3]["segs"][-1][-1][0] - 0.5, g[3]["segs"][-1][-1][1] - 0.3)))
    tip = stroke2((50.56, 22.29), (50.56, 21.20), closed=True)
    tip["fixed"] = True
    g.append(tip)
    return make(g, (11, 64, (25.26, 74.81, 21.20, 78.79)), keep=(7,))


def horizon_and_sun():
    sun_c, sun_r = (47.9, 39.6), 13.1
    h1 = sub((21.10, 37.46), [C((27.0, 39.2), (30.0, 35.2), (35.22, 36.65)),
                              C((42.0, 38.4), (52.0, 34.6), (60.54, 36.37))])
    a0 = math.degrees(math.atan2(36.65 - 39.6, 35.22 - 47.9))
    a1 = math.degrees(math.atan2(36.37 - 39.6, 60.54 - 47.9))
    h2 = sub((35.22, 36.65), arc(sun_c, sun_r, a0 % 360, a1))
    h2["segs"].append(C((66.0, 37.6), (72.0, 39.6), (78.90, 38.42)))
    rays = []
    for c in [(68.32, 48.51), (55.38, 60.06), (38.53, 59.53), (26.72, 47.57)]:
        a = math.degrees(math.atan2(c[1] - sun_c[1], c[0] - sun_c[0]))
        rays.append(capsule(c, a, 8.9, 4.4))
    g = split_to([h1, h2] + rays, 8, 47)
    return fit(g, (21.10, 78.90, 35.57, 64.37))


def with_arrow(chevron, triangle):
    g = horizon_and_sun()
    ch = polyline(chevron)
    tr = polyline(triangle, closed=True)
    ch["fixed"] = tr["fixed"] = True
    return rounded(g + [ch, tr])


@glyph
def sunriseIcon():
    return with_arrow([(43.23, 41.76), (48.01, 47.85), (53.44, 41.90)],
                      [(46.34, 40.70), (48.26, 43.13), (50.43, 40.77)])


@glyph
def sunsetIcon():
    return with_arrow([(45.91, 46.97), (48.15, 44.16), (50.69, 46.94)],
                      [(43.23, 45.67), (48.01, 39.58), (53.44, 45.53)])


def circle_through(a, b, c):
    ax, ay = a
    bx, by = b
    cx, cy = c
    d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by))
    ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) + (cx * cx + cy * cy) * (ay - by)) / d
    uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) + (cx * cx + cy * cy) * (bx - ax)) / d
    return (ux, uy), math.hypot(ax - ux, ay - uy)


def arc_between(centre, r, p, q, clockwise):
    a0 = math.degrees(math.atan2(p[1] - centre[1], p[0] - centre[0]))
    a1 = math.degrees(math.atan2(q[1] - centre[1], q[0] - centre[0]))
    if clockwise:
        while a1 > a0:
            a1 -= 360
    else:
        while a1 < a0:
            a1 += 360
    return arc(centre, r, a0, a1)


@glyph
def moonIcon():
    oc, orr = circle_through((21.48, 59.24), (53.43, 72.44), (40.26, 34.20))
    ic, ir = circle_through((21.48, 59.24), (53.43, 72.44), (40.0, 56.0))
    s = sub((25.70, 22.05), [C((30.0, 25.0), (36.0, 30.0), (40.26, 34.20))])
    s["segs"] += arc_between(oc, orr, (40.26, 34.20), (21.48, 59.24), True)
    s["segs"] += arc_between(ic, ir, (21.48, 59.24), (53.43, 72.44), False)
    s["segs"] += arc_between(oc, orr, (53.43, 72.44), (62.29, 56.80), True)
    s["segs"].append(C((68.0, 64.0), (73.0, 71.5), (78.84, 77.95)))
    lens = sub((62.29, 56.80), arc_between(oc, orr, (62.29, 56.80), (40.27, 34.20), True), closed=True)
    return make([s, lens], (0, 20, (21.12, 79.19, 21.89, 77.95)))


def half_disc(x_edge, y0, y1, x_far):
    cy, ry, rx = (y0 + y1) / 2, (y1 - y0) / 2, abs(x_far - x_edge)
    if x_far < x_edge:  # bowed left: down the edge, round the left back up
        s = sub((x_edge, y1), [L((x_edge, y0))] + ellipse_arc((x_edge, cy), rx, ry, -90, -270, 30))
    else:
        s = sub((x_edge, y0), [L((x_edge, y1))] + ellipse_arc((x_edge, cy), rx, ry, 90, -90, 30))
    s["closed"] = True
    return s


@glyph
def moonFirstQuarterIcon():
    return make([half_disc(64.80, 21.22, 78.78, 35.20)], (1, 6, (35.20, 64.80, 21.20, 78.80)))


@glyph
def moonFullIcon():
    return make([circle((50.01, 50.00), 28.97, 135)], (0, 8, (21.04, 78.98, 21.02, 78.97)))


@glyph
def moonLastQuarterIcon():
    return make([half_disc(35.57, 20.93, 79.00, 64.46)], (1, 6, (35.57, 64.46, 20.93, 79.00)))


@glyph
def moonNewIcon():
    g = [circle((50, 50), 30.15, 45), stroke2((67.88, 60.19), (67.88, 60.01))]
    g[1]["fixed"] = True
    for p, q in [((28.50, 60.50), (67.50, 58.50)), ((24.50, 50.34), (73.50, 48.00)),
                 ((28.50, 41.50), (67.50, 39.50)), ((33.50, 32.00), (62.50, 30.00)),
                 ((38.50, 71.00), (67.50, 69.00))]:
        dx = q[0] - p[0]
        g.append(sub(p, [C((p[0] + dx / 3, p[1] + 2.6), (q[0] - dx / 3, q[1] + 2.6), q)], fixed=True))
    g[-1]["closed"] = True
    return rounded(g)


def crescent(h1, h2, outer_mid, inner_mid, n_curves, box):
    oc, orr = circle_through(h1, outer_mid, h2)
    ic, ir = circle_through(h2, inner_mid, h1)
    s = sub(h1, arc_between(oc, orr, h1, h2, True) + arc_between(ic, ir, h2, h1, False), closed=True)
    return make([s], (0, n_curves, box))


@glyph
def moonWaningCrescentIcon():
    return crescent((72.07, 73.64), (21.04, 47.22), (64.0, 28.5), (50.0, 45.0), 9,
                    (21.04, 80.08, 25.35, 73.64))


@glyph
def moonWaningGibbousIcon():
    return from_table(MOONWANINGGIBBOUSICON)


@glyph
def moonWaxingCrescentIcon():
    return crescent((58.75, 80.20), (22.94, 35.15), (72.0, 38.0), (52.0, 52.0), 12,
                    (22.94, 78.11, 21.79, 80.20))


@glyph
def moonWaxingGibbousIcon():
    return from_table(MOONWANINGGIBBOUSICON)


@glyph
def humidityIcon():
    c, r = (50.02, 38.17), 17.47
    drop_ = sub((49.05, 79.23), [C((48.2, 76.0), (46.8, 72.6), (45.33, 69.81)), L((36.11, 52.79))])
    drop_["segs"].append(C((34.0, 49.0), (32.55, 42.0), point_at(c, r, 180)))
    drop_["segs"] += arc(c, r, 180, 360 + 20)
    drop_["segs"].append(C((66.0, 50.0), (54.0, 68.0), (49.05, 79.23)))
    drop_["closed"] = True
    hl = sub((47.08, 61.62), [C((43.0, 55.0), (38.8, 48.0), (40.5, 38.0)),
                              C((41.5, 32.0), (44.0, 28.5), (46.88, 27.33))], closed=True)
    return make([drop_, hl], (1, 21, (32.54, 67.53, 19.74, 79.23)), keep=(1,))


@glyph
def umbrellaIcon():
    canopy = sub((50.81, 77.04), [C((36.0, 76.0), (24.0, 62.0), (23.14, 44.06)),
                                  C((28.0, 50.0), (34.0, 50.5), (36.9, 47.5)),
                                  C((40.0, 51.0), (46.0, 52.5), (50.67, 51.68)),
                                  C((55.0, 52.5), (61.0, 51.0), (63.8, 47.0)),
                                  C((67.0, 50.0), (73.0, 49.5), (76.91, 42.87)),
                                  C((77.45, 62.0), (66.0, 76.0), (50.81, 77.04))], closed=True)
    ferrule = stroke2((50.81, 77.04), (50.81, 78.85))
    handle = sub((50.67, 51.68), [L((50.67, 23.46)), C((50.67, 20.42), (59.68, 20.42), (59.68, 22.38)),
                                  L((59.68, 26.54))], closed=True)
    handle["fixed"] = ferrule["fixed"] = True
    return make([canopy, ferrule, handle], (3, 14, (22.58, 77.45, 20.42, 78.85)), keep=(1, 2))


@glyph
def sunglassIcon():
    rx, ry = 10.5, 9.56
    rc, lc = (65.45, 50.0), (34.57, 50.0)
    ar = math.degrees(math.atan2((47.88 - 50) / ry, (75.68 - 65.45) / rx))
    right = sub(point_at(rc, rx, ar, ry), ellipse_arc(rc, rx, ry, ar, ar - 360))
    right["segs"].append(L((78.89, 52.09)))
    al = math.degrees(math.atan2((53.88 - 50) / ry, (44.22 - 34.57) / rx))
    left = sub(point_at(lc, rx, al, ry), ellipse_arc(lc, rx, ry, al, al + 360))
    left["segs"].append(C((48.0, 56.0), (51.5, 56.0), (54.89, 53.91)))
    bit = sub((75.69, 47.88), ellipse_arc(rc, rx, ry, ar, ar - 9))
    hl_r = sub((58.02, 49.65), ellipse_arc((63.745, 49.65), 5.725, 5.19, 180, 0, 90))
    hl_l = sub((30.95, 49.65), ellipse_arc((36.675, 49.65), 5.725, 5.19, 180, 0, 90))
    arm = stroke2((23.69, 50.02), (21.09, 52.80), closed=True)
    return make([right, left, bit, hl_r, hl_l, arm], (2, 28, (21.09, 78.89, 40.43, 59.55)))


@glyph
def visibilityIcon():
    iris = circle((50.55, 50.25), 13.29, 45, ry=13.0)
    h1 = sub(point_at((50.96, 50.28), 7.21, 225), arc((50.96, 50.28), 7.21, 225, 90))
    h2 = sub(point_at((50.96, 50.28), 9.58, 225), arc((50.96, 50.28), 9.58, 225, 90))
    eye = sub((78.50, 49.92), [C((59.5, 27.63), (40.5, 27.63), (21.50, 49.92)),
                               C((40.5, 72.33), (59.5, 72.33), (78.50, 49.92))], closed=True, fixed=True)
    g = split_to([iris, h1, h2, eye], 0, 16)
    return rounded(g)


@glyph
def thermometerIcon():
    bulb_c, bulb_r = (50.02, 32.59), 11.9
    half = 6.43
    a_right = math.degrees(math.asin(half / bulb_r))
    j_right = point_at(bulb_c, bulb_r, 90 - a_right)
    j_left = point_at(bulb_c, bulb_r, 90 + a_right)
    out = sub(j_right, [L((56.37, 72.86))] + arc((49.94, 72.86), half, 0, 180) + [L(j_left)])
    out["segs"] += arc(bulb_c, bulb_r, 90 + a_right, 90 - a_right - 360 + 720 - 360)
    out["closed"] = True
    marks = streaks([((45.23, 37.49), (45.23, 28.19)), ((42.90, 35.02), (42.90, 30.82)),
                     ((54.72, 37.49), (54.72, 28.19)), ((57.13, 35.02), (57.13, 30.82)),
                     ((52.39, 71.73), (52.39, 26.72)), ((49.98, 74.12), (49.98, 25.72)),
                     ((47.61, 71.73), (47.61, 26.72))])
    return make([out] + marks, (9, 12, (38.16, 61.87, 20.63, 79.29)), keep=tuple(range(1, 8)))


WIND = {
    "windNorthWestIcon": ((40.99, 58.89), (20.92, 79.10, 20.88, 78.95)),
    "windWestIcon": ((37.37, 50.58), (21.29, 78.75, 21.26, 78.75)),
    "windSouthWestIcon": ((40.63, 41.47), (21.24, 78.76, 21.24, 78.76)),
    "windSouthIcon": ((49.42, 37.32), (21.25, 78.74, 21.24, 78.70)),
    "windSouthEastIcon": ((58.53, 40.63), (21.24, 78.76, 21.24, 78.76)),
    "windEastIcon": ((62.68, 49.37), (21.30, 78.76, 21.20, 78.69)),
    "windNorthEastIcon": ((59.08, 58.85), (21.02, 78.81, 21.06, 78.96)),
}


def wind_glyph(name):
    tip, box = WIND[name]
    north_tip = (50.56, 62.65)
    turn = (math.degrees(math.atan2(tip[1] - 50, tip[0] - 50)) -
            math.degrees(math.atan2(north_tip[1] - 50, north_tip[0] - 50)))
    g = [transform(s, rotate(turn)) for s in from_table(WINDNORTHICON)]
    return rounded(fit(g, box))


for _n in WIND:
    GLYPHS[_n] = (lambda n: lambda: wind_glyph(n))(_n)


@glyph
def windNorthIcon():
    return from_table(WINDNORTHICON)


@glyph
def sunnyNightIcon():
    lobes = [(27.1, 35.2, 5.9), (36.0, 40.0, 10.5), (49.0, 42.86, 14.0), (59.2, 39.8, 10.7)]
    c = cloud(lobes, notch=1.6, sag=0.9)
    moon = sub((54.71, 58.25), [C((57.0, 64.0), (60.5, 68.0), (64.77, 70.79)),
                                C((66.0, 62.0), (72.0, 53.5), (78.84, 50.96)),
                                C((76.5, 47.0), (73.5, 45.2), (70.38, 45.20))])
    return make([moon, c], (1, 46, (21.20, 78.84, 29.21, 70.79)))


ORDER = [
    "partlyCloudyIcon", "hazyIcon", "cloudyIcon", "clearIcon", "sunnyIcon", "rainIcon",
    "lightRainIcon", "snowIcon", "lightSnowIcon", "thunderstormIcon", "fogIcon", "overcastIcon",
    "stormIcon", "hurricaneIcon", "sunriseIcon", "sunsetIcon", "moonIcon", "moonFirstQuarterIcon",
    "moonFullIcon", "moonLastQuarterIcon", "moonNewIcon", "moonWaningCrescentIcon",
    "moonWaningGibbousIcon", "moonWaxingCrescentIcon", "moonWaxingGibbousIcon", "humidityIcon",
    "umbrellaIcon", "sunglassIcon", "visibilityIcon", "thermometerIcon", "windNorthWestIcon",
    "windWestIcon", "windSouthWestIcon", "windSouthIcon", "windSouthEastIcon", "windEastIcon",
    "windNorthEastIcon", "windNorthIcon", "sunnyNightIcon",
]


def main():
    out = sys.stdout
    out.write("// Generated by tools/glyphs/weather_icon2.py; edit the generator, not this file.\n")
    out.write('#include "icons/weather_icon2.h"\n\nnamespace wk {\nnamespace {\n\n')
    out.write("constexpr auto M = GlyphElement::M;\nconstexpr auto L = GlyphElement::L;\n")
    out.write("constexpr auto C = GlyphElement::C;\nconstexpr auto Z = GlyphElement::Z;\n\n")
    for name in ORDER:
        g = GLYPHS[name]()
        assert g[-1]["closed"], name
        out.write(to_cpp(name, g) + "\n")
    out.write("}  // namespace\n\n")
    for name in ORDER:
        out.write("GlyphOutline WeatherIcon2::%s() { return buildGlyph(k_%s); }\n" % (name, name))
    out.write("\n}  // namespace wk\n")


if __name__ == "__main__":
    main()
