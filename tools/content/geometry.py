"""Low-poly geometry for the content generator.

A MeshSet gathers flat-shaded shapes by material key; each key becomes one
".mesh" file, so a map piece draws once per colour however many props it has.
"""

import json
import math
import os


def rot_y(x, z, yaw_deg):
    """Turns (x, z) by yaw degrees the way the engine does (+z towards +x)."""
    a = math.radians(yaw_deg)
    c, s = math.cos(a), math.sin(a)
    return x * c + z * s, -x * s + z * c


def forward(yaw_deg):
    a = math.radians(yaw_deg)
    return math.sin(a), math.cos(a)


def yaw_towards(frm, to):
    """Yaw in degrees that faces from (x, z) to (x, z)."""
    return math.degrees(math.atan2(to[0] - frm[0], to[1] - frm[1]))


class Part:
    """Vertices, normals and triangles of one material."""

    def __init__(self):
        self.v, self.n, self.t = [], [], []

    def face(self, pts):
        """A flat convex polygon; its normal follows the winding (the shapes
        below wind so that it points outwards)."""
        ax, ay, az = pts[0]
        bx, by, bz = pts[1]
        cx, cy, cz = pts[2]
        ux, uy, uz = bx - ax, by - ay, bz - az
        vx, vy, vz = cx - ax, cy - ay, cz - az
        nx, ny, nz = uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx
        ln = math.sqrt(nx * nx + ny * ny + nz * nz) or 1.0
        nrm = (nx / ln, ny / ln, nz / ln)
        base = len(self.v)
        for p in pts:
            self.v.append(p)
            self.n.append(nrm)
        for i in range(1, len(pts) - 1):
            self.t.extend((base, base + i, base + i + 1))

    def tris(self):
        return len(self.t) // 3


class MeshSet:
    def __init__(self):
        self.parts = {}

    def part(self, key):
        if key not in self.parts:
            self.parts[key] = Part()
        return self.parts[key]

    # Shapes --------------------------------------------------------------
    # Every shape takes a centre-bottom position (x, y, z), a yaw and its
    # sizes. Faces wind so that the cross product points outwards.

    def box(self, key, pos, size, yaw=0.0, top_scale=1.0, skip_bottom=True):
        """A box standing on pos; top_scale < 1 tapers it (rock, dune, roof)."""
        sx, sy, sz = size[0] / 2.0, size[1], size[2] / 2.0
        tx, tz = sx * top_scale, sz * top_scale

        def p(x, y, z):
            rx, rz = rot_y(x, z, yaw)
            return (pos[0] + rx, pos[1] + y, pos[2] + rz)

        b = [p(-sx, 0, -sz), p(sx, 0, -sz), p(sx, 0, sz), p(-sx, 0, sz)]
        t = [p(-tx, sy, -tz), p(tx, sy, -tz), p(tx, sy, tz), p(-tx, sy, tz)]
        m = self.part(key)
        m.face([t[0], t[3], t[2], t[1]])
        if not skip_bottom:
            m.face([b[0], b[1], b[2], b[3]])
        m.face([b[0], t[0], t[1], b[1]])
        m.face([b[1], t[1], t[2], b[2]])
        m.face([b[2], t[2], t[3], b[3]])
        m.face([b[3], t[3], t[0], b[0]])

    def prism(self, key, pos, radius, height, sides=8, yaw=0.0, top_radius=None, cap=True, squash=1.0):
        """A many-sided column (tree trunk, barrel, tank, pine tier when the top is 0)."""
        top_radius = radius if top_radius is None else top_radius
        m = self.part(key)
        ring_b, ring_t = [], []
        for i in range(sides):
            a = math.radians(yaw) + 2 * math.pi * i / sides
            ring_b.append((pos[0] + math.sin(a) * radius, pos[1], pos[2] + math.cos(a) * radius * squash))
            ring_t.append((pos[0] + math.sin(a) * top_radius, pos[1] + height, pos[2] + math.cos(a) * top_radius * squash))
        for i in range(sides):
            j = (i + 1) % sides
            if top_radius > 1e-4:
                m.face([ring_b[i], ring_b[j], ring_t[j], ring_t[i]])
            else:
                m.face([ring_b[i], ring_b[j], ring_t[i]])
        if cap and top_radius > 1e-4:
            m.face(ring_t)

    def dome(self, key, pos, radius, height, sides=8, rings=3, squash=1.0):
        """A low-poly mound: dunes, snow banks, bushes, canopies."""
        m = self.part(key)
        prev = None
        for r in range(rings + 1):
            f = r / rings
            rr = radius * math.cos(f * math.pi / 2)
            hh = height * math.sin(f * math.pi / 2)
            ring = []
            for i in range(sides):
                a = 2 * math.pi * (i + 0.5 * (r % 2)) / sides
                ring.append((pos[0] + math.sin(a) * rr, pos[1] + hh, pos[2] + math.cos(a) * rr * squash))
            if prev is not None:
                for i in range(sides):
                    j = (i + 1) % sides
                    if r == rings:
                        m.face([prev[i], prev[j], (pos[0], pos[1] + height, pos[2])])
                    else:
                        m.face([prev[i], prev[j], ring[j], ring[i]])
            prev = ring

    def quad(self, key, pos, size, yaw=0.0, y=0.0):
        """A flat patch on the ground facing up."""
        sx, sz = size[0] / 2.0, size[1] / 2.0
        pts = []
        for x, z in ((-sx, -sz), (-sx, sz), (sx, sz), (sx, -sz)):
            rx, rz = rot_y(x, z, yaw)
            pts.append((pos[0] + rx, pos[1] + y, pos[2] + rz))
        self.part(key).face(pts)

    def triangles(self):
        return sum(p.tris() for p in self.parts.values())

    def write(self, folder, assets_root):
        """Writes one .mesh per key; returns {key: resource path}."""
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            if old.endswith(".mesh"):
                os.remove(os.path.join(folder, old))
        out = {}
        for key, part in sorted(self.parts.items()):
            if not part.t:
                continue
            path = os.path.join(folder, key + ".mesh")
            data = {
                "vertices": [[round(c, 2) for c in v] for v in part.v],
                "normals": [[round(c, 2) for c in n] for n in part.n],
                "triangles": part.t,
            }
            with open(path, "w", encoding="utf-8") as f:
                json.dump(data, f, separators=(",", ":"))
                f.write("\n")
            rel = os.path.relpath(path, assets_root).replace(os.sep, "/")
            out[key] = rel[: -len(".mesh")]
        return out
