"""The jointed character of theme 1 as COLLADA files, one per mood, each with a looping keyframe
animation of its joints. The figure stands with its feet at the origin of its node "char"; the
torso stays still so the clothes of the theme scene fit it whatever the mood."""

import math

from meshes import Mesh

SKIN, HAIR, BODY, LEGS = "#f1c27d", "#4a2f1e", "#e9e4d8", "#3d5a80"

# name: (period in seconds, {joint: [(time fraction, rx, rz)]}, accessories)
ANIMATIONS = {
    "normal": (2.0, {"armL": [(0, 0.25, 0.1), (0.5, -0.25, 0.1), (1, 0.25, 0.1)],
                     "armR": [(0, -0.25, -0.1), (0.5, 0.25, -0.1), (1, -0.25, -0.1)],
                     "head": [(0, 0, 0), (0.5, 0.08, 0), (1, 0, 0)]}, []),
    "rain": (2.0, {"armR": [(0, -0.2, 2.75), (0.5, -0.2, 2.65), (1, -0.2, 2.75)],
                   "armL": [(0, 0.2, 0.15), (0.5, -0.2, 0.15), (1, 0.2, 0.15)],
                   "head": [(0, 0.1, 0), (0.5, 0.15, 0.05), (1, 0.1, 0)]}, ["umbrella"]),
    "snow": (1.0, {"armL": [(0, 0, 0.35), (0.25, 0, 0.28), (0.5, 0, 0.35), (0.75, 0, 0.28),
                            (1, 0, 0.35)],
                   "armR": [(0, 0, -0.35), (0.25, 0, -0.28), (0.5, 0, -0.35), (0.75, 0, -0.28),
                            (1, 0, -0.35)],
                   "head": [(0, 0, 0.04), (0.5, 0, -0.04), (1, 0, 0.04)]}, []),
    "sunny": (1.0, {"armR": [(0, 0, 2.5), (0.5, 0, 2.9), (1, 0, 2.5)],
                    "armL": [(0, 0, 0.1), (1, 0, 0.1)],
                    "head": [(0, 0, 0), (0.5, 0, -0.1), (1, 0, 0)]}, ["glasses"]),
    "green": (1.6, {"armL": [(0, 0, -2.7), (0.5, 0, -2.2), (1, 0, -2.7)],
                    "armR": [(0, 0, 2.2), (0.5, 0, 2.7), (1, 0, 2.2)],
                    "head": [(0, 0, 0.08), (0.5, 0, -0.08), (1, 0, 0.08)]}, ["flower"]),
    "fade": (4.0, {"head": [(0, 0.15, 0), (0.5, 0.35, 0), (1, 0.15, 0)],
                   "armL": [(0, 0, 0.05), (0.5, 0, 0.12), (1, 0, 0.05)],
                   "armR": [(0, 0, -0.05), (0.5, 0, -0.12), (1, 0, -0.05)]}, []),
}

# joint: (position in the figure, pivot of its part)
JOINTS = {"head": (0, 0.78, 0), "armL": (-0.22, 0.72, 0), "armR": (0.22, 0.72, 0),
          "legL": (-0.09, 0.36, 0), "legR": (0.09, 0.36, 0)}


def _parts(accessories):
    parts = {}
    m = Mesh()
    m.box("bodyCl", (0, 0.555, 0), (0.34, 0.4, 0.22))
    parts["char"] = m
    m = Mesh()
    m.sphere("skinCl", (0, 0.14, 0), 0.15, seg=12, rings=7)
    m.sphere("hairCl", (0, 0.2, -0.02), 0.145, scale=(1.02, 0.7, 1.02), seg=12, rings=5)
    for x in (-0.05, 0.05):
        m.sphere("eyeCl", (x, 0.15, 0.135), 0.022, seg=6, rings=3)
    if "glasses" in accessories:
        m.box("eyeCl", (0, 0.155, 0.15), (0.2, 0.05, 0.02))
    parts["head"] = m
    for side, sx in (("armL", -1), ("armR", 1)):
        m = Mesh()
        m.box("bodyCl", (0, -0.15, 0), (0.09, 0.3, 0.09))
        m.sphere("skinCl", (0, -0.32, 0), 0.05, seg=6, rings=4)
        if side == "armR" and "umbrella" in accessories:
            m.cylinder("stickCl", (0, -0.34, 0), 0.012, 0.6, seg=5, rot=(math.pi, 0, 0))
            m.cone("umbrellaCl", (0, -0.9, 0), 0.45, 0.22, seg=10, rot=(math.pi, 0, 0))
        if side == "armL" and "flower" in accessories:
            m.cylinder("stickCl", (0, -0.34, 0), 0.01, 0.25, seg=5, rot=(math.pi, 0, 0))
            m.sphere("flowerCl", (0, -0.6, 0), 0.06, seg=6, rings=4)
        parts[side] = m
    for side in ("legL", "legR"):
        m = Mesh()
        m.box("legsCl", (0, -0.17, 0), (0.11, 0.34, 0.12))
        m.box("shoeCl", (0, -0.34, 0.03), (0.12, 0.05, 0.17))
        parts[side] = m
    return parts


COLOURS = {"bodyCl": BODY, "skinCl": SKIN, "hairCl": HAIR, "eyeCl": "#222222",
           "legsCl": LEGS, "shoeCl": "#3a2a20", "stickCl": "#5a4632", "umbrellaCl": "#2f6fd6",
           "flowerCl": "#e84a8a"}


def _matrix(pos, rx=0.0, rz=0.0):
    cx, sx, cz, sz = math.cos(rx), math.sin(rx), math.cos(rz), math.sin(rz)
    # R = Rz * Rx
    r = [[cz, -sz * cx, sz * sx], [sz, cz * cx, -cz * sx], [0, sx, cx]]
    rows = [r[0] + [pos[0]], r[1] + [pos[1]], r[2] + [pos[2]], [0, 0, 0, 1]]
    return " ".join(_f(v) for row in rows for v in row)


def _f(v):
    s = f"{v:.5f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _geometry(gid, mesh):
    pos = " ".join(_f(c) for p in mesh.positions for c in p)
    nor = " ".join(_f(c) for n in mesh.normals for c in n)
    count = len(mesh.positions)
    out = [f'<geometry id="{gid}" name="{gid}"><mesh>',
           f'<source id="{gid}-p"><float_array id="{gid}-pa" count="{count * 3}">{pos}'
           f'</float_array><technique_common><accessor source="#{gid}-pa" count="{count}" '
           'stride="3"><param name="X" type="float"/><param name="Y" type="float"/>'
           '<param name="Z" type="float"/></accessor></technique_common></source>',
           f'<source id="{gid}-n"><float_array id="{gid}-na" count="{count * 3}">{nor}'
           f'</float_array><technique_common><accessor source="#{gid}-na" count="{count}" '
           'stride="3"><param name="X" type="float"/><param name="Y" type="float"/>'
           '<param name="Z" type="float"/></accessor></technique_common></source>',
           f'<vertices id="{gid}-v"><input semantic="POSITION" source="#{gid}-p"/>'
           f'<input semantic="NORMAL" source="#{gid}-n"/></vertices>']
    for name in mesh.order:
        idx = mesh.slots[name]
        out.append(f'<triangles material="{name}" count="{len(idx) // 3}">'
                   f'<input semantic="VERTEX" source="#{gid}-v" offset="0"/>'
                   f'<p>{" ".join(map(str, idx))}</p></triangles>')
    out.append("</mesh></geometry>")
    return "".join(out)


def _instance(gid, mesh):
    binds = "".join(f'<instance_material symbol="{n}" target="#{n}"/>' for n in mesh.order)
    return (f'<instance_geometry url="#{gid}"><bind_material><technique_common>{binds}'
            '</technique_common></bind_material></instance_geometry>')


def _animation(joint, period, keys):
    times = " ".join(_f(t * period) for t, _, _ in keys)
    mats = " ".join(_matrix(JOINTS[joint], rx, rz) for _, rx, rz in keys)
    n = len(keys)
    a = f"anim-{joint}"
    return (f'<animation id="{a}">'
            f'<source id="{a}-in"><float_array id="{a}-in-a" count="{n}">{times}</float_array>'
            f'<technique_common><accessor source="#{a}-in-a" count="{n}" stride="1">'
            '<param name="TIME" type="float"/></accessor></technique_common></source>'
            f'<source id="{a}-out"><float_array id="{a}-out-a" count="{n * 16}">{mats}'
            f'</float_array><technique_common><accessor source="#{a}-out-a" count="{n}" '
            'stride="16"><param name="TRANSFORM" type="float4x4"/></accessor>'
            '</technique_common></source>'
            f'<source id="{a}-i"><Name_array id="{a}-i-a" count="{n}">'
            f'{" ".join(["LINEAR"] * n)}</Name_array><technique_common>'
            f'<accessor source="#{a}-i-a" count="{n}" stride="1"><param name="INTERPOLATION" '
            'type="name"/></accessor></technique_common></source>'
            f'<sampler id="{a}-s"><input semantic="INPUT" source="#{a}-in"/>'
            f'<input semantic="OUTPUT" source="#{a}-out"/>'
            f'<input semantic="INTERPOLATION" source="#{a}-i"/></sampler>'
            f'<channel source="#{a}-s" target="{joint}/transform"/></animation>')


def collada(name):
    period, joints, accessories = ANIMATIONS[name]
    parts = _parts(accessories)
    used = []
    for m in parts.values():
        used += [n for n in m.order if n not in used]
    effects = "".join(
        f'<effect id="{n}-fx"><profile_COMMON><technique sid="common"><lambert>'
        f'<emission><color>0.05 0.05 0.05 1</color></emission><diffuse><color>'
        f'{" ".join(_f(int(COLOURS[n][i:i + 2], 16) / 255) for i in (1, 3, 5))} 1</color>'
        '</diffuse></lambert></technique></profile_COMMON></effect>' for n in used)
    materials = "".join(f'<material id="{n}" name="{n}"><instance_effect url="#{n}-fx"/>'
                        '</material>' for n in used)
    geometries = "".join(_geometry(f"{k}-mesh", m) for k, m in parts.items())
    animations = "".join(_animation(j, period, keys) for j, keys in joints.items())
    children = ""
    for joint in ("head", "armL", "armR", "legL", "legR"):
        keys = joints.get(joint)
        rx, rz = (keys[0][1], keys[0][2]) if keys else (0, 0)
        children += (f'<node id="{joint}" name="{joint}" sid="{joint}">'
                     f'<matrix sid="transform">{_matrix(JOINTS[joint], rx, rz)}</matrix>'
                     f'{_instance(joint + "-mesh", parts[joint])}</node>')
    return ('<?xml version="1.0" encoding="utf-8"?>\n'
            '<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">\n'
            '<asset><unit name="meter" meter="1"/><up_axis>Y_UP</up_axis></asset>\n'
            f'<library_effects>{effects}</library_effects>\n'
            f'<library_materials>{materials}</library_materials>\n'
            f'<library_geometries>{geometries}</library_geometries>\n'
            f'<library_animations>{animations}</library_animations>\n'
            '<library_visual_scenes><visual_scene id="scene" name="scene">'
            '<node id="char" name="char"><matrix sid="transform">'
            f'{_matrix((0, 0, 0))}</matrix>{_instance("char-mesh", parts["char"])}'
            f'{children}</node></visual_scene></library_visual_scenes>\n'
            '<scene><instance_visual_scene url="#scene"/></scene>\n</COLLADA>\n')
