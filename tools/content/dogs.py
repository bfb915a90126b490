"""Attack dogs in the ordinary levels' map pieces.

A dog waits on its own in the open beyond a stop's enemies and charges the
soldier when he stands on the stop (its action point is the stop's path
point: the spawner has none to give). It runs straight at him, so its lane
from where it waits to his feet is kept clear of cover, enemies and props,
and the soldier sees it the whole way. Its bite or its death posts
"EnemyDead", so the stop's quota grows by one for each dog.

Only pieces that the first levels (1-9, tuned and taught) never use get
dogs; the boss pieces have the boss dogs of their own.
"""

import math

from common import obj, ref
from geometry import forward, yaw_towards

DOG_TEMPLATE = "Prefabs/Enemy/dog"

# Piece name -> for each path index of a stop, the turns (degrees off the
# stop's facing) of the dogs waiting there. The stop's enemies and their
# cover fill the middle of the view, so most dogs wait at its edge (the view
# spans about 42 degrees either side) where the ground to the soldier is open.
DOGS = {
    "Harbour_04": {1: [32.0]},
    "Jungle_04": {1: [-32.0, 8.0]},
    "NightBase_01": {1: [-8.0]},
}

# From where a dog waits it walks (beyond the template's run distance of 25)
# for a second or so, then runs: about four seconds from waking to the bite,
# enough to see it come and shoot it.
DISTANCES = (29.0, 27.0, 31.0, 25.0, 33.0)
# How far each try turns a dog further out when its lane or spot is taken.
TURN_STEP = 4.0
TURN_TRIES = 6
# The dog bites from 5 away: its lane ends there, short of the soldier's feet.
BITE_REACH = 5.0
# A dog's height and half its width (the template's body box), the clearance
# its lane keeps from enemies and what they show, and its spot from props.
DOG_HEIGHTS = (0.3, 0.85)
DOG_HALF_WIDTH = 0.3
LANE_CLEARANCE = 1.8
SPOT_RADIUS = 2.0
EYE_HEIGHT = 1.6
# Inside the play area; the harbour's quay ends at z = -21 above the water.
PLAY_X = 32.0
PLAY_Z = 24.0
QUAY_Z = -19.0


def lane_points(start, end, step=1.0):
    """Points every `step` from start to end on the ground, both ends included."""
    length = math.hypot(end[0] - start[0], end[1] - start[1])
    n = max(1, int(math.ceil(length / step)))
    return [(start[0] + (end[0] - start[0]) * i / n, start[1] + (end[1] - start[1]) * i / n) for i in range(n + 1)]


def lane_is_open(piece, spot, stop, hits, distance_to_segment, taken):
    """Whether a dog at `spot` can run at the soldier on `stop` over open
    ground in his sight: no collider on its lane at its height, none between
    his eye and it on the way, no enemy or thing of the stop near the lane."""
    to_stop = (stop[0] - spot[0], stop[1] - spot[1])
    length = math.hypot(*to_stop)
    end = (spot[0] + to_stop[0] * (length - BITE_REACH) / length, spot[1] + to_stop[1] * (length - BITE_REACH) / length)
    side = (-to_stop[1] / length * DOG_HALF_WIDTH, to_stop[0] / length * DOG_HALF_WIDTH)
    for h in DOG_HEIGHTS:
        for s in (-1.0, 0.0, 1.0):
            a = (spot[0] + side[0] * s, h, spot[1] + side[1] * s)
            b = (end[0] + side[0] * s, h, end[1] + side[1] * s)
            if hits(a, b):
                return False
    eye = (stop[0], EYE_HEIGHT, stop[1])
    for x, z in lane_points(spot, end, 3.0):
        if hits(eye, (x, DOG_HEIGHTS[1], z)):
            return False
    near = [(p[0], p[2]) for _, p, _, _ in piece.spawns] + [(a, b) for _, (a, b) in piece.sight]
    near += [tuple(m["transform"]["position"][0::2]) for m in piece.markers if "transform" in m]
    near += taken
    return all(distance_to_segment(p, spot, end) > LANE_CLEARANCE for p in near)


def place(piece, hits, distance_to_segment):
    """Puts the piece's dogs down (none for most pieces); `hits(a, b)` tells
    whether a collider of the piece lies between two points. Run after the
    stops are laid and before the framing, which keeps out of the lanes."""
    plan = DOGS.get(piece.name)
    # The walk-only copy of the pieces has no stops to wait for.
    if not plan or all(p["stop"] is None for p in piece.path):
        return
    dogs = []
    taken = []
    for index, turns in sorted(plan.items()):
        point = piece.path[index]
        assert point["stop"] is not None, "%s: dogs wait for a fight stop, P%d is none" % (piece.name, index)
        sx, _, sz = point["pos"]
        for turn in turns:
            spot = None
            for k in range(TURN_TRIES):
                a = turn + math.copysign(TURN_STEP * k, turn or 1.0)
                for d in DISTANCES:
                    fx, fz = forward(point["yaw"] + a)
                    x, z = sx + fx * d, sz + fz * d
                    low = QUAY_Z if piece.framing == "harbour" else -PLAY_Z
                    if abs(x) > PLAY_X or z > PLAY_Z or z < low:
                        continue
                    if lane_is_open(piece, (x, z), (sx, sz), hits, distance_to_segment, taken):
                        spot = (x, z)
                        break
                if spot:
                    break
            if spot is None:
                raise RuntimeError("%s: no open lane for a dog at stop P%d" % (piece.name, index))
            x, z = spot
            name = "Dog_S%d_%d" % (index, len(dogs))
            dogs.append({"template": DOG_TEMPLATE, "name": name,
                         "transform": {"position": [round(x, 3), 0.0, round(z, 3)],
                                       "rotation": [0, round(yaw_towards(spot, (sx, sz)), 3), 0]},
                         "overrides": {"": {"components": [{"type": "Dog", "actionPoint": ref("PathWay/P%d" % index)}]}}})
            taken.append(spot)
            piece.sight.append(((sx, sz), spot))
            piece.blocked.append((x, z, SPOT_RADIUS))
            point["count"] += 1
    piece.dogs = [obj("Dogs", children=dogs)]
