"""Low-poly mesh building: primitives merged into one flat-shaded mesh with named material slots.

Every themed node carries one mesh whose elements are its named materials, so each material the
theme colours is a visible part of that node's own geometry.
"""

import math


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _norm(v):
    n = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) or 1.0
    return (v[0] / n, v[1] / n, v[2] / n)


def rotate(p, rx=0.0, ry=0.0, rz=0.0):
    """Rotates a point about the origin: x, then y, then z (radians)."""
    x, y, z = p
    if rx:
        c, s = math.cos(rx), math.sin(rx)
        y, z = y * c - z * s, y * s + z * c
    if ry:
        c, s = math.cos(ry), math.sin(ry)
        x, z = x * c + z * s, -x * s + z * c
    if rz:
        c, s = math.cos(rz), math.sin(rz)
        x, y = x * c - y * s, x * s + y * c
    return (x, y, z)


class Mesh:
    def __init__(self):
        self.positions = []
        self.normals = []
        self.slots = {}  # material name -> list of indices
        self.order = []

    def material(self, name):
        if name not in self.slots:
            self.slots[name] = []
            self.order.append(name)
        return self.slots[name]

    def tri(self, key, a, b, c):
        n = _norm(_cross(_sub(b, a), _sub(c, a)))
        idx = self.material(key)
        for p in (a, b, c):
            idx.append(len(self.positions))
            self.positions.append(p)
            self.normals.append(n)

    def quad(self, key, a, b, c, d):
        self.tri(key, a, b, c)
        self.tri(key, a, c, d)

    # Each primitive is built around the origin, turned by (rx, ry, rz) and moved to `at`.
    def _place(self, pts, at, rot):
        return [tuple(r + o for r, o in zip(rotate(p, *rot), at)) for p in pts]

    def box(self, key, at, size, rot=(0, 0, 0), top=None):
        w, h, l = size[0] / 2, size[1] / 2, size[2] / 2
        c = self._place([(-w, -h, -l), (w, -h, -l), (w, h, -l), (-w, h, -l),
                         (-w, -h, l), (w, -h, l), (w, h, l), (-w, h, l)], at, rot)
        self.quad(key, c[4], c[5], c[6], c[7])  # front
        self.quad(key, c[1], c[0], c[3], c[2])  # back
        self.quad(key, c[5], c[1], c[2], c[6])  # right
        self.quad(key, c[0], c[4], c[7], c[3])  # left
        self.quad(top or key, c[7], c[6], c[2], c[3])  # top
        self.quad(key, c[0], c[1], c[5], c[4])  # bottom

    def cylinder(self, key, at, radius, height, top_radius=None, seg=12, rot=(0, 0, 0),
                 cap=None, bottom=True):
        """Base centre at `at` (before the turn), axis along +y."""
        tr = radius if top_radius is None else top_radius
        ring = []
        for i in range(seg):
            a = 2 * math.pi * i / seg
            ring.append((math.cos(a), math.sin(a)))
        lo = self._place([(radius * x, 0, -radius * z) for x, z in ring], at, rot)
        hi = self._place([(tr * x, height, -tr * z) for x, z in ring], at, rot)
        cb, ct = self._place([(0, 0, 0), (0, height, 0)], at, rot)
        for i in range(seg):
            j = (i + 1) % seg
            if tr > 1e-9:
                self.quad(key, lo[i], lo[j], hi[j], hi[i])
                self.tri(cap or key, ct, hi[i], hi[j])
            else:
                self.tri(key, lo[i], lo[j], ct)
            if bottom:
                self.tri(key, cb, lo[j], lo[i])

    def cone(self, key, at, radius, height, seg=10, rot=(0, 0, 0)):
        self.cylinder(key, at, radius, height, top_radius=0, seg=seg, rot=rot)

    def sphere(self, key, at, radius, scale=(1, 1, 1), seg=10, rings=6, rot=(0, 0, 0),
               key_of=None, smooth=False):
        """key_of(normal) may pick the material of each face (the moon's lit side); smooth
        shares the vertices (soft shapes, and a quarter of the size)."""
        if smooth and not key_of:
            return self._smooth_sphere(key, at, radius, scale, seg, rings, rot)
        pts = []
        for r in range(rings + 1):
            phi = math.pi * r / rings
            row = []
            for i in range(seg):
                th = 2 * math.pi * i / seg
                row.append((radius * scale[0] * math.sin(phi) * math.cos(th),
                            radius * scale[1] * math.cos(phi),
                            -radius * scale[2] * math.sin(phi) * math.sin(th)))
            pts.append(self._place(row, at, rot))
        for r in range(rings):
            for i in range(seg):
                j = (i + 1) % seg
                a, b, c, d = pts[r][i], pts[r + 1][i], pts[r + 1][j], pts[r][j]
                k = key
                if key_of:
                    mid = tuple((a[n] + c[n]) / 2 - at[n] for n in range(3))
                    k = key_of(_norm(mid))
                if r == 0:
                    self.tri(k, a, b, c)
                elif r == rings - 1:
                    self.tri(k, a, b, d)
                else:
                    self.quad(k, a, b, c, d)

    def _smooth_sphere(self, key, at, radius, scale, seg, rings, rot):
        base = len(self.positions)
        for r in range(rings + 1):
            phi = math.pi * r / rings
            for i in range(seg + 1):
                th = 2 * math.pi * i / seg
                d = (math.sin(phi) * math.cos(th), math.cos(phi), -math.sin(phi) * math.sin(th))
                p = rotate((radius * scale[0] * d[0], radius * scale[1] * d[1],
                            radius * scale[2] * d[2]), *rot)
                self.positions.append(tuple(a + b for a, b in zip(p, at)))
                self.normals.append(_norm(rotate((d[0] / scale[0], d[1] / scale[1],
                                                  d[2] / scale[2]), *rot)))
        idx = self.material(key)
        row = seg + 1
        for r in range(rings):
            for i in range(seg):
                a, b = base + r * row + i, base + (r + 1) * row + i
                if r > 0:
                    idx += [a, b, a + 1]
                if r < rings - 1:
                    idx += [a + 1, b, b + 1]

    def prism(self, key, at, width, height, length, rot=(0, 0, 0), gable=None):
        """A roof: triangular section in the y-z plane, ridge along x, base centre at `at`."""
        w, l = width / 2, length / 2
        p = self._place([(-w, 0, l), (w, 0, l), (w, height, 0), (-w, height, 0),
                         (-w, 0, -l), (w, 0, -l)], at, rot)
        self.quad(key, p[0], p[1], p[2], p[3])
        self.quad(key, p[5], p[4], p[3], p[2])
        self.tri(gable or key, p[1], p[5], p[2])
        self.tri(gable or key, p[4], p[0], p[3])
        self.quad(key, p[0], p[4], p[5], p[1])

    def json(self, colours):
        """The scene-format geometry; colours maps a material name to (diffuse, emission)."""
        def r(v):
            x = round(v, 3)
            return 0 if x == 0 else (int(x) if x == int(x) else x)

        flat = [r(c) for p in self.positions for c in p]
        normals = [0 if round(c, 2) == 0 else round(c, 2) for n in self.normals for c in n]
        mats = []
        for name in self.order:
            diffuse, emission = colours(name)
            m = {"name": name, "diffuse": diffuse}
            if emission and emission != "#000000":
                m["emission"] = emission
            mats.append(m)
        return {"type": "mesh", "positions": flat, "normals": normals,
                "elements": [{"material": i, "indices": self.slots[n]}
                             for i, n in enumerate(self.order)],
                "materials": mats}
