"""Outline builder and C++ writer for the style-1 and style-3 glyph generators.

Coordinates are rounded to two decimals when they enter an outline, so what the generator
checks is exactly what the committed C++ draws.
"""

import math


def r2(v):
    v = round(v + 0.0, 2)
    return 0.0 if v == 0 else v


def fmt(v):
    s = f"{r2(v):.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Outline:
    """Elements as tuples: ('M', p), ('L', p), ('C', end, c1, c2), ('Z',)."""

    def __init__(self):
        self.els = []
        self.cur = None
        self.start = None

    @staticmethod
    def pt(p):
        return (r2(p[0]), r2(p[1]))

    def M(self, p):
        p = self.pt(p)
        self.els.append(("M", p))
        self.cur = self.start = p
        return self

    def L(self, p, n=1):
        p = self.pt(p)
        a = self.cur
        for i in range(1, n + 1):
            t = i / n
            self.els.append(("L", self.pt((a[0] + (p[0] - a[0]) * t, a[1] + (p[1] - a[1]) * t))))
        self.els[-1] = ("L", p)
        self.cur = p
        return self

    def C(self, end, c1, c2):
        end = self.pt(end)
        self.els.append(("C", end, self.pt(c1), self.pt(c2)))
        self.cur = end
        return self

    def Z(self):
        self.els.append(("Z",))
        self.cur = self.start
        return self

    def arc(self, c, r, a0, a1, n=None, ry=None):
        """Circular (or elliptic, with ry) arc from angle a0 to a1 in degrees, n cubic pieces.
        Starts with a move when the outline has no current point."""
        ry = r if ry is None else ry
        if n is None:
            n = max(1, int(math.ceil(abs(a1 - a0) / 90.0 - 1e-9)))
        p0 = (c[0] + r * math.cos(math.radians(a0)), c[1] + ry * math.sin(math.radians(a0)))
        if self.cur is None:
            self.M(p0)
        step = (a1 - a0) / n
        k = 4.0 / 3.0 * math.tan(math.radians(abs(step)) / 4.0)
        if abs(abs(step) - 90) < 1e-9:
            k = 0.5523
        sgn = 1 if step > 0 else -1
        for i in range(n):
            t0 = math.radians(a0 + step * i)
            t1 = math.radians(a0 + step * (i + 1))
            q0 = (c[0] + r * math.cos(t0), c[1] + ry * math.sin(t0))
            q1 = (c[0] + r * math.cos(t1), c[1] + ry * math.sin(t1))
            c1 = (q0[0] - sgn * k * r * math.sin(t0), q0[1] + sgn * k * ry * math.cos(t0))
            c2 = (q1[0] + sgn * k * r * math.sin(t1), q1[1] - sgn * k * ry * math.cos(t1))
            self.C(q1, c1, c2)
        return self

    def extend(self, other):
        for e in other.els:
            self.els.append(e)
        self.cur = other.cur
        self.start = other.start
        return self

    def mapped(self, f):
        o = Outline()
        for e in self.els:
            if e[0] == "Z":
                o.els.append(e)
            else:
                o.els.append((e[0],) + tuple(o.pt(f(p)) for p in e[1:]))
        return o

    # --- signature -------------------------------------------------------------------------
    def counts(self):
        return tuple(sum(1 for e in self.els if e[0] == k) for k in "MLCZ")

    def subpaths(self):
        closed = opened = 0
        for i, e in enumerate(self.els):
            if e[0] == "M":
                j = i + 1
                while j < len(self.els) and self.els[j][0] not in ("M",):
                    j += 1
                if any(x[0] == "Z" for x in self.els[i:j]):
                    closed += 1
                else:
                    opened += 1
        return closed, opened

    def bounds(self):
        xs = [p[0] for e in self.els for p in e[1:]]
        ys = [p[1] for e in self.els for p in e[1:]]
        return (min(xs), max(xs), min(ys), max(ys))


def reversed_piece(els, start):
    """The lines and curves of els (drawn from start) walked backwards: returns (new start,
    elements)."""
    pts = [start]
    for e in els:
        pts.append(e[1])
    out = []
    for i in range(len(els) - 1, -1, -1):
        e = els[i]
        if e[0] == "L":
            out.append(("L", pts[i]))
        else:
            out.append(("C", pts[i], e[3], e[2]))
    return pts[-1], out


def check(name, o, sub, counts, bounds, problems, tol=0.0, closed_on_start=False):
    if closed_on_start:
        first = last = None
        for e in o.els:
            if e[0] == "M":
                first = last = e[1]
            elif e[0] == "Z":
                if last != first:
                    problems.append(f"{name}: subpath ends at {last}, not at {first}")
            else:
                last = e[1]
    got_c = o.counts()
    if got_c != tuple(counts):
        problems.append(f"{name}: counts {got_c} != {tuple(counts)}")
    if sub is not None and o.subpaths() != tuple(sub):
        problems.append(f"{name}: subpaths {o.subpaths()} != {tuple(sub)}")
    b = o.bounds()
    if any(abs(x - y) > tol + 1e-9 for x, y in zip(b, bounds)):
        problems.append(f"{name}: bounds {b} != {tuple(bounds)}")



def parse_table(text):
    """Rows of 'kind x,y [x,y x,y]' as written in the generators' verbatim tables."""
    o = Outline()
    for raw in text.strip().splitlines():
        parts = raw.split()
        if not parts:
            continue
        k = parts[0]
        pts = [tuple(float(v) for v in p.split(",")) for p in parts[1:]]
        if k == "M":
            o.M(pts[0])
        elif k == "L":
            o.L(pts[0])
        elif k == "C":
            o.C(pts[0], pts[1], pts[2])
        else:
            o.Z()
    return o
