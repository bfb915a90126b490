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


PRIMITIVES = ("Cube", "Sphere", "Cylinder", "Capsule")


def _baked_prim(node):
    """The (primitive, colour, shader) of a node that is only a drawn primitive, else None."""
    comps = node.get("components", [])
    if len(comps) != 1 or comps[0].get("type") != "MeshRenderer" or comps[0].get("mesh") not in PRIMITIVES:
        return None
    mat = comps[0].get("material", {})
    if mat.get("shader") == "Transparent":
        return None
    return comps[0]["mesh"], mat.get("color", "#ffffff"), mat.get("shader")


def bake(template, folder, assets_root):
    """Merges a template's drawn primitives into one palette mesh per kept
    object (the root, objects marked "keep", and every object with other
    components), so a person draws once per limb and a vehicle once.
    Objects left with nothing to do are dropped."""
    from geometry import PALETTE, IDENTITY, MeshSet, compose, trs

    sets = {}

    def local_tf(node):
        t = node.get("transform", {})
        return trs(t.get("position", (0, 0, 0)), t.get("rotation", (0, 0, 0)), t.get("scale", (1, 1, 1)))

    def kept(node, is_root):
        if is_root or node.pop("keep", False) or "template" in node or node.get("active") is False:
            return True
        comps = node.get("components", [])
        return bool(comps) and _baked_prim(node) is None

    def walk(node, owner, tf, path, is_root=False):
        keep = kept(node, is_root)
        prim = _baked_prim(node)
        if keep:
            owner, tf, path = node, IDENTITY, path
        else:
            tf = compose(tf, local_tf(node))
        if prim is not None:
            kind, color, shader = prim
            ms = sets.setdefault(id(owner), (owner, path, MeshSet(group=lambda k: k[1])))[2]
            ptf = IDENTITY if keep else tf
            ms.primitive((color, "glow" if shader == "Unlit" else "main"), kind, ptf)
            node["components"] = []
        out = []
        for child in node.get("children", []):
            name = child.get("name", "x")
            if walk(child, owner, tf, path + "_" + name):
                out.append(child)
        if "children" in node:
            node["children"] = out
            if not out:
                del node["children"]
        if not node.get("components") and "components" in node:
            del node["components"]
        # Dropped: a plain drawn part with nothing kept below it.
        return keep or prim is None or bool(node.get("children"))

    walk(template, template, IDENTITY, template.get("name", "root"), is_root=True)
    for owner, path, ms in sets.values():
        meshes = ms.write(os.path.join(assets_root, folder, path), assets_root)
        comps = owner.setdefault("components", [])
        # The merged mesh draws first; a kept object's own primitive was part of it.
        for group, res in sorted(meshes.items()):
            mat = {"color": "#ffffff", "texture": PALETTE}
            if group == "glow":
                mat["shader"] = "Unlit"
            entry = {"type": "MeshRenderer", "mesh": res, "material": mat}
            if any(c.get("type") == "MeshRenderer" for c in comps):
                # A second drawn group on the same object: a child carries it.
                owner.setdefault("children", []).append({"name": "Glow", "components": [entry]})
            else:
                comps.insert(0, entry)
    return template
