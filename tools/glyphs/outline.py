"""Outline building blocks for the glyph generators.

A subpath is a dict: start point, segments ('L', p) or ('C', c1, c2, p), closed flag, and a
fixed flag for subpaths whose coordinates are given and must not be split or moved. A glyph is a
list of subpaths. Coordinates are y-up on the 100 by 100 box.
"""
import math


def sub(start, segs=None, closed=False, fixed=False):
    return {"start": tuple(start), "segs": list(segs or []), "closed": closed, "fixed": fixed}


def L(p):
    return ("L", tuple(p))


def C(c1, c2, p):
    return ("C", tuple(c1), tuple(c2), tuple(p))


def end_point(s):
    return s["segs"][-1][-1] if s["segs"] else s["start"]


def polyline(points, closed=False, fixed=False):
    return sub(points[0], [L(p) for p in points[1:]], closed, fixed)


def ellipse_arc(c, rx, ry, a0, a1, maxseg=45.0, k_override=None):
    """Cubic segments along an ellipse from angle a0 to a1 (degrees, counterclockwise positive)."""
    n = max(1, math.ceil(abs(a1 - a0) / maxseg - 1e-9))
    d = (a1 - a0) / n
    k = k_override if k_override is not None else 4.0 / 3.0 * math.tan(math.radians(d) / 4)
    if k_override is not None and d < 0:
        k = -k
    segs = []
    for i in range(n):
        t0 = math.radians(a0 + i * d)
        t1 = math.radians(a0 + (i + 1) * d)
        p0 = (c[0] + rx * math.cos(t0), c[1] + ry * math.sin(t0))
        p1 = (c[0] + rx * math.cos(t1), c[1] + ry * math.sin(t1))
        d0 = (-rx * math.sin(t0), ry * math.cos(t0))
        d1 = (-rx * math.sin(t1), ry * math.cos(t1))
        c1 = (p0[0] + k * d0[0], p0[1] + k * d0[1])
        c2 = (p1[0] - k * d1[0], p1[1] - k * d1[1])
        segs.append(C(c1, c2, p1))
    return segs


def arc(c, r, a0, a1, maxseg=45.0):
    return ellipse_arc(c, r, r, a0, a1, maxseg)


def point_at(c, r, a, ry=None):
    ry = r if ry is None else ry
    return (c[0] + r * math.cos(math.radians(a)), c[1] + ry * math.sin(math.radians(a)))


def circle(c, r, start_deg, ry=None, clockwise=True):
    """A whole circle of eight 45-degree segments with the 0.2761 control factor."""
    ry = r if ry is None else ry
    a1 = start_deg - 360 if clockwise else start_deg + 360
    # The factor is per unit of radius along the tangent: 0.2761 r.
    segs = ellipse_arc(c, r, ry, start_deg, a1, 45.0, k_override=0.2761)
    return sub(point_at(c, r, start_deg, ry), segs, closed=True)


def capsule(centre, angle, length, width):
    """A closed ray: two straight sides along `angle`, each end a half circle of two quarters."""
    a = math.radians(angle)
    u = (math.cos(a), math.sin(a))
    half = length / 2 - width / 2  # the straight part; the round ends make up the length
    r = width / 2
    e1 = (centre[0] + u[0] * half, centre[1] + u[1] * half)
    e0 = (centre[0] - u[0] * half, centre[1] - u[1] * half)
    start = point_at(e0, r, angle - 90)
    segs = [L(point_at(e1, r, angle - 90))]
    segs += arc(e1, r, angle - 90, angle + 90, 90)
    segs.append(L(point_at(e0, r, angle + 90)))
    segs += arc(e0, r, angle + 90, angle + 270, 90)
    return sub(start, segs, closed=True)


def circle_intersections(c0, r0, c1, r1):
    dx, dy = c1[0] - c0[0], c1[1] - c0[1]
    d = math.hypot(dx, dy)
    if d > r0 + r1 or d < abs(r0 - r1) or d == 0:
        raise ValueError("circles do not meet: %r %r" % ((c0, r0), (c1, r1)))
    a = (r0 * r0 - r1 * r1 + d * d) / (2 * d)
    h = math.sqrt(max(0.0, r0 * r0 - a * a))
    mx, my = c0[0] + a * dx / d, c0[1] + a * dy / d
    return [(mx + h * dy / d, my - h * dx / d), (mx - h * dy / d, my + h * dx / d)]


def angle_of(c, p):
    return math.degrees(math.atan2(p[1] - c[1], p[0] - c[0]))


def cloud(lobes, notch=2.0, sag=1.2, base=True, base_line=0.04, maxseg=45.0, hints=None):
    """A cloud contour running clockwise: lobes (cx, cy, r) from left to right meeting in notches,
    entered at the first lobe's bottom and left at the last lobe's bottom; then, when `base`, two
    shallow arcs back that meet in a notch. hints[i] picks the meeting point of lobes i and i+1
    nearest to it; otherwise the one farther from the middle of the cloud."""
    mid = (sum(l[0] for l in lobes) / len(lobes), sum(l[1] for l in lobes) / len(lobes))
    joins = []
    for i in range(len(lobes) - 1):
        (x0, y0, r0), (x1, y1, r1) = lobes[i], lobes[i + 1]
        pts = circle_intersections((x0, y0), r0, (x1, y1), r1)
        if hints and i in hints:
            h = hints[i]
            pts.sort(key=lambda p: math.hypot(p[0] - h[0], p[1] - h[1]))
        else:
            pts.sort(key=lambda p: -math.hypot(p[0] - mid[0], p[1] - mid[1]))
        joins.append(pts[0])
    segs = []
    first = lobes[0]
    start = point_at(first[:2], first[2], 270)
    for i, (x, y, r) in enumerate(lobes):
        a0 = 270 if i == 0 else angle_of((x, y), joins[i - 1])
        a1 = 270 - 360 if i == len(lobes) - 1 else angle_of((x, y), joins[i])
        while a1 >= a0:
            a1 -= 360
        while a0 - a1 > 360:
            a1 += 360
        segs += arc((x, y), r, a0, a1, maxseg)
    if base:
        br = end_point({"start": start, "segs": segs})
        if base_line:
            br = (br[0] - base_line, br[1])
            segs.append(L(br))
        bl = start
        n = ((br[0] + bl[0]) / 2, min(br[1], bl[1]) + notch)
        for p, q in ((br, n), (n, bl)):
            dx = q[0] - p[0]
            segs.append(C((p[0] + dx / 3, p[1] - sag), (q[0] - dx / 3, q[1] - sag), q))
    return sub(start, segs, closed=base)


def transform(s, f):
    out = dict(s)
    out["start"] = f(s["start"])
    out["segs"] = [(seg[0],) + tuple(f(p) for p in seg[1:]) for seg in s["segs"]]
    return out


def affine(sx, sy, tx, ty):
    return lambda p: (p[0] * sx + tx, p[1] * sy + ty)


def rotate(angle, centre=(50, 50)):
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)
    return lambda p: (centre[0] + (p[0] - centre[0]) * ca - (p[1] - centre[1]) * sa,
                      centre[1] + (p[0] - centre[0]) * sa + (p[1] - centre[1]) * ca)


def points(glyph, only=None):
    for i, s in enumerate(glyph):
        if only is not None and i not in only:
            continue
        yield s["start"]
        for seg in s["segs"]:
            yield from seg[1:]


def bounds(glyph, only=None):
    pts = list(points(glyph, only))
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return min(xs), max(xs), min(ys), max(ys)


def fit(glyph, target, keep=()):
    """Maps the glyph (but the subpaths in `keep`) onto the target bounds (x0, x1, y0, y1)."""
    others = [i for i in range(len(glyph)) if i not in keep]
    x0, x1, y0, y1 = bounds(glyph, set(others))
    X0, X1, Y0, Y1 = target
    f = lambda p: (X0 + (p[0] - x0) * (X1 - X0) / (x1 - x0), Y0 + (p[1] - y0) * (Y1 - Y0) / (y1 - y0))
    return [s if i in keep else transform(s, f) for i, s in enumerate(glyph)]


def _split_curve(seg, p0):
    _, c1, c2, p3 = seg
    mid = lambda a, b: ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    a, b, c = mid(p0, c1), mid(c1, c2), mid(c2, p3)
    d, e = mid(a, b), mid(b, c)
    f = mid(d, e)
    return [C(a, d, f), C(e, c, p3)]


def _length(seg, p0):
    pts = [p0] + list(seg[1:])
    return sum(math.hypot(pts[i + 1][0] - pts[i][0], pts[i + 1][1] - pts[i][1]) for i in range(len(pts) - 1))


def counts(glyph):
    lines = sum(1 for s in glyph for seg in s["segs"] if seg[0] == "L")
    curves = sum(1 for s in glyph for seg in s["segs"] if seg[0] == "C")
    return lines, curves


def split_to(glyph, lines, curves, only=None):
    """Splits the longest free segments (halves, so nothing moves) until the counts are met."""
    for kind, target in (("L", lines), ("C", curves)):
        while True:
            have = counts(glyph)[0 if kind == "L" else 1]
            if have == target:
                break
            if have > target:
                raise ValueError("too many %s: %d > %d" % (kind, have, target))
            best = None
            for si, s in enumerate(glyph):
                if s["fixed"] or (only is not None and si not in only):
                    continue
                p0 = s["start"]
                for gi, seg in enumerate(s["segs"]):
                    if seg[0] == kind:
                        ln = _length(seg, p0)
                        if best is None or ln > best[0]:
                            best = (ln, si, gi, p0)
                    p0 = seg[-1]
            if best is None:
                raise ValueError("nothing to split for %s" % kind)
            _, si, gi, p0 = best
            seg = glyph[si]["segs"][gi]
            if kind == "C":
                new = _split_curve(seg, p0)
            else:
                m = ((p0[0] + seg[1][0]) / 2, (p0[1] + seg[1][1]) / 2)
                new = [L(m), seg]
            glyph[si]["segs"][gi:gi + 1] = new
    return glyph


def rounded(glyph):
    r = lambda p: (round(p[0] + 0.0, 2) + 0.0, round(p[1] + 0.0, 2) + 0.0)
    return [transform(s, r) for s in glyph]


def fmt(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def to_cpp(name, glyph):
    out = []
    for s in glyph:
        out.append("{M, %s, %s}" % (fmt(s["start"][0]), fmt(s["start"][1])))
        for seg in s["segs"]:
            if seg[0] == "L":
                out.append("{L, %s, %s}" % (fmt(seg[1][0]), fmt(seg[1][1])))
            else:
                c1, c2, p = seg[1], seg[2], seg[3]
                out.append("{C, %s}" % ", ".join(fmt(v) for v in (p[0], p[1], c1[0], c1[1], c2[0], c2[1])))
        if s["closed"]:
            out.append("{Z}")
    return "constexpr GlyphElement k_%s[] = {\n    %s,\n};\n" % (name, ",\n    ".join(out))
