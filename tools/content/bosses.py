"""The dogs and the three bosses, and the fight each boss level stages.

Templates: the attack dog ("Prefabs/Enemy/dog", placed in map pieces with
its action point on the path), the dog the second boss lets loose
("Prefabs/Enemy/bossDog"), the grenade boss, the dog handler and the
third boss's fortified groups (under "Prefabs/Enemy/Boss/"). A boss piece
(named after its boss: "Boss1_01", "Boss2_02", ...) gets its boss placed
beyond the escorts of its one stop, walking waypoints in sight of it, and
the stop's quota grows by the bosses' units, whose deaths post "EnemyDead"
like any enemy's.
"""

import math

from actors import DARK, clip, curve, glow, person, swing
from common import box_collider, obj, part, ref
from geometry import rot_y

BOSS_FOLDER = "Prefabs/Enemy/Boss/"

# The boss dog's run distance covers its dog points' distance to the stop
# (the content check refuses a dog point it cannot run from).
BOSS_DOG_RUN = 40.0
DOG_SPEED = 7.0
HI_VIS = "#e8f048"
LAMP = "#fff6d0"
SASH = "#ff6a2a"
# Lit, not glowing: a machine's glowing part would bake into a child of its
# group, and a cleared group is one with a single child left.
BEACON = "#ffb020"
# Boss arenas in these styles are fought at night and get floodlights.
NIGHT_STYLES = ("NightBase",)
# Each boss piece's own fight: a later level's boss outlasts the stronger
# guns a player brings by then, and the second handler looses its packs
# sooner.
PIECE_FIGHTS = {"Boss1_01": {"m_Blood": 1500}, "Boss1_02": {"m_Blood": 2600},
                "Boss2_01": {"m_Blood": 1600}, "Boss2_02": {"m_Blood": 2200, "thorwFreq": 9}}
# The enemy weapon rows by name, as the level table lists them (set by write()).
WEAPONS = []


def dog_controller():
    """Idle, Walk, Run and Attack on the bools the dogs set ("Walk", "Run", "Attack")."""
    legs = ["Body/LegFL", "Body/LegFR", "Body/LegBL", "Body/LegBR"]
    idle = clip("Idle", 1.6, [curve("Body/Chest", "localPosition.y", [[0, 0.55], [0.8, 0.57], [1.6, 0.55]]),
                              curve("Body/Tail", "localEulerAngles.y", [[0, -25], [0.4, 25], [0.8, -25], [1.2, 25], [1.6, -25]])])

    def gait(name, period, amp):
        cs = [swing(legs[0], amp, period), swing(legs[3], amp, period),
              swing(legs[1], amp, period, 1), swing(legs[2], amp, period, 1),
              curve("Body", "localPosition.y", [[0, 0], [period / 4, 0.05], [period / 2, 0], [3 * period / 4, 0.05], [period, 0]])]
        return clip(name, period, cs)

    attack = clip("Attack", 0.5, [curve("Body/Head", "localEulerAngles.x", [[0, 0], [0.15, -30], [0.3, 15], [0.5, 0]]),
                                  curve("Body", "localPosition.z", [[0, 0], [0.2, 0.4], [0.5, 0]])], loop=False)
    states = [{"name": "Idle", "clip": idle}, {"name": "Walk", "clip": gait("Walk", 0.8, 25)},
              {"name": "Run", "clip": gait("Run", 0.4, 45)}, {"name": "Attack", "clip": attack}]
    transitions = []
    for name in ("Walk", "Run", "Attack"):
        transitions.append({"from": "Any", "to": name, "bool": {name: True}})
    for name in ("Walk", "Run"):
        transitions.append({"from": name, "to": "Idle", "conditions": [{"parameter": name, "mode": "IfNot"}]})
    return {"parameters": [{"name": n, "type": "bool"} for n in ("Walk", "Run", "Attack")],
            "states": states, "transitions": transitions, "defaultState": "Idle"}


def dog_model(coat, belly, size=1.0):
    """A 0.8 tall dog on its origin facing +z, limbs kept for the animator."""
    def leg(name, x, z):
        return obj(name, (x, 0.5, z), children=[part("Leg", "Cube", coat, (0, -0.25, 0), scale=(0.12, 0.5, 0.12)),
                                              part("Paw", "Cube", DARK, (0, -0.49, 0.03), scale=(0.13, 0.05, 0.17))])
    chest = obj("Chest", (0, 0.55, 0), children=[part("Trunk", "Cube", coat, scale=(0.38, 0.34, 0.95)),
                                                 part("Belly", "Cube", belly, (0, -0.13, 0.05), scale=(0.3, 0.1, 0.7)),
                                                 part("Collar", "Cube", "#c02a1e", (0, 0.06, 0.44), scale=(0.4, 0.1, 0.08))])
    head = obj("Head", (0, 0.85, 0.55), children=[
        part("Skull", "Cube", coat, scale=(0.3, 0.28, 0.32)),
        part("Snout", "Cube", belly, (0, -0.05, 0.24), scale=(0.18, 0.14, 0.22)),
        part("Nose", "Cube", DARK, (0, -0.01, 0.36), scale=(0.07, 0.06, 0.04)),
        part("EarL", "Cube", DARK, (-0.1, 0.2, -0.05), (0, 0, -12), (0.07, 0.16, 0.05)),
        part("EarR", "Cube", DARK, (0.1, 0.2, -0.05), (0, 0, 12), (0.07, 0.16, 0.05)),
        part("EyeL", "Cube", "#ffd040", (-0.08, 0.05, 0.16), scale=(0.05, 0.04, 0.02), shader="Unlit"),
        part("EyeR", "Cube", "#ffd040", (0.08, 0.05, 0.16), scale=(0.05, 0.04, 0.02), shader="Unlit")])
    tail = obj("Tail", (0, 0.68, -0.48), children=[part("Tail", "Cube", coat, (0, 0.12, -0.12), (40, 0, 0), (0.07, 0.07, 0.34))])
    kids = [leg("LegFL", -0.13, 0.33), leg("LegFR", 0.13, 0.33), leg("LegBL", -0.13, -0.33), leg("LegBR", 0.13, -0.33),
            chest, head, tail]
    body = obj("Body", children=kids, tag="EnemyBody", layer="Enemy", comps=[
        box_collider((0.5 * size, 0.9, 1.3), (0, 0.5, 0.05)),
        {"type": "Rigidbody", "mass": 25, "drag": 4, "angularDrag": 1, "isKinematic": True}])
    for k in kids + [body]:
        k["keep"] = True
    scale = (size, size, size) if size != 1.0 else None
    return obj("Model", scale=scale, comps=[{"type": "Animator", "controller": dog_controller()}], children=[body])


def dog(kind, coat, belly, size):
    """An attack dog ("Dog") or a boss dog ("BossDog") template."""
    comp = {"type": kind, "moveSpeed": DOG_SPEED, "eff_hit": {"asset": "Prefabs/Effect/Hit_Blood"},
            "enemyHead": ref("Model/Body/Head"), "showDeadBodyTime": 3}
    comp["runDistance"] = BOSS_DOG_RUN if kind == "BossDog" else 25.0
    return {"name": "dog" if kind == "Dog" else "bossDog", "tag": "Enemy", "layer": "Enemy",
            "components": [comp, {"type": "RagdollMgr"}],
            "children": [dog_model(coat, belly, size), glow("#ff6030")]}


def health_bar(height, width=1.0):
    """A boss's bar above its head, always facing the camera; the fill is
    the first sprite renderer the bar control finds."""
    return obj("Hud", children=[obj("Bar", (0, height, 0), scale=(width, width, width),
                                    comps=[{"type": "LookAtCameraKit"}], children=[
        obj("Fill", comps=[{"type": "SpriteRenderer", "sprite": "Atlas_UI_US/Common_Bar_Fill_Red"}]),
        # The kit turns the bar's +z to the camera: the backing sits behind, at -z.
        obj("Bg", (0, 0, -0.01), comps=[{"type": "SpriteRenderer", "sprite": "Atlas_UI_US/Common_Bar_Bg"}])])])


def giant(look, size, extras=()):
    """A person scaled up to `size`, armed, with extra armour parts on the torso."""
    model = person(look, "enemy", gun=look.get("gun"))
    model["transform"] = {"scale": [size, size, size]}
    body = model["children"][0]
    for c in body["children"]:
        if c["name"] == "Torso":
            c["children"].extend(extras)
    return model


def walking_controller(controller):
    """A boss walks its waypoints the whole fight: its wake-up "Run" is a
    trigger into the aiming walk, and shots, throws and flinches return to
    the walk rather than to standing."""
    for p in controller["parameters"]:
        if p["name"] == "Run":
            p["type"] = "trigger"
    kept = []
    for t in controller["transitions"]:
        if "Run" in t.get("bool", {}) or any(c["parameter"] == "Run" for c in t.get("conditions", [])):
            continue
        if "exitTime" in t and t["to"] == "Idle":
            t = dict(t, to="Walk")
        kept.append(t)
    kept.append({"from": "Idle", "to": "Walk", "trigger": "Run"})
    controller["transitions"] = kept


def boss(kind, look, size, blood, extras=(), fields=None, more_children=(), shot=None):
    model = giant(look, size, extras)
    walking_controller(model["components"][0]["controller"])
    comp = {"type": kind, "m_Blood": blood, "enemyHead": ref("Model/Body/Head"), "bloodHud": ref("Hud"),
            "eff_hit": {"asset": "Prefabs/Effect/Hit_Blood"}, "showDeadBodyTime": 5}
    comp.update(fields or {})
    attack = {"type": "EnemyAttack", "eyeTrs": ref("Model/Body/Head"), "weaponPos": ref("Model/Body/ArmR/WeaponPos"),
              "weaponID": WEAPONS.index(look["gun"])}
    if shot:
        # A boss level's guns fire their weapons' hardest items; the boss's
        # own shot is set here instead, so the fight is in its escorts and
        # its grenades or dogs rather than in one gun.
        attack.update({"isBoss": True, "bossDamage": shot})
    return {"name": kind, "tag": "Enemy", "layer": "Enemy",
            "components": [comp, attack, {"type": "RagdollMgr"},
                           {"type": "BloodControl3D", "spriteRenderer": ref("Hud/Bar/Fill")},
                           {"type": "AutoMoveComponent", "speed": 1.6, "IsLoop": True, "loopType": 1, "IsLookAt": False}],
            "children": [model, health_bar(2.1 * size, 1.6), glow("#ff3020", 4.0)] + list(more_children)}


def boss1():
    """The grenade boss: a hulking armoured grenadier in olive plates."""
    plate = "#4e5a2a"
    extras = [part("ChestPlate", "Cube", plate, (0, 0.02, 0.1), scale=(0.62, 0.5, 0.2)),
              part("PadL", "Sphere", plate, (-0.34, 0.26, 0), scale=(0.3, 0.2, 0.3)),
              part("PadR", "Sphere", plate, (0.34, 0.26, 0), scale=(0.3, 0.2, 0.3))]
    for i in range(5):
        extras.append(part("Grenade%d" % i, "Sphere", "#2e3a1e", (-0.24 + 0.12 * i, -0.22, 0.2), scale=(0.1, 0.12, 0.1)))
    look = {"shirt": "#5a6a30", "vest": "#3a4420", "pants": "#2e3420", "helmet": "#3a4420", "bulk": 1.5, "gun": "MachineGun"}
    return boss("Boss1", look, 1.9, 1500, extras, {"flyTime": 2.5, "thorwFreq": 0.8, "interval": 5}, shot=4)


def boss2():
    """The dog handler: a tall man in a red coat with a whistle and leashes."""
    extras = [part("Coat", "Cube", "#8a2a1e", (0, -0.15, 0), scale=(0.56, 0.9, 0.36)),
              part("Whistle", "Cube", "#e0c040", (0, 0.15, 0.2), scale=(0.06, 0.06, 0.1))]
    # Reflective bands and a chest lamp: the handler reads at a glance on a
    # night base, where a red coat goes almost black.
    # Over the vest across the chest, and round the coat's skirt below it.
    for i, (y, w, d) in enumerate(((0.12, 0.7, 0.46), (-0.1, 0.7, 0.46), (-0.45, 0.6, 0.4))):
        extras.append(part("Band%d" % i, "Cube", HI_VIS, (0, y, 0), scale=(w, 0.09, d), shader="Unlit"))
    extras.append(part("Lamp", "Cube", LAMP, (0.18, 0.17, 0.24), scale=(0.12, 0.1, 0.06), shader="Unlit"))
    look = {"shirt": "#a03424", "vest": "#6a1e16", "pants": "#2a2220", "helmet": "#1e1a18", "cap": True, "bulk": 1.3,
            "gun": "SMG"}
    return boss("Boss2", look, 1.7, 1200, extras, {"thorwFreq": 10}, shot=3)


def kennel_truck():
    """The dog handler's truck, parked by its dog points: a cab and a cage box."""
    return obj("KennelTruck", children=[
        part("Chassis", "Cube", "#2a2a2a", (0, 0.5, 0), scale=(2.4, 0.4, 5.4)),
        part("Cab", "Cube", "#8a2a1e", (0, 1.4, 1.9), scale=(2.3, 1.5, 1.5)),
        part("Windscreen", "Cube", "#9ac0d8", (0, 1.7, 2.66), scale=(2.0, 0.6, 0.04)),
        part("Cage", "Cube", "#6a5a40", (0, 1.6, -0.8), scale=(2.4, 1.8, 3.6)),
        part("Bars", "Cube", "#1e1e1e", (0, 1.6, -2.62), scale=(2.2, 1.6, 0.06)),
        part("WheelFL", "Cylinder", DARK, (-1.2, 0.45, 1.8), (0, 0, 90), (0.9, 0.2, 0.9)),
        part("WheelFR", "Cylinder", DARK, (1.2, 0.45, 1.8), (0, 0, 90), (0.9, 0.2, 0.9)),
        part("WheelBL", "Cylinder", DARK, (-1.2, 0.45, -1.6), (0, 0, 90), (0.9, 0.2, 0.9)),
        part("WheelBR", "Cylinder", DARK, (1.2, 0.45, -1.6), (0, 0, 90), (0.9, 0.2, 0.9))])


def turret():
    """A sandbagged heavy-gun nest: the part of a third-boss group that stays."""
    kids = [part("Sandbags", "Cylinder", "#9a8a60", (0, 0.45, 0), scale=(3.2, 0.45, 3.2)),
            part("Ring", "Cylinder", "#6a6048", (0, 0.92, 0), scale=(2.6, 0.05, 2.6)),
            part("Mount", "Cube", "#3a3e44", (0, 1.3, 0), scale=(0.4, 0.8, 0.4)),
            part("Gun", "Cube", "#2a2c30", (0, 1.75, 0.8), scale=(0.25, 0.25, 1.8)),
            part("Shield", "Cube", "#4a5058", (0, 1.8, 0.3), scale=(1.4, 0.9, 0.08)),
            part("Beacon", "Cube", BEACON, (0, 2.35, 0.3), scale=(0.3, 0.2, 0.3))]
    return obj("Turret", children=kids)


def armoured_car():
    kids = [part("Hull", "Cube", "#4a5058", (0, 1.0, 0), scale=(2.6, 1.2, 5.0)),
            part("Turret", "Cube", "#3a4048", (0, 1.9, -0.3), scale=(1.4, 0.6, 1.6)),
            part("Cannon", "Cube", "#2a2c30", (0, 1.95, 1.2), scale=(0.2, 0.2, 1.8)),
            part("Stripe", "Cube", "#d0a020", (0, 1.2, 2.51), scale=(2.4, 0.2, 0.02)),
            part("Beacon", "Cube", BEACON, (0, 2.3, -0.3), scale=(0.3, 0.2, 0.3))]
    for i, z in enumerate((-1.6, 0, 1.6)):
        for side in (-1, 1):
            kids.append(part("Wheel%d%d" % (i, side), "Cylinder", DARK, (1.3 * side, 0.45, z), (0, 0, 90), (0.9, 0.2, 0.9)))
    return obj("ArmouredCar", children=kids)


def boss3_unit(name, look, at):
    """A gunner; `at` is its path from the template's root, where references start."""
    model = person(look, "enemy", gun=look.get("gun"))
    # The post's colours: an orange sash over the vest marks its gunners
    # apart from the escorts, at dusk as by day.
    for c in model["children"][0]["children"]:
        if c["name"] == "Torso":
            c["children"].append(part("Sash", "Cube", SASH, (0, 0.05, 0), (0, 0, 35), (0.56, 0.1, 0.36), shader="Unlit"))
    return {"name": name, "tag": "Enemy", "layer": "Enemy",
            "components": [{"type": "Boss3", "m_Blood": 160, "m_Atk": 3, "enemyHead": ref(at + "/Model/Body/Head"),
                            "eff_hit": {"asset": "Prefabs/Effect/Hit_Blood"}},
                           {"type": "EnemyAttack", "eyeTrs": ref(at + "/Model/Body/Head"),
                            "weaponPos": ref(at + "/Model/Body/ArmR/WeaponPos"), "weaponID": WEAPONS.index(look["gun"])},
                           {"type": "RagdollMgr"}],
            "children": [model, glow("#ff6030")]}


# The third boss's groups about its root (its +z faces the stop) and each
# group's two gunners about their group.
BOSS3_GROUPS = [(-7, 0, 4), (0, 0, -2), (7, 0, 4)]
BOSS3_GUNNERS = [(-1.6, 1.6), (1.6, 1.6)]
# A gunner further off the stop's view than this is out of the picture.
VIEW_HALF_ANGLE = 32.0


def boss3_gunners(centre, facing):
    """Where the third boss's gunners stand, placed at `centre` facing `facing`."""
    out = []
    for gx, _, gz in BOSS3_GROUPS:
        for ux, uz in BOSS3_GUNNERS:
            x, z = rot_y(gx + ux, gz + uz, facing)
            out.append((centre[0] + x, 0.0, centre[2] + z))
    return out


def off_view(stop, yaw, at):
    """Degrees between the stop's view along `yaw` and the point `at`."""
    a = math.degrees(math.atan2(at[0] - stop[0], at[2] - stop[1]))
    return abs((a - yaw + 180.0) % 360.0 - 180.0)


def boss3():
    """The fortified position: three groups, each two gunners manning a
    turret or an armoured car (the child left when they are gone)."""
    looks = [{"shirt": "#3a3e48", "vest": "#22262e", "pants": "#1e2026", "helmet": "#2a2e36", "gun": "MachineGun"},
             {"shirt": "#4a3e48", "vest": "#2e2230", "pants": "#1e1a20", "helmet": "#3a2e3a", "gun": "Rifle"}]
    groups = []
    for g, (x, y, z) in enumerate(BOSS3_GROUPS):
        machine = armoured_car() if g == 1 else turret()
        units = [boss3_unit("Gunner%d" % k, looks[(g + k) % 2], "Group%d/Gunner%d" % (g, k)) for k in range(2)]
        for unit, (ux, uz) in zip(units, BOSS3_GUNNERS):
            unit["transform"] = {"position": [ux, 0, uz]}
        groups.append(obj("Group%d" % g, (x, y, z), comps=[{"type": "Boss3SingleDieCheck"}],
                          children=[machine] + units))
    return {"name": "Boss3", "components": [{"type": "Boss3WinCheck", "boss3SingleDieChecks": [
        ref("Group%d" % g) for g in range(len(groups))]}], "children": groups}


def write(w):
    WEAPONS[:] = [row["weapon_name"] for row in w.tables["enemy_weapons"]]
    w.template("Prefabs/Enemy/dog", dog("Dog", "#8a6a44", "#c8a878", 1.0), merge=True)
    w.template("Prefabs/Enemy/bossDog", dog("BossDog", "#2a2624", "#6a5a4a", 1.25), merge=True)
    w.template(BOSS_FOLDER + "Boss1", boss1(), merge=True)
    w.template(BOSS_FOLDER + "Boss2", boss2(), merge=True)
    w.template(BOSS_FOLDER + "Boss3", boss3(), merge=True)


# The boss fight in a piece ------------------------------------------------

def forward(yaw):
    r = math.radians(yaw)
    return math.sin(r), math.cos(r)


def floodlight(piece, centre, side, yaw):
    """Masts behind a night boss's walk and the pool of light they throw
    over it: the boss stands against lit ground, never in the dark."""
    g = piece.geo
    fx, fz = forward(yaw)
    g.quad("pool", (centre[0] + fx * 1.5, 0, centre[2] + fz * 1.5), (22, 9), yaw, y=0.025)
    for s in (-10, 0, 10):
        x, z = centre[0] + side[0] * s + fx * 6, centre[2] + side[1] * s + fz * 6
        g.prism("metal", (x, 0, z), 0.14, 7.0, sides=5)
        g.box("lit", (x - fx * 0.5, 6.8, z - fz * 0.5), (1.8, 0.5, 0.4), yaw)
        piece.blocked.append((x, z, 1.5))


def stage_fight(piece, name, stop_index, hits):
    """Places the boss of piece `name` (its kind is the name's prefix) in
    front of the stop at `stop_index`, its waypoints in sight of the stop;
    `hits(a, b)` tells whether a collider lies between two points. Raises
    the stop's quota by the units whose deaths count."""
    kind = name.split("_")[0]
    point = piece.path[stop_index]
    sx, _, sz = point["pos"]
    eye = (sx, 1.6, sz)
    best = None
    distances = (30.0,) if kind != "Boss3" else (34.0, 30.0, 38.0)
    for d in distances:
        for turn in (0, 6, -6, 12, -12, 18, -18, 24, -24, 30, -30):
            fx, fz = forward(point["yaw"] + turn)
            centre = (sx + fx * d, 0.0, sz + fz * d)
            side = (fz, -fx)
            if kind == "Boss3":
                # Every gunner in the stop's picture, head and body clear of cover.
                spots = boss3_gunners(centre, (point["yaw"] + turn + 180.0) % 360.0)
                if any(off_view((sx, sz), point["yaw"], g) > VIEW_HALF_ANGLE for g in spots):
                    continue
                body = [(x, h, z) for x, _, z in spots for h in (1.0, 1.7)]
            else:
                spots = [(centre[0] + side[0] * s, 0.0, centre[2] + side[1] * s) for s in (-6, 0, 6)]
                # The whole body in sight at every waypoint, not just its centre line.
                body = [(x + side[0] * o, h, z + side[1] * o) for x, _, z in spots for o in (-1.5, 0, 1.5)
                        for h in (1.2, 2.4)]
            if not any(hits(eye, b) for b in body):
                best = (centre, side, spots, point["yaw"] + turn)
                break
        if best:
            break
    if best is None:
        raise RuntimeError("%s: no clear spot for the boss" % name)
    centre, side, spots, yaw = best
    facing = (yaw + 180.0) % 360.0
    for x, _, z in spots:
        piece.blocked.append((x, z, 6.0 if kind != "Boss3" else 3.0))
        piece.sight.append(((sx, sz), (x, z)))
    if kind == "Boss3":
        # Room for the gun nests and the armoured car the gunners man.
        for gx, _, gz in BOSS3_GROUPS:
            x, z = rot_y(gx, gz, (yaw + 180.0) % 360.0)
            piece.blocked.append((centre[0] + x, centre[2] + z, 4.5))
        print("  %s: post %.0f m off, turned %.0f, gunners at most %.0f deg off the view" % (
            name, math.hypot(centre[0] - sx, centre[2] - sz), yaw - point["yaw"],
            max(off_view((sx, sz), point["yaw"], g) for g in spots)))
    if piece.style in NIGHT_STYLES:
        floodlight(piece, centre, side, yaw)
    entry = {"template": BOSS_FOLDER + kind, "name": kind, "transform": {"position": [round(c, 3) for c in centre],
                                                                           "rotation": [0, round(facing, 3), 0]}}
    children = [entry]
    if kind in ("Boss1", "Boss2"):
        marks = [obj("W%d" % i, s) for i, s in enumerate(spots)]
        children.append(obj("BossWay", children=marks))
        boss_fields = {"type": "AutoMoveComponent", "pointList": [ref("BossFight/BossWay/W%d" % i) for i in (0, 2)]}
        fight = {"type": kind}
        fight.update(PIECE_FIGHTS.get(name, {}))
        overrides = {"": {"components": [boss_fields, fight]}}
        added = 1
        if kind == "Boss2":
            # The kennel truck stands behind the handler; dogs leave from its sides.
            # forward(yaw) points from the stop to the boss: the truck is
            # further along it, so it backs the handler instead of hiding him.
            back = (centre[0] + forward(yaw)[0] * 8, 0.0, centre[2] + forward(yaw)[1] * 8)
            truck = kennel_truck()
            truck["transform"] = {"position": [round(c, 3) for c in back], "rotation": [0, round((yaw + 90) % 360, 3), 0]}
            children.append(truck)
            dog_points = []
            for i, s in enumerate((-5, 5)):
                p = (back[0] + side[0] * s, 0.0, back[2] + side[1] * s)
                children.append(obj("DogPoint%d" % i, p))
                dog_points.append(ref("BossFight/DogPoint%d" % i))
                piece.blocked.append((p[0], p[2], 4.0))
            piece.blocked.append((back[0], back[2], 6.0))
            fight["dogPoints"] = dog_points
        entry["overrides"] = overrides
    else:
        added = 6
    point["count"] += added
    piece.fight = [obj("BossFight", children=children)]
