"""Props made of primitives, each drawn into a Mesh with the material names it is given."""

import math


def island(m, top, side, radius=6.0, depth=0.6, seg=28):
    m.cylinder(side, (0, -depth, 0), radius, depth, seg=seg, cap=top)


def house(m, at, walls, roof, w=1.4, h=1.0, l=1.2, ry=0.0, door=None, window=None,
          chimney=None, gable=None):
    x, y, z = at
    m.box(walls, (x, y + h / 2, z), (w, h, l), rot=(0, ry, 0))
    m.prism(roof, (x, y + h, z), w + 0.2, 0.6 * h + 0.1, l + 0.2, rot=(0, ry, 0), gable=gable)
    c, s = math.cos(ry), math.sin(ry)

    def front(dx, dy):  # a point just in front of the front wall
        fz = l / 2 + 0.02
        return (x + dx * c + fz * s, y + dy, z - dx * s + fz * c)

    if door:
        m.box(door, front(-w * 0.2, 0.3), (0.26, 0.6, 0.05), rot=(0, ry, 0))
    if window:
        m.box(window, front(w * 0.22, h * 0.55), (0.3, 0.28, 0.05), rot=(0, ry, 0))
    if chimney:
        m.box(chimney, (x + w * 0.25 * c, y + h + 0.45, z - w * 0.25 * s), (0.18, 0.5, 0.18),
              rot=(0, ry, 0))


def tree(m, at, foliage, trunk, top=None, kind="round", size=1.0):
    x, y, z = at
    if kind == "pine":
        m.cylinder(trunk, (x, y, z), 0.08 * size, 0.35 * size, seg=6)
        m.cone(foliage, (x, y + 0.3 * size, z), 0.5 * size, 0.8 * size, seg=8)
        m.cone(top or foliage, (x, y + 0.75 * size, z), 0.36 * size, 0.65 * size, seg=8)
    elif kind == "palm":
        m.cylinder(trunk, (x, y, z), 0.07 * size, 1.3 * size, top_radius=0.05 * size, seg=6,
                   rot=(0, 0, -0.15))
        tx, ty = x + 0.2 * size, y + 1.28 * size
        for i in range(5):
            a = 2 * math.pi * i / 5
            m.box(foliage, (tx + 0.3 * size * math.cos(a), ty, z + 0.3 * size * math.sin(a)),
                  (0.7 * size, 0.04, 0.18 * size), rot=(0, -a, -0.35))
        m.sphere(top or foliage, (tx, ty, z), 0.1 * size, seg=6, rings=4)
    else:
        m.cylinder(trunk, (x, y, z), 0.08 * size, 0.5 * size, seg=6)
        m.sphere(foliage, (x, y + 0.75 * size, z), 0.42 * size, seg=8, rings=5, smooth=True)
        m.sphere(top or foliage, (x + 0.05 * size, y + 1.05 * size, z + 0.05 * size),
                 0.26 * size, seg=8, rings=5, smooth=True)


def rock(m, at, key, r=0.3, squash=0.6, seg=7):
    m.sphere(key, (at[0], at[1] + r * squash * 0.6, at[2]), r, scale=(1.1, squash, 0.9), seg=seg,
             rings=4)


def fence(m, a, b, post, rail=None, n=5):
    for i in range(n):
        t = i / (n - 1)
        m.box(post, (a[0] + (b[0] - a[0]) * t, 0.18, a[2] + (b[2] - a[2]) * t), (0.06, 0.36, 0.06))
    dx, dz = b[0] - a[0], b[2] - a[2]
    length = math.hypot(dx, dz)
    ang = -math.atan2(dz, dx)
    for y in (0.14, 0.28):
        m.box(rail or post, ((a[0] + b[0]) / 2, y, (a[2] + b[2]) / 2), (length, 0.04, 0.03),
              rot=(0, ang, 0))


def lamp(m, at, post, light, height=0.9):
    x, y, z = at
    m.cylinder(post, (x, y, z), 0.03, height, seg=6)
    m.sphere(light, (x, y + height + 0.06, z), 0.09, seg=6, rings=4)


def path(m, key, points, width=0.5, y=0.01):
    for (ax, az), (bx, bz) in zip(points, points[1:]):
        length = math.hypot(bx - ax, bz - az)
        m.box(key, ((ax + bx) / 2, y, (az + bz) / 2), (length + width * 0.6, 0.02, width),
              rot=(0, -math.atan2(bz - az, bx - ax), 0))


def patches(m, key, spots, y=0.012):
    for x, z, r in spots:
        m.cylinder(key, (x, y - 0.01, z), r, 0.02, seg=10, bottom=False)
