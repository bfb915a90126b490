#!/usr/bin/env python3
"""Draws the UI atlas of each language: clean flat shapes and icons, packed
into one atlas.png with its index atlas.json (name -> rect and nine-slice
border) in assets/Atlas_UI_US and assets/Atlas_UI_CN2.

Python 3 standard library only. Shapes are signed distance functions with
one pixel of anti-aliasing, so edges stay smooth at any size.

    python3 tools/sprites/make_atlas.py [content root, default assets]
"""
import json
import math
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------- shapes --
# Each shape is (distance function, bounding box). Distances are in pixels,
# negative inside.


def circle(cx, cy, r):
    return (lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ring(cx, cy, r, width):
    return (lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2,
            (cx - r - width, cy - r - width, cx + r + width, cy + r + width))


def rbox(x0, y0, x1, y1, radius=0.0):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
    radius = min(radius, hx, hy)

    def d(x, y):
        qx = abs(x - cx) - hx + radius
        qy = abs(y - cy) - hy + radius
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return (d, (x0, y0, x1, y1))


def segment(ax, ay, bx, by, width):
    def d(x, y):
        px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
        length = dx * dx + dy * dy
        t = 0 if length == 0 else max(0, min(1, (px * dx + py * dy) / length))
        return math.hypot(px - dx * t, py - dy * t) - width / 2
    w = width / 2
    return (d, (min(ax, bx) - w, min(ay, by) - w, max(ax, bx) + w, max(ay, by) + w))


def polygon(points):
    n = len(points)

    def d(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            dx, dy = bx - ax, by - ay
            length = dx * dx + dy * dy
            t = 0 if length == 0 else max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / length))
            best = min(best, math.hypot(x - ax - dx * t, y - ay - dy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * dx / (by - ay):
                inside = not inside
        return -best if inside else best
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return (d, (min(xs), min(ys), max(xs), max(ys)))


def star(cx, cy, r, inner=0.45, points=5, turn=0.0):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + turn + i * math.pi / points
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return polygon(pts)


def regular(cx, cy, r, sides, turn=0.0):
    return polygon([(cx + r * math.cos(turn + 2 * math.pi * i / sides),
                     cy + r * math.sin(turn + 2 * math.pi * i / sides)) for i in range(sides)])


def minus(a, b):
    return (lambda x, y: max(a[0](x, y), -b[0](x, y)), a[1])


def union(*shapes):
    bbox = (min(s[1][0] for s in shapes), min(s[1][1] for s in shapes),
            max(s[1][2] for s in shapes), max(s[1][3] for s in shapes))
    return (lambda x, y: min(s[0](x, y) for s in shapes), bbox)


# --------------------------------------------------------------- colours --

def rgb(hexcode, alpha=255):
    hexcode = hexcode.lstrip("#")
    return (int(hexcode[0:2], 16), int(hexcode[2:4], 16), int(hexcode[4:6], 16), alpha)


WHITE, BLACK = rgb("ffffff"), rgb("000000")
GOLD, GOLD_DARK, GOLD_LIGHT = rgb("f5b82e"), rgb("c07d12"), rgb("ffe27a")
GEM, GEM_DARK, GEM_LIGHT = rgb("37c6f4"), rgb("1475c2"), rgb("b9f1ff")
GREEN, GREEN_DARK = rgb("4cc35a"), rgb("2b8a3a")
RED, RED_DARK = rgb("e8493f"), rgb("a3241e")
BLUE, BLUE_DARK = rgb("3b82f0"), rgb("1f4fa8")
YELLOW, YELLOW_DARK = rgb("ffc93c"), rgb("d08a10")
GREY, GREY_DARK, GREY_LIGHT = rgb("8a94a6"), rgb("4d5566"), rgb("d5dbe5")
PANEL, PANEL_EDGE = rgb("1e2a44"), rgb("3a5283")
ORANGE, PURPLE = rgb("f08a2c"), rgb("8a55d8")
SHADOW = (0, 0, 0, 90)


# ---------------------------------------------------------------- canvas --

class Sprite:
    def __init__(self, name, w, h, border=(0, 0, 0, 0)):
        self.name, self.w, self.h, self.border = name, w, h, border
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]  # premultiplied floats 0..1

    def fill(self, shape, colour, top=None):
        """Paints a shape; with `top` the colour fades vertically to it."""
        d, (x0, y0, x1, y1) = shape
        xa, ya = max(0, int(x0) - 2), max(0, int(y0) - 2)
        xb, yb = min(self.w, int(math.ceil(x1)) + 2), min(self.h, int(math.ceil(y1)) + 2)
        for y in range(ya, yb):
            if top is not None:
                t = 0 if y1 == y0 else max(0.0, min(1.0, (y + 0.5 - y0) / (y1 - y0)))
                c = tuple(top[i] + (colour[i] - top[i]) * t for i in range(4))
            else:
                c = colour
            a = c[3] / 255.0
            cr, cg, cb = c[0] / 255.0 * a, c[1] / 255.0 * a, c[2] / 255.0 * a
            row = y * self.w
            for x in range(xa, xb):
                cover = 0.5 - d(x + 0.5, y + 0.5)
                if cover <= 0:
                    continue
                k = min(cover, 1.0)
                p = self.px[row + x]
                inv = 1 - a * k
                p[0] = cr * k + p[0] * inv
                p[1] = cg * k + p[1] * inv
                p[2] = cb * k + p[2] * inv
                p[3] = a * k + p[3] * inv
        return self


def write_png(path, width, height, rows):
    raw = bytearray()
    for row in rows:
        raw.append(0)
        raw.extend(row)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def pack(sprites, width=1024, pad=2):
    """Shelf packing, tallest first. Returns {name: (x, y)} and the height."""
    order = sorted(sprites, key=lambda s: (-s.h, -s.w, s.name))
    places, x, y, shelf = {}, pad, pad, 0
    for s in order:
        if x + s.w + pad > width:
            x, y, shelf = pad, y + shelf + pad, 0
        places[s.name] = (x, y)
        x += s.w + pad
        shelf = max(shelf, s.h)
    height = y + shelf + pad
    return places, height


def save_atlas(folder, sprites):
    names = [s.name for s in sprites]
    assert len(names) == len(set(names)), "sprite names must be unique"
    places, height = pack(sprites)
    width = 1024
    canvas = [bytearray(width * 4) for _ in range(height)]
    for s in sprites:
        ox, oy = places[s.name]
        for y in range(s.h):
            row = canvas[oy + y]
            for x in range(s.w):
                r, g, b, a = s.px[y * s.w + x]
                if a <= 0:
                    continue
                i = (ox + x) * 4
                row[i:i + 4] = bytes((round(min(1, r / a) * 255), round(min(1, g / a) * 255),
                                      round(min(1, b / a) * 255), round(min(1, a) * 255)))
    os.makedirs(folder, exist_ok=True)
    write_png(os.path.join(folder, "atlas.png"), width, height, canvas)
    index = {"image": "atlas.png", "sprites": {}}
    for s in sorted(sprites, key=lambda s: s.name):
        ox, oy = places[s.name]
        entry = {"rect": [ox, oy, s.w, s.h]}
        if any(s.border):
            entry["border"] = list(s.border)
        index["sprites"][s.name] = entry
    with open(os.path.join(folder, "atlas.json"), "w", encoding="utf-8") as f:
        json.dump(index, f, indent=1, sort_keys=True)
        f.write("\n")


# --------------------------------------------------------------- drawing --

def coin(s, cx, cy, r):
    s.fill(circle(cx, cy + r * 0.08, r), GOLD_DARK)
    s.fill(circle(cx, cy, r), GOLD, top=GOLD_LIGHT)
    s.fill(ring(cx, cy, r * 0.72, r * 0.1), GOLD_DARK)
    s.fill(star(cx, cy, r * 0.45), GOLD_LIGHT)


def gem(s, cx, cy, r):
    top = cy - r * 0.55
    mid = cy - r * 0.15
    s.fill(polygon([(cx - r, mid), (cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r, mid), (cx, cy + r)]), GEM_DARK)
    s.fill(polygon([(cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r * 0.35, mid), (cx - r * 0.35, mid)]), GEM_LIGHT)
    s.fill(polygon([(cx - r * 0.35, mid), (cx + r * 0.35, mid), (cx, cy + r * 0.9)]), GEM)


def button(name, colour, dark, w=160, h=64):
    s = Sprite(name, w, h, (24, 24, 24, 24))
    s.fill(rbox(0, 4, w, h, 22), dark)
    s.fill(rbox(0, 0, w, h - 5, 22), colour)
    s.fill(rbox(6, 4, w - 6, h * 0.45, 14), (255, 255, 255, 60))
    return s


def panel(name, fill, edge, size=96, radius=24):
    s = Sprite(name, size, size, (28, 28, 28, 28))
    s.fill(rbox(0, 0, size, size, radius), edge)
    s.fill(rbox(3, 3, size - 3, size - 3, radius - 3), fill)
    return s


def bar(name, colour, top, w=64, h=24):
    s = Sprite(name, w, h, (12, 0, 12, 0))
    s.fill(rbox(0, 0, w, h, h / 2), colour, top=top)
    return s


def tab(name, colour, top, left_round, right_round, w=200, h=72):
    s = Sprite(name, w, h, (28, 20, 28, 20))
    r = 20
    s.fill(rbox(0, 0, w, h, r), colour, top=top)
    if not left_round:
        s.fill(rbox(0, 0, r + 2, h, 0), colour, top=top)
    if not right_round:
        s.fill(rbox(w - r - 2, 0, w, h, 0), colour, top=top)
    s.fill(rbox(0, h - 4, w, h, 0), (0, 0, 0, 50))
    return s


def icon_base(name, size=64, bg=None):
    s = Sprite(name, size, size)
    if bg:
        s.fill(circle(size / 2, size / 2, size / 2 - 1), bg)
    return s


def gun(s, kind, colour, x0, y0, w, h):
    """A side-on weapon silhouette in the box (x0, y0, w, h)."""
    X = lambda f: x0 + f * w
    Y = lambda f: y0 + f * h
    dark = tuple(max(0, c - 60) if i < 3 else c for i, c in enumerate(colour))
    if kind == "pistol":
        s.fill(rbox(X(0.2), Y(0.25), X(0.85), Y(0.5), 3), colour)
        s.fill(polygon([(X(0.25), Y(0.45)), (X(0.45), Y(0.45)), (X(0.4), Y(0.9)), (X(0.2), Y(0.9))]), dark)
        return
    if kind == "rocket":
        s.fill(rbox(X(0.05), Y(0.3), X(0.95), Y(0.52), 6), colour)
        s.fill(polygon([(X(0.85), Y(0.22)), (X(1.0), Y(0.41)), (X(0.85), Y(0.6))]), RED)
        s.fill(rbox(X(0.35), Y(0.5), X(0.45), Y(0.8), 2), dark)
        return
    length = {"smg": 0.75, "shotgun": 0.95, "sniper": 1.0, "mg": 0.95}.get(kind, 0.9)
    s.fill(rbox(X(0.0), Y(0.32), X(0.25), Y(0.58), 3), dark)                 # stock
    s.fill(rbox(X(0.2), Y(0.3), X(0.62), Y(0.52), 3), colour)                # body
    s.fill(rbox(X(0.6), Y(0.35), X(length), Y(0.45), 2), colour)             # barrel
    s.fill(polygon([(X(0.38), Y(0.5)), (X(0.48), Y(0.5)), (X(0.44), Y(0.8)), (X(0.34), Y(0.8))]), dark)  # grip
    if kind in ("rifle", "smg", "mg"):
        s.fill(polygon([(X(0.5), Y(0.5)), (X(0.6), Y(0.5)), (X(0.64), Y(0.85)), (X(0.54), Y(0.85))]), dark)  # magazine
    if kind == "sniper":
        s.fill(rbox(X(0.3), Y(0.14), X(0.58), Y(0.26), 3), dark)
        s.fill(segment(X(0.44), Y(0.26), X(0.44), Y(0.31), 2), dark)
    if kind == "mg":
        s.fill(rbox(X(0.42), Y(0.5), X(0.58), Y(0.7), 3), GOLD_DARK)
    if kind == "shotgun":
        s.fill(rbox(X(0.62), Y(0.45), X(0.85), Y(0.52), 2), dark)


def soldier(s, cx, cy, r, body, helmet):
    s.fill(rbox(cx - r * 0.85, cy + r * 0.25, cx + r * 0.85, cy + r * 1.2, r * 0.4), body)
    s.fill(circle(cx, cy - r * 0.15, r * 0.42), rgb("f1c7a0"))
    s.fill(polygon([(cx - r * 0.5, cy - r * 0.2), (cx - r * 0.45, cy - r * 0.55), (cx, cy - r * 0.72),
                    (cx + r * 0.45, cy - r * 0.55), (cx + r * 0.5, cy - r * 0.2)]), helmet)
    s.fill(rbox(cx - r * 0.3, cy - r * 0.15, cx + r * 0.3, cy - r * 0.02, 2), rgb("2b2b2b"))


def skull(s, cx, cy, r, colour=WHITE):
    s.fill(circle(cx, cy - r * 0.15, r * 0.75), colour)
    s.fill(rbox(cx - r * 0.42, cy + r * 0.3, cx + r * 0.42, cy + r * 0.8, r * 0.12), colour)
    s.fill(circle(cx - r * 0.3, cy - r * 0.1, r * 0.2), BLACK)
    s.fill(circle(cx + r * 0.3, cy - r * 0.1, r * 0.2), BLACK)
    s.fill(polygon([(cx, cy + r * 0.1), (cx - r * 0.1, cy + r * 0.3), (cx + r * 0.1, cy + r * 0.3)]), BLACK)


def crosshair(s, cx, cy, r, colour, gap=0.35, width=3, ring_too=True):
    if ring_too:
        s.fill(ring(cx, cy, r * 0.75, width), colour)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        s.fill(segment(cx + dx * r * gap, cy + dy * r * gap, cx + dx * r, cy + dy * r, width), colour)


def heart(s, cx, cy, r, colour):
    s.fill(union(circle(cx - r * 0.45, cy - r * 0.2, r * 0.5), circle(cx + r * 0.45, cy - r * 0.2, r * 0.5),
                 polygon([(cx - r * 0.92, cy - r * 0.05), (cx + r * 0.92, cy - r * 0.05), (cx, cy + r * 0.9)])), colour)


def shield(s, cx, cy, r, colour, inner):
    pts = [(cx - r * 0.8, cy - r * 0.7), (cx, cy - r * 0.95), (cx + r * 0.8, cy - r * 0.7),
           (cx + r * 0.7, cy + r * 0.2), (cx, cy + r * 0.95), (cx - r * 0.7, cy + r * 0.2)]
    s.fill(polygon(pts), colour)
    s.fill(polygon([(cx + (x - cx) * 0.7, cy + (y - cy) * 0.7) for x, y in pts]), inner)


def gear(s, cx, cy, r, colour):
    teeth = [segment(cx + r * 0.6 * math.cos(a), cy + r * 0.6 * math.sin(a),
                     cx + r * 0.95 * math.cos(a), cy + r * 0.95 * math.sin(a), r * 0.32)
             for a in (i * math.pi / 4 for i in range(8))]
    s.fill(minus(union(circle(cx, cy, r * 0.68), *teeth), circle(cx, cy, r * 0.28)), colour)


def location(name, sky_top, sky_bottom, ground, silhouette, extra=None):
    s = Sprite(name, 128, 128)
    s.fill(rbox(0, 0, 128, 128, 22), sky_bottom, top=sky_top)
    if extra:
        extra(s)
    s.fill(polygon(silhouette), ground)
    s.fill(ring(64, 64, 62, 3), (255, 255, 255, 160))
    return s


# --------------------------------------------------------------- the set --

WEAPONS = {"AK47": ("rifle", rgb("8b5a2b")), "AWM": ("sniper", rgb("4e6b3a")), "Barrett": ("sniper", rgb("3d3d3d")),
           "DesertEagle": ("pistol", rgb("b8b8b8")), "Glock": ("pistol", rgb("3a3a3a")), "M249": ("mg", rgb("5b5f3a")),
           "M4A1": ("rifle", rgb("2f3b45")), "M870": ("shotgun", rgb("6b4a2b")), "MP5": ("smg", rgb("2c2c34")),
           "RPG": ("rocket", rgb("5f6b3a")), "SCAR": ("rifle", rgb("c2a878")), "UMP45": ("smg", rgb("454545"))}
SKINS = {"ArcticWolf": (rgb("e5ecf4"), rgb("9fb4c8")), "Commando": (rgb("4d6b3a"), rgb("2f4424")),
         "DesertFox": (rgb("c9a46b"), rgb("8c6b3a")), "Ghost": (rgb("3a3f4a"), rgb("1c1f26")),
         "Guardian": (rgb("3b6fb0"), rgb("1f3f70")), "Juggernaut": (rgb("6b6b6b"), rgb("3a3a3a")),
         "Medic": (rgb("f2f2f2"), RED), "NightHawk": (rgb("2a2f45"), rgb("5a3a8a")), "Ranger": (rgb("6b8c3a"), rgb("3a5a24"))}


def build(language):
    out = []
    add = out.append

    # Currencies.
    s = Sprite("HomeView_gold", 64, 64); coin(s, 32, 31, 28); add(s)
    s = Sprite("Shop_an_02", 64, 64); gem(s, 32, 33, 28); add(s)
    for prefix, size in (("Task", 64), ("Sign", 96), ("Lottery", 80), ("Lottery_Big", 160)):
        big = prefix.endswith("_Big")
        base = prefix.replace("_Big", "")
        gold = Sprite(f"{base}_Gold" + ("_Big" if big else ""), size, size)
        for i, (dx, dy) in enumerate(((-0.18, 0.12), (0.18, 0.12), (0, -0.1))):
            coin(gold, size * (0.5 + dx), size * (0.5 + dy), size * 0.28)
        add(gold)
        diamond = Sprite(f"{base}_Diamond" + ("_Big" if big else ""), size, size)
        gem(diamond, size * 0.38, size * 0.56, size * 0.26)
        gem(diamond, size * 0.6, size * 0.44, size * 0.3)
        add(diamond)

    # Home level track and task backgrounds.
    s = Sprite("zjm_10", 48, 48); s.fill(circle(24, 24, 21), GREEN_DARK); s.fill(circle(24, 23, 19), GREEN)
    s.fill(segment(15, 24, 21, 30, 5), WHITE); s.fill(segment(21, 30, 33, 17, 5), WHITE); add(s)
    s = Sprite("zjm_11", 48, 48); s.fill(circle(24, 24, 21), GREY_DARK); s.fill(circle(24, 23, 19), GREY)
    s.fill(circle(24, 23, 7), GREY_LIGHT); add(s)
    s = Sprite("zjm_12", 40, 40); s.fill(star(20, 21, 19), GOLD_DARK); s.fill(star(20, 20, 17), GOLD, top=GOLD_LIGHT); add(s)
    s = Sprite("Home_Target_target", 96, 96, (24, 24, 24, 24)); s.fill(rbox(0, 0, 96, 96, 20), ORANGE, top=YELLOW); add(s)
    s = Sprite("Home_Target_skin", 96, 96, (24, 24, 24, 24)); s.fill(rbox(0, 0, 96, 96, 20), PURPLE, top=rgb("c79bff")); add(s)

    # Shop and armoury tabs: grey when idle, yellow when chosen.
    idle, idle_top, on, on_top = GREY_DARK, GREY, YELLOW_DARK, YELLOW
    add(tab("Shop_bq_01", idle, idle_top, True, False)); add(tab("Shop_bq_02", idle, idle_top, False, False))
    add(tab("Shop_bq_03", idle, idle_top, False, True)); add(tab("Shop_bq_04", on, on_top, True, False))
    add(tab("Shop_bq_05", on, on_top, False, False)); add(tab("Shop_bq_06", on, on_top, False, True))
    add(tab("Warehouse_bq_01", on, on_top, True, False)); add(tab("Warehouse_bq_01b", idle, idle_top, True, False))
    add(tab("Warehouse_bq_02", idle, idle_top, False, True)); add(tab("Warehouse_bq_02b", on, on_top, False, True))

    # Generic pieces.
    add(panel("Common_Panel", PANEL, PANEL_EDGE)); add(panel("Common_Panel_Light", rgb("eef2f8"), rgb("b7c3d6")))
    add(panel("Common_Panel_Dark", rgb("0f1626", 235), rgb("26344f")))
    s = Sprite("Common_Frame", 96, 96, (28, 28, 28, 28)); s.fill(minus(rbox(0, 0, 96, 96, 24), rbox(5, 5, 91, 91, 19)), GOLD); add(s)
    for colour, dark, nm in ((GREEN, GREEN_DARK, "Green"), (YELLOW, YELLOW_DARK, "Yellow"), (BLUE, BLUE_DARK, "Blue"),
                             (RED, RED_DARK, "Red"), (GREY, GREY_DARK, "Grey")):
        add(button("Common_Button_" + nm, colour, dark))
    add(bar("Common_Bar_Bg", rgb("101522"), rgb("2a3142"))); add(bar("Common_Bar_Fill", GREEN_DARK, rgb("8be07a")))
    add(bar("Common_Bar_Fill_Red", RED_DARK, rgb("ff8a7a"))); add(bar("Common_Bar_Fill_Blue", BLUE_DARK, rgb("8fc0ff")))
    add(bar("Common_Bar_Fill_Yellow", YELLOW_DARK, GOLD_LIGHT))
    add(bar("Loading_Bar_Bg", rgb("0b1020"), rgb("1d2540"), 96, 32)); add(bar("Loading_Bar_Fill", rgb("ff9a1f"), GOLD_LIGHT, 96, 32))
    s = Sprite("Common_White", 8, 8); s.fill(rbox(0, 0, 8, 8), WHITE); add(s)
    s = Sprite("Common_Round", 32, 32, (15, 15, 15, 15)); s.fill(circle(16, 16, 16), WHITE); add(s)
    s = Sprite("Common_Shadow", 64, 32); s.fill(circle(32, 16, 14), (0, 0, 0, 40)); s.fill(rbox(6, 6, 58, 26, 10), (0, 0, 0, 50)); add(s)
    s = Sprite("Loading_Background", 256, 144, (0, 0, 0, 0)); s.fill(rbox(0, 0, 256, 144), rgb("1b2c52"), top=rgb("0a1226"))
    s.fill(polygon([(0, 144), (0, 100), (40, 88), (70, 98), (110, 80), (150, 95), (190, 78), (230, 92), (256, 86), (256, 144)]), rgb("0d1830"))
    add(s)
    # The logo differs per language: a stars-and-stripes shield for US, a red and gold one for CN2.
    s = Sprite("Loading_Logo", 160, 160)
    if language == "CN2":
        shield(s, 80, 80, 76, GOLD, RED); s.fill(star(80, 76, 30), GOLD_LIGHT)
    else:
        shield(s, 80, 80, 76, GREY_LIGHT, BLUE_DARK)
        for i in range(3):
            s.fill(rbox(46, 84 + i * 14, 114, 90 + i * 14, 2), RED)
        s.fill(star(80, 60, 20), WHITE)
    crosshair(s, 80, 80, 40, (255, 255, 255, 120), width=3, ring_too=False)
    add(s)

    # Icons.
    def icon(name, draw, bg=None, size=64):
        s = icon_base(name, size, bg); draw(s); add(s)

    icon("Icon_Close", lambda s: (s.fill(segment(20, 20, 44, 44, 8), WHITE), s.fill(segment(44, 20, 20, 44, 8), WHITE)), RED)
    icon("Icon_Back", lambda s: s.fill(polygon([(14, 32), (34, 14), (34, 24), (50, 24), (50, 40), (34, 40), (34, 50)]), WHITE), BLUE)
    icon("Icon_Settings", lambda s: gear(s, 32, 32, 26, GREY_LIGHT))
    icon("Icon_Star", lambda s: s.fill(star(32, 33, 29), GOLD, top=GOLD_LIGHT))
    icon("Icon_Star_Empty", lambda s: s.fill(star(32, 33, 29), rgb("3a4152")))
    icon("Icon_Lock", lambda s: (s.fill(ring(32, 24, 12, 6), GREY_LIGHT), s.fill(rbox(14, 28, 50, 56, 6), GOLD), s.fill(circle(32, 40, 4), GOLD_DARK)))
    icon("Icon_Check", lambda s: (s.fill(segment(16, 33, 27, 44, 9), WHITE), s.fill(segment(27, 44, 48, 20, 9), WHITE)), GREEN)
    icon("Icon_Arrow_Left", lambda s: s.fill(polygon([(16, 32), (44, 10), (44, 54)]), WHITE))
    icon("Icon_Arrow_Right", lambda s: s.fill(polygon([(48, 32), (20, 10), (20, 54)]), WHITE))
    icon("Icon_Video", lambda s: (s.fill(rbox(10, 18, 46, 46, 6), WHITE), s.fill(polygon([(44, 32), (56, 20), (56, 44)]), WHITE),
                                  s.fill(polygon([(22, 24), (36, 32), (22, 40)]), ORANGE)), ORANGE)
    icon("Icon_Heart", lambda s: heart(s, 32, 32, 28, RED))
    icon("Icon_Armor", lambda s: shield(s, 32, 32, 29, BLUE_DARK, BLUE))
    icon("Icon_Bullet", lambda s: (s.fill(rbox(24, 22, 40, 58, 2), GOLD_DARK), s.fill(union(circle(32, 22, 8), rbox(24, 20, 40, 26)), GOLD)))
    icon("Icon_Gift", lambda s: (s.fill(rbox(10, 28, 54, 56, 4), RED), s.fill(rbox(8, 20, 56, 30, 3), RED_DARK),
                                 s.fill(rbox(28, 20, 36, 56), GOLD), s.fill(ring(25, 15, 6, 4), GOLD), s.fill(ring(39, 15, 6, 4), GOLD)))
    icon("Icon_Task", lambda s: (s.fill(rbox(12, 10, 52, 58, 6), rgb("eef2f8")), s.fill(rbox(22, 6, 42, 14, 3), GREY_DARK),
                                 *[s.fill(rbox(20, 22 + i * 11, 44, 26 + i * 11, 2), GREY) for i in range(3)]))
    icon("Icon_Shop", lambda s: (s.fill(polygon([(8, 14), (18, 14), (24, 40), (50, 40), (56, 20), (20, 20)]), WHITE),
                                 s.fill(circle(26, 50, 5), WHITE), s.fill(circle(46, 50, 5), WHITE)), GREEN)
    icon("Icon_Armoury", lambda s: gun(s, "rifle", GREY_LIGHT, 4, 8, 56, 48), BLUE_DARK)
    icon("Icon_Base", lambda s: (s.fill(polygon([(8, 30), (32, 10), (56, 30)]), RED), s.fill(rbox(14, 30, 50, 56, 2), rgb("eef2f8")),
                                 s.fill(rbox(27, 40, 37, 56, 2), rgb("8b5a2b"))))
    icon("Icon_Home", lambda s: (s.fill(polygon([(10, 32), (32, 12), (54, 32)]), WHITE), s.fill(rbox(18, 30, 46, 54, 2), WHITE),
                                 s.fill(rbox(28, 40, 36, 54, 1), BLUE)), BLUE)
    icon("Icon_Sign", lambda s: (s.fill(rbox(10, 14, 54, 56, 6), rgb("eef2f8")), s.fill(rbox(10, 14, 54, 26, 6), RED),
                                 s.fill(segment(22, 10, 22, 18, 4), GREY_DARK), s.fill(segment(42, 10, 42, 18, 4), GREY_DARK),
                                 s.fill(star(32, 42, 10), GOLD)))
    icon("Icon_Lottery", lambda s: (s.fill(circle(32, 32, 28), GOLD_DARK),
                                    *[s.fill(polygon([(32, 32), (32 + 26 * math.cos(a), 32 + 26 * math.sin(a)),
                                                      (32 + 26 * math.cos(a + math.pi / 4), 32 + 26 * math.sin(a + math.pi / 4))]),
                                             (RED, GOLD, BLUE, GREEN)[i % 4]) for i, a in enumerate(k * math.pi / 4 for k in range(8))],
                                    s.fill(circle(32, 32, 6), WHITE)))
    icon("Icon_Pause", lambda s: (s.fill(rbox(20, 16, 28, 48, 2), WHITE), s.fill(rbox(36, 16, 44, 48, 2), WHITE)), GREY_DARK)
    icon("Icon_Play", lambda s: s.fill(polygon([(24, 16), (48, 32), (24, 48)]), WHITE), GREEN)
    icon("Icon_Skull", lambda s: skull(s, 32, 32, 26))
    icon("Icon_HeadShot", lambda s: (skull(s, 32, 34, 22), crosshair(s, 32, 30, 30, RED, gap=0.55, width=3)))
    icon("Icon_Grenade", lambda s: (s.fill(circle(32, 38, 20), rgb("4e6b3a")), s.fill(rbox(26, 12, 38, 22, 2), GREY),
                                    s.fill(ring(44, 16, 6, 3), GREY_LIGHT)))
    icon("Icon_Sound_On", lambda s: (s.fill(polygon([(12, 24), (22, 24), (34, 12), (34, 52), (22, 40), (12, 40)]), WHITE),
                                     s.fill(minus(ring(36, 32, 14, 4), rbox(20, 0, 38, 64)), WHITE),
                                     s.fill(minus(ring(36, 32, 22, 4), rbox(20, 0, 40, 64)), WHITE)))
    icon("Icon_Sound_Off", lambda s: (s.fill(polygon([(12, 24), (22, 24), (34, 12), (34, 52), (22, 40), (12, 40)]), WHITE),
                                      s.fill(segment(40, 24, 54, 40, 5), RED), s.fill(segment(54, 24, 40, 40, 5), RED)))
    icon("Icon_Music", lambda s: (s.fill(circle(22, 46, 8), WHITE), s.fill(circle(44, 42, 8), WHITE),
                                  s.fill(segment(28, 46, 28, 14, 4), WHITE), s.fill(segment(50, 42, 50, 10, 4), WHITE),
                                  s.fill(segment(28, 14, 50, 10, 6), WHITE)))
    icon("Icon_Plus", lambda s: (s.fill(segment(32, 16, 32, 48, 8), WHITE), s.fill(segment(16, 32, 48, 32, 8), WHITE)), GREEN)
    icon("Icon_Safe", lambda s: (s.fill(rbox(8, 10, 56, 56, 6), GREY_DARK), s.fill(rbox(12, 14, 52, 52, 4), GREY),
                                 gear(s, 32, 33, 12, GREY_LIGHT)))
    icon("Icon_Hostage", lambda s: soldier(s, 32, 30, 26, rgb("eef2f8"), rgb("8fc0ff")))

    # Crosshairs and HUD.
    s = Sprite("Aim_Cross", 96, 96); crosshair(s, 48, 48, 40, WHITE, ring_too=False); add(s)
    s = Sprite("Aim_Circle", 96, 96); crosshair(s, 48, 48, 44, WHITE); add(s)
    s = Sprite("Aim_Dot", 24, 24); s.fill(circle(12, 12, 6), RED); s.fill(ring(12, 12, 9, 2), WHITE); add(s)
    s = Sprite("Aim_Scope", 128, 128); s.fill(ring(64, 64, 60, 4), BLACK); crosshair(s, 64, 64, 58, BLACK, gap=0.08, width=2, ring_too=False); add(s)
    s = Sprite("HUD_HitMarker", 48, 48)
    for dx, dy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        s.fill(segment(24 + dx * 8, 24 + dy * 8, 24 + dx * 20, 24 + dy * 20, 4), WHITE)
    add(s)
    s = Sprite("HUD_KillBanner", 256, 64, (32, 16, 32, 16)); s.fill(polygon([(16, 0), (256, 0), (240, 64), (0, 64)]), (180, 30, 30, 220))
    s.fill(polygon([(20, 4), (250, 4), (248, 12), (18, 12)]), (255, 255, 255, 70)); add(s)
    s = Sprite("HUD_HeadShotBanner", 256, 64, (32, 16, 32, 16)); s.fill(polygon([(16, 0), (256, 0), (240, 64), (0, 64)]), (210, 140, 20, 230))
    skull(s, 40, 32, 20); add(s)
    # Crosshair arms (tinted by the aim), the lock-on marker, map points and a cartridge of the magazine.
    s = Sprite("Aim_Arm_V", 10, 26); s.fill(rbox(0, 0, 10, 26, 3), (0, 0, 0, 150)); s.fill(rbox(2, 2, 8, 24, 2), WHITE); add(s)
    s = Sprite("Aim_Arm_H", 26, 10); s.fill(rbox(0, 0, 26, 10, 3), (0, 0, 0, 150)); s.fill(rbox(2, 2, 24, 8, 2), WHITE); add(s)
    s = Sprite("HUD_LockOn", 96, 96); s.fill(ring(48, 48, 30, 4), RED)
    for dx, dy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        s.fill(segment(48 + dx * 44, 48 + dy * 44, 48 + dx * 28, 48 + dy * 44, 5), RED)
        s.fill(segment(48 + dx * 44, 48 + dy * 44, 48 + dx * 44, 48 + dy * 28, 5), RED)
    s.fill(circle(48, 48, 5), RED); add(s)
    s = Sprite("HUD_MapPoint", 32, 32); s.fill(circle(16, 16, 15), (0, 0, 0, 150)); s.fill(ring(16, 16, 12, 3), GREY_LIGHT); add(s)
    s = Sprite("HUD_MapPoint_Filled", 32, 32); s.fill(circle(16, 16, 12), GREEN, top=rgb("8be07a")); add(s)
    s = Sprite("HUD_Round", 12, 32); s.fill(rbox(1, 0, 11, 22, 2), GOLD_DARK); s.fill(union(circle(6, 22, 5), rbox(1, 20, 11, 24)), GOLD)
    s.fill(rbox(1, 0, 11, 4, 1), rgb("8b5a2b")); add(s)
    s = Sprite("HUD_DamageEdge", 128, 128, (48, 48, 48, 48))
    s.fill(minus(rbox(0, 0, 128, 128), rbox(30, 30, 98, 98, 40)), (200, 0, 0, 140)); add(s)

    # Level track icons by location, and the boss and shop marks.
    add(location("Level_Desert", rgb("ffe0a3"), rgb("f7b267"), rgb("d9a05b"),
                 [(0, 128), (0, 90), (40, 74), (80, 86), (128, 70), (128, 128)], lambda s: s.fill(circle(92, 36, 14), rgb("fff3c4"))))
    add(location("Level_Snow", rgb("cfe6ff"), rgb("86b5e8"), rgb("f4f8ff"),
                 [(0, 128), (0, 92), (30, 60), (52, 84), (80, 48), (128, 96), (128, 128)]))
    add(location("Level_City", rgb("f6a17a"), rgb("6c5a8e"), rgb("2d3142"),
                 [(0, 128), (0, 70), (20, 70), (20, 50), (44, 50), (44, 80), (60, 80), (60, 36), (84, 36), (84, 64), (104, 64), (104, 56), (128, 56), (128, 128)]))
    add(location("Level_Jungle", rgb("bfe8b0"), rgb("6fae5c"), rgb("2f6b2a"),
                 [(0, 128), (0, 80), (16, 62), (30, 80), (48, 58), (66, 82), (86, 60), (104, 80), (128, 62), (128, 128)]))
    add(location("Level_Harbour", rgb("a9c8e8"), rgb("4f7fae"), rgb("24476e"),
                 [(0, 128), (0, 94), (30, 90), (60, 96), (90, 90), (128, 94), (128, 128)],
                 lambda s: (s.fill(rbox(70, 60, 110, 80, 3), rgb("8a2f2f")), s.fill(rbox(80, 44, 88, 62), rgb("3d3d3d")))))
    add(location("Level_NightBase", rgb("0d1430"), rgb("2a3560"), rgb("121626"),
                 [(0, 128), (0, 84), (28, 84), (28, 64), (64, 64), (64, 84), (128, 84), (128, 128)],
                 lambda s: (s.fill(circle(96, 30, 10), rgb("f2f2d0")), s.fill(circle(46, 70, 4), YELLOW))))
    s = Sprite("Level_BossMark", 48, 48); s.fill(circle(24, 24, 22), RED_DARK); skull(s, 24, 24, 16); add(s)
    s = Sprite("Level_ShopMark", 48, 48); s.fill(circle(24, 24, 22), GREEN_DARK)
    s.fill(polygon([(10, 16), (15, 16), (18, 30), (36, 30), (39, 19), (17, 19)]), WHITE); s.fill(circle(20, 36, 3), WHITE); s.fill(circle(34, 36, 3), WHITE); add(s)

    # Skills.
    s = Sprite("Skill_Invincible", 96, 96); s.fill(circle(48, 48, 46), BLUE_DARK); shield(s, 48, 48, 36, GOLD, BLUE); add(s)
    s = Sprite("Skill_LockAndKill", 96, 96); s.fill(circle(48, 48, 46), RED_DARK); crosshair(s, 48, 48, 38, WHITE, width=5); s.fill(circle(48, 48, 6), WHITE); add(s)
    s = Sprite("Skill_RestoresHP", 96, 96); s.fill(circle(48, 48, 46), GREEN_DARK); heart(s, 48, 50, 32, RED)
    s.fill(segment(48, 38, 48, 62, 7), WHITE); s.fill(segment(36, 50, 60, 50, 7), WHITE); add(s)

    # Level targets.
    def target(name, draw):
        s = Sprite(name, 64, 64); s.fill(circle(32, 32, 30), PANEL_EDGE); draw(s); add(s)
    target("Target_Kill", lambda s: skull(s, 32, 32, 22))
    target("Target_HeadShot", lambda s: (skull(s, 32, 34, 18), crosshair(s, 32, 30, 26, RED, gap=0.55, width=3, ring_too=False)))
    target("Target_TripleKill", lambda s: [skull(s, x, 34, 11) for x in (16, 32, 48)])
    target("Target_Aim", lambda s: crosshair(s, 32, 32, 24, WHITE, width=4))
    target("Target_AK", lambda s: gun(s, "rifle", GREY_LIGHT, 6, 12, 52, 40))
    target("Target_Barrel", lambda s: (s.fill(rbox(18, 12, 46, 54, 5), RED), s.fill(rbox(18, 28, 46, 34), WHITE)))
    target("Target_Prize", lambda s: (s.fill(circle(32, 32, 20), GOLD), s.fill(ring(32, 32, 13, 4), RED), s.fill(circle(32, 32, 5), RED)))
    target("Target_Skill", lambda s: s.fill(polygon([(36, 8), (18, 36), (30, 36), (26, 56), (46, 26), (34, 26)]), YELLOW))
    target("Target_Time", lambda s: (s.fill(circle(32, 32, 22), WHITE), s.fill(segment(32, 32, 32, 18, 4), GREY_DARK),
                                     s.fill(segment(32, 32, 42, 36, 4), GREY_DARK)))

    # Shop tiles and pictures.
    for weapon, (kind, colour) in WEAPONS.items():
        s = Sprite("Shop_Weapon_" + weapon, 160, 96, (0, 0, 0, 0))
        s.fill(rbox(0, 0, 160, 96, 14), PANEL, top=PANEL_EDGE); gun(s, kind, colour, 12, 10, 136, 76); add(s)
    for skin, (body, helmet) in SKINS.items():
        s = Sprite("Shop_Skin_Player_" + skin, 96, 96)
        s.fill(rbox(0, 0, 96, 96, 14), PANEL, top=PANEL_EDGE); soldier(s, 48, 44, 38, body, helmet); add(s)
    for count, gems in (("300", 1), ("700", 2), ("1200", 3)):
        s = Sprite("Shop_Diamond_" + count, 96, 96)
        s.fill(rbox(0, 0, 96, 96, 14), PANEL, top=PANEL_EDGE)
        for i in range(gems):
            gem(s, 48 + (i - (gems - 1) / 2) * 22, 50 - (i % 2) * 8, 20)
        add(s)
        s = Sprite("Shop_DiamondPack_" + count, 256, 160)
        s.fill(rbox(0, 0, 256, 160, 20), GEM_DARK, top=rgb("0d2a4d"))
        for i in range(gems * 2 + 1):
            gem(s, 128 + (i - gems) * 36, 86 - (i % 2) * 18, 30)
        add(s)
    for bundle, colour, kind in (("Elite", PURPLE, "sniper"), ("Gold", GOLD, "rifle"), ("Rifleman", GREEN, "rifle")):
        s = Sprite("Shop_Bundle_" + bundle, 96, 96)
        s.fill(rbox(0, 0, 96, 96, 14), colour, top=WHITE); s.fill(rbox(20, 40, 76, 84, 6), RED_DARK)
        s.fill(rbox(16, 30, 80, 44, 4), RED); s.fill(rbox(44, 30, 52, 84), GOLD_LIGHT); add(s)
        s = Sprite("Shop_Bundle_" + bundle + "_Picture", 256, 160)
        s.fill(rbox(0, 0, 256, 160, 20), colour, top=PANEL)
        gun(s, kind, GREY_DARK, 20, 30, 150, 90); coin(s, 200, 60, 26); gem(s, 206, 112, 24); add(s)

    # Gift screens (GiftView, GetCoinView): a balloon in greys that the
    # balloon animations tint, its burst, and the coin gift's heap of gold.
    def ellipse(cx, cy, rx, ry, steps=48):
        return polygon([(cx + rx * math.cos(2 * math.pi * k / steps), cy + ry * math.sin(2 * math.pi * k / steps))
                        for k in range(steps)])
    s = Sprite("Gift_Balloon", 96, 128)
    s.fill(polygon([(42, 104), (54, 104), (58, 114), (38, 114)]), rgb("b0b0b0"))
    s.fill(ellipse(48, 54, 42, 52), rgb("9a9a9a"))
    s.fill(ellipse(46, 51, 38, 48), rgb("f2f2f2"), top=WHITE)
    s.fill(ellipse(32, 30, 9, 15), (255, 255, 255, 200))
    add(s)
    s = Sprite("Gift_Burst", 128, 128)
    for k in range(10):
        a = 2 * math.pi * k / 10
        s.fill(polygon([(64 + 20 * math.cos(a - 0.12), 64 + 20 * math.sin(a - 0.12)),
                        (64 + 60 * math.cos(a), 64 + 60 * math.sin(a)),
                        (64 + 20 * math.cos(a + 0.12), 64 + 20 * math.sin(a + 0.12))]), GOLD_LIGHT)
    s.fill(star(64, 64, 26, points=8, inner=0.5), WHITE)
    add(s)
    s = Sprite("Gift_CoinPile", 192, 144)
    s.fill(ellipse(96, 128, 88, 14), (0, 0, 0, 70))
    for cx, cy, r in ((40, 104, 26), (152, 104, 26), (70, 100, 28), (122, 100, 28), (96, 96, 30), (58, 74, 26),
                      (134, 74, 26), (96, 64, 30), (78, 40, 26), (116, 40, 26), (96, 24, 22)):
        coin(s, cx, cy, r)
    add(s)
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    for language in ("US", "CN2"):
        sprites = build(language)
        save_atlas(os.path.join(root, "Atlas_UI_" + language), sprites)
        print(f"Atlas_UI_{language}: {len(sprites)} sprites")


if __name__ == "__main__":
    main()
