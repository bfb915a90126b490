"""Low-poly geometry for the content generator.

Every colour is a cell of one shared palette texture, and a vertex picks its
colour by its texture coordinate; a MeshSet gathers flat-shaded shapes into
one mesh per shading group (lit, or unlit for lamps), so a map piece or a
limb draws once however many colours and props it has.
"""

import json
import math
import os
import struct
import zlib

PALETTE = "Textures/Palette"
CELL = 4
GRID = 32


class Palette:
    """Colour cells of the shared texture, in first-use order."""

    def __init__(self):
        self.cells = {}

    def uv(self, color):
        color = color.lower()
        if color not in self.cells:
            if len(self.cells) >= GRID * GRID:
                raise ValueError("palette full")
            self.cells[color] = len(self.cells)
        i = self.cells[color]
        cx, cy = i % GRID, i // GRID
        return ((cx + 0.5) / GRID, (cy + 0.5) / GRID)

    def write_png(self, path):
        size = GRID * CELL
        rows = []
        pixels = [[(255, 0, 255)] * size for _ in range(size)]
        for color, i in self.cells.items():
            rgb = tuple(int(color[k:k + 2], 16) for k in (1, 3, 5))
            cx, cy = (i % GRID) * CELL, (i // GRID) * CELL
            for y in range(cy, cy + CELL):
                for x in range(cx, cx + CELL):
                    pixels[y][x] = rgb
        # The engine's texture coordinate v = 0 is the image's first row.
        for row in pixels:
            rows.append(b"\x00" + bytes(c for px in row for c in px))
        raw = b"".join(rows)

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png)


PAL = Palette()


def euler_matrix(rx, ry, rz):
    """The engine's rotation: Z first, then X, then Y, about fixed axes."""
    def rot(axis, deg):
        a = math.radians(deg)
        c, s = math.cos(a), math.sin(a)
        if axis == "x":
            return [[1, 0, 0], [0, c, -s], [0, s, c]]
        if axis == "y":
            return [[c, 0, s], [0, 1, 0], [-s, 0, c]]
        return [[c, -s, 0], [s, c, 0], [0, 0, 1]]
    return mat_mul3(rot("y", ry), mat_mul3(rot("x", rx), rot("z", rz)))


def mat_mul3(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def trs(pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1)):
    """A 3x4 affine transform [m | t] as the engine composes a local pose."""
    r = euler_matrix(*rot)
    m = [[r[i][j] * scale[j] for j in range(3)] for i in range(3)]
    return (m, list(pos))


def compose(a, b):
    """a after b: a(b(v))."""
    ma, ta = a
    mb, tb = b
    m = mat_mul3(ma, mb)
    t = [sum(ma[i][k] * tb[k] for k in range(3)) + ta[i] for i in range(3)]
    return (m, t)


def apply(tf, p):
    m, t = tf
    return tuple(sum(m[i][k] * p[k] for k in range(3)) + t[i] for i in range(3))


IDENTITY = trs()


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
        self.v, self.n, self.t, self.uv = [], [], [], []

    def face(self, pts, uv=(0.0, 0.0)):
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
            self.uv.append(uv)
        for i in range(1, len(pts) - 1):
            self.t.extend((base, base + i, base + i + 1))

    def tris(self):
        return len(self.t) // 3


class Sink:
    """What a shape writes into: the group's part, its colour, a transform."""

    def __init__(self, part, uv, tf):
        self.p, self.uv, self.tf = part, uv, tf

    def face(self, pts):
        self.p.face([apply(self.tf, q) for q in pts] if self.tf is not IDENTITY else pts, self.uv)


class MeshSet:
    """Shapes by key: `resolve(key)` gives the colour, `group(key)` the mesh."""

    def __init__(self, resolve=lambda k: k, group=lambda k: "main"):
        self.parts = {}
        self.resolve = resolve
        self.group = group
        self.tf = IDENTITY

    def part(self, key):
        g = self.group(key)
        if g not in self.parts:
            self.parts[g] = Part()
        color = self.resolve(key)
        return Sink(self.parts[g], PAL.uv(color[0] if isinstance(color, tuple) else color), self.tf)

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
                        pts = [prev[i], prev[j], (pos[0], pos[1] + height, pos[2])]
                    else:
                        pts = [prev[i], prev[j], ring[j], ring[i]]
                    # A dome hanging down winds the other way round.
                    m.face(pts if height >= 0 else list(reversed(pts)))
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

    # Engine primitives, baked: unit cube, sphere 1 across, cylinder and
    # capsule 2 high and 1 across, all centred on the origin.

    def primitive(self, key, kind, tf):
        saved, self.tf = self.tf, compose(self.tf, tf)
        if kind == "Cube":
            self.box(key, (0, -0.5, 0), (1, 1, 1), skip_bottom=False)
        elif kind == "Sphere":
            self.ball(key, (0, 0, 0), 0.5)
        elif kind == "Cylinder":
            self.prism(key, (0, -1, 0), 0.5, 2, sides=10)
            self.part(key).face([(math.sin(2 * math.pi * i / 10) * 0.5, -1, math.cos(2 * math.pi * i / 10) * 0.5)
                                 for i in reversed(range(10))])
        elif kind == "Capsule":
            self.prism(key, (0, -0.5, 0), 0.5, 1, sides=10, cap=False)
            self.dome(key, (0, 0.5, 0), 0.5, 0.5, sides=10, rings=3)
            self.dome(key, (0, -0.5, 0), 0.5, -0.5, sides=10, rings=3)
        else:
            raise ValueError("cannot bake primitive " + kind)
        self.tf = saved

    def ball(self, key, c, r, sides=10, rings=3):
        self.dome(key, c, r, r, sides=sides, rings=rings)
        self.dome(key, c, r, -r, sides=sides, rings=rings)

    def write(self, folder, assets_root, digits=None):
        """Writes one .mesh per group; returns {group: resource path}."""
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
                "vertices": [[round(c, digits or (2 if len(part.v) > 3000 else 3)) for c in v] for v in part.v],
                "normals": [[round(c, 2) for c in n] for n in part.n],
                "uv": [[round(c, 3) for c in u] for u in part.uv],
                "triangles": part.t,
            }
            with open(path, "w", encoding="utf-8") as f:
                json.dump(data, f, separators=(",", ":"))
                f.write("\n")
            rel = os.path.relpath(path, assets_root).replace(os.sep, "/")
            out[key] = rel[: -len(".mesh")]
        return out
