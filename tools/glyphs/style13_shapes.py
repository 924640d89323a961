"""Free-form helpers for the style-3 pictures: smooth strokes through chosen points, arcs through
three points, bezier crossings and fitting a drawing onto its box."""

import math

from style13_path import Outline
from weather_icon2 import circle_through as circle3


def spline(o, pts, k=1 / 6, before=None, after=None):
    """Catmull-Rom curves from the current point through pts; before/after steer the end
    tangents."""
    chain = [o.cur] + [tuple(p) for p in pts]
    ext = [before or chain[0]] + chain + [after or chain[-1]]
    for i in range(1, len(ext) - 2):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        o.C(p2, c1, c2)
    return o


def closed_spline(o, pts, k=1 / 6):
    """A closed smooth contour through pts, ending on its first point (no close added)."""
    n = len(pts)
    o.M(pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        o.C(p2, c1, c2)
    return o


def straight(o, p):
    """A straight segment written as a curve."""
    a = o.cur
    return o.C(p, (a[0] + (p[0] - a[0]) / 3, a[1] + (p[1] - a[1]) / 3),
               (a[0] + 2 * (p[0] - a[0]) / 3, a[1] + 2 * (p[1] - a[1]) / 3))


def arc_through(o, a, b, c, n):
    """An arc from a through b to c in n curves; moves to a when the outline has no point."""
    centre, r = circle3(a, b, c)
    an = [math.degrees(math.atan2(p[1] - centre[1], p[0] - centre[0])) for p in (a, b, c)]
    ccw = (an[1] - an[0]) % 360 < (an[2] - an[0]) % 360
    span = (an[2] - an[0]) % 360 if ccw else -((an[0] - an[2]) % 360)
    if o.cur is None:
        o.M(a)
    start = len(o.els)
    o.arc(centre, r, an[0], an[0] + span, n)
    last = o.els[-1]
    o.els[-1] = ("C", Outline.pt(c), last[2], last[3])
    return o


def fit(o, box):
    """Stretches the drawing so that the box of its points is box = (x0, x1, y0, y1)."""
    b = o.bounds()
    sx = (box[1] - box[0]) / (b[1] - b[0])
    sy = (box[3] - box[2]) / (b[3] - b[2])
    res = o.mapped(lambda p: (box[0] + (p[0] - b[0]) * sx, box[2] + (p[1] - b[2]) * sy))
    return res


def bez(p0, c1, c2, p3, t):
    u = 1 - t
    return (u ** 3 * p0[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t ** 3 * p3[0],
            u ** 3 * p0[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t ** 3 * p3[1])


def split_at(p0, c1, c2, p3, t):
    lerp = lambda a, b: (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
    a, b, c = lerp(p0, c1), lerp(c1, c2), lerp(c2, p3)
    d, e = lerp(a, b), lerp(b, c)
    f = lerp(d, e)
    return (f, a, d), (p3, e, c)


def segments(o):
    """(start point, element) for each line and curve."""
    out, cur, start = [], None, None
    for e in o.els:
        if e[0] == "M":
            cur = start = e[1]
        elif e[0] in "LC":
            out.append((cur, e))
            cur = e[1]
        else:
            cur = start
    return out


def sample(p0, e, t):
    if e[0] == "L":
        return (p0[0] + (e[1][0] - p0[0]) * t, p0[1] + (e[1][1] - p0[1]) * t)
    return bez(p0, e[2], e[3], e[1], t)


def crossings(a, b, steps=60):
    """Where the segments of outline a cross those of b: (index in a, t in a, index in b, t)."""
    sa, sb = segments(a), segments(b)
    res = []
    for i, (p0, e) in enumerate(sa):
        pa = [sample(p0, e, k / steps) for k in range(steps + 1)]
        for j, (q0, f) in enumerate(sb):
            pb = [sample(q0, f, k / steps) for k in range(steps + 1)]
            for u in range(steps):
                for v in range(steps):
                    t = seg_cross(pa[u], pa[u + 1], pb[v], pb[v + 1])
                    if t is not None:
                        res.append((i, (u + t[0]) / steps, j, (v + t[1]) / steps))
    return res


def seg_cross(p, q, r, s):
    d = (q[0] - p[0]) * (s[1] - r[1]) - (q[1] - p[1]) * (s[0] - r[0])
    if abs(d) < 1e-12:
        return None
    t = ((r[0] - p[0]) * (s[1] - r[1]) - (r[1] - p[1]) * (s[0] - r[0])) / d
    u = ((r[0] - p[0]) * (q[1] - p[1]) - (r[1] - p[1]) * (q[0] - p[0])) / d
    if 0 <= t < 1 and 0 <= u < 1:
        return t, u
    return None


def piece(o, i0, t0, i1, t1):
    """The part of a single-subpath outline from segment i0 at t0 to segment i1 at t1, walking
    forwards (wrapping round a closed contour): a list of elements plus its start point."""
    segs = segments(o)
    n = len(segs)
    out = []
    i, t = i0, t0
    first = None
    while True:
        p0, e = segs[i]
        end_t = t1 if i == i1 and (t1 > t or len(out) > 0 or i != i0) else 1.0
        if e[0] == "L":
            a = sample(p0, e, t)
            b = sample(p0, e, end_t)
            if first is None:
                first = a
            out.append(("L", b))
        else:
            # sub-curve from t to end_t
            _, right = split_at(p0, e[2], e[3], e[1], t)
            q0 = sample(p0, e, t)
            p3, c1, c2 = right
            tt = (end_t - t) / (1 - t) if t < 1 else 1
            left, _ = split_at(q0, c1, c2, p3, tt)
            if first is None:
                first = q0
            out.append(("C", left[0], left[1], left[2]))
        if i == i1 and end_t == t1:
            break
        i = (i + 1) % n
        t = 0.0
    return first, out


def put(o, first, els, move=True):
    if move:
        o.M(first)
    for e in els:
        if e[0] == "L":
            o.L(e[1])
        else:
            o.C(e[1], e[2], e[3])
    return o
