"""Small builders for template JSON shared by the generator's modules."""

import json
import os


def r3(v):
    return [round(float(c), 3) for c in v]


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, layer=None, active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    t = {}
    if pos is not None and any(abs(c) > 1e-6 for c in pos):
        t["position"] = r3(pos)
    if rot is not None and any(abs(c) > 1e-6 for c in rot):
        t["rotation"] = r3(rot)
    if scale is not None and any(abs(c - 1) > 1e-6 for c in scale):
        t["scale"] = r3(scale)
    if t:
        o["transform"] = t
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mr(mesh, color, shader=None):
    mat = {"color": color}
    if shader:
        mat["shader"] = shader
    return {"type": "MeshRenderer", "mesh": mesh, "material": mat}


def part(name, mesh, color, pos=None, rot=None, scale=None, shader=None, **kw):
    """A visible primitive: name, mesh ("Cube", "Sphere", ...), colour."""
    return obj(name, pos, rot, scale, comps=[mr(mesh, color, shader)], **kw)


def box_collider(size, center=None, trigger=False):
    c = {"type": "BoxCollider", "size": r3(size)}
    if center is not None:
        c["center"] = r3(center)
    if trigger:
        c["isTrigger"] = True
    return c


def ref(path):
    return {"ref": path}


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def hex_mix(a, b, t):
    """Blends two "#rrggbb" colours."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    c = [round(x + (y - x) * t) for x, y in zip(ca, cb)]
    return "#%02x%02x%02x" % tuple(max(0, min(255, v)) for v in c)


def hex_scale(a, s):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v * s))) for v in ca)
