"""Map pieces: ground, framing, cover, the rail path, fight stops and spawn points.

A piece is 70 long along x (entry at -35, exit at +35), the path runs near
z = 0, play stays within about 25 of it and each style frames the rest.
Static geometry is merged per colour into one mesh per colour per piece.
"""

import copy
import math
import random

import dogs
from common import box_collider, mr, obj, ref
from geometry import PALETTE, MeshSet, forward, rot_y, yaw_towards

HALF = 35.0
# The ground collider's depth, less than an enemy ducks (2) minus his eye
# height (1.65); and the height of the unseen wall at a piece's entrance,
# above the highest rooftop post.
GROUND_DEPTH = 0.15
# A supply box's distance on from its stop along the path, and off the path.
SUPPLY_AHEAD = 8.0
SUPPLY_SIDE = 3.0
SIGHT_WALL = 16.0
# The soldier's eye above his stop, an enemy's head above his feet, how far a
# lean-out tips (30 degrees) and how far a roll-out rolls: what the sight
# lines from a stop to its enemies run between.
EYE_HEIGHT = 1.6
HEAD_HEIGHT = 1.65
LEAN_DEGREES = 30.0
ROLL_DISTANCE = 5.0
# A lean-out stands this far in from his wall's edge, so his body stays in
# cover and his head clears it when he leans.
LEAN_INSET = 0.45
# How far a stop's enemy is turned about the soldier, a try at a time, when a
# cover of the stop hides him, and how many tries a stop gets.
SIGHT_NUDGE = 5.0
SIGHT_TRIES = 12
# A hostage stands clear of the line of fire beyond every enemy of his
# stop, by these degrees seen from the soldier's eye or these metres
# across, whichever is more; the lines run to an enemy's head and, this far
# below it, his chest, and are measured to the hostage's chest and head.
HOSTAGE_CLEAR_DEGREES = 4.0
HOSTAGE_CLEAR_METRES = 1.0
BODY_DROP = 0.65
HOSTAGE_POINTS = (1.0, 1.6)
# And this far from the path at least: walking on with a stop's enemies
# still up, the soldier shoots past whatever stands beside the road.
HOSTAGE_PATH_CLEAR = 3.5
# SpawnType, EnemyActType, TimeScaleType, PrizesTargetType, SupplyType values.
ENEMY, EXPLODER, HOSTAGE, PRIZE, SUPPLY = 0, 1, 2, 3, 4
ACT = {"None": 0, "SquatDown": 1, "HeadOut": 2, "Patrol": 3, "Swim": 4, "RollOut": 5}
NONE_T, ON_T, OFF_T = 0, 1, 2
PRIZES = {"NormalTarget": 0, "PopTarget": 1, "Treasure": 2}
SUPPLIES = {"MoneyBox": 1, "MedicBox": 2}

# What each of a style's pieces holds. Stops list their enemies' behaviours;
# "+g" throws a grenade, "^" stands on a raised post. Desert pieces 1-3 make
# level 1, which teaches: rise-and-duck and standing only, no grenade, no hostage.
RECIPES = {
    1: {"stops": [["None", "HeadOut", "SquatDown"]], "extras": ["MedicBox"]},
    2: {"stops": [["SquatDown", "None", "HeadOut", "SquatDown^"]], "extras": ["hostage", "NormalTarget", "MoneyBox"]},
    3: {"stops": [["SquatDown", "HeadOut", "None^"], ["Patrol", "SquatDown", "SquatDown+g"]],
        "extras": ["barrel", "PopTarget", "MedicBox"]},
    4: {"stops": [["HeadOut", "SquatDown", "RollOut", "None"], ["SquatDown+g", "HeadOut", "Patrol", "SquatDown", "None^"]],
        "extras": ["hostage", "barrel", "Treasure", "MoneyBox"]},
}
TEACH = {
    1: {"stops": [["None", "SquatDown"]], "extras": ["MedicBox"]},
    2: {"stops": [["SquatDown", "None", "SquatDown"]], "extras": ["NormalTarget"]},
    3: {"stops": [["None", "SquatDown", "SquatDown^"]], "extras": ["MoneyBox"]},
}

# Path x positions and which of them are stops, per recipe variant. The last
# three points of every piece are walk points: the final piece turns to the
# third-person view at the third point from the end.
PATHS = {
    1: ([-28, -10, 4, 16, 25, 32], [1]),
    2: ([-28, -15, 0, 14, 24, 32], [2]),
    3: ([-28, -17, -5, 7, 17, 25, 32], [1, 3]),
    4: ([-28, -13, -2, 9, 18, 26, 32], [1, 3]),
}
ONE_STOP_3 = ([-28, -12, 3, 15, 24, 32], [1])


def distance_to_segment(p, a, b):
    """Distance on the ground from p to the segment a-b."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dz * dz
    t = 0.0 if length2 < 1e-9 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dz) / length2))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dz)


def behind_on_line(eye, target, point):
    """Whether `point` lies beyond `target` seen from `eye`, within
    HOSTAGE_CLEAR_DEGREES of the line of fire or HOSTAGE_CLEAR_METRES of it."""
    v = [target[i] - eye[i] for i in range(3)]
    w = [point[i] - eye[i] for i in range(3)]
    length = math.sqrt(sum(c * c for c in v))
    along = sum(v[i] * w[i] for i in range(3)) / length
    if along <= length:
        return False
    off = math.sqrt(max(0.0, sum(c * c for c in w) - along * along))
    return off < HOSTAGE_CLEAR_METRES or math.degrees(math.atan2(off, along)) < HOSTAGE_CLEAR_DEGREES


def segment_hits_box(a, b, box):
    """Whether the segment a-b passes through a collider (pos, size, yaw):
    a box turned about y standing on pos, tested in its own space."""
    (px, py, pz), size, yaw = box
    half = (size[0] / 2.0, size[1] / 2.0, size[2] / 2.0)

    def local(p):
        lx, lz = rot_y(p[0] - px, p[2] - pz, -yaw)
        return (lx, p[1] - py - half[1], lz)
    la, lb = local(a), local(b)
    enter, leave = 0.0, 1.0
    for axis in range(3):
        d = lb[axis] - la[axis]
        if abs(d) < 1e-9:
            if abs(la[axis]) > half[axis]:
                return False
            continue
        t0 = (-half[axis] - la[axis]) / d
        t1 = (half[axis] - la[axis]) / d
        if t0 > t1:
            t0, t1 = t1, t0
        enter, leave = max(enter, t0), min(leave, t1)
        if enter > leave:
            return False
    return True


class Piece:
    def __init__(self, name, style, pal, framing, seed):
        self.name = name
        self.style = style
        self.pal = pal
        self.framing = framing
        self.rng = random.Random(seed)
        self.geo = MeshSet(resolve=lambda k: pal.get(k, "#ff00ff"),
                           group=lambda k: "glow" if k in ("lit", "pool") else "main")
        self.colliders = []  # (pos, size, yaw)
        self.path = []  # dicts: pos, yaw, stop, count
        self.spawns = []  # spawn point objects
        self.markers = []  # patrol markers under the spawner
        self.blocked = []  # (x, z, r) kept clear of framing props
        self.sight = []  # ((x, z), (x, z)): from a stop to an enemy's shown head, kept clear of framing props
        self.fight = []  # a boss piece's boss and its waypoints (bosses.stage_fight)
        self.dogs = []  # attack dogs waiting for a stop (dogs.place)

    # Cover and structures -------------------------------------------------

    def solid(self, key, pos, size, yaw, collide=True, **kw):
        self.geo.box(key, pos, size, yaw, **kw)
        if collide:
            self.colliders.append((pos, size, yaw))
        self.blocked.append((pos[0], pos[2], max(size[0], size[2]) * 0.7 + 0.5))

    def low_cover(self, pos, yaw, width=2.2):
        """Waist-high cover (1.1 to 1.3) in the style's own kind."""
        r = self.rng.random()
        s = self.framing
        x, y, z = pos
        if s in ("desert", "jungle") and r < 0.5 or s == "snow" and r < 0.3:
            # Sandbag wall: two courses, the top one narrower.
            self.solid("sandbag", (x, y, z), (width, 0.62, 0.9), yaw)
            self.geo.box("sandbag", (x, y + 0.62, z), (width - 0.25, 0.5, 0.7), yaw)
        elif s in ("city", "nightbase", "harbour") and r < 0.5:
            # Concrete barrier, tapered.
            self.solid("trim" if s == "city" else "rock", (x, y, z), (width, 1.15, 0.8), yaw, top_scale=0.55)
        elif s == "snow":
            self.solid("ground2", (x, y, z), (width + 0.6, 1.2, 1.2), yaw, top_scale=0.7)
        else:
            # Crates: one wide and one small on top to one side.
            self.solid("crate", (x, y, z), (width, 1.1, 1.0), yaw)
            ox, oz = rot_y(width * 0.25, 0, yaw)
            self.geo.box("wood", (x + ox, y + 1.1, z + oz), (0.7, 0.35, 0.7), yaw + 12)
            self.geo.box("wood", (x, y + 0.45, z), (width + 0.04, 0.12, 1.04), yaw)

    def tall_cover(self, pos, yaw, width=2.4):
        """A wall, container or rock 2.8 high: lean-outs step out of it.
        Returns the width it was built (containers and rocks are wider)."""
        x, y, z = pos
        s = self.framing
        if s == "harbour":
            key = self.rng.choice(["wall", "wall2", "wall3", "wall4"])
            self.solid(key, (x, y, z), (width + 0.8, 2.6, 1.2), yaw)
            for k in (-1, 0, 1):
                ox, oz = rot_y(k * (width + 0.8) / 3.0, -0.62, yaw)
                self.geo.box("dark", (x + ox, y + 0.2, z + oz), (0.08, 2.2, 0.06), yaw)
            return width + 0.8
        if s in ("desert", "snow", "jungle") and self.rng.random() < 0.5:
            self.solid("rock", (x, y, z), (width + 0.4, 2.9, 1.4), yaw, top_scale=0.75)
            return width + 0.4
        key = "wall" if s != "city" else self.rng.choice(["wall", "wall2"])
        self.solid(key, (x, y, z), (width, 2.8, 0.6), yaw)
        self.geo.box("trim", (x, y + 2.8, z), (width + 0.1, 0.12, 0.7), yaw)
        return width

    def post(self, pos, yaw, height=3.0):
        """A raised post (tower, roof) with a parapet on the soldier's side."""
        x, y, z = pos
        key = {"desert": "wall", "snow": "wood", "city": "wall2", "jungle": "wood",
               "harbour": "metal", "nightbase": "wall"}[self.framing]
        self.solid(key, (x, y, z), (3.2, height, 3.2), yaw)
        ox, oz = rot_y(0, 1.3, yaw)
        self.solid("trim" if self.framing != "jungle" else "wood", (x + ox, y + height, z + oz), (3.2, 1.05, 0.3), yaw)
        if self.framing in ("desert", "jungle", "snow"):
            roof = "roof" if self.framing != "desert" else "cloth"
            for cx in (-1.4, 1.4):
                for cz in (-1.4, 1.4):
                    px, pz = rot_y(cx, cz, yaw)
                    self.geo.box("wood", (x + px, y + height, z + pz), (0.16, 2.4, 0.16), yaw)
            self.geo.box(roof, (x, y + height + 2.4, z), (3.8, 0.5, 3.8), yaw, top_scale=0.2)

    # Path and stops ---------------------------------------------------------

    def build_path(self, xs, stops, recipe_stops):
        zs = []
        for i, x in enumerate(xs):
            if i == 0 or i == len(xs) - 1:
                zs.append(0.0)
            else:
                zs.append(self.rng.uniform(-2.0, 2.0))
        side = self.rng.choice([1, -1])
        for i, (x, z) in enumerate(zip(xs, zs)):
            nxt = (xs[i + 1], zs[i + 1]) if i + 1 < len(xs) else (HALF, 0.0)
            yaw = yaw_towards((x, z), nxt)
            point = {"pos": (x, 0.0, z), "yaw": yaw, "stop": None, "speed": 8.0 if i else 7.0}
            if i in stops:
                # Fights alternate sides; each faces 40 to 55 degrees off the road.
                point["yaw"] = 90.0 - side * self.rng.uniform(40, 55)
                point["stop"] = recipe_stops[stops.index(i)]
                side = -side
            self.path.append(point)
        # Path strip under the walk, from entry to exit.
        pts = [(-HALF, 0.0)] + [(p["pos"][0], p["pos"][2]) for p in self.path] + [(HALF, 0.0)]
        for (ax, az), (bx, bz) in zip(pts, pts[1:]):
            length = math.hypot(bx - ax, bz - az)
            if length < 0.01:
                continue
            yaw = yaw_towards((ax, az), (bx, bz))
            self.geo.quad("path", ((ax + bx) / 2, 0, (az + bz) / 2), (4.2, length + 0.8), yaw, y=0.02)
        for p in pts:
            self.blocked.append((p[0], p[1], 4.0))

    def place_stop(self, index, kinds, extras):
        """Puts a stop's enemies, their cover and the stop's extras down so
        that every enemy's head is in sight of the stop when he shows
        himself. When a cover of the stop hides one of them, the stop is laid
        again from the same draws with that enemy turned a little further
        about the soldier, away from what hid him."""
        saved = (self.rng.getstate(), copy.deepcopy(self.geo), list(self.colliders), list(self.spawns),
                 list(self.markers), list(self.blocked))
        nudges = [0.0] * len(kinds)
        for _ in range(SIGHT_TRIES):
            heads = self.lay_stop(index, kinds, extras, nudges)
            hidden = self.hidden_heads(index, heads)
            if not hidden:
                eye = self.eye(index)
                self.sight.extend(((eye[0], eye[2]), (h[0], h[2])) for points in heads for h in points)
                return
            for k, side in hidden:
                nudges[k] += side * SIGHT_NUDGE
            rng, geo, colliders, spawns, markers, blocked = saved
            self.rng.setstate(rng)
            self.geo = copy.deepcopy(geo)
            self.colliders, self.spawns = list(colliders), list(spawns)
            self.markers, self.blocked = list(markers), list(blocked)
        raise RuntimeError("%s: stop %d keeps an enemy hidden behind cover" % (self.name, index))

    def eye(self, index):
        sx, _, sz = self.path[index]["pos"]
        return (sx, EYE_HEIGHT, sz)

    def hidden_heads(self, index, heads):
        """The enemies of a stop whose shown head some collider hides from
        the stop's eye, each with the way to turn him (+1: to larger angles
        about the soldier, -1: to smaller) to get clear of it."""
        eye = self.eye(index)
        out = []
        for k, points in enumerate(heads):
            for head in points:
                box = next((c for c in self.colliders if segment_hits_box(eye, head, c)), None)
                if box is None:
                    continue
                to_head = yaw_towards((eye[0], eye[2]), (head[0], head[2]))
                to_box = yaw_towards((eye[0], eye[2]), (box[0][0], box[0][2]))
                turn = (to_head - to_box + 180.0) % 360.0 - 180.0
                out.append((k, 1 if turn >= 0 else -1))
                break
        return out

    def lay_stop(self, index, kinds, extras, nudges):
        point = self.path[index]
        sx, _, sz = point["pos"]
        facing = point["yaw"]
        n = len(kinds)
        spots = []
        for k, kind in enumerate(kinds):
            # Spread over -30..30 degrees, nearer ones first, at several depths.
            a = -28 + 56 * (k + 0.5) / n + self.rng.uniform(-4, 4) + nudges[k]
            d = self.rng.uniform(12, 16) if k % 2 == 0 else self.rng.uniform(17, 23)
            if "^" in kind:
                d = self.rng.uniform(21, 26)
            fx, fz = forward(facing + a)
            x, z = sx + fx * d, sz + fz * d
            # Keep inside the piece and the play area.
            x = max(-HALF + 2.5, min(HALF - 2.5, x))
            z = max(-25.0, min(25.0, z))
            spots.append((kind, x, z))
        stop_ref = "PathWay/P%d" % index
        heads = []
        for k, (kind, x, z) in enumerate(spots):
            heads.append(self.place_enemy(k, kind, x, z, (sx, sz), stop_ref, index))
        point["count"] = len(heads)
        self.place_extras(index, extras, spots, heads, (sx, sz), facing, stop_ref)
        return heads

    def place_enemy(self, k, kind, x, z, soldier, stop_ref, stop_index):
        """Places one enemy and his cover; returns where his head is when he
        shows himself (risen, leant out, at his patrol's attack point, rolled out)."""
        grenade = "+g" in kind
        raised = "^" in kind
        act = kind.replace("+g", "").replace("^", "")
        to_soldier = yaw_towards((x, z), soldier)
        fx, fz = forward(to_soldier)
        y = 0.0
        name = "S%d_E%d_%s" % (stop_index, k, act)
        record = {"actType": ACT[act], "actionPoint": ref(stop_ref),
                  "actionTime": round(self.rng.uniform(0.2, 1.4), 2),
                  "loopTime": round(self.rng.uniform(1.6, 2.6), 2)}
        if grenade:
            record["grenade"] = True
            record["grenadeTime"] = 2.5
        sp = {"type": "SpawnPoint", "type_": ENEMY, "actType": ACT[act]}
        yaw = to_soldier
        if raised:
            self.post((x, 0, z), to_soldier, 3.0)
            y = 3.0
        elif act in ("None", "SquatDown"):
            self.low_cover((x + fx * 1.0, 0, z + fz * 1.0), to_soldier, self.rng.uniform(2.0, 2.6))
        elif act == "HeadOut":
            lean_left = self.rng.random() < 0.5
            # Behind the wall near the edge the enemy leans past: its own left is -x.
            width = self.tall_cover((x + fx * 0.9, 0, z + fz * 0.9), to_soldier, 2.4)
            inset = width / 2.0 - LEAN_INSET
            lx, lz = rot_y(-inset if lean_left else inset, 0, to_soldier)
            x, z = x + lx, z + lz
            record["showType"] = 0 if lean_left else 1
            tip = HEAD_HEIGHT * math.sin(math.radians(LEAN_DEGREES))
            hx, hz = rot_y(-tip if lean_left else tip, 0, to_soldier)
            shown = [(x + hx, y + HEAD_HEIGHT * math.cos(math.radians(LEAN_DEGREES)), z + hz)]
        elif act == "RollOut":
            # Rolls 5 sideways from behind a wide wall into the open.
            side = self.rng.choice([1, -1])
            cx, cz = rot_y(-side * 1.5, 0, to_soldier)
            self.tall_cover((x + fx * 1.0 + cx, 0, z + fz * 1.0 + cz), to_soldier, 3.4)
            sx_, sz_ = rot_y(-side * 2.3, 0, to_soldier)
            x, z = x + sx_, z + sz_
            yaw = to_soldier + 90 * side
            rx, rz = forward(yaw)
            shown = [(x + rx * ROLL_DISTANCE, y + HEAD_HEIGHT, z + rz * ROLL_DISTANCE)]
            # Open ground to roll into gets low cover only well beyond.
        elif act == "Patrol":
            # A and B behind tall cover, the attack point in the open between.
            right = rot_y(1, 0, to_soldier)
            pa = (x - right[0] * 3.8, z - right[1] * 3.8)
            pb = (x + right[0] * 3.8, z + right[1] * 3.8)
            for px, pz in (pa, pb):
                self.tall_cover((px + fx * 1.0, 0, pz + fz * 1.0), to_soldier, 2.4)
            self.low_cover((x + fx * 1.6, 0, z + fz * 1.6), to_soldier, 1.6)
            base = "SpawnMgr/Patrol_S%d_E%d_" % (stop_index, k)
            for tag, (px, pz) in (("A", pa), ("Atk", (x, z)), ("B", pb)):
                self.markers.append(obj("Patrol_S%d_E%d_%s" % (stop_index, k, tag), (px, y, pz), (0, to_soldier, 0)))
            record.update({"patroltype": 0, "pointA": ref(base + "A"), "pointAtk": ref(base + "Atk"),
                           "pointB": ref(base + "B"), "patrolSpeed": 3.0})
            shown = [(x, y + HEAD_HEIGHT, z)]
            x, z = pa
        data_key = {"None": "dataNormal", "SquatDown": "dataSquatDown", "HeadOut": "dataHeadOut",
                    "Patrol": "dataPatrol", "RollOut": "dataRollOut", "Swim": "dataRollOut"}[act]
        sp[data_key] = record
        self.spawns.append((name, (x, y, z), yaw, sp))
        if act in ("None", "SquatDown"):
            shown = [(x, y + HEAD_HEIGHT, z)]
        return shown

    def path_distance(self, spot):
        pts = [(-HALF, 0.0)] + [(p["pos"][0], p["pos"][2]) for p in self.path] + [(HALF, 0.0)]
        return min(distance_to_segment(spot, a, b) for a, b in zip(pts, pts[1:]))

    def hostage_spot(self, index, spots, heads, soldier):
        """Beside an enemy on the ground (1.5 to 3 from him), never between
        him and the soldier, nor behind any enemy of the stop on the line of
        fire, where a burst that flies on after its target drops would find
        him, and off the road the soldier walks on. The first ground enemy's side is drawn; the other side, a step
        less far back, and the other ground enemies are tried in turn."""
        sx, sz = soldier
        side = self.rng.choice([1, -1])
        ground = [(x, z) for k, x, z in spots if "^" not in k and "Patrol" not in k] or [spots[0][1:]]
        eye = self.eye(index)
        targets = [t for points in heads for h in points for t in (h, (h[0], h[1] - BODY_DROP, h[2]))]
        first = None
        for x, z in ground:
            away = yaw_towards((sx, sz), (x, z))
            for lateral, back in ((2.2 * side, 0.8), (-2.2 * side, 0.8), (2.2 * side, 0.0), (-2.2 * side, 0.0)):
                lx, lz = rot_y(lateral, back, away)
                spot = (x + lx, z + lz)
                first = first or spot
                if (self.path_distance(spot) >= HOSTAGE_PATH_CLEAR and
                        not any(behind_on_line(eye, t, (spot[0], y, spot[1])) for t in targets for y in HOSTAGE_POINTS)):
                    return spot
        return first

    def place_extras(self, index, extras, spots, heads, soldier, facing, stop_ref):
        sx, sz = soldier
        for extra in extras:
            if extra == "hostage":
                hx, hz = self.hostage_spot(index, spots, heads, soldier)
                self.spawns.append(("S%d_Hostage" % index, (hx, 0, hz), yaw_towards((hx, hz), soldier),
                                    {"type": "SpawnPoint", "type_": HOSTAGE}))
            elif extra == "barrel":
                # Beside the closest pair of ground enemies, within the blast of both.
                ground = [(x, z) for k, x, z in spots if "^" not in k]
                best = None
                for i in range(len(ground)):
                    for j in range(i + 1, len(ground)):
                        d = math.hypot(ground[i][0] - ground[j][0], ground[i][1] - ground[j][1])
                        if best is None or d < best[0]:
                            best = (d, ground[i], ground[j])
                if best and best[0] < 7.5:
                    (ax, az), (bx, bz) = best[1], best[2]
                    mx, mz = (ax + bx) / 2, (az + bz) / 2
                else:
                    ax, az = ground[0]
                    lx, lz = rot_y(1.6, 0, yaw_towards((ax, az), soldier))
                    mx, mz = ax + lx, az + lz
                tx, tz = forward(yaw_towards((mx, mz), soldier))
                bxp, bzp = mx + tx * 1.2, mz + tz * 1.2
                self.spawns.append(("S%d_Barrel" % index, (bxp, 0, bzp), 0.0, {"type": "SpawnPoint", "type_": EXPLODER}))
                self.blocked.append((bxp, bzp, 1.0))
            elif extra in PRIZES:
                side = self.rng.choice([1, -1])
                fx, fz = forward(facing + side * 42)
                d = self.rng.uniform(12, 16)
                px, pz = sx + fx * d, sz + fz * d
                px = max(-HALF + 2, min(HALF - 2, px))
                sp = {"type": "SpawnPoint", "type_": PRIZE, "prizesTargetType": PRIZES[extra]}
                if extra == "PopTarget":
                    sp["actionPoint"] = ref(stop_ref)
                self.spawns.append(("S%d_%s" % (index, extra), (px, 0, pz), yaw_towards((px, pz), soldier), sp))
            elif extra in SUPPLIES:
                # On the road's edge between this stop and the next point, on
                # the side away from the fight and far enough on that it is
                # shot while walking past, not left in front of the gun.
                a = self.path[index]["pos"]
                b = self.path[min(index + 1, len(self.path) - 1)]["pos"]
                seg = math.hypot(b[0] - a[0], b[2] - a[2])
                t = min(max(SUPPLY_AHEAD, 0.6 * seg), seg - 2.0) / seg if seg > 2.0 else 0.5
                mx = a[0] + (b[0] - a[0]) * t
                # The side draw is kept so the piece's later draws stay as they were.
                self.rng.choice([SUPPLY_SIDE, -SUPPLY_SIDE])
                away = -SUPPLY_SIDE if forward(facing)[1] > 0 else SUPPLY_SIDE
                mz = a[2] + (b[2] - a[2]) * t + away
                sp = {"type": "SpawnPoint", "type_": SUPPLY, "supplyType": SUPPLIES[extra],
                      "moveType": 0}
                if extra == "MoneyBox":
                    sp.update({"gold": 50 + 25 * index, "diamond": 1 if index > 1 else 0})
                self.spawns.append(("S%d_%s" % (index, extra), (mx, 0.6, mz), 90.0, sp))

    # Ground and framing -----------------------------------------------------

    def ground(self, far=120.0):
        if self.framing == "harbour":
            # The quay ends at z = -21; the water lies below it.
            self.geo.quad("ground", (0, 0, (far - 21) / 2), (2 * HALF, far + 21))
        else:
            self.geo.quad("ground", (0, 0, 0), (2 * HALF, 2 * far))
        for _ in range(14):
            x = self.rng.uniform(-HALF + 4, HALF - 4)
            z = self.rng.uniform(-40, 40)
            self.geo.quad("ground2", (x, 0, z), (self.rng.uniform(4, 10), self.rng.uniform(3, 8)),
                          self.rng.uniform(0, 180), y=0.01)
        # Thin, so a ducked enemy's eyes are below the ground and not inside
        # it: a ray from inside a box passes out of it unseen.
        self.colliders.append(((0, -GROUND_DEPTH, 0), (2 * HALF, GROUND_DEPTH, 2 * far), 0.0))
        # The piece's entrance closes the sight lines from this piece's
        # enemies to the soldier still fighting in the piece before.
        self.colliders.append(((-HALF, 0, 0), (0.4, SIGHT_WALL, 2 * far), 0.0))

    def free(self, x, z, r):
        return (all(math.hypot(x - bx, z - bz) > r + br for bx, bz, br in self.blocked)
                and all(distance_to_segment((x, z), a, b) > r for a, b in self.sight))

    def scatter(self, count, zmin, zmax, r, fn, xpad=1.0):
        """Places `count` props on both sides at |z| in [zmin, zmax]."""
        placed = 0
        tries = 0
        while placed < count and tries < count * 30:
            tries += 1
            x = self.rng.uniform(-HALF + xpad, HALF - xpad)
            z = self.rng.uniform(zmin, zmax) * self.rng.choice([1, -1])
            if not self.free(x, z, r):
                continue
            fn(x, z)
            self.blocked.append((x, z, r))
            placed += 1

    def frame(self):
        getattr(self, "frame_" + self.framing)()

    def frame_desert(self):
        g = self.geo
        rng = self.rng
        # Dunes and mesas close the sides; far mesas make the skyline.
        for side in (1, -1):
            x = -HALF - 4
            while x < HALF + 4:
                w = rng.uniform(10, 18)
                g.dome("ground2" if rng.random() < 0.5 else "ground", (x, 0, side * rng.uniform(34, 44)),
                       w * 0.7, rng.uniform(3, 6), sides=9, rings=3, squash=0.6)
                x += w * 0.8
            for _ in range(2):
                mx = rng.uniform(-HALF, HALF)
                h = rng.uniform(10, 22)
                g.box("rock", (mx, 0, side * rng.uniform(60, 80)), (rng.uniform(14, 26), h, rng.uniform(10, 16)),
                      rng.uniform(-20, 20), top_scale=0.8)
                g.box("rock2", (mx, h, side * rng.uniform(60, 80)), (rng.uniform(8, 12), 1.5, 8), 0, top_scale=0.9)
        # Adobe houses and palms along the play edge.
        def house(x, z):
            w, d, h = rng.uniform(5, 8), rng.uniform(4, 6), rng.uniform(3, 4.5)
            yaw = rng.choice([0, 90]) + rng.uniform(-8, 8)
            g.box("wall", (x, 0, z), (w, h, d), yaw)
            g.box("wall2", (x, h, z), (w + 0.3, 0.5, d + 0.3), yaw)
            dx, dz = rot_y(0, -d / 2 - 0.02, yaw + 180 if z > 0 else yaw)
            g.box("roof", (x + dx, 0, z + dz), (1.1, 2.1, 0.1), yaw)
            self.colliders.append(((x, 0, z), (w, h, d), yaw))
        self.scatter(3, 27, 33, 5.5, house)

        def palm(x, z):
            h = rng.uniform(5, 7.5)
            g.prism("wood", (x, 0, z), 0.28, h, sides=6, top_radius=0.18)
            for i in range(6):
                a = i * 60 + rng.uniform(-10, 10)
                fx, fz = forward(a)
                g.box("leaf", (x + fx * 1.3, h - 0.3, z + fz * 1.3), (0.8, 0.25, 2.8), a, top_scale=0.4)
        self.scatter(6, 24, 32, 2.0, palm)

        def rock(x, z):
            g.box("rock", (x, 0, z), (rng.uniform(1.5, 3.5), rng.uniform(0.8, 2.2), rng.uniform(1.5, 3)),
                  rng.uniform(0, 180), top_scale=0.6)
        self.scatter(10, 8, 30, 1.8, rock)

    def frame_snow(self):
        g = self.geo
        rng = self.rng

        def pine(x, z, scale=1.0):
            h = rng.uniform(5, 8) * scale
            g.prism("wood", (x, 0, z), 0.25 * scale, h * 0.25, sides=5)
            for t in range(3):
                r = (1.8 - t * 0.45) * scale
                key = "leaf" if t % 2 == 0 else "rock2"
                g.prism(key, (x, h * (0.2 + t * 0.22), z), r, h * 0.38, sides=7, top_radius=0.0)
                g.prism("trim", (x, h * (0.2 + t * 0.22) + h * 0.3, z), r * 0.25, h * 0.08, sides=7, top_radius=0.0)
        for side in (1, -1):
            x = -HALF
            while x < HALF:
                pine(x + rng.uniform(-1, 1), side * rng.uniform(30, 46), rng.uniform(1.0, 1.6))
                x += rng.uniform(3.5, 6)
            x = -HALF
            while x < HALF:
                g.dome("ground2", (x, 0, side * rng.uniform(26, 32)), rng.uniform(4, 7), rng.uniform(1.2, 2.5),
                       sides=8, rings=2, squash=0.7)
                x += rng.uniform(6, 10)
            # Mountains behind.
            for _ in range(2):
                mx = rng.uniform(-HALF, HALF)
                h = rng.uniform(25, 40)
                z = side * rng.uniform(75, 95)
                g.prism("rock", (mx, 0, z), rng.uniform(22, 30), h, sides=6, top_radius=0.0)
                g.prism("trim", (mx, h * 0.62, z), 0.0001, 0.0, sides=6)
                g.prism("ground", (mx, h * 0.6, z), rng.uniform(22, 30) * 0.4 + 0.5, h * 0.4, sides=6, top_radius=0.0)
        self.scatter(8, 10, 26, 2.5, lambda x, z: pine(x, z, rng.uniform(0.7, 1.1)))

        def cabin(x, z):
            yaw = rng.uniform(-10, 10) + rng.choice([0, 90])
            g.box("wood", (x, 0, z), (5, 3, 4), yaw)
            g.box("roof", (x, 3, z), (5.8, 1.6, 4.8), yaw, top_scale=0.15)
            self.colliders.append(((x, 0, z), (5, 3, 4), yaw))
        self.scatter(2, 25, 30, 4.5, cabin)

        def rock(x, z):
            g.box("rock", (x, 0, z), (rng.uniform(1.5, 3), rng.uniform(0.8, 1.8), rng.uniform(1.5, 3)),
                  rng.uniform(0, 180), top_scale=0.55)
        self.scatter(8, 8, 28, 1.8, rock)

    def frame_city(self):
        g = self.geo
        rng = self.rng
        # Sidewalk strips and building rows on both sides, a skyline beyond.
        for side in (1, -1):
            g.quad("ground2", (0, 0, side * 27), (2 * HALF, 6), y=0.03)
            x = -HALF
            while x < HALF - 1:
                w = rng.uniform(7, 12)
                w = min(w, HALF - x)
                h = rng.uniform(8, 20)
                d = rng.uniform(10, 14)
                cz = side * (31 + d / 2)
                key = rng.choice(["wall", "wall2", "rock"])
                g.box(key, (x + w / 2, 0, cz), (w - 0.3, h, d), 0)
                g.box("roof", (x + w / 2, h, cz), (w - 0.1, 0.5, d + 0.2), 0)
                # Window rows on the face towards the street.
                fz = side * 31 - side * 0.05
                for fy in range(1, int(h / 3)):
                    for fx in range(int((w - 1) / 2.2)):
                        wx = x + 1.2 + fx * 2.2
                        lit = "lit" if rng.random() < 0.12 else "window"
                        g.box(lit, (wx, fy * 3.0 - 0.2, fz), (1.2, 1.5, 0.12), 0)
                x += w
            for _ in range(5):
                bx = rng.uniform(-HALF, HALF)
                h = rng.uniform(30, 60)
                g.box("roof", (bx, 0, side * rng.uniform(70, 90)), (rng.uniform(10, 18), h, 12), 0)
        # Lamp posts and wrecked cars along the street.
        def lamp(x, z):
            g.prism("metal", (x, 0, z), 0.12, 6.0, sides=5)
            g.box("lit", (x, 5.8, z), (0.6, 0.3, 0.6), 0)
        self.scatter(5, 23, 25, 2.0, lamp)

        def car(x, z):
            yaw = rng.uniform(0, 360)
            key = rng.choice(["cloth", "trim", "metal", "wall"])
            g.box(key, (x, 0.3, z), (4.2, 0.8, 1.9), yaw)
            g.box("window", (x, 1.1, z), (2.2, 0.6, 1.7), yaw, top_scale=0.8)
            for wx in (-1.3, 1.3):
                for wz in (-0.9, 0.9):
                    ox, oz = rot_y(wx, wz, yaw)
                    g.box("path", (x + ox, 0, z + oz), (0.6, 0.6, 0.25), yaw)
            self.colliders.append(((x, 0, z), (4.2, 1.4, 1.9), yaw))
        self.scatter(4, 9, 22, 3.0, car)

    def frame_jungle(self):
        g = self.geo
        rng = self.rng

        # The jungle is the densest framing of all: trunks and canopies are
        # kept to five sides so a jungle piece weighs no more than a city's.
        def tree(x, z, scale=1.0):
            h = rng.uniform(6, 10) * scale
            g.prism("wood", (x, 0, z), 0.35 * scale, h, sides=5, top_radius=0.2 * scale)
            for t in range(3):
                cx = x + rng.uniform(-1.5, 1.5) * scale
                cz = z + rng.uniform(-1.5, 1.5) * scale
                key = rng.choice(["leaf", "leaf2", "leaf3"])
                g.dome(key, (cx, h - 1.5 + t * 0.8, cz), rng.uniform(2.2, 3.4) * scale, rng.uniform(1.8, 2.8) * scale,
                       sides=5, rings=2)
        for side in (1, -1):
            x = -HALF
            while x < HALF:
                tree(x + rng.uniform(-1, 1), side * rng.uniform(29, 44), rng.uniform(1.0, 1.5))
                x += rng.uniform(3, 5)
            x = -HALF
            while x < HALF:
                g.dome(rng.choice(["leaf2", "leaf3"]), (x, 0, side * rng.uniform(25, 29)), rng.uniform(2, 3.5),
                       rng.uniform(1.2, 2.2), sides=5, rings=2)
                x += rng.uniform(3, 6)
            for _ in range(3):
                g.dome("leaf3", (rng.uniform(-HALF, HALF), 0, side * rng.uniform(60, 80)), rng.uniform(18, 26),
                       rng.uniform(12, 20), sides=8, rings=3)

        def hut(x, z):
            yaw = rng.uniform(-15, 15) + rng.choice([0, 90])
            for cx in (-2, 2):
                for cz in (-1.6, 1.6):
                    ox, oz = rot_y(cx, cz, yaw)
                    g.box("wood", (x + ox, 0, z + oz), (0.25, 1.2, 0.25), yaw)
            g.box("wall2", (x, 1.2, z), (4.6, 2.2, 3.8), yaw)
            g.box("roof", (x, 3.4, z), (5.8, 1.8, 5.0), yaw, top_scale=0.1)
            self.colliders.append(((x, 0, z), (4.6, 3.4, 3.8), yaw))
        self.scatter(2, 24, 29, 4.5, hut)
        self.scatter(8, 9, 26, 2.4, lambda x, z: tree(x, z, rng.uniform(0.7, 1.0)))

        def bush(x, z):
            g.dome(rng.choice(["leaf", "leaf2"]), (x, 0, z), rng.uniform(0.8, 1.5), rng.uniform(0.6, 1.2), sides=5, rings=2)
        self.scatter(14, 6, 26, 1.2, bush)

    def frame_harbour(self):
        g = self.geo
        rng = self.rng
        # Water on the -z side below the quay edge; warehouses and cranes on +z.
        g.quad("water", (0, -1.4, -80), (2 * HALF, 120))
        g.box("dark", (0, -1.5, -21), (2 * HALF, 1.5, 1.0), 0)
        for x in range(-32, 35, 8):
            g.prism("dark", (x, 0, -21.2), 0.3, 0.6, sides=6)
        for _ in range(3):
            bx = rng.uniform(-HALF, HALF)
            g.box("metal", (bx, -1.4, rng.uniform(-70, -50)), (rng.uniform(12, 20), 3.5, 5), rng.uniform(-10, 10))
        x = -HALF
        while x < HALF - 1:
            w = min(rng.uniform(12, 18), HALF - x)
            h = rng.uniform(8, 12)
            g.box(rng.choice(["roof", "wall2", "rock"]), (x + w / 2, 0, 40), (w - 0.4, h, 14), 0)
            g.box("metal", (x + w / 2, h, 40), (w, 1.2, 14.4), 0, top_scale=0.8)
            g.box("dark", (x + w / 2, 0, 32.9), (3.5, 4.5, 0.1), 0)
            x += w
        for _ in range(2):
            cx = rng.uniform(-HALF + 5, HALF - 5)
            for dz in (-3, 3):
                g.box("cloth", (cx, 0, 26 + dz), (0.6, 16, 0.6), 0)
            g.box("cloth", (cx, 16, 26), (0.8, 0.8, 30), 0)
            g.box("cloth", (cx, 12.5, 26), (0.4, 3.5, 0.4), 0)

        def stack(x, z):
            yaw = rng.choice([0, 90]) + rng.uniform(-4, 4)
            levels = rng.choice([1, 2, 2, 3])
            for lv in range(levels):
                g.box(rng.choice(["wall", "wall2", "wall3", "wall4"]), (x, lv * 2.6, z), (6.0, 2.6, 2.5), yaw)
            self.colliders.append(((x, 0, z), (6.0, 2.6 * levels, 2.5), yaw))
        self.scatter(4, 23, 30, 4.5, stack)
        self.scatter(3, 10, 19, 4.5, stack)

        def bollard(x, z):
            g.prism("dark", (x, 0, z), 0.35, 0.8, sides=6)
        self.scatter(5, 8, 18, 1.0, bollard)

    def frame_nightbase(self):
        g = self.geo
        rng = self.rng
        for side in (1, -1):
            # Fence with posts, hangars behind it, lamps along the road.
            g.box("dark", (0, 0, side * 27), (2 * HALF, 2.4, 0.08), 0)
            for x in range(-34, 35, 4):
                g.box("metal", (x, 0, side * 27), (0.15, 2.6, 0.15), 0)
            x = -HALF
            while x < HALF - 2:
                w = min(rng.uniform(16, 22), HALF - x)
                cz = side * 42
                for i in range(6):
                    a0 = math.pi * i / 6
                    a1 = math.pi * (i + 1) / 6
                    r = 8.0
                    p0 = (math.cos(a0) * r, math.sin(a0) * r * 1.1)
                    p1 = (math.cos(a1) * r, math.sin(a1) * r * 1.1)
                    part = g.part("roof" if i % 2 else "wall")
                    xa, xb = x + 0.3, x + w - 0.3
                    part.face([(xa, p0[1], cz + p0[0]), (xb, p0[1], cz + p0[0]), (xb, p1[1], cz + p1[0]),
                               (xa, p1[1], cz + p1[0])])
                g.box("dark", (x + w / 2, 0, cz - side * 7.9), (w * 0.5, 5.5, 0.1), 0)
                g.box("lit", (x + w / 2, 6.2, cz - side * 7.6), (1.0, 0.4, 0.4), 0)
                x += w
            for x in range(-30, 35, 14):
                g.prism("metal", (x, 0, side * 24), 0.12, 6.5, sides=5)
                g.box("lit", (x, 6.3, side * 24 - side * 0.6), (0.8, 0.25, 1.2), 0)
                # The lamp's pool of light on the asphalt.
                g.quad("pool", (x, 0, side * 22.5), (6, 6), 45, y=0.015)
            # Watch tower far off and a dark treeline.
            g.dome("leaf", (rng.uniform(-HALF, HALF), 0, side * 75), 30, 12, sides=8, rings=2)
        # Runway stripes on the road.
        for x in range(-32, 35, 6):
            g.quad("trim", (x, 0, 0), (2.4, 0.25), 0, y=0.03)

        def drums(x, z):
            for i in range(rng.choice([2, 3])):
                ox, oz = rot_y(i * 0.7, 0, rng.uniform(0, 360))
                g.prism("cloth" if i % 2 else "crate", (x + ox, 0, z + oz), 0.32, 0.95, sides=7)
        self.scatter(5, 8, 22, 1.5, drums)

        def crates(x, z):
            yaw = rng.uniform(0, 90)
            g.box("crate", (x, 0, z), (2.0, 1.4, 1.6), yaw)
            self.colliders.append(((x, 0, z), (2.0, 1.4, 1.6), yaw))
        self.scatter(4, 10, 22, 2.0, crates)

    # Output -------------------------------------------------------------------

    def template(self, meshes):
        map_children = []
        for group, path in sorted(meshes.items()):
            mat = {"color": "#ffffff", "texture": PALETTE}
            if group == "glow":
                mat["shader"] = "Unlit"
            map_children.append(obj("Mesh_" + group, comps=[{"type": "MeshRenderer", "mesh": path, "material": mat}]))
        cols = []
        for i, (pos, size, yaw) in enumerate(self.colliders):
            cols.append(obj("C%d" % i, pos, (0, yaw, 0), comps=[box_collider(size, (0, size[1] / 2.0, 0))]))
        map_children.append(obj("Colliders", children=cols))

        points = []
        refs = []
        for i, p in enumerate(self.path):
            comp = {"type": "PathPoint", "moveSpeed": p["speed"]}
            if i == 0:
                comp["isStart"] = True
            if i == len(self.path) - 1:
                comp["isEnd"] = True
            if p["stop"] is not None:
                comp["scaleType"] = ON_T
                comp["enemyCount"] = p["count"]
            elif i > 0 and self.path[i - 1]["stop"] is not None:
                comp["scaleType"] = OFF_T
            points.append(obj("P%d" % i, p["pos"], (0, p["yaw"], 0), comps=[comp]))
            refs.append(ref("PathWay/P%d" % i))
        spawn_children = []
        for name, pos, yaw, sp in self.spawns:
            sp = dict(sp)
            sp["component"] = "SpawnPoint"
            sp["type"] = sp.pop("type_")
            spawn_children.append(obj(name, pos, (0, yaw, 0), comps=[sp]))
        spawn_children.extend(self.markers)
        return {
            "name": self.name,
            "components": [{"type": "MapRoot", "mapExit": ref("MapExit")}],
            "children": [
                obj("Map", children=map_children),
                obj("MapEnter", (-HALF, 0, 0)),
                obj("MapExit", (HALF, 0, 0)),
                obj("PathWay", comps=[{"type": "PathWay", "pathWayArray": refs}], children=points),
                obj("SpawnMgr", comps=[{"type": "SpawnMgr", "isRandom": False}], children=spawn_children),
            ] + self.fight + self.dogs,
        }


def build_piece(name, style, sty, variant, seed, teach=False, boss=False, walk_only=False):
    pal = sty["palette"]
    piece = Piece(name, style, pal, sty["framing"], seed)
    if boss:
        xs, stops = [-28, -14, 2, 14, 24, 32], [1]
        recipe = {"stops": [["SquatDown", "HeadOut", "SquatDown^"]], "extras": ["barrel", "MedicBox"]}
    elif teach and variant in TEACH:
        recipe = TEACH[variant]
        xs, stops = PATHS[variant] if variant != 3 else ONE_STOP_3
    else:
        recipe = RECIPES[variant]
        xs, stops = PATHS[variant]
    if walk_only:
        stops = []
    piece.build_path(xs, stops, recipe["stops"])
    if walk_only:
        # Hurry to the last three points, where the level's end plays.
        for p in piece.path[:-3]:
            p["speed"] = 40.0
    piece.ground()
    first = ("MedicBox", "hostage")
    for k, index in enumerate(stops):
        if len(stops) == 1:
            extras = recipe["extras"]
        elif k == 0:
            extras = [e for e in recipe["extras"] if e in first]
        else:
            extras = [e for e in recipe["extras"] if e not in first]
        piece.place_stop(index, piece.path[index]["stop"], extras)
    dogs.place(piece, lambda a, b: any(segment_hits_box(a, b, c) for c in piece.colliders), distance_to_segment)
    if boss and stops:
        import bosses
        bosses.stage_fight(piece, name, stops[0], lambda a, b: any(segment_hits_box(a, b, c) for c in piece.colliders))
    piece.frame()
    return piece


def end_ground(style, sty, seed):
    """The ground past the last exit, where the vehicle waits and the outro
    camera pulls back: the style's framing one piece further on."""
    piece = Piece("EndGround_" + style, style, sty["palette"], sty["framing"], seed)
    for x in range(-35, 36, 5):
        piece.blocked.append((x, 0, 7.0))
    piece.frame()
    for part in piece.geo.parts.values():
        part.v = [(vx + 70.0, vy, vz) for vx, vy, vz in part.v]
    piece.colliders = [((p[0] + 70.0, p[1], p[2]), s, y) for p, s, y in piece.colliders]
    if piece.framing == "harbour":
        piece.geo.quad("ground", (85, 0, 50), (100, 142))
    else:
        piece.geo.quad("ground", (85, 0, 0), (100, 240))
    piece.geo.quad("path", (85, 0, 0), (100, 6.0), y=0.02)
    piece.colliders.append(((85, -GROUND_DEPTH, 0), (100, GROUND_DEPTH, 240), 0.0))
    return piece
