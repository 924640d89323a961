"""The theme landscapes. Each builder returns {node name: (position, Mesh)} for the nodes the
theme's colour table addresses, plus any extra nodes, and the colours of its materials."""

import math

from meshes import Mesh
from props import fence, house, island, lamp, patches, path, rock, tree

# The nodes each theme's table addresses and the materials it recolours on them, in order.
TABLES = {
    0: [("character", "characterCl characterCl2"), ("sunlight", ""),
        ("tree", "treeCl treeCl2 snowCL"), ("moon", ""),
        ("ground", "groundCl groundCl2 stone_cl"), ("aniChar", ""), ("stone", "stone_cl")],
    1: [("character", "characterCl characterCl2"), ("sunlight", ""),
        ("tree", "characterCl treeCl2 snowCL"), ("moon", ""),
        ("ground", "groundCl groundCl2 groundCl3"), ("subCharacter", ""), ("aniChar", "")],
    2: [("character", "characterCl characterCl2 lightCl1"),
        ("subCharacter", "subcharacterCl lightCl2 characterCl2"),
        ("subCharacter2", "whiteCl trainCl"), ("sunlight", ""), ("tree", "treeCl"),
        ("moon", ""),
        ("ground", "groundCl2 lightCl3 whiteCl traintrackCl blackCl rodeCl groundCl"),
        ("aniChar", "")],
    3: [("character", "characterCl characterCl2 lightCl1 rodeCl"), ("subCharacter", ""),
        ("sunlight", ""), ("tree", "treeCl treeCl2 snowCl"), ("stone", "stoneCl"),
        ("moon", ""), ("ground", "groundCl groundCl2 snowCl stoneCl"), ("aniChar", "")],
    4: [("character", "characterCl characterCl2 lightCl1 stoneCl treeCl2"),
        ("subCharacter", "subcharacterCl subcharacterCl2 stoneCl"), ("sunlight", ""),
        ("tree", "treeCl treeCl2 snowCl"), ("stone", "stoneCl"), ("moon", ""),
        ("ground", "groundCl groundCl2 snowCl stoneCl characterCl lightCl2"), ("aniChar", "")],
    5: [("character", "characterCl"),
        ("subCharacter", "subcharacterCl groundCl2 lightCl characterCl"), ("sunlight", ""),
        ("tree", "treeCl treeCl2 snowCl"), ("stone", "stoneCl stoneCl2 treeCl"), ("moon", ""),
        ("ground", "groundCl groundCl2 snowCl stoneCl"), ("aniChar", "")],
    6: [("character", "characterCl characterCl2 characterCl3"),
        ("subCharacter", "subcharacterCl subcharacterCl2 lightCl subcharacterCl3"),
        ("sunlight", ""), ("tree", "treeCl treeCl2 snowCl"), ("stone", "stoneCl"), ("moon", ""),
        ("ground", "groundCl groundCl2 snowCl stoneCl"), ("aniChar", "")],
    7: [("character", "characterCl characterCl2"), ("sunlight", ""),
        ("tree", "treeCl treeCl2 snowCl"), ("stone", "stoneCl"), ("moon", ""),
        ("ground", "groundCl groundCl2 snowCl stoneCl"), ("aniChar", "")],
    8: [("character", "characterCl characterCl2"), ("sunlight", ""), ("tree", "treeCl treeCl2"),
        ("stone", "stoneCl"), ("moon", ""),
        ("ground", "groundCl groundCl2 groundCl3 groundCl4 stoneCl"), ("subCharacter", ""),
        ("aniChar", "")],
    9: [("character", "characterCl characterCl2 lightCl"), ("sunlight", ""),
        ("tree", "treeCl treeCl2"), ("moon", ""),
        ("ground", "groundCl groundCl2 groundCl3 groundCl4"), ("wave1", ""), ("wave2", ""),
        ("character_p", ""), ("aniChar", "")],
    10: [("character", "characterCl characterCl2 characterCl3 characterCl5 characterCl6 lightCl"),
         ("sunlight", ""), ("stone", "stoneCl stoneCl2"), ("moon", ""),
         ("ground", "groundCl stoneCl"), ("tree", ""), ("aniChar", "")],
    11: [("character", "characterCl characterCl2"), ("sunlight", ""), ("tree", "treeCl treeCl2"),
         ("moon", ""), ("ground", "groundCl groundCl2 stoneCl treeCl treeCl2")],
    13: [("character", "characterCl characterCl2 characterCl3"), ("sunlight", ""),
         ("tree", "treeCl"), ("moon", ""),
         ("ground", "groundCl groundCl2 groundCl3 groundCl4 characterCl stone_cl")],
    15: [("character", "characterCl characterCl2 characterCl3 characterCl4"), ("sunlight", ""),
         ("tree", "treeCl"), ("moon", ""),
         ("ground", "groundCl groundCl2 groundCl3 groundCl4 groundCl5")],
    16: [("character", "characterCl characterCl2 stone_cl"), ("sunlight", ""),
         ("tree", "treeCl treeCl2"), ("moon", ""),
         ("ground", "groundCl groundCl2 groundCl3 groundCl4 snowCL")],
    17: [("character", "characterCl characterCl2"), ("sunlight", ""), ("tree", "treeCl"),
         ("moon", ""),
         ("ground", "groundCl groundCl2 groundCl3 groundCl4 characterCl characterCl2 stone_cl"),
         ("aniChar", "")],
    18: [("character", "characterCl characterCl2 characterCl3"), ("sunlight", ""),
         ("tree", "treeCl"), ("moon", ""),
         ("ground", "groundCl groundCl2 stoneCl characterCl2 characterCl3")],
    20: [("character", "characterCl characterCl2 characterCl3 characterCl4 stone_cl"),
         ("sunlight", ""), ("tree", "treeCl"), ("moon", ""),
         ("ground", "groundCl groundCl2 groundCl3 groundCl4 groundCl5")],
    21: [("character", "characterCl characterCl2 characterCl3 characterCl4 characterCl5 "
                       "characterCl6 characterCl7 characterCl8 stone_cl"),
         ("sunlight", ""), ("tree", "stone_cl ground_cl snowCL"), ("moon", ""),
         ("ground", "ground_cl stone_cl snowCL characterCl8")],
    22: [("character", "characterCl characterCl2 characterCl3 stone_cl"), ("sunlight", ""),
         ("tree", "treeCl stone_cl snowCL"), ("moon", ""),
         ("ground", "groundCl groundCl2 groundCl3 stone_cl characterCl")],
    23: [("character", "characterCl characterCl2 characterCl3 characterCl4 | stone_cl |"),
         ("sunlight", ""), ("tree", "treeCl"), ("moon", ""), ("ground", "groundCl stone_cl")],
}
for _t in (12, 14, 19):
    TABLES[_t] = TABLES[0]


def table_keys(theme):
    """[(node, [material keys])]; '|' marks the blanks around a key (" stone_cl ")."""
    out = []
    for node, keys in TABLES[theme]:
        keys = keys.replace("| stone_cl |", "\x00")
        out.append((node, [(" stone_cl " if k == "\x00" else k) for k in keys.split()]))
    return out


BASE = {
    "characterCl": "#d9a066", "characterCl2": "#8c3b2e", "characterCl3": "#f0e6cf",
    "characterCl4": "#3d6b8c", "characterCl5": "#e1c16e", "characterCl6": "#4a4e69",
    "characterCl7": "#9a8c98", "characterCl8": "#c9ada7",
    "subcharacterCl": "#b5651d", "subcharacterCl2": "#7d4e24", "subcharacterCl3": "#e9d8a6",
    "treeCl": "#3f8f3a", "treeCl2": "#6b4226", "snowCL": "#4f9140", "snowCl": "#4f9140",
    "groundCl": "#7a5232", "groundCl2": "#5a8e45", "groundCl3": "#c4ad78",
    "groundCl4": "#4f9ac9", "groundCl5": "#7fa26c", "ground_cl": "#5a8e45",
    "stone_cl": "#9a958e", "stoneCl": "#9a958e", "stoneCl2": "#76726c",
    "whiteCl": "#f2f2f2", "blackCl": "#3a3a3a", "trainCl": "#c0392b", "traintrackCl": "#8e9499",
    "rodeCl": "#8b5a2b", "waveCl": "#7cc6e6",
}
LIGHT_KEYS = {"lightCl", "lightCl1", "lightCl2", "lightCl3"}


def colour_of(overrides):
    def colours(name):
        if name in LIGHT_KEYS:
            return overrides.get(name, "#fff4c2"), "#c9a227"
        key = name.strip()
        c = overrides.get(name, overrides.get(key, BASE.get(key, "#cccccc")))
        return (c, None) if isinstance(c, str) else c
    return colours


def meadow(m, top="groundCl2", side="groundCl", radius=6.0):
    island(m, top, side, radius)


# ---- Theme builders: (nodes, colour overrides). Positions are those of the nodes; meshes are
# built around each node's origin.

def theme_cottage(variant):
    g, t, c, s = Mesh(), Mesh(), Mesh(), Mesh()
    if variant == 0:  # cottage in a meadow
        meadow(g)
        path(g, "stone_cl", [(0.2, 3.5), (0.3, 1.6), (-0.6, 0.4)], 0.45)
        house(c, (0, 0, 0), "characterCl", "characterCl2", door="characterCl2",
              window="characterCl2", chimney="characterCl")
        for x, z, k, sz in [(-3.2, -1.2, "round", 1.2), (-2.2, -2.4, "pine", 1.3),
                            (2.8, -1.5, "round", 1.0), (3.6, 0.2, "pine", 1.1)]:
            tree(t, (x, 0, z), "treeCl", "treeCl2", "snowCL", k, sz)
        for x, z, r in [(1.8, 1.4, 0.3), (2.2, 1.7, 0.18), (-2.5, 1.2, 0.25)]:
            rock(s, (x, 0, z), "stone_cl", r)
        return {"ground": ((0, 0, 0), g), "character": ((-0.6, 0, -0.4), c),
                "tree": ((0, 0, 0), t), "stone": ((0, 0, 0), s)}, {}
    if variant == 12:  # pine forest with a log cabin
        meadow(g, radius=6)
        patches(g, "stone_cl", [(1.5, 1.5, 0.5), (-1.8, 2.0, 0.35)])
        house(c, (0, 0, 0), "characterCl", "characterCl2", w=1.8, h=0.8, l=1.0, ry=0.3,
              door="characterCl2", window="characterCl", chimney="characterCl2")
        for i, (x, z) in enumerate([(-3.6, -0.8), (-2.6, -2.2), (-1.4, -2.9), (1.6, -2.6),
                                    (2.8, -1.6), (3.8, -0.2), (-4.2, 1.0), (4.3, 1.4)]):
            tree(t, (x, 0, z), "treeCl", "treeCl2", "snowCL", "pine", 1.1 + 0.25 * (i % 3))
        for x, z, r in [(1.2, 1.1, 0.28), (-1.4, 1.6, 0.22)]:
            rock(s, (x, 0, z), "stone_cl", r)
        return ({"ground": ((0, 0, 0), g), "character": ((0.2, 0, -0.6), c),
                 "tree": ((0, 0, 0), t), "stone": ((0, 0, 0), s)},
                {"characterCl": "#a0673a", "characterCl2": "#5d3a1a", "treeCl": "#2f6f3a",
                 "snowCL": "#3f8a46", "groundCl2": "#5f9e4a"})
    if variant == 14:  # snowy hamlet with two houses
        meadow(g)
        patches(g, "stone_cl", [(0.3, 2.4, 0.4), (0.8, 1.4, 0.3), (0.0, 0.6, 0.3)])
        house(c, (-1.2, 0, 0), "characterCl", "characterCl2", door="characterCl2",
              window="characterCl2", chimney="characterCl")
        house(c, (1.3, 0, -0.6), "characterCl", "characterCl2", w=1.0, h=0.8, l=1.0, ry=-0.4,
              door="characterCl2")
        for x, z in [(-3.4, -1.0), (3.2, -1.6), (-2.8, -2.4), (3.8, 0.6)]:
            tree(t, (x, 0, z), "treeCl", "treeCl2", "snowCL", "pine", 1.2)
        rock(s, (2.4, 0, 1.5), "stone_cl", 0.3)
        return ({"ground": ((0, 0, 0), g), "character": ((0, 0, -0.3), c),
                 "tree": ((0, 0, 0), t), "stone": ((0, 0, 0), s)},
                {"groundCl2": "#e6eef5", "groundCl": "#8a8f99", "snowCL": "#eef4fa",
                 "characterCl": "#d8d2c4", "characterCl2": "#3f5d7d", "treeCl": "#2e5e3e",
                 "stone_cl": "#b8bcc4"})
    # 19: autumn hills with a barn and hay
    meadow(g)
    g.sphere("groundCl2", (-3.5, -0.4, -2.8), 2.0, scale=(1.3, 0.6, 1.0), seg=12, rings=5)
    g.sphere("groundCl2", (3.5, -0.5, -3.0), 2.2, scale=(1.2, 0.55, 1.0), seg=12, rings=5)
    path(g, "stone_cl", [(-1.0, 3.6), (-0.4, 1.8), (0.6, 0.6)], 0.4)
    house(c, (0, 0, 0), "characterCl", "characterCl2", w=1.6, h=1.1, l=1.1, ry=-0.2,
          door="characterCl2", window="characterCl2")
    for x, z in [(-2.6, 0.2), (2.6, 0.0), (3.2, 1.6), (-3.4, 1.2)]:
        tree(t, (x, 0, z), "treeCl", "treeCl2", "snowCL", "round", 1.1)
    for x, z in [(1.8, 2.0), (-1.9, 2.3)]:
        s.cylinder("stone_cl", (x, 0.25, z), 0.25, 0.35, rot=(math.pi / 2, 0, 0))
    return ({"ground": ((0, 0, 0), g), "character": ((0.8, 0, -0.6), c),
             "tree": ((0, 0, 0), t), "stone": ((0, 0, 0), s)},
            {"treeCl": "#d9822b", "snowCL": "#c4452d", "groundCl2": "#8c9c4c",
             "stone_cl": "#e0c068", "characterCl": "#a33b2b", "characterCl2": "#5b3a29"})


def theme_1():
    """The character's garden: cabin, tree, path, and the wardrobe beside the holder."""
    g, t, c, sub = Mesh(), Mesh(), Mesh(), Mesh()
    meadow(g)
    path(g, "groundCl3", [(1.4, 3.6), (1.3, 1.6), (0.1, 0.3)], 0.5)
    fence(g, (-4.2, 0, 1.2), (-1.6, 0, 2.4), "groundCl")
    house(c, (0, 0, 0), "characterCl", "characterCl2", w=1.8, h=1.2, l=1.4,
          door="characterCl2", window="characterCl2", chimney="characterCl")
    for x, z, sz in [(-3.0, -1.0, 1.3), (3.2, -1.6, 1.1), (-2.2, -2.6, 1.0)]:
        tree(t, (x, 0, z), "characterCl", "treeCl2", "snowCL", "round", sz)
    nodes = {"ground": ((0, 0, 0), g), "character": ((-0.4, 0, -1.0), c),
             "tree": ((0, 0, 0), t)}
    return nodes, {"characterCl": "#d9a066", "treeCl2": "#6b4226"}


def clothes():
    """The outfits worn over the figure of the character files (feet at the origin)."""
    out = {}
    m = Mesh()  # raincoat
    m.box("coatCl", (0, 0.56, 0), (0.4, 0.38, 0.28))
    m.cone("coatCl", (0, 0.32, 0), 0.24, 0.28, seg=10)
    out["char1"] = (m, {"coatCl": "#f2c12e"})
    m = Mesh()  # summer shirt and cap
    m.box("shirtCl", (0, 0.6, 0), (0.38, 0.3, 0.26))
    m.sphere("capCl", (0, 1.0, 0), 0.16, scale=(1, 0.5, 1), seg=10, rings=4)
    m.box("capCl", (0, 0.99, 0.14), (0.2, 0.02, 0.14))
    out["char2"] = (m, {"shirtCl": "#5fb6d9", "capCl": "#e85d4a"})
    m = Mesh()  # winter coat and scarf
    m.box("winterCl", (0, 0.52, 0), (0.44, 0.5, 0.3))
    m.cylinder("scarfCl", (0, 0.74, 0), 0.15, 0.07, seg=10)
    out["char3"] = (m, {"winterCl": "#3b4f7a", "scarfCl": "#d64045"})
    m = Mesh()
    for x in (-0.09, 0.09):
        m.box("bootCl", (x, 0.08, 0.02), (0.13, 0.16, 0.2))
    out["charBoot3"] = (m, {"bootCl": "#4a2f1e"})
    m = Mesh()
    m.sphere("hatCl", (0, 0.98, 0), 0.165, scale=(1, 0.7, 1), seg=10, rings=4)
    m.sphere("hatCl", (0, 1.12, 0), 0.05, seg=6, rings=3)
    out["charHead3"] = (m, {"hatCl": "#d64045"})
    return out


def theme_2():
    """A railway through the fields: station, signal box and a train on its track."""
    g, t, c, sub, train = Mesh(), Mesh(), Mesh(), Mesh(), Mesh()
    meadow(g, "groundCl2", "groundCl")
    g.box("blackCl", (0, 0.02, 1.0), (11.5, 0.04, 0.9))
    for i in range(24):
        g.box("rodeCl", (-5.5 + i * 0.48, 0.05, 1.0), (0.12, 0.04, 0.8))
    for z in (0.75, 1.25):
        g.box("traintrackCl", (0, 0.09, z), (11.5, 0.05, 0.05))
    g.box("whiteCl", (0.2, 0.12, 0.2), (3.0, 0.2, 0.5))  # the platform
    lamp(g, (-1.0, 0.22, 0.1), "blackCl", "lightCl3")
    house(c, (0, 0, 0), "characterCl", "characterCl2", w=2.0, h=1.0, l=0.9,
          door="characterCl2", window="lightCl1")
    house(sub, (0, 0, 0), "subcharacterCl", "characterCl2", w=0.7, h=1.3, l=0.7,
          window="lightCl2")
    # Train: locomotive and two coaches along +x.
    train.box("trainCl", (0, 0.38, 0), (1.0, 0.5, 0.55))
    train.box("trainCl", (0.25, 0.78, 0), (0.45, 0.3, 0.5))
    train.cylinder("whiteCl", (-0.3, 0.63, 0), 0.06, 0.28, seg=8)
    for k in (1, 2):
        train.box("whiteCl", (-1.15 * k, 0.4, 0), (1.05, 0.5, 0.5))
        train.box("trainCl", (-1.15 * k, 0.68, 0), (1.1, 0.06, 0.54))
    for x in (-2.6, -2.1, -1.45, -0.85, -0.3, 0.3):
        for z in (-0.25, 0.25):
            train.cylinder("trainCl", (x, 0.13, z), 0.1, 0.05, seg=8, rot=(math.pi / 2, 0, 0))
    for x, z in [(-3.8, -1.6), (-2.6, -2.4), (3.6, -1.8), (2.4, -2.6), (4.4, -0.6)]:
        tree(t, (x, 0, z), "treeCl", "treeCl", None, "round", 1.0)
    return ({"ground": ((0, 0, 0), g), "character": ((0.6, 0, -0.6), c),
             "subCharacter": ((-2.4, 0, -0.2), sub), "subCharacter2": ((-1.2, 0.05, 1.0), train),
             "tree": ((0, 0, 0), t)},
            {"characterCl": "#e8c07d", "characterCl2": "#7a3b2e", "subcharacterCl": "#c96b3b"})


def theme_snowlodge(theme):
    """3: a mountain lodge with a fence; 4: a stone village with a well."""
    g, t, c, sub, s = Mesh(), Mesh(), Mesh(), Mesh(), Mesh()
    meadow(g)
    g.cone("snowCl", (-2.8, -0.1, -3.2), 2.4, 3.0, seg=9)
    g.cone("stoneCl", (-2.8, -0.1, -3.2), 2.45, 2.0, seg=9)
    g.cone("snowCl", (2.6, -0.1, -3.6), 2.0, 2.4, seg=9)
    g.cone("stoneCl", (2.6, -0.1, -3.6), 2.05, 1.6, seg=9)
    nodes = {"ground": ((0, 0, 0), g), "tree": ((0, 0, 0), t), "stone": ((0, 0, 0), s)}
    for x, z in [(-3.6, 0.2), (3.4, -0.6), (4.0, 0.9), (-4.2, 1.6)]:
        tree(t, (x, 0, z), "treeCl", "treeCl2", "snowCl", "pine", 1.2)
    for x, z, r in [(2.0, 1.8, 0.3), (-1.8, 2.2, 0.22), (2.5, 2.1, 0.15)]:
        rock(s, (x, 0, z), "stoneCl", r)
    if theme == 3:
        house(c, (0, 0, 0), "characterCl", "characterCl2", w=2.0, h=1.1, l=1.4,
              door="characterCl2", window="lightCl1", chimney="characterCl2")
        fence(c, (-1.6, 0, 1.2), (1.6, 0, 1.4), "rodeCl")
        sub.cylinder("subCl", (0, 0, 0), 0.3, 0.4, seg=10)
        sub.cone("roofCl", (0, 0.7, 0), 0.42, 0.35, seg=8)
        for x in (-0.25, 0.25):
            sub.box("roofCl", (x, 0.55, 0), (0.05, 0.3, 0.05))
        nodes.update({"character": ((-0.2, 0, -0.8), c), "subCharacter": ((2.2, 0, 0.4), sub)})
        return nodes, {"subCl": "#8a8580", "roofCl": "#6b4226", "characterCl": "#b06a3b"}
    house(c, (-0.9, 0, 0), "characterCl", "characterCl2", door="treeCl2", window="lightCl1",
          chimney="stoneCl")
    house(c, (1.1, 0, -0.3), "stoneCl", "characterCl2", w=1.1, h=0.9, l=1.0, ry=-0.3,
          door="treeCl2")
    sub.cylinder("stoneCl", (0, 0, 0), 0.32, 0.35, seg=10)
    sub.box("subcharacterCl2", (0, 0.65, 0), (0.06, 0.6, 0.5))
    sub.prism("subcharacterCl", (0, 0.9, 0), 0.7, 0.25, 0.7)
    path(g, "characterCl", [(0.4, 3.6), (0.2, 1.2)], 0.5)
    lamp(g, (1.0, 0, 1.4), "stoneCl", "lightCl2")
    nodes.update({"character": ((0, 0, -0.9), c), "subCharacter": ((-2.2, 0, 1.0), sub)})
    return nodes, {"characterCl": "#e3d5b8", "characterCl2": "#a13d2d", "stoneCl": "#a39e93"}


def theme_5():
    """Windmill on a hill with a barn."""
    g, t, c, sub, s, prop = Mesh(), Mesh(), Mesh(), Mesh(), Mesh(), Mesh()
    meadow(g)
    patches(g, "snowCl", [(-2.5, 1.8, 0.8), (2.8, 2.0, 0.6)])
    path(g, "stoneCl", [(0.0, 3.6), (0.4, 1.0)], 0.4)
    c.cylinder("characterCl", (0, 0, 0), 0.55, 2.0, top_radius=0.38, seg=10)
    c.cone("characterCl", (0, 2.0, 0), 0.45, 0.55, seg=10)
    c.box("characterCl", (0, 0.3, 0.5), (0.25, 0.5, 0.1))
    prop.cylinder("propelerCl", (0, 0, -0.1), 0.08, 0.25, seg=8, rot=(math.pi / 2, 0, 0))
    for i in range(4):
        a = i * math.pi / 2
        prop.box("propelerCl", (0.65 * math.cos(a), 0.65 * math.sin(a), 0.05),
                 (1.2, 0.26, 0.03), rot=(0, 0, a))
    house(sub, (0, 0, 0), "subcharacterCl", "characterCl", w=1.4, h=0.9, l=1.0,
          door="groundCl2", window="lightCl")
    for x, z in [(-3.6, -1.2), (3.6, -1.6), (-2.6, -2.6)]:
        tree(t, (x, 0, z), "treeCl", "treeCl2", "snowCl", "round", 1.1)
    fence(s, (-4.0, 0, 0.8), (-2.0, 0, 1.6), "stoneCl2", "stoneCl")
    for x, z in [(2.0, 1.5), (2.6, 1.2)]:
        s.sphere("treeCl", (x, 0.2, z), 0.28, seg=8, rings=4)
    return ({"ground": ((0, 0, 0), g), "character": ((-0.6, 0, -1.0), c),
             "windMill_Propeler": ((0, 1.75, 0.5), prop), "subCharacter": ((2.2, 0, -0.4), sub),
             "tree": ((0, 0, 0), t), "stone": ((0, 0, 0), s)},
            {"characterCl": "#f1e3c6", "propelerCl": "#8b5a2b", "subcharacterCl": "#b23a30",
             "snowCl": "#689e48"})


def theme_6():
    """Lakeside camp: tent, canoe, campfire with lantern."""
    g, t, c, sub, s = Mesh(), Mesh(), Mesh(), Mesh(), Mesh()
    meadow(g)
    patches(g, "snowCl", [(2.4, 0.9, 1.6)])
    g.cylinder("stoneCl", (2.4, -0.02, 0.9), 1.75, 0.02, seg=14, bottom=False)
    c.prism("characterCl", (0, 0, 0), 1.6, 1.0, 1.4, rot=(0, 0.3, 0), gable="characterCl3")
    c.box("characterCl2", (0.2, 0.04, 0.8), (1.4, 0.08, 0.3), rot=(0, 0.3, 0))
    sub.cylinder("subcharacterCl", (0, 0, 0), 0.3, 0.08, seg=8)
    for i in range(3):
        sub.box("subcharacterCl2", (0, 0.1, 0), (0.5, 0.06, 0.06), rot=(0, i * 1.05, 0))
    sub.cone("lightCl", (0, 0.1, 0), 0.16, 0.35, seg=6)
    sub.box("subcharacterCl3", (0.6, 0.12, 0.1), (0.5, 0.24, 0.2))
    for x, z in [(-3.2, -1.4), (-2.2, -2.6), (-4.0, 0.2), (0.6, -3.0)]:
        tree(t, (x, 0, z), "treeCl", "treeCl2", "snowCl", "pine", 1.3)
    for x, z, r in [(1.2, 2.2, 0.25), (3.9, 2.4, 0.3)]:
        rock(s, (x, 0, z), "stoneCl", r)
    return ({"ground": ((0, 0, 0), g), "character": ((-1.4, 0, -0.3), c),
             "subCharacter": ((-0.2, 0, 1.4), sub), "tree": ((0, 0, 0), t),
             "stone": ((0, 0, 0), s)},
            {"characterCl": "#e07a3f", "characterCl2": "#9c6b3c", "characterCl3": "#f2d2a9",
             "snowCl": "#5a8e45", "stoneCl": "#4f9ac9"})


def theme_7():
    """A castle on a hill."""
    g, t, c, s = Mesh(), Mesh(), Mesh(), Mesh()
    meadow(g)
    g.sphere("groundCl2", (0, -0.5, -1.0), 2.6, scale=(1.2, 0.45, 1.0), seg=14, rings=5)
    patches(g, "snowCl", [(-3.0, 2.2, 0.5), (3.2, 1.8, 0.6)])
    path(g, "stoneCl", [(0.6, 3.6), (0.3, 1.4)], 0.45)
    c.box("characterCl", (0, 0.55, 0), (2.0, 1.1, 1.0))
    for x in (-1.1, 1.1):
        c.cylinder("characterCl", (x, 0, 0.1), 0.36, 1.7, seg=10)
        c.cone("characterCl2", (x, 1.7, 0.1), 0.45, 0.7, seg=10)
    c.cylinder("characterCl", (0, 1.1, -0.2), 0.3, 1.1, seg=10)
    c.cone("characterCl2", (0, 2.2, -0.2), 0.4, 0.8, seg=10)
    c.box("characterCl2", (0, 0.3, 0.52), (0.4, 0.6, 0.05))
    for x, z in [(-3.4, -0.6), (3.4, -0.8), (-2.4, 1.2)]:
        tree(t, (x, 0, z), "treeCl", "treeCl2", "snowCl", "round", 1.0)
    for x, z, r in [(2.2, 1.8, 0.3), (-1.4, 2.4, 0.2)]:
        rock(s, (x, 0, z), "stoneCl", r)
    return ({"ground": ((0, 0, 0), g), "character": ((0, 0.55, -1.0), c),
             "tree": ((0, 0, 0), t), "stone": ((0, 0, 0), s)},
            {"characterCl": "#c9c2b2", "characterCl2": "#3d5a80", "snowCl": "#5a8e45"})


def theme_8():
    """A farm: barn and silo, crop fields, a tractor."""
    g, t, c, s, sub = Mesh(), Mesh(), Mesh(), Mesh(), Mesh()
    meadow(g)
    for i, k in enumerate(["groundCl3", "groundCl2", "groundCl3"]):
        g.box(k, (-2.6 + i * 0.05, 0.015, 1.6 - i * 0.9), (3.4, 0.03, 0.8), top=k)
    for i in range(4):
        g.box("groundCl4", (2.8, 0.02, 0.6 + i * 0.5), (2.2, 0.04, 0.2))
    patches(g, "stoneCl", [(0.5, 2.8, 0.35)])
    house(c, (0, 0, 0), "characterCl", "characterCl2", w=1.6, h=1.2, l=1.2,
          door="characterCl2", window="characterCl2")
    c.cylinder("characterCl2", (1.3, 0, 0), 0.35, 1.8, seg=10)
    c.sphere("characterCl", (1.3, 1.8, 0), 0.35, seg=10, rings=4)
    sub.box("tractorCl", (0, 0.3, 0), (0.7, 0.3, 0.4))
    sub.box("tractorCl", (-0.15, 0.6, 0), (0.3, 0.3, 0.36))
    for x, r in ((-0.22, 0.2), (0.25, 0.13)):
        for z in (-0.22, 0.22):
            sub.cylinder("wheelCl", (x, r, z), r, 0.08, seg=10, rot=(math.pi / 2, 0, 0))
    for x, z in [(-3.6, -1.8), (3.8, -1.6), (-2.4, -2.6)]:
        tree(t, (x, 0, z), "treeCl", "treeCl2", None, "round", 1.1)
    rock(s, (1.4, 0, 2.4), "stoneCl", 0.25)
    return ({"ground": ((0, 0, 0), g), "character": ((0, 0, -1.3), c),
             "subCharacter": ((1.6, 0, 1.0), sub), "tree": ((0, 0, 0), t),
             "stone": ((0, 0, 0), s)},
            {"characterCl": "#b23a30", "characterCl2": "#f1e3c6", "groundCl3": "#cfb05a",
             "groundCl4": "#6b8e23", "tractorCl": "#3a9d4a", "wheelCl": "#2b2b2b"})


def theme_9():
    """The sea: a palm island, waves, and a character floating on a ring."""
    g, t, c, p, w1, w2 = Mesh(), Mesh(), Mesh(), Mesh(), Mesh(), Mesh()
    island(g, "groundCl2", "groundCl4", radius=6.5, depth=0.4)
    g.sphere("groundCl", (-3.0, -0.35, -2.2), 1.8, scale=(1.3, 0.35, 0.9), seg=12, rings=5)
    g.sphere("groundCl3", (3.4, -0.3, -2.8), 1.1, scale=(1.2, 0.4, 0.9), seg=10, rings=5)
    for x, z, s in [(-3.2, -2.4, 1.2), (-2.4, -2.0, 0.9)]:
        tree(t, (x, 0.2, z), "treeCl", "treeCl2", None, "palm", s)
    c.cylinder("characterCl2", (0, 0, 0), 0.38, 0.12, top_radius=0.38, seg=12)
    c.cylinder("lightCl", (0, 0.118, 0), 0.25, 0.005, seg=12)
    for i in range(4):
        a = i * math.pi / 2 + 0.4
        c.box("characterCl", (0.38 * math.cos(a), 0.06, 0.38 * math.sin(a)), (0.1, 0.13, 0.2),
              rot=(0, -a, 0))
    p.box("figureCl", (0, 0.3, 0), (0.26, 0.32, 0.18))
    p.sphere("skinCl", (0, 0.58, 0), 0.13, seg=8, rings=5)
    for x in (-0.2, 0.2):
        p.box("skinCl", (x, 0.36, 0), (0.07, 0.26, 0.07), rot=(0, 0, -x * 2))
    for m, z in ((w1, 0), (w2, 0)):
        for i in range(7):
            m.sphere("waveCl", (-4.8 + i * 1.6, 0, z), 0.5, scale=(1.6, 0.25, 0.5), seg=8,
                     rings=4)
    return ({"ground": ((0, 0, 0), g), "tree": ((0, 0, 0), t), "character": ((-2.4, 0.02, 1.4), c),
             "wave1": ((0.3, 0.02, 2.6), w1), "wave2": ((-0.4, 0.02, 0.2), w2)},
            {"groundCl2": "#2f86c9", "groundCl4": "#1f5f99", "groundCl": "#e8d39a",
             "groundCl3": "#d9c08a", "characterCl": "#ffffff", "figureCl": "#f4a261",
             "skinCl": "#f1c27d", "characterCl2": "#e63946",
             "lightCl": "#ffffff", "treeCl": "#3a9d4a"}, p)


def theme_10():
    """A lighthouse on the cliffs."""
    g, t, c, s = Mesh(), Mesh(), Mesh(), Mesh()
    island(g, "groundCl", "stoneCl", radius=6)
    g.cylinder("stoneCl", (0, -0.45, 3.8), 5.5, 0.02, seg=20, bottom=False)
    for i, k in enumerate(["characterCl", "characterCl2"] * 3):
        c.cylinder(k, (0, i * 0.45, 0), 0.5 - i * 0.04, 0.45, top_radius=0.46 - i * 0.04, seg=12)
    c.cylinder("characterCl3", (0, 2.7, 0), 0.36, 0.08, seg=12)
    c.cylinder("lightCl", (0, 2.78, 0), 0.22, 0.35, seg=10)
    c.cone("characterCl5", (0, 3.13, 0), 0.32, 0.35, seg=10)
    house(c, (0.9, 0, 0.2), "characterCl6", "characterCl5", w=0.9, h=0.6, l=0.7)
    for x, z, r in [(-2.6, 1.0, 0.5), (-1.8, 1.6, 0.3), (2.6, 1.2, 0.4), (3.4, 0.6, 0.55)]:
        rock(s, (x, 0, z), "stoneCl" if r > 0.35 else "stoneCl2", r)
    t.sphere("bushCl", (-3.2, 0.15, -1.5), 0.35, seg=8, rings=4)
    t.sphere("bushCl", (3.0, 0.15, -1.8), 0.3, seg=8, rings=4)
    return ({"ground": ((0, 0, 0), g), "character": ((-0.5, 0, -0.8), c), "tree": ((0, 0, 0), t),
             "stone": ((0, 0, 0), s)},
            {"characterCl": "#f2f2f2", "characterCl2": "#d62828", "characterCl3": "#333333",
             "characterCl5": "#264653", "characterCl6": "#e9c46a", "groundCl": "#6e9852",
             "bushCl": "#3f8f3a"})


def theme_11():
    """Rolling hills with a forest cabin and bushes."""
    g, t, c = Mesh(), Mesh(), Mesh()
    meadow(g)
    g.sphere("groundCl2", (-2.5, -0.6, -2.5), 2.4, scale=(1.3, 0.55, 1.0), seg=12, rings=5)
    path(g, "stoneCl", [(-0.5, 3.6), (-0.2, 1.4), (0.4, 0.6)], 0.4)
    for x, z in [(2.2, 1.8), (-2.2, 1.6), (3.4, 0.4)]:
        g.sphere("treeCl", (x, 0.12, z), 0.3, seg=8, rings=4)
        g.cylinder("treeCl2", (x, 0, z), 0.04, 0.12, seg=5)
    house(c, (0, 0, 0), "characterCl", "characterCl2", w=1.5, h=1.0, l=1.2, ry=0.25,
          door="characterCl2", window="characterCl2", chimney="characterCl2")
    for x, z, k in [(-3.6, -0.4, "pine"), (3.2, -1.6, "round"), (-1.8, -2.4, "pine"),
                    (2.0, -2.8, "pine")]:
        tree(t, (x, 0, z), "treeCl", "treeCl2", None, k, 1.3)
    return ({"ground": ((0, 0, 0), g), "character": ((0.4, 0, -0.6), c), "tree": ((0, 0, 0), t)},
            {"characterCl": "#c68642", "characterCl2": "#4e342e", "treeCl": "#2e7d32"})


def theme_13():
    """Desert: an adobe house, cacti and a dune."""
    g, t, c = Mesh(), Mesh(), Mesh()
    island(g, "groundCl", "groundCl2")
    g.sphere("groundCl3", (-3.0, -0.5, -2.8), 2.4, scale=(1.4, 0.5, 1.0), seg=12, rings=5)
    g.sphere("groundCl4", (3.4, -0.6, -3.0), 2.0, scale=(1.3, 0.55, 1.0), seg=12, rings=5)
    for x, z, r in [(2.4, 1.8, 0.3), (-2.0, 2.2, 0.22)]:
        rock(g, (x, 0, z), "stone_cl", r)
    path(g, "characterCl", [(0.0, 3.6), (0.2, 1.0)], 0.5)
    c.box("characterCl", (0, 0.5, 0), (1.6, 1.0, 1.2))
    c.box("characterCl", (0.35, 1.2, -0.1), (0.8, 0.4, 0.8))
    c.box("characterCl2", (-0.3, 0.32, 0.61), (0.3, 0.6, 0.04))
    c.box("characterCl3", (0.4, 0.6, 0.61), (0.26, 0.24, 0.04))
    for x in (-0.6, -0.2, 0.2, 0.6):
        c.cylinder("characterCl2", (x, 0.9, 0.6), 0.035, 0.35, seg=5, rot=(math.pi / 2, 0, 0))
    for x, z, h in [(-3.0, 0.4, 1.2), (3.0, -0.6, 1.0), (2.0, 2.4, 0.7)]:
        t.cylinder("treeCl", (x, 0, z), 0.14, h, seg=8)
        t.cylinder("treeCl", (x + 0.22, h * 0.45, z), 0.08, h * 0.35, seg=6)
        t.cylinder("treeCl", (x - 0.2, h * 0.35, z), 0.07, h * 0.3, seg=6)
    return ({"ground": ((0, 0, 0), g), "character": ((0, 0, -0.8), c), "tree": ((0, 0, 0), t)},
            {"groundCl": "#c6a262", "groundCl2": "#ab7a4a", "groundCl3": "#cfb07a",
             "groundCl4": "#e0b36a", "characterCl": "#d4a373", "characterCl2": "#7f5539",
             "characterCl3": "#2a9d8f", "treeCl": "#5a9e4b", "stone_cl": "#b08968"})


def theme_15():
    """A beach house with a pier."""
    g, t, c = Mesh(), Mesh(), Mesh()
    island(g, "groundCl", "groundCl2")
    g.cylinder("groundCl3", (2.2, -0.02, 2.0), 3.0, 0.03, seg=16, bottom=False)
    g.box("groundCl4", (3.4, 0.08, 2.8), (0.6, 0.06, 2.4))
    for z in (1.8, 2.8, 3.8):
        g.cylinder("groundCl5", (3.15, -0.2, z), 0.05, 0.3, seg=6)
        g.cylinder("groundCl5", (3.65, -0.2, z), 0.05, 0.3, seg=6)
    c.box("characterCl4", (0, 0.15, 0), (1.8, 0.3, 1.4))
    c.box("characterCl", (0, 0.75, -0.1), (1.5, 0.9, 1.1))
    c.prism("characterCl2", (0, 1.2, -0.1), 1.7, 0.55, 1.3)
    c.box("characterCl3", (-0.3, 0.65, 0.46), (0.3, 0.5, 0.04))
    c.box("characterCl3", (0.35, 0.8, 0.46), (0.3, 0.25, 0.04))
    for x, z in [(-3.0, -0.6), (-2.2, 0.9), (2.6, -1.6)]:
        tree(t, (x, 0, z), "treeCl", "treeCl", None, "palm", 1.2)
    return ({"ground": ((0, 0, 0), g), "character": ((-0.8, 0, -0.6), c), "tree": ((0, 0, 0), t)},
            {"groundCl": "#c8ae80", "groundCl2": "#b89662", "groundCl3": "#2f88a8",
             "groundCl4": "#a47148", "groundCl5": "#6f4518", "characterCl": "#76bccf",
             "characterCl2": "#f07167", "characterCl3": "#ffffff", "characterCl4": "#b08968",
             "treeCl": "#2a9d8f"})


def theme_16():
    """A village church with a graveyard wall."""
    g, t, c = Mesh(), Mesh(), Mesh()
    meadow(g, "groundCl2", "groundCl")
    path(g, "groundCl3", [(0.0, 3.6), (0.0, 0.8)], 0.5)
    patches(g, "snowCL", [(-2.6, 1.8, 0.6), (2.6, 1.6, 0.5)])
    fence(g, (-3.8, 0, 0.6), (-1.2, 0, 1.1), "groundCl4")
    c.box("characterCl", (0, 0.6, 0), (1.2, 1.2, 2.0))
    c.prism("characterCl2", (0, 1.2, 0), 1.4, 0.7, 2.2, rot=(0, math.pi / 2, 0))
    c.box("characterCl", (0, 1.0, 1.15), (0.6, 2.0, 0.6))
    c.cone("characterCl2", (0, 2.0, 1.15), 0.45, 1.0, seg=4, rot=(0, math.pi / 4, 0))
    c.box("stone_cl", (0, 0.3, 1.46), (0.3, 0.6, 0.04))
    c.box("stone_cl", (0, 1.5, 1.46), (0.2, 0.3, 0.04))
    for x, z, k in [(-3.4, -1.2, "round"), (3.2, -1.0, "pine"), (2.4, -2.4, "round")]:
        tree(t, (x, 0, z), "treeCl", "treeCl2", None, k, 1.2)
    return ({"ground": ((0, 0, 0), g), "character": ((0.6, 0, -1.4), c), "tree": ((0, 0, 0), t)},
            {"characterCl": "#efe6d5", "characterCl2": "#5c6b73", "stone_cl": "#6b4e3d",
             "groundCl3": "#b89c68", "groundCl4": "#8d8a85", "snowCL": "#689e48"})


def theme_17():
    """A stone bridge over a river."""
    g, t, c = Mesh(), Mesh(), Mesh()
    meadow(g)
    g.box("groundCl4", (0, 0.01, 0.6), (11.6, 0.02, 1.6))
    g.box("groundCl3", (0, 0.012, -0.35), (11.6, 0.02, 0.3))
    g.box("groundCl3", (0, 0.012, 1.55), (11.6, 0.02, 0.3))
    house(g, (-3.0, 0, -1.6), "characterCl", "characterCl2", w=1.2, h=0.9, l=1.0,
          door="characterCl2")
    for x, z, r in [(2.8, 2.4, 0.25), (-2.2, 2.6, 0.2)]:
        rock(g, (x, 0, z), "stone_cl", r)
    c.box("characterCl", (0, 0.35, 0), (1.0, 0.1, 2.2))
    c.cylinder("characterCl", (0, -0.2, 0), 0.55, 1.2, seg=14, rot=(math.pi / 2, 0, 0))
    for x in (-0.48, 0.48):
        c.box("characterCl2", (x, 0.5, 0), (0.06, 0.25, 2.2))
    for x, z in [(2.6, -1.6), (3.8, -0.6), (-4.2, -0.4), (1.6, -2.6)]:
        tree(t, (x, 0, z), "treeCl", "treeCl", None, "round", 1.1)
    return ({"ground": ((0, 0, 0), g), "character": ((0.4, 0, 0.6), c), "tree": ((0, 0, 0), t)},
            {"characterCl": "#a8a29e", "characterCl2": "#6b4226", "groundCl3": "#b89c68",
             "groundCl4": "#4f9ac9", "treeCl": "#4d9b3a"})


def theme_18():
    """A little town: three towers on a square."""
    g, t, c = Mesh(), Mesh(), Mesh()
    island(g, "groundCl", "groundCl2")
    g.box("stoneCl", (0, 0.01, 1.6), (11.4, 0.02, 0.9))
    for i in range(8):
        g.box("characterCl3", (-4.2 + i * 1.2, 0.025, 1.6), (0.5, 0.01, 0.08))
    g.box("characterCl2", (-3.2, 0.3, 2.8), (0.7, 0.6, 0.5))
    for x, h, w, k in [(-1.4, 2.2, 1.0, "characterCl"), (0, 3.0, 1.1, "characterCl2"),
                       (1.5, 1.7, 1.2, "characterCl3")]:
        c.box(k, (x, h / 2, 0), (w, h, 1.0))
        for y in [0.4 + 0.5 * i for i in range(int(h / 0.5) - 1)]:
            c.box("characterCl3" if k != "characterCl3" else "characterCl", (x, y, 0.51),
                  (w * 0.7, 0.14, 0.03))
    for x in (-4.0, -2.6, 2.8, 4.0):
        tree(t, (x, 0, 0.6), "treeCl", "treeCl", None, "round", 0.8)
    return ({"ground": ((0, 0, 0), g), "character": ((0, 0, -1.0), c), "tree": ((0, 0, 0), t)},
            {"groundCl": "#8e9180", "groundCl2": "#5f6452", "stoneCl": "#555b6e",
             "characterCl": "#e76f51", "characterCl2": "#6ea6c4", "characterCl3": "#e0b258"})


def theme_20():
    """A floating island with a small temple."""
    g, t, c = Mesh(), Mesh(), Mesh()
    g.cylinder("groundCl", (0, -0.3, 0), 3.6, 0.3, seg=18, cap="groundCl2")
    g.cone("groundCl3", (0, -0.3, 0), 3.6, 2.6, seg=18, rot=(math.pi, 0, 0))
    g.cone("groundCl4", (3.8, 0.6, -1.6), 0.8, 0.8, seg=8, rot=(math.pi, 0, 0))
    g.cylinder("groundCl5", (3.8, 0.6, -1.6), 0.8, 0.12, seg=8)
    g.cone("groundCl4", (-4.0, 1.2, -2.2), 0.6, 0.6, seg=8, rot=(math.pi, 0, 0))
    g.cylinder("groundCl5", (-4.0, 1.2, -2.2), 0.6, 0.1, seg=8)
    c.box("stone_cl", (0, 0.1, 0), (1.8, 0.2, 1.4))
    for x in (-0.7, 0.7):
        for z in (-0.5, 0.5):
            c.cylinder("characterCl", (x, 0.2, z), 0.08, 0.9, seg=8)
    c.box("characterCl2", (0, 1.15, 0), (1.8, 0.1, 1.4))
    c.prism("characterCl3", (0, 1.2, 0), 1.9, 0.5, 1.5)
    c.sphere("characterCl4", (0, 0.5, 0), 0.22, seg=8, rings=5)
    for x, z in [(-2.2, -0.8), (2.2, -0.6), (1.6, 1.6)]:
        tree(t, (x, 0, z), "treeCl", "treeCl", None, "round", 0.9)
    return ({"ground": ((0, 0.4, 0), g), "character": ((0, 0.4, -0.4), c),
             "tree": ((0, 0.4, 0), t)},
            {"groundCl": "#8d6e63", "groundCl2": "#618c44", "groundCl3": "#6d4c41",
             "groundCl4": "#795548", "groundCl5": "#739a4c", "characterCl": "#fafafa",
             "characterCl2": "#d7ccc8", "characterCl3": "#c62828", "characterCl4": "#ffd54f",
             "stone_cl": "#9e9e9e"})


def theme_21():
    """A terraced garden with a pagoda."""
    g, t, c = Mesh(), Mesh(), Mesh()
    island(g, "ground_cl", "stone_cl")
    patches(g, "snowCL", [(2.6, 1.8, 0.6), (-2.8, 1.6, 0.5)])
    g.box("characterCl8", (0, 0.02, 2.4), (0.6, 0.04, 2.4))
    for i, k in enumerate(["characterCl", "characterCl2", "characterCl3"]):
        w = 1.6 - i * 0.35
        c.box(k, (0, 0.35 + i * 0.7, 0), (w * 0.8, 0.6, w * 0.8))
        c.cone(["characterCl4", "characterCl5", "characterCl6"][i], (0, 0.62 + i * 0.7, 0),
               w * 0.75, 0.25, seg=4, rot=(0, math.pi / 4, 0))
    c.cylinder("characterCl7", (0, 2.5, 0), 0.03, 0.5, seg=5)
    c.box("stone_cl", (0, 0.03, 0), (1.8, 0.06, 1.8))
    c.box("characterCl8", (0, 0.3, 0.66), (0.3, 0.5, 0.04))
    for x, z in [(-2.8, -0.8), (2.6, -1.0)]:
        tree(t, (x, 0, z), "ground_cl", "stone_cl", "snowCL", "round", 1.1)
    return ({"ground": ((0, 0, 0), g), "character": ((0, 0, -0.8), c), "tree": ((0, 0, 0), t)},
            {"characterCl": "#b71c1c", "characterCl2": "#c62828", "characterCl3": "#d32f2f",
             "characterCl4": "#37474f", "characterCl5": "#37474f", "characterCl6": "#37474f",
             "characterCl7": "#ffca28", "characterCl8": "#d7ccc8", "ground_cl": "#618c44",
             "stone_cl": "#8d8a85", "snowCL": "#f48fb1"})


def theme_22():
    """A mountain hut under a rocky peak."""
    g, t, c = Mesh(), Mesh(), Mesh()
    meadow(g, "groundCl2", "groundCl")
    g.cone("stone_cl", (0.5, -0.1, -3.4), 3.0, 3.4, seg=9)
    g.cone("groundCl3", (0.5, 2.2, -3.4), 1.0, 1.15, seg=9)
    path(g, "characterCl", [(1.0, 3.6), (0.5, 1.0)], 0.45)
    house(c, (0, 0, 0), "characterCl", "characterCl2", w=1.6, h=0.9, l=1.2, ry=-0.2,
          door="characterCl3", window="characterCl3", chimney="stone_cl")
    for x, z in [(-3.4, -0.6), (3.2, -0.8), (-2.4, 1.4)]:
        tree(t, (x, 0, z), "treeCl", "stone_cl", "snowCL", "pine", 1.2)
    return ({"ground": ((0, 0, 0), g), "character": ((-0.6, 0, 0.0), c), "tree": ((0, 0, 0), t)},
            {"characterCl": "#c19a6b", "characterCl2": "#5d4037", "characterCl3": "#3e2723",
             "groundCl3": "#d6d0c4", "treeCl": "#2e7d32", "snowCL": "#43a047",
             "stone_cl": "#8d8a85"})


def theme_23():
    """A stone circle on a moor."""
    g, t, c = Mesh(), Mesh(), Mesh()
    meadow(g, "groundCl", "stone_cl")
    for i in range(7):
        a = 2 * math.pi * i / 7
        k = ["characterCl", "characterCl2", "characterCl3", "characterCl4", " stone_cl ",
             "characterCl", "characterCl2"][i]
        c.box(k, (1.8 * math.cos(a), 0.65, 1.1 * math.sin(a)), (0.45, 1.3, 0.32), rot=(0, -a, 0))
    c.box("characterCl3", (0, 1.38, -1.1), (1.3, 0.2, 0.36))
    for x, z in [(-3.6, -1.4), (3.6, -1.2)]:
        tree(t, (x, 0, z), "treeCl", "treeCl", None, "pine", 1.0)
    return ({"ground": ((0, 0, 0), g), "character": ((0, 0, -0.6), c), "tree": ((0, 0, 0), t)},
            {"groundCl": "#7a8450", "stone_cl": "#6d6875", " stone_cl ": "#8d8a85",
             "characterCl": "#9a958e", "characterCl2": "#85817a", "characterCl3": "#a8a29e",
             "characterCl4": "#77736c"})


def build(theme):
    """(nodes, colour overrides, extra) for a theme number."""
    if theme in (0, 12, 14, 19):
        return theme_cottage(theme) + (None,)
    if theme == 9:
        return theme_9()
    builders = {1: theme_1, 2: theme_2, 3: lambda: theme_snowlodge(3),
                4: lambda: theme_snowlodge(4), 5: theme_5, 6: theme_6, 7: theme_7, 8: theme_8,
                10: theme_10, 11: theme_11, 13: theme_13, 15: theme_15, 16: theme_16,
                17: theme_17, 18: theme_18, 20: theme_20, 21: theme_21, 22: theme_22,
                23: theme_23}
    return builders[theme]() + (None,)
