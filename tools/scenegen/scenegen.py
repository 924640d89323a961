#!/usr/bin/env python3
"""Writes the scene resources into resources/Art.scnassets: the theme scenes, the sun, cloud and
moon files, the particle systems and the character animations. Run from anywhere:

    python3 tools/scenegen/scenegen.py [output folder]

Everything is built from primitives; the output is deterministic, so a re-run leaves git clean.
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import characters  # noqa: E402
import particles  # noqa: E402
from meshes import Mesh  # noqa: E402
from themes import build, clothes, colour_of, table_keys  # noqa: E402

THEMES = range(24)

# Where the sky containers sit: the sun high on the left (where the heat shimmer appears), the
# moon high on the right, the clouds circling above the land.
SUN_AT = [-5.9, 4.7, -8]
MOON_AT = [5.2, 4.4, -8]
CLOUDS_AT = [0, 3.4, -1.5]


def dump(path, obj):
    with open(path, "w") as f:
        json.dump(obj, f, separators=(",", ":"))
        f.write("\n")


def geometry(mesh, colours):
    return mesh.json(colours)


def rig(theme):
    """Camera and lights. "Sun" and "Light2" stay outside the day and night groups: they shine
    in both, tinted at night, so they are kept modest and the day's brightness comes mostly from
    the day group. The program scales "ambient", "omni", "Sun" and "Light2" by the weather's
    light level; "skyFill" is left alone so rainy and snowy days stay readable."""
    warm = "#fff1d6"
    return [
        {"name": "camera", "position": [0, 2.8, 9.0], "rotation": [1, 0, 0, -0.17],
         "camera": {"fieldOfView": 45, "zNear": 0.5, "zFar": 60}},
        {"name": "Sun", "position": [-5, 9, 7], "lookAt": "ground",
         "light": {"type": "directional", "color": warm, "intensity": 500, "castsShadow": True,
                   "shadowRadius": 3}},
        {"name": "Light2", "position": [6, 6, 5], "lookAt": "ground",
         "light": {"type": "directional", "color": "#dfe9ff", "intensity": 170,
                   "castsShadow": True, "shadowRadius": 4}},
        {"name": "DayLights", "children": [
            {"name": "ambient", "light": {"type": "ambient", "color": "#cfe3ff",
                                          "intensity": 430}},
            {"name": "omni", "position": [0, 6, 6],
             "light": {"type": "omni", "color": "#fff7e8", "intensity": 280}},
            {"name": "skyFill", "light": {"type": "ambient", "color": "#e4ecf7",
                                          "intensity": 300}}]},
        {"name": "NightLights", "hidden": True, "children": [
            {"name": "nightAmbient", "light": {"type": "ambient", "color": "#3b4a7a",
                                               "intensity": 800}},
            {"name": "nightOmni", "position": [-2, 5, 5],
             "light": {"type": "omni", "color": "#8fa6e0", "intensity": 480}}]},
    ]


def theme_scene(theme):
    nodes, overrides, extra = build(theme)
    colours = colour_of(overrides)
    required = table_keys(theme)
    out = rig(theme)
    out.append({"name": "sunlight", "position": SUN_AT})
    out.append({"name": "moon", "position": MOON_AT})
    out.append({"name": "clouds", "position": CLOUDS_AT})
    for name, keys in required:
        if name in ("sunlight", "moon", "aniChar"):
            continue
        if (theme == 1 and name == "subCharacter") or (extra is not None and name == "character_p"):
            continue  # built below
        if name not in nodes and not keys:
            nodes[name] = ([0, 0, 0], None)  # a plain node the table only moves
        at, mesh = nodes[name]
        missing = [k for k in keys if mesh is None or k not in mesh.order]
        if missing:
            raise SystemExit(f"theme {theme}: {name} lacks {missing}")
    placed = set()

    def node(name):
        at, mesh = nodes[name]
        n = {"name": name, "position": list(at)}
        if mesh is not None:
            n["geometry"] = geometry(mesh, colours)
        placed.add(name)
        return n

    order = ["ground", "stone", "tree", "character", "subCharacter", "subCharacter2", "wave2",
             "wave1"]
    for name in order + sorted(nodes):
        if name in nodes and name not in placed and name != "windMill_Propeler":
            n = node(name)
            if name == "character" and "windMill_Propeler" in nodes:
                at = nodes["windMill_Propeler"][0]
                n["children"] = [node("windMill_Propeler")]
                n["children"][0]["position"] = list(at)
            if name == "character" and extra is not None:  # the sea character's figure
                n["children"] = [{"name": "character_p", "position": [0, 0.1, 0],
                                  "geometry": geometry(extra, colours)}]
            out.append(n)
    if theme == 1:
        wardrobe = clothes()
        out.append({"name": "subCharacter", "position": [1.5, 0, 1.6], "children": [
            {"name": name, "hidden": True, "geometry": geometry(m, colour_of(c))}
            for name, (m, c) in wardrobe.items()]})
    # The holder of the animated character; its light warms whoever stands in it.
    holder = {"name": "aniChar", "position": [1.5, 0, 1.6] if theme == 1 else [0, 0, 2],
              "light": {"type": "omni", "color": "#ffe8c8", "intensity": 60}}
    out.append(holder)
    return {"nodes": out}


# ---- Sky files.

def sun_file():
    m = Mesh()
    m.sphere("sunlightCl", (0, 0, 0), 0.9, seg=16, rings=10, smooth=True)
    for i in range(12):
        a = 2 * math.pi * i / 12
        m.cone("sunlightCl", (1.15 * math.cos(a), 1.15 * math.sin(a), 0), 0.16, 0.5, seg=5,
               rot=(0, 0, a - math.pi / 2))
    # The sun's colours are those its directive gives for every palette.
    sun = {"name": "sunlight", "geometry": m.json(lambda n: ("#ffdca6", "#ffb880"))}
    return {"nodes": [sun]}


def cloud_part(name, puffs, key="cloudCl"):
    m = Mesh()
    for x, y, z, r in puffs:
        m.sphere(key, (x, y, z), r, scale=(1.25, 0.85, 1.0), seg=8, rings=5, smooth=True)
    colour = "#f8f7f7" if name != "rain_cloud" else "#9aa3ad"
    return {"name": name, "children": [
        {"name": "cloud", "geometry": m.json(lambda n: (colour, "#3a3a3a"))}]}


def cloud_file(variant):
    """Three layouts; each holds a partly, a mostly and a rain cloud, one "cloud" in each."""
    rnd = [(0.37, 0.61), (0.83, 0.19), (0.52, 0.77)][variant - 1]

    def cluster(cx, cz, n, size, dark=False):
        pts = []
        for i in range(n):
            a = 2 * math.pi * (i / n + rnd[0])
            d = size * (0.55 + 0.35 * ((i * rnd[1] * 7) % 1))
            pts.append((cx + d * math.cos(a), 0.12 * ((i + variant) % 3), cz + 0.5 * d *
                        math.sin(a), size * (0.55 + 0.25 * ((i * rnd[0] * 5) % 1))))
        pts.append((cx, 0.2, cz, size * 0.85))
        return pts

    spread = [(-3.2, 0.2), (2.6, -0.8), (0.4, -2.6), (-1.0, 1.8), (3.6, 1.2)]
    partly = []
    for cx, cz in spread[:2 + variant % 2]:
        partly += cluster(cx, cz, 4, 0.7)
    mostly, rain = [], []
    for cx, cz in spread:
        mostly += cluster(cx, cz, 5, 0.85)
        rain += cluster(cx, cz, 6, 0.95)
    rain = [(x, y - 0.2, z, r) for x, y, z, r in rain]
    return {"nodes": [cloud_part("partly_cloud", partly), cloud_part("mostly_cloud", mostly),
                      cloud_part("rain_cloud", rain)]}


MOON_PHASES = {
    # name: angle of the sunlit side, 0 facing the viewer, pi away; waxing lit on the right.
    "new_moon": math.pi, "waxing_crescent": 2.3, "first_quarter": math.pi / 2,
    "waxing_gibbous": 0.8, "full_moon": 0.0, "waning_gibbous": -0.8,
    "last_quarter": -math.pi / 2, "third_quarter": -math.pi / 2, "waning_crescent": -2.3,
}


def moon_file():
    nodes = []
    for name, ang in MOON_PHASES.items():
        sun = (math.sin(ang), 0.0, math.cos(ang))
        m = Mesh()
        m.material("moonCl")
        m.sphere("moonCl", (0, 0, 0), 0.8, seg=14, rings=8,
                 key_of=lambda n, s=sun: "moonCl" if sum(a * b for a, b in zip(n, s)) > 0
                 else "moonShadeCl")

        def col(n):
            return ("#e8e6df", "#9a9a90") if n == "moonCl" else ("#2a3350", "#0b1020")
        nodes.append({"name": name, "geometry": m.json(col)})
    return {"nodes": nodes}


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "Art.scnassets")
    os.makedirs(out, exist_ok=True)
    for t in THEMES:
        dump(os.path.join(out, f"theme_{t}.scn"), theme_scene(t))
    dump(os.path.join(out, "sunlight1.scn"), sun_file())
    for v in (1, 2, 3):
        dump(os.path.join(out, f"cloud{v}.scn"), cloud_file(v))
    dump(os.path.join(out, "moon.scn"), moon_file())
    for name, system in particles.SYSTEMS.items():
        dump(os.path.join(out, f"{name}.scnp"), dict(name=name, **system))
    for name in characters.ANIMATIONS:
        with open(os.path.join(out, f"{name}.dae"), "w") as f:
            f.write(characters.collada(name))


if __name__ == "__main__":
    main()
