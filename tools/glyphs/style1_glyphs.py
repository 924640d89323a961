"""Style-1 glyphs: filled bands with rounded ends, outer contours clockwise, inner ones
counterclockwise (so a non-zero fill leaves the holes empty).

Run tools/glyphs/style13_generate.py to rewrite src/icons/weather_icon1.cpp.
"""

import math

from style13_path import Outline, parse_table, r2

K = 0.5523

# The basic cloud, the partly-cloudy glyph.
BASIC_CLOUD = """
M 41.03,25.33
C 16.11,50.22 27.27,25.33 16.11,36.48
C 41.03,75.11 16.11,63.97 27.27,75.11
C 62.79,62.35 50.39,75.11 58.53,69.96
C 65.95,62.67 63.82,62.52 64.87,62.67
C 84.64,44 76.28,62.67 84.64,54.31
C 65.95,25.33 84.64,33.69 76.28,25.33
C 41.03,25.33 61.63,25.33 46.01,25.33
Z
M 65.95,31.56
C 78.41,44 72.84,31.56 78.41,37.13
C 65.95,56.44 78.41,50.87 72.84,56.44
C 59.2,54.44 63.46,56.44 61.15,55.7
C 41.03,68.89 57.29,62.71 49.9,68.89
C 22.34,50.22 30.71,68.89 22.34,60.53
C 41.03,31.56 22.34,39.91 30.71,31.56
C 65.95,31.56 46.67,31.56 61.25,31.56
Z
"""

# Lobes of the basic cloud as the table draws them (slightly elliptic after rounding).
B_C, B_RX, B_RY = (41.03, 50.22), 24.92, 24.89
S_C, S_RX, S_RY = (65.95, 44.0), 18.69, 18.67
BI_RX, BI_RY = 18.69, 18.67
SI_RX, SI_RY = 12.46, 12.44
MOON_C = (50.38, 50.22)


def pt(c, rx, a, ry=None):
    ry = rx if ry is None else ry
    return (c[0] + rx * math.cos(math.radians(a)), c[1] + ry * math.sin(math.radians(a)))


def ang(c, p, rx=1.0, ry=1.0):
    return math.degrees(math.atan2((p[1] - c[1]) / ry, (p[0] - c[0]) / rx))


def circle_cross(c1, r1, c2, r2_):
    dx, dy = c2[0] - c1[0], c2[1] - c1[1]
    d = math.hypot(dx, dy)
    a = (r1 * r1 - r2_ * r2_ + d * d) / (2 * d)
    h = math.sqrt(max(0.0, r1 * r1 - a * a))
    mx, my = c1[0] + a * dx / d, c1[1] + a * dy / d
    return ((mx - h * dy / d, my + h * dx / d), (mx + h * dy / d, my - h * dx / d))


def darc(o, c, rx, ry, a0, a1, cw, n=None, split=True):
    """Arc from angle a0 to a1, clockwise (cw) or counterclockwise, split at the extreme points
    so that no control point passes them; at least n pieces."""
    if cw:
        while a1 > a0:
            a1 -= 360
        while a0 - a1 > 360:
            a1 += 360
    else:
        while a1 < a0:
            a1 += 360
        while a1 - a0 > 360:
            a1 -= 360
    cuts = [a0]
    step = -90 if cw else 90
    k = math.floor(a0 / 90) if cw else math.ceil(a0 / 90)
    b = k * 90
    while split and ((b > a1 + 1e-6) if cw else (b < a1 - 1e-6)):
        if abs(b - a0) > 1e-6:
            cuts.append(b)
        b += step
    cuts.append(a1)
    pieces = list(zip(cuts, cuts[1:]))
    while n is not None and len(pieces) < n:
        i = max(range(len(pieces)), key=lambda j: abs(pieces[j][1] - pieces[j][0]))
        p0, p1 = pieces[i]
        pieces[i:i + 1] = [(p0, (p0 + p1) / 2), ((p0 + p1) / 2, p1)]
    for p0, p1 in pieces:
        ry_ = ry if not isinstance(ry, tuple) else (ry[0] if (p0 + p1) / 2 % 360 < 180 else ry[1])
        o.arc(c, rx, p0, p1, 1, ry=ry_)
    return o


def moved(o, dx, dy):
    return o.mapped(lambda p: (p[0] + dx, p[1] + dy))


def split_curve(e, cur):
    """de Casteljau at t = 0.5."""
    p0, c1, c2, p3 = cur, e[2], e[3], e[1]
    m = lambda a, b: ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    a, b, c = m(p0, c1), m(c1, c2), m(c2, p3)
    d, f = m(a, b), m(b, c)
    g = m(d, f)
    return [("C", Outline.pt(g), Outline.pt(a), Outline.pt(d)), ("C", p3, Outline.pt(f), Outline.pt(c))]


def pad(o, lines=None, curves=None, only=None):
    """Splits the longest lines (collinear runs) and curves (halves) until the counts are met.
    only: element indices that may be split (default: all)."""
    def cur_points():
        res, cur, start = [], None, None
        for e in o.els:
            res.append(cur)
            if e[0] == "M":
                cur = start = e[1]
            elif e[0] in "LC":
                cur = e[1]
            else:
                cur = start
        return res

    for kind, target in (("L", lines), ("C", curves)):
        if target is None:
            continue
        while sum(1 for e in o.els if e[0] == kind) < target:
            curs = cur_points()
            best, bl = None, -1
            for i, e in enumerate(o.els):
                if e[0] != kind or (only is not None and i not in only):
                    continue
                length = math.dist(curs[i], e[1])
                if length > bl:
                    best, bl = i, length
            e, c = o.els[best], curs[best]
            if kind == "L":
                mid = Outline.pt(((c[0] + e[1][0]) / 2, (c[1] + e[1][1]) / 2))
                o.els[best:best + 1] = [("L", mid), e]
            else:
                o.els[best:best + 1] = split_curve(e, c)
            if only is not None:
                only = {j if j <= best else j + 1 for j in only} | {best + 1}
    return o


def capsule(o, p0, p1, w, cw=True):
    """A band from p0 to p1 (centre line) with round ends: 1 move, 2 lines, 4 curves, 1 close."""
    h = w / 2
    t = math.degrees(math.atan2(p1[1] - p0[1], p1[0] - p0[0]))
    if cw:
        o.M(pt(p0, h, t + 90))
        o.L(pt(p1, h, t + 90))
        o.arc(p1, h, t + 90, t - 90, 2)
        o.L(pt(p0, h, t - 90))
        o.arc(p0, h, t - 90, t - 270, 2)
    else:
        o.M(pt(p0, h, t - 90))
        o.L(pt(p1, h, t - 90))
        o.arc(p1, h, t - 90, t + 90, 2)
        o.L(pt(p0, h, t + 90))
        o.arc(p0, h, t + 90, t + 270, 2)
    return o.Z()


def capsule_tips(o, c, a, d0, d1, w=6.23, cw=True):
    """A ray on direction a from centre c whose round ends reach distances d0 and d1."""
    h = w / 2
    return capsule(o, pt(c, d0 + h, a), pt(c, d1 - h, a), w, cw)


def hcapsule(o, x0, x1, y0, y1, cw=True):
    h = (y1 - y0) / 2
    return capsule(o, (x0 + h, y0 + h), (x1 - h, y0 + h), y1 - y0, cw)


def vcapsule(o, x0, x1, y0, y1, cw=True):
    h = (x1 - x0) / 2
    return capsule(o, (x0 + h, y1 - h), (x0 + h, y0 + h), x1 - x0, cw)


def dot(o, c, r=3.11, cw=True):
    o.M((c[0], c[1] - r))
    o.arc(c, r, -90, -450 if cw else 270, 4)
    return o.Z()


def ray_tip(a, north=37.34):
    """Outer ray ends that give the glyphs' stated bounds."""
    return {0: 37.38, 180: 37.38, 90: north, 270: 37.33}.get(a % 360, 37.4)


def ellipse(o, c, rx, ry, a0, a1, n):
    return o.arc(c, rx, a0, a1, n, ry=ry)


# --- glyphs -------------------------------------------------------------------------------

def partlyCloudyIcon():
    return parse_table(BASIC_CLOUD)


def hazyIcon():
    o = Outline()
    up, lo = (59.72, 62.665), (59.72, 37.775)
    R, r = 9.335, 3.105
    o.M((59.72, 72))
    ellipse(o, up, R, R, 90, -90, 2)
    o.L((25.46, 53.33))
    ellipse(o, (25.46, 50.22), 3.115, 3.11, 90, 270, 2)
    o.L((59.72, 47.11))
    ellipse(o, lo, R, R, 90, -90, 2)
    ellipse(o, (59.72, 31.555), 3.115, 3.115, -90, -270, 2)
    ellipse(o, lo, r + 0.01, 3.115, -90, 90, 2)
    o.L((25.46, 40.89))
    ellipse(o, (25.46, 50.225), 9.35, 9.335, 270, 90, 2)
    o.L((59.72, 59.56))
    ellipse(o, up, r + 0.01, 3.105, -90, 90, 2)
    ellipse(o, (59.72, 68.885), 3.115, 3.115, -90, -270, 2)
    o.Z()
    first = len(o.els)
    hc = (75.3, 56.445)
    o.M((70.62, 47.11))
    o.L((75.3, 47.11))
    ellipse(o, hc, 9.34, 9.335, -90, 90, 2)
    ellipse(o, (75.3, 62.67), 3.11, 3.11, 90, 270, 2)
    ellipse(o, hc, 3.11, 3.115, 90, -90, 2)
    o.L((70.62, 53.33))
    ellipse(o, (70.62, 50.22), 3.11, 3.11, 90, 270, 2)
    o.Z()
    pad(o, curves=26, only={i for i, e in enumerate(o.els) if i < first and e[0] == "C"})
    pad(o, curves=28)
    pad(o, lines=22)
    return o


def cloudyIcon():
    o = Outline()
    front = moved(parse_table(BASIC_CLOUD), 10, 0)
    fB = (51.03, 50.22)
    kc = (25.05, 44.0)
    lo, hi = circle_cross(kc, 18.69, fB, 24.9)
    up = lo if lo[1] > hi[1] else hi
    o.M((75.95, 25.33))
    o.C((51.03, 25.33), (71.63, 25.33), (56.01, 25.33))
    o.L((25.05, 25.33))
    darc(o, kc, 18.69, 18.67, -90, 90, True)
    darc(o, kc, 18.69, 18.67, 90, ang(kc, up), True)
    darc(o, fB, B_RX, B_RY, ang(fB, up, B_RX, B_RY), 90, True)
    o.els.extend(front.els[3:7])
    o.Z()
    o.els.extend(front.els[9:])
    # The crescent of the back cloud, counterclockwise.
    yb = 31.56
    xb = fB[0] - math.sqrt(24.9 ** 2 - (fB[1] - yb) ** 2)
    i1, i2 = circle_cross(kc, 12.46, fB, 24.9)
    ui = i1 if i1[1] > i2[1] else i2
    o.M((25.05, yb))
    o.L((xb, yb))
    darc(o, fB, 24.9, 24.9, ang(fB, (xb, yb)), ang(fB, ui), True)
    darc(o, kc, 12.46, 12.44, ang(kc, ui), 270, False)
    o.Z()
    pad(o, lines=5, curves=21)
    return o


def clearIcon():
    o = Outline()
    o.M((50.38, 31.56))
    darc(o, MOON_C, 18.69, (18.67, 18.66), -90, -450, True)
    o.Z()
    o.M((50.38, 62.67))
    darc(o, MOON_C, 12.46, (12.45, 12.44), 90, 450, False)
    o.Z()
    for a in range(0, 360, 45):
        capsule_tips(o, MOON_C, a, 24.9, ray_tip(a))
    return o


def left_side(o, bC, back):
    """The left of an outer contour from the big lobe's bottom to its top, round a back cloud."""
    if back is None:
        darc(o, bC, B_RX, B_RY, -90, 90, True)
        return
    lo, hi = sorted(circle_cross(back, 18.69, bC, 24.9), key=lambda p: p[1])
    darc(o, bC, 24.9, B_RY, -90, ang(bC, lo), True)
    darc(o, back, 18.69, 18.69, ang(back, lo), ang(back, hi), True)
    darc(o, bC, B_RX, B_RY, ang(bC, hi), 90, True)


def back_hollow(o, bC, back):
    """The visible hollow of a back cloud: its inner circle less the front cloud."""
    lo, hi = sorted(circle_cross(back, 12.46, bC, 24.9), key=lambda p: p[1])
    o.M(hi)
    darc(o, back, 12.46, 12.46, ang(back, hi), ang(back, lo), False)
    darc(o, bC, 24.9, 24.9, ang(bC, lo), ang(bC, hi), True)
    o.Z()


def sun_and_cloud(dx, dy, sc, rays, back=None, east=37.38, north=37.34):
    """A sun of radius 18.69 behind the basic cloud moved by (dx, dy), one outer contour, a
    cloud hole, a sun hole and the rays; with back, a back cloud lobe (centre) at the left."""
    o = Outline()
    cl = moved(parse_table(BASIC_CLOUD), dx, dy)
    bC = (B_C[0] + dx, B_C[1] + dy)
    sC = (S_C[0] + dx, S_C[1] + dy)
    base = 25.33 + dy
    x1 = max(circle_cross(sc, 18.69, bC, 24.9), key=lambda p: p[1])
    x2 = max(circle_cross(sc, 18.69, sC, 18.69), key=lambda p: p[0])
    o.M((sC[0], base))
    o.C((bC[0], base), (sC[0] - 4.32, base), (bC[0] + 4.98, base))
    left_side(o, bC, back)
    darc(o, bC, B_RX, B_RY, 90, ang(bC, x1), True)
    darc(o, sc, 18.69, 18.69, ang(sc, x1), ang(sc, x2), True)
    darc(o, sC, S_RX, S_RY, ang(sC, x2), -90, True)
    o.Z()
    o.els.extend(cl.els[9:])
    y1 = max(circle_cross(sc, 12.46, bC, 24.9), key=lambda p: p[1])
    y2 = max(circle_cross(sc, 12.46, sC, 18.69), key=lambda p: p[0])
    o.M(y1)
    darc(o, bC, 24.9, 24.9, ang(bC, y1), ang(bC, cl.els[3][1]), True)
    o.els.append(("C", cl.els[4][1], cl.els[4][2], cl.els[4][3]))
    darc(o, sC, 18.69, 18.69, 90, ang(sC, y2), True)
    darc(o, sc, 12.46, 12.46, ang(sc, y2), ang(sc, y1), False)
    o.Z()
    if back is not None:
        back_hollow(o, bC, back)
    for a in rays:
        capsule_tips(o, sc, a, 24.9, east if a == 0 else ray_tip(a, north))
    return o


def sunnyIcon():
    o = sun_and_cloud(-2.35, -12.33, (60.49, 50.33), (135, 90, 45, 0), back=(20.69, 40.0), east=37.37)
    return pad(o, lines=11, curves=50)


def partlySunnyIcon():
    o = sun_and_cloud(-8, -13, (54.84, 49.67), (135, 90, 45, 0), north=37.33)
    return pad(o, lines=8, curves=38)


def open_cloud(o, dy, xl, xr):
    """The basic cloud raised by dy, its band cut open at the bottom between xl and xr."""
    bC = (B_C[0], B_C[1] + dy)
    sC = (S_C[0], S_C[1] + dy)
    al = 180 + math.degrees(math.acos((bC[0] - xl) / B_RX))
    ar = -math.degrees(math.acos((xr - sC[0]) / S_RX))
    cl = moved(parse_table(BASIC_CLOUD), 0, dy)
    start = pt(bC, B_RX, al, B_RY)
    o.M(start)
    darc(o, bC, B_RX, B_RY, al, 90, True)
    o.els.extend(cl.els[3:5])
    darc(o, sC, S_RX, S_RY, 90, ar, True)
    o.L(pt(sC, SI_RX, ar, SI_RY))
    darc(o, sC, SI_RX, SI_RY, ar, 90, False, n=1)
    if ar < -90:
        # One piece is enough below the lobe's middle.
        k = len(o.els)
        o.els[k - 3:k] = []
        o.arc(sC, SI_RX, ar, 0, 1, ry=SI_RY)
        o.arc(sC, SI_RX, 0, 90, 1, ry=SI_RY)
    o.els.extend(cl.els[12:14])
    darc(o, bC, BI_RX, BI_RY, 90, al, False)
    o.L(start)
    o.Z()
    return o


def rain_streaks(o, thin=False):
    w = 3.12 if thin else 6.23
    for x, y0, y1 in ((37.92, 21.89, 53.0), (50.38, 15.67, 46.78), (62.84, 21.89, 53.0)):
        if thin:
            vcapsule(o, x - 1.56, x + 1.56, y0 + 12.44 if x != 50.38 else 28.11, y1)
        else:
            vcapsule(o, x - w / 2, x + w / 2, y0, y1)


def rainIcon():
    o = open_cloud(Outline(), 9, 28.57, 72.18)
    rain_streaks(o)
    return o


def lightRainIcon():
    o = open_cloud(Outline(), 4, 36.38, 65.95)
    c = (50.38, 29.33)
    tip = (50.38, 40.33)
    a = math.degrees(math.acos(7.8 / 11.0))
    tr, tl = 90 - a, 90 + a
    o.M(tip)
    p = pt(c, 7.8, tr)
    o.C(p, (51.5, 38.9), (p[0] + 1.2, p[1] + 1.2))
    o.arc(c, 7.8, tr, -90, 2, ry=8.53) if False else None
    o.arc(c, 7.8, tr, 0, 1)
    ellipse(o, c, 7.8, 8.53, 0, -90, 1)
    ellipse(o, c, 7.8, 8.53, -90, -180, 1)
    o.arc(c, 7.8, 180, tl, 1)
    q = pt(c, 7.8, tl)
    o.C(tip, (q[0] - 1.2, q[1] + 1.2), (49.26, 38.9))
    o.Z()
    return pad(o, curves=19)


def snowIcon():
    o = open_cloud(Outline(), 6, 28.57, 72.18)
    for c in ((37.92, 40.67), (50.38, 34.45), (62.84, 40.67), (37.92, 28.22), (50.38, 22), (62.84, 28.22)):
        dot(o, c)
    return o


def flake(o, c, reach=12.44, w=6.23, hole=3.11):
    h = w / 2
    capd = reach - h
    arms = [90 - 60 * i for i in range(6)]
    first = True
    for a in arms:
        corner = pt(c, h / math.sin(math.radians(30)), a + 30)
        s = pt(c, capd, a)
        if first:
            o.M(corner)
            first = False
        else:
            o.L(corner)
        o.L(pt(s, h, a + 90))
        o.arc(s, h, a + 90, a - 90, 2)
    o.els[-1:] = o.els[-1:]
    # back to the first corner
    o.L(pt(c, h / math.sin(math.radians(30)), arms[0] + 30))
    o.Z()
    # The last line duplicates the first corner: drop it so the close returns there.
    # Round hole, counterclockwise.
    o.M((c[0], c[1] - hole))
    o.arc(c, hole, -90, 270, 4)
    return o.Z()


def lightSnowIcon():
    o = open_cloud(Outline(), 4, 31.69, 69.07)
    flake(o, (50.38, 32.44))
    return o


def thunderstormIcon():
    o = open_cloud(Outline(), 9, 33.65, 64.3)
    pts = [(47.26, 56.11), (62.84, 56.11), (53.49, 40.56), (64.4, 40.56), (44.15, 15.67),
           (49.76, 34.33), (39.48, 34.33)]
    o.M(pts[0])
    for p in pts[1:] + pts[:1]:
        o.L(p)
    return o.Z()


def fogIcon():
    o = Outline()
    dy = 6
    bC = (B_C[0], B_C[1] + dy)
    sC = (S_C[0], S_C[1] + dy)
    cl = moved(parse_table(BASIC_CLOUD), 0, dy)
    y = 56.22
    o.M((16.11, y))
    darc(o, bC, B_RX, B_RY, 180, 90, True)
    o.els.extend(cl.els[3:5])
    aS = math.degrees(math.asin((y - sC[1]) / S_RY))
    darc(o, sC, S_RX, S_RY, 90, aS, True)
    o.L((78.41, y))
    darc(o, sC, SI_RX, SI_RY, math.degrees(math.asin((y - sC[1]) / SI_RY)), 90, False)
    o.els.extend(cl.els[12:14])
    darc(o, bC, BI_RX, BI_RY, 90, 180, False)
    o.L((16.11, y))
    o.Z()
    for y0 in (43.78, 31.33, 18.89):
        hcapsule(o, 16.11, 84.64, y0, y0 + 6.22 if y0 != 43.78 else 50.0)
    return o


def overcastIcon():
    o = Outline()
    dy = 1.11
    bC = (B_C[0], B_C[1] + dy)
    sC = (S_C[0], S_C[1] + dy)

    def left_a(yv):
        return math.degrees(math.pi - math.asin((yv - bC[1]) / B_RY))

    def right(yv):
        if yv <= 62.67 + dy:
            return sC, S_RX, S_RY, math.degrees(math.asin(max(-1, min(1, (yv - sC[1]) / S_RY))))
        return bC, B_RX, B_RY, math.degrees(math.asin((yv - bC[1]) / B_RY))

    for i, y0 in enumerate((26.44, 32.67, 38.89, 45.11, 51.33, 57.56, 63.78, 70.0)):
        y1 = round(y0 + 3.11, 2)
        c, rx, ry, a0 = right(y0)
        if i == 0:
            # The bottom stripe keeps the flat base of the silhouette.
            o.M((bC[0], y0))
            o.C((sC[0], y0), (bC[0] + 4.98, y0), (sC[0] - 4.32, y0))
            ellipse(o, sC, S_RX, S_RY, -90, right(y1)[3], 2)
            o.L(pt(bC, B_RX, left_a(y1), B_RY))
            ellipse(o, bC, B_RX, B_RY, left_a(y1), 270, 1)
            o.Z()
            continue
        c1, rx1, ry1, a1 = right(y1)
        if c1 != c:
            c, rx, ry = c1, rx1, ry1
            a0 = math.degrees(math.asin((y0 - c[1]) / ry))
        o.M(pt(bC, B_RX, left_a(y0), B_RY))
        o.L(pt(c, rx, a0, ry))
        ellipse(o, c, rx, ry, a0, a1, 1)
        o.L(pt(bC, B_RX, left_a(y1), B_RY))
        ellipse(o, bC, B_RX, B_RY, left_a(y1), left_a(y0), 1)
        o.Z()
    return o


def stormIcon():
    o = open_cloud(Outline(), 9, 28.57, 72.18)
    rain_streaks(o, thin=True)
    for c in ((37.92, 25), (50.38, 18.78), (62.84, 25)):
        dot(o, c)
    return o


def hurricaneIcon():
    o = Outline()
    for x0, x1, y0 in ((17.67, 83.09, 72), (20.79, 73.74, 59.56), (39.48, 79.97, 47.11),
                       (47.26, 75.3, 34.67), (42.59, 58.17, 22.22)):
        hcapsule(o, x0, x1, y0, round(y0 + 6.22, 2) if y0 != 72 else 78.22)
    return o


def arrow(o, foot, tip, hw=1.56):
    """A thick arrow from foot (round end) to tip (rounded point), arms 45 degrees back."""
    up = tip > foot
    s = 1 if up else -1
    x = 50.38
    t = (x, tip - s * hw)
    armlen = 8.18 / math.cos(math.radians(45)) - hw
    arm_l = pt(t, armlen, -90 * s - 45 * s * (1 if up else -1) - (0 if up else 0))
    # Arms go back from the tip at 45 degrees on both sides.
    al = (x - (58.6 - 50.38 - hw), t[1] - s * (58.6 - 50.38 - hw))
    ar = (x + (58.6 - 50.38 - hw), t[1] - s * (58.6 - 50.38 - hw))
    f = (x, foot + s * hw)
    d = hw * math.sqrt(2)
    # Corners where the shaft meets the arms.
    jl = (x - hw, t[1] - s * (d - hw + hw * 1.0) - s * 0.0)
    jr = (x + hw, jl[1])
    del arm_l, armlen
    pieces = []
    o.M((x - hw, f[1]) if up else (x + hw, f[1]))
    if up:
        o.L((x - hw, t[1] - d))
        o.L(pt(al, hw, -45))
        o.arc(al, hw, -45, -225, 2)
        o.L(pt(t, hw, 135))
        o.arc(t, hw, 135, 45, 2)
        o.L(pt(ar, hw, 45))
        o.arc(ar, hw, 45, -135, 2)
        o.L((x + hw, t[1] - d))
        o.L((x + hw, f[1]))
        o.arc(f, hw, 0, -180, 2)
    else:
        o.L((x + hw, t[1] + d))
        o.L(pt(ar, hw, 135))
        o.arc(ar, hw, 135, -45, 2)
        o.L(pt(t, hw, -45))
        o.arc(t, hw, -45, -135, 2)
        o.L(pt(al, hw, -135))
        o.arc(al, hw, -135, -315, 2)
        o.L((x - hw, t[1] + d))
        o.L((x - hw, f[1]))
        o.arc(f, hw, 180, 0, 2)
    del pieces, jl, jr
    return o.Z()


def sun_horizon(up):
    o = Outline()
    c = (50.38, 40.89)
    o.M((37.92, 34.67))
    o.arc((37.92, 40.89), 6.23, -90, -180, 1)
    ellipse(o, c, 18.69, 18.69, 180, 90, 1)
    ellipse(o, c, 18.69, 18.69, 90, 0, 1)
    o.arc((62.84, 40.89), 6.23, 0, -90, 1)
    o.L((62.84, 40.89))
    ellipse(o, c, 12.46, 12.46, 0, 90, 1)
    ellipse(o, c, 12.46, 12.46, 90, 180, 1)
    o.L((37.92, 34.67))
    o.Z()
    for a in (180, 135, 90, 45, 0):
        capsule_tips(o, c, a, 24.9, ray_tip(a, 37.33))
    hcapsule(o, 31.69, 69.07, 22.22, 28.44)
    if up:
        arrow(o, 34.28, 47.1)
    else:
        arrow(o, 47.11, 34.3)
    return pad(o, curves=39)


def sunriseIcon():
    return sun_horizon(True)


def sunsetIcon():
    return sun_horizon(False)


def crescent(o, c, bite, rb, r_out=18.69, r_in=12.46):
    """The moon disc less a round bite at its upper right (clockwise), and its inner contour,
    the inner circle less a bigger bite (counterclockwise)."""
    p, q = sorted(circle_cross(c, r_out, bite, rb), key=lambda v: v[0])
    # q: the lower right crossing, p: the upper left one.
    o.M(q)
    darc(o, c, r_out, (18.67, 18.66), ang(c, q), ang(c, p), True)
    darc(o, bite, rb, rb, ang(bite, p), ang(bite, q), False, n=2, split=False)
    o.Z()
    p, q = sorted(circle_cross(c, r_in, bite, r_out), key=lambda v: v[0])
    o.M(p)
    darc(o, c, r_in, r_in, ang(c, p), ang(c, q), False)
    darc(o, bite, r_out, r_out, ang(bite, q), ang(bite, p), True, n=2, split=False)
    return o.Z()


def moonIcon():
    return crescent(Outline(), MOON_C, (65.95, 65.78), 12.46)


MOON_DISC = """
M 50.38,31.56
C 31.69,50.22 40.06,31.56 31.69,39.91
C 50.38,68.89 31.69,60.53 40.06,68.89
C 69.07,50.22 60.7,68.89 69.07,60.53
C 50.38,31.56 69.07,39.91 60.7,31.56
Z
"""


def moon_phase(a, b):
    return parse_table(MOON_DISC + f"""
M 50.38,62.67
C {a},50.22 {b},62.67 {a},57.1
C 50.38,37.78 {a},43.35 {b},37.78
C 62.84,50.22 57.26,37.78 62.84,43.35
C 50.38,62.67 62.84,57.1 57.26,62.67
Z
""")


def mirror(o):
    return o.mapped(lambda p: (100.76 - p[0], p[1]))


def moonFirstQuarterIcon():
    return parse_table(MOON_DISC + """
M 50.38,37.78
C 62.84,50.22 57.26,37.78 62.84,43.35
C 50.38,62.67 62.84,57.1 57.26,62.67
L 50.38,37.78
Z
""")


def moonFullIcon():
    return moon_phase(37.92, 43.5)


def moonLastQuarterIcon():
    return mirror(moonFirstQuarterIcon())


def moonNewIcon():
    return parse_table(MOON_DISC)


def moonWaningCrescentIcon():
    o = parse_table(MOON_DISC)
    top, bot, mid = (53.49, 62.26), (53.49, 38.19), (44.15, 50.22)
    cx = ((top[0] ** 2 + (top[1] - 50.22) ** 2) - mid[0] ** 2) / (2 * (top[0] - mid[0]))
    cc = (cx, 50.22)
    rr = cx - mid[0]
    o.M(top)
    darc(o, MOON_C, 12.46, 12.46, ang(MOON_C, top), ang(MOON_C, bot), False, n=4)
    darc(o, cc, rr, rr, ang(cc, bot), ang(cc, top), True, n=2)
    return o.Z()


def moonWaningGibbousIcon():
    return mirror(moonWaxingGibbousIcon())


def moonWaxingCrescentIcon():
    return mirror(moonWaningCrescentIcon())


def moonWaxingGibbousIcon():
    return moon_phase(44.15, 46.94)


def humidityIcon():
    return parse_table("""
M 48,70
C 63,45 52.5,62 63,53.28
C 48,30 63,36.72 56.28,30
C 33,45 39.72,30 33,36.72
C 48,70 33,53.28 43.5,62
Z
M 48,66
C 36,45 44.4,59.6 36,51.63
C 48,33 36,38.37 41.37,33
C 60,45 54.63,33 60,38.37
C 48,66 60,51.63 51.6,59.6
Z
""")


def umbrellaIcon():
    o = Outline()
    c = (50.27, 50.56)
    o.M((16, 50.56))
    ellipse(o, c, 34.27, 24.88, 180, 90, 1)
    ellipse(o, c, 34.27, 24.88, 90, 0, 1)
    xs = (84.54, 67.4, 51.83)
    o.C((67.4, 50.56), (78.8, 56.8), (73.1, 56.8))
    o.C((51.83, 50.56), (62.2, 56.8), (56.4, 56.8))
    o.L((51.83, 39.67))
    o.L((53.39, 39.67))
    o.L((53.39, 33.44))
    hc = (56.5, 33.44)
    ellipse(o, hc, 3.11, 3.11, 180, 360, 2)
    ellipse(o, (62.73, 33.44), 3.12, 3.12, 180, 0, 2)
    ellipse(o, hc, 9.35, 9.33, 0, -180, 2)
    o.L((47.15, 39.67))
    o.L((48.71, 39.67))
    o.L((48.71, 50.56))
    o.C((33.1, 50.56), (44.3, 56.8), (38.6, 56.8))
    o.C((16, 50.56), (27.6, 56.8), (21.7, 56.8))
    o.Z()
    del xs
    return pad(o, curves=16)


def sunglassIcon():
    o = Outline()
    top, stub = 57.78, 54.67
    o.M((30.03, top))
    o.L((47.15, top))
    o.L((47.15, 56.22))
    o.L((53.39, 56.22))
    o.L((53.39, top))
    o.L((70.52, top))
    ellipse(o, (70.52, (top + stub) / 2), 1.56, (top - stub) / 2, 90, -90, 2)
    o.L((68.96, stub))
    rr = 5
    o.L((68.96, 42.22 + rr))
    o.arc((68.96 - rr, 42.22 + rr), rr, 0, -90, 2)
    o.L((53.39 + rr, 42.22))
    o.arc((53.39 + rr, 42.22 + rr), rr, -90, -180, 2)
    o.L((53.39, 53.05))
    o.L((47.15, 53.05))
    o.L((47.15, 42.22 + rr))
    o.arc((47.15 - rr, 42.22 + rr), rr, 0, -90, 2)
    o.L((31.58 + rr, 42.22))
    o.arc((31.58 + rr, 42.22 + rr), rr, -90, -180, 2)
    o.L((31.58, stub))
    o.L((30.03, stub))
    ellipse(o, (30.03, (top + stub) / 2), 1.56, (top - stub) / 2, -90, -270, 2)
    o.Z()
    # Highlight slits, counterclockwise.
    for x0, x1 in ((34.85, 41.45), (56.65, 63.26)):
        h = 1.165
        capsule(o, (x0 + h + 0.1, 48.6 + h + 0.1), (x1 - h - 0.1, 55.2 - h - 0.1), 2.33, cw=False)
    return pad(o, lines=18, curves=24)


def visibilityIcon():
    o = Outline()
    c = (50, 50)
    o.M((50, 54))
    darc(o, c, 4, 4, 90, ang(c, (49.5, 46.03)), False)
    darc(o, c, 4, 4, ang(c, (49.5, 46.03)), 90, False)
    o.Z()
    eye = parse_table("""
M 31.62,43.78
C 31.62,57.22 21.46,43.78 21.46,57.22
C 68.38,57.22 40,60.93 60,60.93
C 68.38,43.78 78.54,57.22 78.54,43.78
C 31.62,43.78 60,40.07 40,40.07
Z
""")
    o.els.extend(eye.els)
    return o


def _visibility(pupil):
    eye = parse_table("""
M 31.62,43.78
C 31.62,57.22 21.46,43.78 21.46,57.22
C 68.38,57.22 40,60.93 60,60.93
C 68.38,43.78 78.54,57.22 78.54,43.78
C 31.62,43.78 60,40.07 40,40.07
Z
""")
    # The pupil is drawn first; it runs counterclockwise inside the clockwise almond.
    pupil.els.extend(eye.els)
    return pupil


def thermometerIcon():
    o = Outline()
    c = (50.27, 31.33)
    yo = c[1] + 12.44 * math.sqrt(1 - (9.34 / 12.46) ** 2)
    yi = c[1] + math.sqrt(6.23 ** 2 - 3.12 ** 2)
    o.M((40.93, yo))
    o.L((40.93, 65.55))
    ellipse(o, (50.275, 65.55), 9.345, 9.34, 180, 0, 2)
    o.L((59.62, yo))
    ao = ang(c, (59.62, yo), 12.46, 12.44)
    ellipse(o, c, 12.46, 12.44, ao, 0, 1)
    ellipse(o, c, 12.46, 12.44, 0, -90, 1)
    ellipse(o, c, 12.46, 12.44, -90, -180, 1)
    ellipse(o, c, 12.46, 12.44, -180, -360 + 180 - ao, 1)
    o.Z()
    o.M((53.39, yi))
    o.L((53.39, 65.55))
    ellipse(o, (50.27, 65.55), 3.12, 3.12, 0, 180, 2)
    o.L((47.15, yi))
    ai = ang(c, (47.15, yi))
    ellipse(o, c, 6.23, 6.23, ai, 180 if ai < 180 else ai, 1) if False else None
    ellipse(o, c, 6.23, 6.23, ai, 270, 2)
    ellipse(o, c, 6.23, 6.23, 270, 360 + (180 - ai), 2)
    o.Z()
    return pad(o, lines=8)


def compass(o, cx, needle, pointer):
    o.extend(parse_table(f"""
M {cx},25
C {cx - 25},50 {cx - 13.81},25 {cx - 25},36.19
C {cx},75 {cx - 25},63.81 {cx - 13.81},75
C {cx + 25},50 {cx + 11.81 + 2},75 {cx + 25},63.81
C {cx},25 {cx + 25},36.19 {cx + 13.81},25
Z
M {cx},72
C {cx - 22},50 {cx - 12.15},72 {cx - 22},62.15
C {cx},28 {cx - 22},37.85 {cx - 12.15},28
C {cx + 22},50 {cx + 12.15},28 {cx + 22},37.85
C {cx},72 {cx + 22},62.15 {cx + 12.15},72
Z
"""))
    o.M(needle[0])
    for p in needle[1:] + needle[:1]:
        o.L(p)
    o.Z()
    area = sum(pointer[i][0] * pointer[(i + 1) % 3][1] - pointer[(i + 1) % 3][0] * pointer[i][1]
               for i in range(3))
    if area < 0:
        pointer = [pointer[0], pointer[2], pointer[1]]
    o.M(pointer[0])
    for p in pointer[1:] + pointer[:1]:
        o.L(p)
    return o.Z()


def horizontalWindGlyph(p, q, r, s):
    return compass(Outline(), 48, [(33, 50), (48, 60), (63, 50), (48, 40)], [(48, 56), (p, q), (r, s)])


NS_NEEDLE = [(38, 50), (48, 65), (58, 50), (48, 35)]
SW_NEEDLE = [(37.39, 39.39), (40.93, 57.07), (58.61, 60.61), (55.07, 42.93)]
SE_NEEDLE = [(37.39, 60.61), (55.07, 57.07), (58.61, 39.39), (40.93, 42.93)]


def windNorthWestIcon():
    return compass(Outline(), 50, [(39.39, 60.61), (57.07, 57.07), (60.61, 39.39), (42.93, 42.93)],
                   [(54.24, 54.24), (45.76, 45.76), (57.07, 42.93)])


def windWestIcon():
    return horizontalWindGlyph(48, 44, 58, 50)


def windSouthWestIcon():
    return compass(Outline(), 48, SW_NEEDLE, [(43.76, 54.24), (52.24, 45.76), (55.07, 57.07)])


def windSouthIcon():
    return compass(Outline(), 48, NS_NEEDLE, [(48, 60), (42, 50), (54, 50)])


def windSouthEastIcon():
    return compass(Outline(), 48, SE_NEEDLE, [(52.24, 54.24), (43.76, 45.76), (40.93, 57.07)])


def windEastIcon():
    return horizontalWindGlyph(38, 50, 48, 44)


def windNorthEastIcon():
    return compass(Outline(), 48, SW_NEEDLE, [(43.76, 54.24), (52.24, 45.76), (40.93, 42.93)])


def windNorthIcon():
    return compass(Outline(), 48, NS_NEEDLE, [(48, 40), (54, 50), (42, 50)])


def moon_and_cloud(dx, dy, mc, back=None):
    """A crescent moon (bite at its upper right) behind the basic cloud moved by (dx, dy)."""
    o = Outline()
    cl = moved(parse_table(BASIC_CLOUD), dx, dy)
    bC = (B_C[0] + dx, B_C[1] + dy)
    sC = (S_C[0] + dx, S_C[1] + dy)
    base = 25.33 + dy
    bite = (mc[0] + 15.57, mc[1] + 15.56)
    x1 = max(circle_cross(mc, 18.69, bC, 24.9), key=lambda p: p[1])
    x2 = max(circle_cross(mc, 18.69, sC, 18.69), key=lambda p: p[0])
    bl, br = sorted(circle_cross(mc, 18.69, bite, 12.46), key=lambda p: p[0])
    o.M((sC[0], base))
    o.C((bC[0], base), (sC[0] - 4.32, base), (bC[0] + 4.98, base))
    left_side(o, bC, back)
    darc(o, bC, B_RX, B_RY, 90, ang(bC, x1), True)
    darc(o, mc, 18.69, 18.69, ang(mc, x1), ang(mc, bl), True)
    darc(o, bite, 12.46, 12.46, ang(bite, bl), ang(bite, br), False, n=2, split=False)
    darc(o, mc, 18.69, 18.69, ang(mc, br), ang(mc, x2), True)
    darc(o, sC, S_RX, S_RY, ang(sC, x2), -90, True)
    o.Z()
    o.els.extend(cl.els[9:])
    # The moon's hollow: inner circle less the big bite and less the cloud (counterclockwise).
    il, ir = sorted(circle_cross(mc, 12.46, bite, 18.69), key=lambda p: p[0])
    y1 = max(circle_cross(mc, 12.46, bC, 24.9), key=lambda p: p[1])
    y2 = max(circle_cross(mc, 12.46, sC, 18.69), key=lambda p: p[0])
    o.M(y2)
    darc(o, mc, 12.46, 12.46, ang(mc, y2), ang(mc, ir), False)
    darc(o, bite, 18.69, 18.69, ang(bite, ir), ang(bite, il), True, n=2, split=False)
    darc(o, mc, 12.46, 12.46, ang(mc, il), ang(mc, y1), False)
    darc(o, bC, 24.9, 24.9, ang(bC, y1), ang(bC, cl.els[3][1]), True)
    o.els.append(("C", cl.els[4][1], cl.els[4][2], cl.els[4][3]))
    darc(o, sC, 18.69, 18.69, 90, ang(sC, y2), True)
    o.Z()
    if back is not None:
        back_hollow(o, bC, back)
    return o
def partlyCloudyNightIcon():
    o = moon_and_cloud(-1, -6, (66.51, 61.31))
    return pad(o, curves=26)


def sunnyNightIcon():
    o = moon_and_cloud(9, -6, (76.51, 61.31), back=(24.05, 38.02))
    # The back cloud's hollow and the outer contour follow their curves with runs of short lines.
    subs = split_subpaths(o)
    # outer, cloud hollow, moon hollow, back-cloud hollow
    targets = [(20, 17), (0, 8), (11, 10), (158, 5)]
    o.els = [e for sp, (nl, nc) in zip(subs, targets) for e in shape_subpath(sp, nl, nc)]
    return o


def split_subpaths(o):
    subs = []
    for e in o.els:
        if e[0] == "M":
            subs.append([])
        subs[-1].append(e)
    return subs


def shape_subpath(els, lines, curves):
    """Splits curves and turns the longest ones into runs of short lines that follow them, until
    the subpath has the given counts."""
    sp = Outline()
    sp.els = list(els)
    nl = sum(1 for e in els if e[0] == "L")
    nc = sum(1 for e in els if e[0] == "C")
    m = 0 if lines == nl else max(1, (lines - nl) // 12)
    pad(sp, curves=curves + m)
    nc = sum(1 for e in sp.els if e[0] == "C")
    convert = nc - curves
    return densify(sp, lines=lines, curves=curves).els


def densify(o, lines, curves):
    """Replaces curves by runs of short lines that follow them until the counts are met."""
    o = pad(o, curves=curves + 1) if False else o
    cur_c = sum(1 for e in o.els if e[0] == "C")
    need_l = lines - sum(1 for e in o.els if e[0] == "L")
    to_replace = cur_c - curves
    # Replace the last to_replace curves of the back-cloud hollow / outer contour.
    res, cur, start = [], None, None
    idx = [i for i, e in enumerate(o.els) if e[0] == "C"]
    chosen = set(idx[-to_replace:]) if to_replace > 0 else set()
    per = [need_l // max(1, len(chosen))] * len(chosen)
    for j in range(need_l - sum(per)):
        per[j] += 1
    k = 0
    for i, e in enumerate(o.els):
        if i in chosen:
            n = per[k]
            k += 1
            p0, c1, c2, p3 = cur, e[2], e[3], e[1]
            for s in range(1, n + 1):
                t = s / n
                mt = 1 - t
                res.append(("L", Outline.pt((
                    mt ** 3 * p0[0] + 3 * mt * mt * t * c1[0] + 3 * mt * t * t * c2[0] + t ** 3 * p3[0],
                    mt ** 3 * p0[1] + 3 * mt * mt * t * c1[1] + 3 * mt * t * t * c2[1] + t ** 3 * p3[1]))))
            res[-1] = ("L", p3)
        else:
            res.append(e)
        if e[0] == "M":
            cur = start = e[1]
        elif e[0] in "LC":
            cur = e[1]
        else:
            cur = start
    o.els = res
    return o


GLYPHS = [
    "partlyCloudyIcon", "hazyIcon", "cloudyIcon", "clearIcon", "sunnyIcon", "partlySunnyIcon",
    "rainIcon", "lightRainIcon", "snowIcon", "lightSnowIcon", "thunderstormIcon", "fogIcon",
    "overcastIcon", "stormIcon", "hurricaneIcon", "sunriseIcon", "sunsetIcon", "moonIcon",
    "moonFirstQuarterIcon", "moonFullIcon", "moonLastQuarterIcon", "moonNewIcon",
    "moonWaningCrescentIcon", "moonWaningGibbousIcon", "moonWaxingCrescentIcon",
    "moonWaxingGibbousIcon", "humidityIcon", "umbrellaIcon", "sunglassIcon", "visibilityIcon",
    "thermometerIcon", "windNorthWestIcon", "windWestIcon", "windSouthWestIcon", "windSouthIcon",
    "windSouthEastIcon", "windEastIcon", "windNorthEastIcon", "windNorthIcon",
    "partlyCloudyNightIcon", "sunnyNightIcon",
]

# name: (closed, open), (moves, lines, curves, closes), (x from, x to, y from, y to)
SIGNATURES = {
    "partlyCloudyIcon": (2, 0, 2, 0, 14, 2, 16.11, 84.64, 25.33, 75.11),
    "hazyIcon": (2, 0, 2, 22, 28, 2, 16.11, 84.64, 28.44, 72),
    "cloudyIcon": (3, 0, 3, 5, 21, 3, 6.36, 94.64, 25.33, 75.11),
    "clearIcon": (10, 0, 10, 16, 40, 10, 13, 87.76, 12.89, 87.56),
    "sunnyIcon": (8, 0, 8, 11, 50, 8, 2, 97.86, 13, 87.67),
    "partlySunnyIcon": (7, 0, 7, 8, 38, 7, 8.11, 92.22, 12.33, 87),
    "rainIcon": (4, 0, 4, 8, 24, 4, 16.11, 84.64, 15.67, 84.11),
    "lightRainIcon": (2, 0, 2, 2, 19, 2, 16.11, 84.64, 20.8, 79.11),
    "snowIcon": (7, 0, 7, 2, 36, 7, 16.11, 84.64, 18.89, 81.11),
    "lightSnowIcon": (3, 0, 3, 14, 28, 3, 16.11, 84.64, 20, 79.11),
    "thunderstormIcon": (2, 0, 2, 9, 13, 2, 16.11, 84.64, 15.67, 84.11),
    "fogIcon": (4, 0, 4, 8, 20, 4, 16.11, 84.64, 18.89, 81.11),
    "overcastIcon": (8, 0, 8, 15, 18, 8, 16.11, 84.64, 26.44, 73.11),
    "stormIcon": (7, 0, 7, 8, 36, 7, 16.11, 84.64, 15.67, 84.11),
    "hurricaneIcon": (5, 0, 5, 10, 20, 5, 17.67, 83.09, 22.22, 78.22),
    "sunriseIcon": (8, 0, 8, 20, 39, 8, 13, 87.76, 22.22, 78.22),
    "sunsetIcon": (8, 0, 8, 20, 39, 8, 13, 87.76, 22.22, 78.22),
    "moonIcon": (2, 0, 2, 0, 12, 2, 31.69, 69.07, 31.56, 68.89),
    "moonFirstQuarterIcon": (2, 0, 2, 1, 6, 2, 31.69, 69.07, 31.56, 68.89),
    "moonFullIcon": (2, 0, 2, 0, 8, 2, 31.69, 69.07, 31.56, 68.89),
    "moonLastQuarterIcon": (2, 0, 2, 1, 6, 2, 31.69, 69.07, 31.56, 68.89),
    "moonNewIcon": (1, 0, 1, 0, 4, 1, 31.69, 69.07, 31.56, 68.89),
    "moonWaningCrescentIcon": (2, 0, 2, 0, 10, 2, 31.69, 69.07, 31.56, 68.89),
    "moonWaningGibbousIcon": (2, 0, 2, 0, 8, 2, 31.69, 69.07, 31.56, 68.89),
    "moonWaxingCrescentIcon": (2, 0, 2, 0, 10, 2, 31.69, 69.07, 31.56, 68.89),
    "moonWaxingGibbousIcon": (2, 0, 2, 0, 8, 2, 31.69, 69.07, 31.56, 68.89),
    "humidityIcon": (2, 0, 2, 0, 8, 2, 33, 63, 30, 70),
    "umbrellaIcon": (1, 0, 1, 6, 16, 1, 16, 84.54, 24.11, 75.44),
    "sunglassIcon": (3, 0, 3, 18, 24, 3, 28.47, 72.08, 42.22, 57.78),
    "visibilityIcon": (2, 0, 2, 0, 9, 2, 21.46, 78.54, 40.07, 60.93),
    "thermometerIcon": (2, 0, 2, 8, 12, 2, 37.81, 62.73, 18.89, 74.89),
    "windNorthWestIcon": (4, 0, 4, 7, 8, 4, 25, 75, 25, 75),
    "windWestIcon": (4, 0, 4, 7, 8, 4, 23, 73, 25, 75),
    "windSouthWestIcon": (4, 0, 4, 7, 8, 4, 23, 73, 25, 75),
    "windSouthIcon": (4, 0, 4, 7, 8, 4, 23, 73, 25, 75),
    "windSouthEastIcon": (4, 0, 4, 7, 8, 4, 23, 73, 25, 75),
    "windEastIcon": (4, 0, 4, 7, 8, 4, 23, 73, 25, 75),
    "windNorthEastIcon": (4, 0, 4, 7, 8, 4, 23, 73, 25, 75),
    "windNorthIcon": (4, 0, 4, 7, 8, 4, 23, 73, 25, 75),
    "partlyCloudyNightIcon": (3, 0, 3, 0, 26, 3, 15.11, 85.2, 19.33, 80),
    "sunnyNightIcon": (4, 0, 4, 189, 40, 4, 5.36, 95.2, 19.33, 80),
}

# Glyphs drawn by the two shared builders, which the C++ keeps as functions with parameters.
EXTRA_CPP = """// The moon disc and a phase shape: its right half is the right half of the inner circle, its
// left half reaches x = a at mid-height, with the left control points at x = b.
GlyphOutline WeatherIcon1::moonPhaseGlyph(double a, double b) {
  const GlyphElement elements[] = {
%s
  };
  return buildGlyph(elements);
}

// The compass about (48, 50) with a horizontal needle; (p, q) and (r, s) are the pointer's second
// and third corners, its first is (48, 56).
GlyphOutline WeatherIcon1::horizontalWindGlyph(int p, int q, int r, int s) {
  const double x2 = p, y2 = q, x3 = r, y3 = s;
  const GlyphElement elements[] = {
%s
  };
  return buildGlyph(elements);
}
"""

BUILT_BY_BUILDER = {
    "moonFullIcon": "GlyphOutline WeatherIcon1::moonFullIcon() {\n  return moonPhaseGlyph(37.92, 43.5);\n}\n",
    "moonWaxingGibbousIcon":
        "GlyphOutline WeatherIcon1::moonWaxingGibbousIcon() {\n  return moonPhaseGlyph(44.15, 46.94);\n}\n",
    "windWestIcon": "GlyphOutline WeatherIcon1::windWestIcon() {\n  return horizontalWindGlyph(48, 44, 58, 50);\n}\n",
    "windEastIcon": "GlyphOutline WeatherIcon1::windEastIcon() {\n  return horizontalWindGlyph(38, 50, 48, 44);\n}\n",
}


def _builder_rows():
    from style13_generate import elements_cpp
    phase = elements_cpp(moon_phase(901, 902)).replace("901", "a").replace("902", "b")
    wind = elements_cpp(horizontalWindGlyph(911, 912, 913, 914))
    for k, v in (("911", "x2"), ("912", "y2"), ("913", "x3"), ("914", "y3")):
        wind = wind.replace(v if False else k, v)
    return phase, wind
CLOSED_ON_START = True
