"""The base scene (Scenes/Base.json): nine rooms stacked in one building,
room 0 at the top, each open to the front with its own colours and
furniture, a rolling shutter over every room (lifted when the room is
bought), one camera stop in front of each room, and the BaseController that
drags the camera between them. Rooms follow the base table's rows:
barracks, armory, mess hall, radio room, garage, infirmary, training yard,
hangar, command centre."""

import os

from common import bake, obj, part, ref

ROOMS = 9
PITCH = 5.0          # from one room's middle to the next one's
HALF_W, HIGH, DEEP = 6.0, 4.0, 6.0
CAMERA_BACK = -9.6   # the camera stands this far in front of the opening
CONCRETE, CONCRETE_DARK = "#8c8a84", "#6a6862"
METAL, METAL_DARK = "#5c6670", "#3a424a"
WOOD, WOOD_DARK = "#9a6a3e", "#6e4a2a"
LAMP = "#fff2c8"

LOOKS = [  # wall, floor, trim
    ("#7a8a5c", "#5a5040", "#4a5436"),   # barracks: olive
    ("#6a6e76", "#4a4c52", "#b8862e"),   # armory: steel with brass
    ("#c8b48a", "#8a6a4a", "#a8402e"),   # mess hall: warm
    ("#3e5a6a", "#2e3a44", "#3ac87a"),   # radio room: dark teal
    ("#8a7a5a", "#5a5a5a", "#e0b020"),   # garage: hazard yellow
    ("#dfe8ea", "#b8c4c8", "#d0302a"),   # infirmary: white and red
    ("#9aa86a", "#8a7a4e", "#c84a2a"),   # training yard: sand and grass
    ("#6a7480", "#505860", "#e0e0e0"),   # hangar: grey with markings
    ("#2e3650", "#22283a", "#3a8ae0"),   # command centre: navy and blue
]


def box(name, color, center, size, rot=None, shader=None):
    return part(name, "Cube", color, center, rot, size, shader=shader)


def cyl(name, color, center, radius, half_height, rot=None, shader=None):
    return part(name, "Cylinder", color, center, rot, (radius * 2, half_height, radius * 2), shader=shader)


def bunk(x, z):
    kids = []
    for k, y in enumerate((0.45, 1.55)):
        kids.append(box("Mattress%d" % k, "#c8c0a0", (x, y, z), (2.2, 0.25, 1.0)))
        kids.append(box("Blanket%d" % k, "#55603a", (x + 0.35, y + 0.14, z), (1.4, 0.06, 1.02)))
        kids.append(box("Pillow%d" % k, "#f0ece0", (x - 0.85, y + 0.18, z), (0.4, 0.12, 0.7)))
    for dx in (-1.1, 1.1):
        for dz in (-0.48, 0.48):
            kids.append(box("Post", METAL_DARK, (x + dx, 1.0, z + dz), (0.08, 2.0, 0.08)))
    return kids


def crate(x, z, s=0.8, y=0.0, color=WOOD):
    return [box("Crate", color, (x, y + s / 2, z), (s, s, s)),
            box("Band", WOOD_DARK, (x, y + s / 2, z - 0.01), (s + 0.02, s * 0.14, s + 0.02))]


def barracks():
    out = bunk(-3.4, 4.6) + bunk(0.0, 4.6)
    for i in range(3):
        out.append(box("Locker", "#4a5436", (3.2 + i * 0.8, 1.0, 5.4), (0.72, 2.0, 0.6)))
        out.append(box("Handle", "#c8c8c8", (3.2 + i * 0.8 + 0.2, 1.1, 5.08), (0.05, 0.3, 0.04)))
    out.append(box("Flag", "#a8302a", (0.0, 3.0, 5.95), (1.8, 1.0, 0.04)))
    out.append(box("FlagStar", "#f0d040", (0.0, 3.0, 5.92), (0.4, 0.4, 0.02), rot=(0, 0, 45)))
    out.append(box("Rug", "#6a3a2a", (-1.6, 0.02, 2.6), (3.0, 0.04, 1.6)))
    return out


def armory():
    out = [box("Board", WOOD_DARK, (-2.0, 2.0, 5.9), (6.0, 2.6, 0.1))]
    for i in range(6):
        x = -4.4 + i * 0.95
        out.append(box("Rifle%d" % i, "#22262a", (x, 2.0, 5.8), (0.14, 2.0, 0.08)))
        out.append(box("Stock%d" % i, WOOD, (x, 1.15, 5.8), (0.22, 0.4, 0.1)))
    out += crate(3.0, 4.8, 1.0) + crate(4.2, 4.9, 0.9) + crate(3.5, 4.9, 0.7, y=1.0, color="#5a6a3a")
    for i in range(4):
        out.append(cyl("Shell%d" % i, "#c89a3a", (1.6 + i * 0.3, 0.35, 3.2), 0.1, 0.35))
    out.append(box("Bench", METAL, (0.5, 0.45, 4.6), (2.4, 0.9, 0.9)))
    return out


def mess_hall():
    out = []
    for t, x in enumerate((-3.0, 1.0)):
        out.append(box("Table%d" % t, WOOD, (x, 0.8, 3.2), (3.0, 0.1, 1.2)))
        out += [box("Leg", WOOD_DARK, (x + dx, 0.4, 3.2 + dz), (0.1, 0.8, 0.1)) for dx in (-1.3, 1.3) for dz in (-0.5, 0.5)]
        for dz in (-0.95, 0.95):
            out.append(box("BenchSeat", WOOD_DARK, (x, 0.45, 3.2 + dz), (2.8, 0.08, 0.4)))
        for k in range(3):
            out.append(cyl("Cup", "#e8e8e8", (x - 1.0 + k, 0.95, 3.0), 0.08, 0.1))
    out.append(box("Counter", "#a8402e", (3.8, 0.6, 5.2), (3.6, 1.2, 1.0)))
    out.append(box("CounterTop", "#e8e0d0", (3.8, 1.24, 5.2), (3.7, 0.08, 1.1)))
    for k in range(3):
        out.append(cyl("Pot%d" % k, "#8a8a8a", (2.6 + k * 1.1, 1.5, 5.3), 0.3, 0.25))
    return out


def radio_room():
    out = []
    for d, x in enumerate((-3.6, -0.6)):
        out.append(box("Desk%d" % d, METAL_DARK, (x, 0.75, 4.8), (2.4, 0.1, 1.0)))
        out.append(box("DeskBody%d" % d, METAL, (x, 0.37, 4.8), (2.3, 0.74, 0.9)))
        for k in range(2):
            out.append(box("Screen", "#1a2a22", (x - 0.55 + k * 1.1, 1.3, 5.0), (0.9, 0.7, 0.1)))
            out.append(box("Glow", "#3ae88a", (x - 0.55 + k * 1.1, 1.3, 4.94), (0.78, 0.58, 0.02), shader="Unlit"))
    out.append(box("Cabinet", "#4a5a4a", (3.6, 1.4, 5.2), (2.0, 2.8, 1.0)))
    for k in range(6):
        out.append(cyl("Dial%d" % k, "#e0c040", (2.95 + (k % 3) * 0.65, 1.2 + (k // 3) * 0.8, 4.68), 0.14, 0.03,
                       rot=(90, 0, 0)))
    out.append(box("Lamp", "#e83a2a", (3.6, 2.95, 5.2), (0.2, 0.2, 0.2), shader="Unlit"))
    out.append(box("Map", "#d8c89a", (0.9, 2.8, 5.95), (2.2, 1.2, 0.03)))
    return out


def garage():
    out = [box("JeepBody", "#55603a", (-1.2, 0.95, 3.6), (3.4, 0.9, 1.7)),
           box("JeepHood", "#4a5436", (0.35, 0.8, 3.6), (0.5, 0.6, 1.7)),
           box("Windshield", "#8ab0c8", (-0.2, 1.6, 3.6), (0.08, 0.6, 1.6)),
           box("Seat", "#2a2a2a", (-1.2, 1.55, 3.6), (0.6, 0.4, 1.4))]
    for dx in (-2.3, -0.1):
        for dz in (-0.85, 0.85):
            out.append(cyl("Wheel", "#1e1e1e", (dx, 0.45, 3.6 + dz), 0.45, 0.16, rot=(90, 0, 0)))
    out.append(box("ToolWall", "#6a5a3a", (3.6, 2.0, 5.95), (3.6, 2.2, 0.06)))
    for k in range(5):
        out.append(box("Tool%d" % k, "#c8c8c8", (2.2 + k * 0.7, 2.0, 5.9), (0.1, 1.0, 0.05)))
    for k in range(3):
        out.append(cyl("Drum%d" % k, "#2e6a9a" if k % 2 else "#b8281e", (4.6 - k * 0.75, 0.5, 4.2), 0.32, 0.5))
    out.append(box("Stripe", "#e0b020", (0, 0.02, 1.0), (11.0, 0.02, 0.3)))
    return out


def infirmary():
    out = []
    for b, x in enumerate((-3.6, -0.8, 2.0)):
        out.append(box("Bed%d" % b, "#f4f8fb", (x, 0.6, 4.4), (1.1, 0.25, 2.2)))
        out.append(box("Frame%d" % b, "#9aa6b4", (x, 0.3, 4.4), (1.0, 0.5, 2.1)))
        out.append(box("Sheet%d" % b, "#8ab8d8", (x, 0.75, 4.1), (1.12, 0.06, 1.4)))
        out.append(box("Pillow%d" % b, "#ffffff", (x, 0.8, 5.25), (0.7, 0.14, 0.4)))
    out.append(box("CrossV", "#d0302a", (4.3, 2.6, 5.94), (0.4, 1.3, 0.03)))
    out.append(box("CrossH", "#d0302a", (4.3, 2.6, 5.93), (1.3, 0.4, 0.03)))
    out.append(box("Cabinet", "#e8eef0", (4.3, 0.8, 5.4), (1.4, 1.6, 0.8)))
    out.append(box("Curtain", "#9ad0c0", (0.6, 1.5, 3.0), (0.05, 2.6, 2.0)))
    return out


def training_yard():
    out = [box("Grass", "#6e8a3e", (0, 0.02, 3.0), (11.6, 0.03, 5.8))]
    for t, x in enumerate((-3.5, 0.0, 3.5)):
        out.append(box("Stand%d" % t, WOOD_DARK, (x, 0.8, 5.4), (0.12, 1.6, 0.12)))
        for r, (radius, color) in enumerate(((0.7, "#f4f4f4"), (0.5, "#d0302a"), (0.3, "#f4f4f4"), (0.12, "#d0302a"))):
            out.append(cyl("Ring%d" % r, color, (x, 2.0, 5.35 - r * 0.02), radius, 0.03, rot=(90, 0, 0)))
    for k in range(6):
        out.append(part("Sandbag%d" % k, "Capsule", "#b8a070", (-4.5 + k * 0.7, 0.22, 1.8), (0, 0, 90), (0.44, 0.34, 0.5)))
    out.append(part("Dummy", "Capsule", "#c8a46a", (4.8, 1.0, 3.0), None, (0.6, 0.7, 0.6)))
    out.append(part("DummyHead", "Sphere", "#c8a46a", (4.8, 2.1, 3.0), None, (0.45, 0.45, 0.45)))
    return out


def hangar():
    out = [part("Body", "Capsule", "#4a5a3a", (-0.5, 1.4, 3.8), (0, 0, 90), (1.4, 1.8, 1.4)),
           part("Cockpit", "Sphere", "#8ab0c8", (-2.2, 1.6, 3.8), None, (1.0, 0.9, 1.0)),
           box("Tail", "#4a5a3a", (2.6, 1.6, 3.8), (2.6, 0.3, 0.3)),
           box("TailFin", "#4a5a3a", (3.8, 2.0, 3.8), (0.4, 0.9, 0.08)),
           cyl("Mast", METAL_DARK, (-0.5, 2.5, 3.8), 0.1, 0.25),
           box("Rotor", "#22262a", (-0.5, 2.78, 3.8), (7.0, 0.05, 0.3), rot=(0, 25, 0)),
           box("SkidL", METAL_DARK, (-0.5, 0.25, 3.2), (2.6, 0.08, 0.08)),
           box("SkidR", METAL_DARK, (-0.5, 0.25, 4.4), (2.6, 0.08, 0.08))]
    for dx in (-1.3, 0.3):  # the struts the body rests on
        for dz in (3.2, 4.4):
            out.append(box("Strut", METAL_DARK, (dx, 0.5, dz), (0.07, 0.55, 0.07)))
    out.append(cyl("Pad", "#e0e0e0", (-0.5, 0.03, 3.8), 1.8, 0.02))
    out.append(cyl("PadInner", "#505860", (-0.5, 0.05, 3.8), 1.5, 0.02))
    out.append(box("PadH1", "#e0e0e0", (-1.0, 0.07, 3.8), (0.2, 0.02, 1.4)))
    out.append(box("PadH2", "#e0e0e0", (0.0, 0.07, 3.8), (0.2, 0.02, 1.4)))
    out.append(box("PadH3", "#e0e0e0", (-0.5, 0.07, 3.8), (1.0, 0.02, 0.2)))
    return out


def command_centre():
    out = [box("MapTable", METAL_DARK, (0, 0.5, 3.4), (4.0, 1.0, 2.0)),
           box("MapTop", "#3a8ae0", (0, 1.02, 3.4), (3.8, 0.04, 1.8), shader="Unlit"),
           box("MapLand", "#6ad07a", (-0.6, 1.05, 3.2), (1.4, 0.02, 0.9), shader="Unlit")]
    for k in range(3):
        x = -3.6 + k * 3.6
        out.append(box("WallScreen%d" % k, "#1a2030", (x, 2.6, 5.94), (2.8, 1.5, 0.06)))
        out.append(box("WallGlow%d" % k, ("#3a8ae0", "#e0a03a", "#3ae08a")[k], (x, 2.6, 5.9), (2.6, 1.3, 0.02),
                       shader="Unlit"))
    for k, x in enumerate((-1.4, 1.4)):
        out.append(box("Chair%d" % k, "#2a2a2e", (x, 0.5, 1.9), (0.7, 0.1, 0.7)))
        out.append(box("ChairBack%d" % k, "#2a2a2e", (x, 0.9, 1.6), (0.7, 0.8, 0.1)))
    return out


FURNITURE = [barracks, armory, mess_hall, radio_room, garage, infirmary, training_yard, hangar, command_centre]


def room_y(i):
    return -i * PITCH


def room(i):
    wall, floor, trim = LOOKS[i]
    base = -HIGH / 2
    shell = [
        box("Floor", floor, (0, base - 0.1, DEEP / 2), (HALF_W * 2, 0.2, DEEP)),
        box("Ceiling", CONCRETE_DARK, (0, base + HIGH + 0.1, DEEP / 2), (HALF_W * 2, 0.2, DEEP)),
        box("Back", wall, (0, 0, DEEP), (HALF_W * 2, HIGH, 0.2)),
        box("Left", wall, (-HALF_W, 0, DEEP / 2), (0.2, HIGH, DEEP)),
        box("Right", wall, (HALF_W, 0, DEEP / 2), (0.2, HIGH, DEEP)),
        box("Skirting", trim, (0, base + 0.15, DEEP - 0.12), (HALF_W * 2 - 0.1, 0.3, 0.05)),
        box("Lamp1", LAMP, (-2.5, base + HIGH - 0.06, DEEP / 2), (2.4, 0.08, 0.3), shader="Unlit"),
        box("Lamp2", LAMP, (2.5, base + HIGH - 0.06, DEEP / 2), (2.4, 0.08, 0.3), shader="Unlit"),
        box("Sign", trim, (0, base + HIGH + 0.55, -0.16), (3.0, 0.5, 0.06)),
    ]
    for k in range(i + 1):  # the room's number as bars on its sign
        shell.append(box("Mark%d" % k, "#f4f4f4", (-1.2 + k * 0.3, base + HIGH + 0.55, -0.2), (0.12, 0.32, 0.02)))
    inside = obj("Inside", (0, base, 0), children=FURNITURE[i]())
    return obj("Room%d" % i, (0, room_y(i), 0), children=shell + [inside])


def door(i):
    wall, floor, trim = LOOKS[i]
    kids = [box("Shutter", METAL, (0, 0, 0), (HALF_W * 2 - 0.2, HIGH, 0.12))]
    for k in range(7):
        kids.append(box("Slat%d" % k, METAL_DARK, (0, -HIGH / 2 + 0.3 + k * 0.55, -0.08), (HALF_W * 2 - 0.3, 0.08, 0.04)))
    kids.append(part("LockRing", "Cylinder", "#e0b020", (0, 0, -0.12), (90, 0, 0), (1.2, 0.04, 1.2)))
    kids.append(box("LockBody", "#3a3a3a", (0, -0.1, -0.18), (0.5, 0.45, 0.06)))
    kids.append(box("LockHoop", "#3a3a3a", (0, 0.25, -0.18), (0.32, 0.3, 0.04)))
    kids.append(box("Stripe", trim, (0, -HIGH / 2 + 0.15, -0.1), (HALF_W * 2 - 0.3, 0.3, 0.03)))
    return {"name": "Door%d" % i, "keep": True, "transform": {"position": [0, room_y(i), -0.1]}, "children": kids}


def building():
    top, bottom = room_y(0) + HIGH / 2 + 0.4, room_y(ROOMS - 1) - HIGH / 2 - 0.4
    height = top - bottom
    mid = (top + bottom) / 2
    kids = [box("PillarL", CONCRETE, (-HALF_W - 0.5, mid, 0.3), (0.8, height, 1.0)),
            box("PillarR", CONCRETE, (HALF_W + 0.5, mid, 0.3), (0.8, height, 1.0)),
            box("Roof", CONCRETE_DARK, (0, top + 0.3, DEEP / 2), (HALF_W * 2 + 2.4, 0.6, DEEP + 1.2)),
            box("RoofRail", "#b8281e", (0, top + 0.7, -0.3), (HALF_W * 2 + 2.4, 0.2, 0.15)),
            box("Ground", "#6e5a40", (0, bottom - 0.3, 0), (40, 0.2, 40)),
            box("WallL", "#7a7064", (-HALF_W - 6.9, mid, 2.0), (12, height + 1, 0.4)),
            box("WallR", "#7a7064", (HALF_W + 6.9, mid, 2.0), (12, height + 1, 0.4))]
    for i in range(ROOMS - 1):  # the slab fronts between the rooms
        kids.append(box("Slab%d" % i, CONCRETE, (0, room_y(i) - PITCH / 2, -0.15), (HALF_W * 2, PITCH - HIGH, 0.3)))
    return obj("Building", children=kids)


def base_scene(assets):
    rooms = [room(i) for i in range(ROOMS)]
    doors = [door(i) for i in range(ROOMS)]
    house = obj("House", children=[building()] + rooms + doors)
    bake(house, "Meshes/Objects/Base", assets)
    stops = [obj("Stop%d" % i, (0, room_y(i) + 0.2, CAMERA_BACK)) for i in range(ROOMS)]
    camera = obj("RoomCamera", (0, room_y(0) + 0.2, CAMERA_BACK), (4, 0, 0), tag="MainCamera",
                 comps=[{"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.1, "farClipPlane": 200}])
    controller = {"name": "BaseController", "components": [{
        "type": "BaseController", "roomCamera": ref("RoomCamera"),
        "roomDoor": [ref("House/Door%d" % i) for i in range(ROOMS)],
        "cameraTrack": [ref("Track/Stop%d" % i) for i in range(ROOMS)], "doorUpDistance": 3}],
        "children": [camera, obj("Track", children=stops), house]}
    lighting = {"name": "Lighting", "components": [{
        "type": "RenderSettings", "ambientSkyColor": "#b4bcc8", "ambientEquatorColor": "#a09480",
        "ambientGroundColor": "#706454", "ambientIntensity": 0.8,
        "skybox": {"shader": "Sky", "top": "#4f7fb8", "horizon": "#e2d3b2", "bottom": "#a08a6c", "exponent": 0.6},
        "sun": ref("Sun")}], "children": [
        obj("Sun", rot=(35, 20, 0), comps=[{"type": "Light", "color": "#fff2d6", "intensity": 0.75}])]}
    return {"name": "Base", "objects": [lighting, controller]}


def write(w):
    scene = base_scene(w.assets)
    w.raw(os.path.join("Scenes", "Base.json"),
          {"name": "Base", "objects": [w.registry.filter_tree(o) for o in scene["objects"]]})
