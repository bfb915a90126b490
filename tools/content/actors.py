"""People and things the spawner places: enemies, hostages, the barrel,
prize targets, supply boxes and the enemy health bar; also the soldier's
third-person bodies and display weapons, which share the body builder."""

from common import box_collider, obj, part, ref

SKIN = "#d8a47c"
DARK = "#2a2a2a"


def clip(name, length, curves, loop=True, events=None):
    c = {"name": name, "length": length, "loop": loop, "curves": curves}
    if events:
        c["events"] = events
    return c


def curve(path, prop, keys, interp="smooth"):
    return {"path": path, "property": prop, "keys": keys, "interpolation": interp}


def swing(path, amp, period, phase=0.0):
    """A leg or arm swinging about x over one period."""
    q = period / 4.0
    keys = [[0, 0], [q, amp], [2 * q, 0], [3 * q, -amp], [period, 0]]
    if phase:
        keys = [[0, 0], [q, -amp], [2 * q, 0], [3 * q, amp], [period, 0]]
    return curve(path, "localEulerAngles.x", keys)


BODY = "Body"


def person_controller(kind):
    """Animator states for a person. Enemies: Idle, Run, Atk, ThrowGrenade, Roll
    on "Run", "isAim" and the triggers "Atk", "ThrowGrenade", "Roll". The
    soldier's body: Idle, Run, Jeep, Moto on "Run", "jipu", "motuo"."""
    arms = ((-72, -69), (-84, -81)) if kind == "enemy" else ((-6, -3), (-8, -4))
    breathe = [curve(BODY + "/Torso", "localPosition.y", [[0, 1.2], [1.0, 1.22], [2.0, 1.2]])]
    if kind != "hostage":
        # Hostages keep their hands up: only the chest moves.
        breathe += [curve(BODY + "/ArmL", "localEulerAngles.x", [[0, arms[0][0]], [1, arms[0][1]], [2, arms[0][0]]]),
                    curve(BODY + "/ArmR", "localEulerAngles.x", [[0, arms[1][0]], [1, arms[1][1]], [2, arms[1][0]]])]
    idle = clip("Idle", 2.0, breathe)
    run = clip("Run", 0.6, [swing(BODY + "/LegL", 35, 0.6), swing(BODY + "/LegR", 35, 0.6, 1),
                            swing(BODY + "/ArmL", 25, 0.6, 1), swing(BODY + "/ArmR", 25, 0.6),
                            curve(BODY, "localPosition.y", [[0, 0], [0.15, 0.06], [0.3, 0], [0.45, 0.06], [0.6, 0]])],
               events=[{"time": 0.3, "function": "PlayWalkAudio"}] if kind == "player" else None)
    if kind == "hostage":
        return {"parameters": [{"name": "Run", "type": "bool"}], "states": [{"name": "Idle", "clip": idle}],
                "defaultState": "Idle"}
    if kind == "player":
        sit = clip("Sit", 1.0, [curve(BODY, "localPosition.y", [[0, -0.85], [1, -0.85]], "constant"),
                                curve(BODY + "/LegL", "localEulerAngles.x", [[0, -80], [1, -80]], "constant"),
                                curve(BODY + "/LegR", "localEulerAngles.x", [[0, -80], [1, -80]], "constant"),
                                curve(BODY + "/ArmL", "localEulerAngles.x", [[0, -60], [1, -60]], "constant"),
                                curve(BODY + "/ArmR", "localEulerAngles.x", [[0, -60], [1, -60]], "constant")])
        return {
            "parameters": [{"name": "Run", "type": "bool"}, {"name": "jipu", "type": "bool"},
                           {"name": "motuo", "type": "bool"}],
            "states": [{"name": "Idle", "clip": idle}, {"name": "Run", "clip": run},
                       {"name": "Jeep", "clip": sit}, {"name": "Moto", "clip": sit}],
            "transitions": [
                {"from": "Any", "to": "Jeep", "bool": {"jipu": True}},
                {"from": "Any", "to": "Moto", "bool": {"motuo": True}},
                {"from": "Idle", "to": "Run", "bool": {"Run": True}},
                {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Run", "mode": "IfNot"}]},
            ],
            "defaultState": "Idle",
        }
    return enemy_controller(idle, run)


def enemy_controller(idle, run):
    """The enemy's states. The game drives "Run" (patrol legs), "isAim" (the
    soldier in sight) and the triggers "Atk" (a shot), "ThrowGrenade" and
    "Roll" (rolling or swimming out); the behaviour also sets "Crouch"
    (behind cover), "Lean" (leaning out), "Swim" (in water) and the trigger
    "Hit" (hurt but alive). Death needs no clip: the ragdoll takes over."""
    aim_arms = [curve(BODY + "/ArmR", "localEulerAngles.x", [[0, -90], [1, -90]], "constant"),
                curve(BODY + "/ArmL", "localEulerAngles.x", [[0, -80], [1, -80]], "constant")]
    atk = clip("Atk", 0.3, [curve(BODY + "/ArmR", "localEulerAngles.x", [[0, -90], [0.08, -100], [0.3, -90]]),
                            curve(BODY + "/ArmL", "localEulerAngles.x", [[0, -80], [0.3, -80]]),
                            curve(BODY + "/Torso", "localPosition.z", [[0, 0], [0.06, -0.05], [0.3, 0]])], loop=False)
    aim = clip("Aim", 1.0, aim_arms)
    throw = clip("ThrowGrenade", 0.7, [curve(BODY + "/ArmL", "localEulerAngles.x", [[0, 40], [0.35, -170], [0.7, -50]]),
                                       curve(BODY + "/Torso", "localEulerAngles.x", [[0, -10], [0.35, 15], [0.7, 0]])],
                 loop=False)
    roll = clip("Roll", 1.0, [curve(BODY, "localEulerAngles.x", [[0, 0], [0.5, 180], [1.0, 360]], "linear"),
                              curve(BODY, "localPosition.y", [[0, 0], [0.5, 0.5], [1.0, 0]])], loop=False)
    # Kneeling behind cover: hips down, shins back, the gun held low.
    kneel = [curve(BODY, "localPosition.y", [[0, -0.45], [1, -0.45]], "constant"),
             curve(BODY + "/LegL", "localEulerAngles.x", [[0, -90], [1, -90]], "constant"),
             curve(BODY + "/LegR", "localEulerAngles.x", [[0, 10], [1, 10]], "constant"),
             curve(BODY + "/ArmR", "localEulerAngles.x", [[0, -40], [1, -40]], "constant"),
             curve(BODY + "/ArmL", "localEulerAngles.x", [[0, -35], [1, -35]], "constant")]
    crouch = clip("Crouch", 1.0, kneel)
    duck = clip("Duck", 0.5, [curve(BODY, "localPosition.y", [[0, 0], [0.5, -0.45]]),
                              curve(BODY + "/LegL", "localEulerAngles.x", [[0, 0], [0.5, -90]]),
                              curve(BODY + "/LegR", "localEulerAngles.x", [[0, 0], [0.5, 10]])], loop=False)
    rise = clip("Rise", 0.5, [curve(BODY, "localPosition.y", [[0, -0.45], [0.5, 0]]),
                              curve(BODY + "/LegL", "localEulerAngles.x", [[0, -90], [0.5, 0]]),
                              curve(BODY + "/LegR", "localEulerAngles.x", [[0, 10], [0.5, 0]])] + aim_arms, loop=False)
    # Leaning out: the upper body bends to the side the whole body tilts to, the gun up.
    lean = clip("Lean", 1.0, aim_arms + [curve(BODY + "/Torso", "localPosition.x", [[0, 0], [1, 0]], "constant"),
                                         curve(BODY + "/Head", "localEulerAngles.z", [[0, -8], [1, -8]], "constant")])
    walk = clip("Walk", 1.0, [swing(BODY + "/LegL", 22, 1.0), swing(BODY + "/LegR", 22, 1.0, 1)] + aim_arms)
    # Swimming: breaststroke arms, legs kicking, the body low in the water.
    swim = clip("Swim", 1.2, [curve(BODY, "localPosition.y", [[0, -1.1], [0.6, -1.0], [1.2, -1.1]]),
                              curve(BODY, "localEulerAngles.x", [[0, 60], [1.2, 60]], "constant"),
                              swing(BODY + "/ArmL", 70, 1.2), swing(BODY + "/ArmR", 70, 1.2),
                              swing(BODY + "/LegL", 25, 0.6), swing(BODY + "/LegR", 25, 0.6, 1)])
    hit = clip("Hit", 0.35, [curve(BODY + "/Torso", "localEulerAngles.x", [[0, 0], [0.08, -18], [0.35, 0]]),
                             curve(BODY + "/Head", "localEulerAngles.x", [[0, 0], [0.08, -25], [0.35, 0]]),
                             curve(BODY, "localPosition.z", [[0, 0], [0.08, -0.08], [0.35, 0]])], loop=False)
    off = lambda p: [{"parameter": p, "mode": "IfNot"}]
    return {
        "parameters": [{"name": "Run", "type": "bool"}, {"name": "isAim", "type": "bool"},
                       {"name": "Atk", "type": "trigger"}, {"name": "ThrowGrenade", "type": "trigger"},
                       {"name": "Roll", "type": "trigger"}, {"name": "Crouch", "type": "bool"},
                       {"name": "Lean", "type": "bool"}, {"name": "Swim", "type": "bool"},
                       {"name": "Hit", "type": "trigger"}],
        "states": [{"name": "Idle", "clip": idle}, {"name": "Run", "clip": run}, {"name": "Walk", "clip": walk},
                   {"name": "Aim", "clip": aim}, {"name": "Atk", "clip": atk}, {"name": "ThrowGrenade", "clip": throw},
                   {"name": "Roll", "clip": roll}, {"name": "Duck", "clip": duck}, {"name": "Crouch", "clip": crouch},
                   {"name": "Rise", "clip": rise}, {"name": "Lean", "clip": lean}, {"name": "Swim", "clip": swim},
                   {"name": "Hit", "clip": hit}],
        "transitions": [
            # A swimmer's "Roll" keeps it swimming.
            {"from": "Any", "to": "Swim", "bool": {"Swim": True}},
            {"from": "Any", "to": "Roll", "conditions": [{"parameter": "Roll", "mode": "If"},
                                                         {"parameter": "Swim", "mode": "IfNot"}]},
            {"from": "Any", "to": "ThrowGrenade", "trigger": "ThrowGrenade"},
            {"from": "Any", "to": "Hit", "trigger": "Hit"},
            {"from": "Any", "to": "Atk", "trigger": "Atk"},
            {"from": "Roll", "to": "Idle", "exitTime": 1},
            {"from": "ThrowGrenade", "to": "Idle", "exitTime": 1},
            {"from": "Hit", "to": "Idle", "exitTime": 1},
            {"from": "Atk", "to": "Idle", "exitTime": 1},
            {"from": "Idle", "to": "Duck", "bool": {"Crouch": True}},
            {"from": "Aim", "to": "Duck", "bool": {"Crouch": True}},
            {"from": "Duck", "to": "Crouch", "exitTime": 1},
            {"from": "Crouch", "to": "Rise", "conditions": off("Crouch")},
            {"from": "Rise", "to": "Aim", "exitTime": 1},
            {"from": "Idle", "to": "Lean", "bool": {"Lean": True}},
            {"from": "Aim", "to": "Lean", "bool": {"Lean": True}},
            {"from": "Lean", "to": "Idle", "conditions": off("Lean")},
            {"from": "Swim", "to": "Idle", "conditions": off("Swim")},
            {"from": "Idle", "to": "Run", "bool": {"Run": True}},
            {"from": "Aim", "to": "Run", "bool": {"Run": True}},
            {"from": "Run", "to": "Idle", "conditions": off("Run")},
            {"from": "Idle", "to": "Aim", "bool": {"isAim": True}},
            {"from": "Aim", "to": "Idle", "conditions": off("isAim")},
        ],
        "defaultState": "Idle",
    }


def gun_model(kind, name="Gun"):
    """A held weapon, pointing along +z from the right hand."""
    length = {"Pistol": 0.3, "SMG": 0.55, "Rifle": 0.85, "MachineGun": 1.0, "Sniper": 1.2, "Rocket": 1.1}.get(kind, 0.8)
    kids = [part("Barrel", "Cube", DARK, (0, 0, length / 2), scale=(0.07, 0.1, length))]
    if kind == "Rocket":
        kids = [part("Tube", "Cylinder", "#4a5a3a", (0, 0.05, length / 2 - 0.2), (90, 0, 0), (0.16, length / 2, 0.16)),
                part("Tip", "Sphere", "#8a3020", (0, 0.05, length - 0.15), scale=(0.18, 0.18, 0.3))]
    elif kind in ("Rifle", "MachineGun", "Sniper", "SMG"):
        kids.append(part("Stock", "Cube", "#4a3a2a", (0, -0.05, -0.08), scale=(0.08, 0.14, 0.3)))
        kids.append(part("Mag", "Cube", DARK, (0, -0.14, length * 0.35), scale=(0.06, 0.18, 0.1)))
        if kind == "Sniper":
            kids.append(part("Scope", "Cylinder", DARK, (0, 0.1, length * 0.4), (90, 0, 0), (0.06, 0.12, 0.06)))
    return obj(name, children=kids)


def person(look, kind="enemy", gun=None, layer=None):
    """A 1.8 tall low-poly person standing on its origin, facing +z. Returns
    the "Model" object (with the animator); enemies get collider bodies."""
    bulk = look.get("bulk", 1.0)
    torso_col = look.get("vest", look.get("shirt"))
    limbs = look.get("shirt", "#777777")
    pants = look.get("pants", "#444444")
    skin = look.get("skin", SKIN)
    legs = [
        obj("LegL", (-0.13, 0.9, 0), children=[part("Leg", "Cube", pants, (0, -0.45, 0), scale=(0.2, 0.9, 0.24)),
                                                part("Boot", "Cube", DARK, (0, -0.86, 0.05), scale=(0.21, 0.1, 0.32))]),
        obj("LegR", (0.13, 0.9, 0), children=[part("Leg", "Cube", pants, (0, -0.45, 0), scale=(0.2, 0.9, 0.24)),
                                               part("Boot", "Cube", DARK, (0, -0.86, 0.05), scale=(0.21, 0.1, 0.32))]),
    ]
    torso_kids = [part("Shirt", "Cube", limbs, (0, 0, 0), scale=(0.46 * bulk, 0.6, 0.26 * bulk))]
    if "vest" in look:
        torso_kids.append(part("Vest", "Cube", look["vest"], (0, -0.02, 0), scale=(0.5 * bulk, 0.46, 0.32 * bulk)))
        torso_kids.append(part("Belt", "Cube", DARK, (0, -0.28, 0), scale=(0.48 * bulk, 0.08, 0.3 * bulk)))
    else:
        torso_kids.append(part("Belt", "Cube", DARK, (0, -0.28, 0), scale=(0.47 * bulk, 0.08, 0.27 * bulk)))
    torso = obj("Torso", (0, 1.2, 0), children=torso_kids)
    arm_r_kids = [part("Arm", "Cube", limbs, (0, -0.28, 0), scale=(0.15, 0.56, 0.15)),
                  part("Hand", "Cube", skin, (0, -0.6, 0), scale=(0.12, 0.12, 0.12))]
    if gun:
        # Held in the right hand, pointing along the arm when the arm is raised
        # forward. An enemy's gun is the one his weapon row loads into
        # "WeaponPos", so its muzzle is where his shots leave from.
        g = obj("WeaponPos") if kind == "enemy" else gun_model(gun)
        g["keep"] = True
        g["transform"] = {"position": [0, -0.6, 0.02], "rotation": [90, 0, 0]}
        arm_r_kids.append(g)
    arms = [
        obj("ArmL", (-0.3 * bulk, 1.46, 0), (-72 if gun else 0, 28 if gun else 0, 0),
            children=[part("Arm", "Cube", limbs, (0, -0.28, 0), scale=(0.15, 0.56, 0.15)),
                      part("Hand", "Cube", skin, (0, -0.6, 0), scale=(0.12, 0.12, 0.12))]),
        obj("ArmR", (0.3 * bulk, 1.46, 0), (-84 if gun else 0, 0, 0), children=arm_r_kids),
    ]
    head_kids = [part("Face", "Sphere", skin, scale=(0.28, 0.3, 0.28))]
    if look.get("helmet") and not look.get("cap"):
        head_kids.append(part("Helmet", "Sphere", look["helmet"], (0, 0.06, -0.01), scale=(0.33, 0.22, 0.34)))
    if look.get("cap"):
        head_kids.append(part("Cap", "Cube", look["helmet"], (0, 0.11, 0), scale=(0.3, 0.1, 0.3)))
        head_kids.append(part("Peak", "Cube", look["helmet"], (0, 0.08, 0.18), scale=(0.26, 0.03, 0.12)))
    if look.get("hood"):
        head_kids.append(part("Hood", "Sphere", look["helmet"], (0, 0.02, -0.03), scale=(0.34, 0.34, 0.34)))
    if look.get("hair"):
        head_kids.append(part("Hair", "Sphere", look["hair"], (0, 0.07, -0.03), scale=(0.29, 0.2, 0.29)))
    if kind == "enemy":
        head_kids.append(part("Mask", "Cube", DARK, (0, -0.04, 0.12), scale=(0.22, 0.09, 0.06)))
    head = obj("Head", (0, 1.65, 0), children=head_kids)
    body_children = legs + [torso] + arms + [head]
    body = obj(BODY, children=body_children)
    # Animated limbs keep their own merged mesh.
    for limb in body_children + [body]:
        limb["keep"] = True
    if kind in ("enemy", "hostage"):
        layer = layer or ("Enemy" if kind == "enemy" else "Hostage")
        tag_body = "EnemyBody" if kind == "enemy" else "Hostage"
        tag_head = "EnemyHead" if kind == "enemy" else "Hostage"
        body["tag"], body["layer"] = tag_body, layer
        # The ragdoll is one body: the capsule from the boots to the crown
        # lands the whole person, and the head rides on it as a trigger (the
        # engine has no joints, and a loose head would roll away). Damping
        # turns the shot's shove into a stagger and a fall rather than a
        # flight; the capsule tips over on its own weight.
        body["components"] = [
            {"type": "CapsuleCollider", "radius": 0.3 * bulk, "height": 1.75, "center": [0, 0.88 - HIP, 0]},
            {"type": "Rigidbody", "mass": 60, "drag": 6, "angularDrag": 1, "isKinematic": True},
        ]
        head["tag"], head["layer"] = tag_head, layer
        head["components"] = [{"type": "SphereCollider", "radius": 0.15, "isTrigger": True}]
    controller = person_controller(kind)
    if kind in ("enemy", "hostage"):
        hip_pivot(body, controller)
    return obj("Model", comps=[{"type": "Animator", "controller": controller}], children=[body])


# A falling body turns about its centre of mass, which is its pivot: with
# the pivot at the feet a shot body would rock back upright like a toy.
HIP = 0.9


def hip_pivot(body, controller):
    """Moves the body's pivot up to the hips, the limbs and clips with it."""
    body.setdefault("transform", {})["position"] = [0, HIP, 0]
    for child in body.get("children", []):
        t = child.setdefault("transform", {})
        pos = list(t.get("position", [0, 0, 0]))
        pos[1] = round(pos[1] - HIP, 4)
        t["position"] = pos
    for state in controller["states"]:
        for c in state["clip"]["curves"]:
            shift = {BODY: HIP, BODY + "/Torso": -HIP}.get(c["path"]) if c["property"] == "localPosition.y" else None
            if shift:
                c["keys"] = [[t, round(v + shift, 4)] for t, v in c["keys"]]


def glow(color, rate=0.0):
    """The body glow particle system the game looks for (faint or silent)."""
    return obj("BodyLite", (0, 1.0, 0), comps=[{
        "type": "ParticleSystem", "loop": True, "startLifetime": 1.2, "startSpeed": 0.3, "startSize": 0.25,
        "startColor": color, "colorOverLifetime": True, "endColor": [1, 1, 1, 0], "emissionRate": rate,
        "shape": "Sphere", "shapeRadius": 0.4, "maxParticles": 16, "blendMode": "Additive"}])


def hit_effect(name, color):
    return {"name": name, "components": [{
        "type": "ParticleSystem", "loop": False, "duration": 0.3, "startLifetime": [0.15, 0.35],
        "startSpeed": [2, 5], "startSize": [0.05, 0.12], "startColor": color, "colorOverLifetime": True,
        "endColor": [1, 1, 1, 0], "emissionRate": 0, "burstCount": 12, "shape": "Cone", "shapeAngle": 35, "shapeRadius": 0.03,
        "gravityModifier": 0.6, "maxParticles": 16, "stopAction": "Destroy"}]}


def enemy(name, look, weapon_rows=()):
    """An enemy whose eyes are his head and whose gun sits in his right hand;
    `weapon_rows` are the enemy-weapon rows, the one named by his gun is the
    weapon he carries unless his spawn point's gun group picks another."""
    model = person(look, "enemy", gun=look.get("gun"))
    names = [row["weapon_name"] for row in weapon_rows]
    attack = {"type": "EnemyAttack", "eyeTrs": ref("Model/Body/Head")}
    if look.get("gun"):
        attack["weaponPos"] = ref("Model/Body/ArmR/WeaponPos")
    if look.get("gun") in names:
        attack["weaponID"] = names.index(look["gun"])
    return {
        "name": name, "tag": "Enemy", "layer": "Enemy",
        "components": [
            {"type": "Enemy", "enemyHead": ref("Model/Body/Head"), "eff_hit": {"asset": "Prefabs/Effect/Hit_Blood"},
             "showDeadBodyTime": 3},
            attack,
            {"type": "RagdollMgr"},
        ],
        "children": [model, glow("#ff6030")],
    }


def hostage(name, look):
    model = person(look, "hostage")
    # Hands raised: the arms point up and apart, clear of the face.
    for c in model["children"][0]["children"]:
        if c["name"] in ("ArmL", "ArmR"):
            c["transform"]["rotation"] = [0, 0, -155 if c["name"] == "ArmL" else 155]
    return {
        "name": name, "tag": "Hostage", "layer": "Hostage",
        "components": [{"type": "Hostage", "eff_hit": {"asset": "Prefabs/Effect/Hit_Blood"}}, {"type": "RagdollMgr"}],
        "children": [model, glow("#a0d0ff", 3.0)],
    }


def barrel():
    body = obj("Body", children=[
        part("Drum", "Cylinder", "#b8281e", (0, 0.5, 0), scale=(0.62, 0.5, 0.62)),
        part("Band", "Cylinder", "#f0e0c0", (0, 0.62, 0), scale=(0.64, 0.08, 0.64)),
        part("Band2", "Cylinder", "#f0e0c0", (0, 0.3, 0), scale=(0.64, 0.05, 0.64)),
        part("Lid", "Cylinder", "#8a1e16", (0, 1.0, 0), scale=(0.58, 0.02, 0.58)),
    ])
    fuse = obj("LeadFire", (0.15, 1.05, 0), comps=[{
        "type": "ParticleSystem", "loop": True, "startLifetime": [0.3, 0.6], "startSpeed": [0.3, 0.8],
        "startSize": [0.06, 0.14], "startColor": "#ffb040", "colorOverLifetime": True, "endColor": [0.3, 0.3, 0.3, 0],
        "emissionRate": 12, "shape": "Cone", "shapeAngle": 20, "shapeRadius": 0.02, "maxParticles": 16, "blendMode": "Additive"}])
    blast = obj("Blast", (0, 0.6, 0), active=False, comps=[{
        "type": "ParticleSystem", "loop": False, "duration": 0.6, "startLifetime": [0.4, 0.9], "startSpeed": [4, 9],
        "startSize": [0.6, 1.4], "startColor": "#ffa030", "colorOverLifetime": True, "endColor": [0.25, 0.22, 0.2, 0],
        "emissionRate": 0, "burstCount": 40, "shape": "Sphere", "shapeRadius": 0.5, "maxParticles": 48,
        "blendMode": "Additive", "gravityModifier": -0.2}])
    return {
        "name": "ExploOilDrum", "tag": "Exploder", "layer": "Exploder",
        "components": [
            {"type": "Exploder", "exploPower": 900, "exploUpPower": 2, "exploRadius": 4.5, "exploBody": ref("Body"),
             "exploPos": ref("Center"), "leadFire": [ref("LeadFire")], "exploParticle": [ref("Blast")]},
            box_collider((0.64, 1.0, 0.64), (0, 0.5, 0)),
        ],
        "children": [body, obj("Center", (0, 0.5, 0)), fuse, blast],
    }


def coins(name="eff_Gold"):
    return obj(name, (0, 1.0, 0), active=False, comps=[{
        "type": "ParticleSystem", "loop": False, "duration": 0.5, "startLifetime": [0.6, 1.0], "startSpeed": [3, 6],
        "startSize": [0.12, 0.22], "startColor": "#ffd040", "emissionRate": 0, "burstCount": 24, "shape": "Cone",
        "shapeAngle": 40, "shapeRadius": 0.1, "gravityModifier": 1.0, "maxParticles": 32}])


def prize_targets():
    gold, rim, wood = "#e8b830", "#fff0a0", "#6a4a2a"
    # A square board on a post, painted as a target: white square, red bull.
    # It breaks into its four quarters, each carrying its share of the paint
    # on both faces; heavy enough that the break's push topples them off the
    # post rather than throwing them into the air.
    frags = []
    for i, (sx, sy) in enumerate(((-1, 1), (1, 1), (-1, -1), (1, -1))):
        cx, cy = -0.3 * sx, -0.3 * sy  # the board's centre, seen from the quarter
        paint = []
        for side, z in (("F", 0.065), ("B", -0.065)):
            paint.append(part("Ring" + side, "Cube", "#f4f0e0", (cx + 0.2 * sx, cy + 0.2 * sy, z), scale=(0.4, 0.4, 0.01)))
            paint.append(part("Bull" + side, "Cube", "#c02020", (cx + 0.1 * sx, cy + 0.1 * sy, z * 1.08),
                              scale=(0.2, 0.2, 0.01)))
        frags.append(obj("Frag%d" % i, (0.3 * sx, 1.3 + 0.3 * sy, 0), tag="prizesTarget", comps=[
            box_collider((0.6, 0.6, 0.12)), {"type": "Rigidbody", "mass": 10, "isKinematic": True}],
            children=[part("Board", "Cube", gold if i % 3 == 0 else rim, scale=(0.6, 0.6, 0.12))] + paint))
    normal = {
        "name": "NormalTarget", "tag": "prizesTarget",
        "components": [{"type": "NormalTarget", "eff_Gold": ref("eff_Gold"), "centerPos": ref("Center")}],
        "children": [part("Post", "Cube", wood, (0, 0.35, 0), scale=(0.12, 0.7, 0.12)), obj("Center", (0, 1.3, 0)),
                     obj("Board", children=frags), coins(), glow("#ffe080", 4.0)],
    }
    pop_body = obj("TargetBody", tag="prizesTarget", comps=[box_collider((1.0, 1.6, 0.15), (0, 0.9, 0))], children=[
        part("Plate", "Cube", gold, (0, 0.9, 0), scale=(0.9, 1.5, 0.08)),
        part("Ring", "Cylinder", "#f4f0e0", (0, 1.25, 0.05), (90, 0, 0), (0.6, 0.01, 0.6)),
        part("Bull", "Cylinder", "#c02020", (0, 1.25, 0.06), (90, 0, 0), (0.26, 0.01, 0.26)),
        part("RingB", "Cylinder", "#f4f0e0", (0, 1.25, -0.05), (90, 0, 0), (0.6, 0.01, 0.6)),
        part("BullB", "Cylinder", "#c02020", (0, 1.25, -0.06), (90, 0, 0), (0.26, 0.01, 0.26)),
    ])
    pop = {
        "name": "PopTarget",
        "components": [{"type": "PopTarget", "eff_Gold": ref("eff_Gold"), "targetBody": ref("TargetBody"),
                        "centerPos": ref("Center")}],
        # It turns about its hinge, which looks the same up or down.
        "children": [part("Hinge", "Cylinder", wood, (0, 0.06, 0), (0, 0, 90), (0.12, 0.6, 0.12)), pop_body,
                     obj("Center", (0, 1.2, 0)), coins(), glow("#ffe080", 4.0)],
    }
    treasure = {
        "name": "Treasure", "tag": "prizesTarget",
        "components": [{"type": "Treasure", "targetHP": 60, "centerPos": ref("Center")},
                       box_collider((1.2, 1.0, 0.8), (0, 0.5, 0))],
        "children": [part("Chest", "Cube", "#8a5a2a", (0, 0.35, 0), scale=(1.1, 0.7, 0.7)),
                     part("Lid", "Cylinder", "#9a6a30", (0, 0.7, 0), (0, 0, 90), (0.7, 0.55, 0.7)),
                     part("Band", "Cube", gold, (0, 0.45, 0), scale=(1.14, 0.1, 0.74)),
                     part("Lock", "Cube", rim, (0, 0.55, 0.36), scale=(0.18, 0.22, 0.06)),
                     obj("Center", (0, 0.6, 0)), glow("#ffe080", 6.0)],
    }
    return {"NormalTarget": normal, "PopTarget": pop, "Treasure": treasure}


def supplies():
    def box(name, color, mark, comp):
        tall = 0.36 if name == "MedicBox" else 0.12
        marks = []
        # The mark on every side and on top, so it reads from any approach.
        for i, (pos, rot) in enumerate((((0, 0, 0.31), (0, 0, 0)), ((0, 0, -0.31), (0, 0, 0)), ((0.41, 0, 0), (0, 90, 0)),
                                        ((-0.41, 0, 0), (0, 90, 0)), ((0, 0.31, 0), (90, 0, 0)))):
            marks.append(part("MarkH%d" % i, "Cube", mark, pos, rot, (0.36, 0.12, 0.02)))
            marks.append(part("MarkV%d" % i, "Cube", mark, pos, rot, (0.12, tall, 0.02)))
        kids = [obj("Body", children=[part("Crate", "Cube", color, scale=(0.8, 0.6, 0.6)),
                                      part("Strap", "Cube", "#3a3a3a", scale=(0.82, 0.08, 0.62))] + marks),
                obj("BodyLight", comps=[{
                    "type": "ParticleSystem", "loop": True, "startLifetime": 1.0, "startSpeed": 0.4, "startSize": 0.3,
                    "startColor": mark, "colorOverLifetime": True, "endColor": [1, 1, 1, 0], "emissionRate": 5,
                    "shape": "Sphere", "shapeRadius": 0.5, "maxParticles": 10, "blendMode": "Additive"}])]
        comp.update({"body": ref("Body"), "bodyLight": ref("BodyLight")})
        if name == "MoneyBox":
            for n, c in (("Gold", "#ffd040"), ("Diamond", "#80e0ff")):
                kids.append(obj(n, comps=[{
                    "type": "ParticleSystem", "loop": False, "playOnAwake": False, "duration": 0.5,
                    "startLifetime": [0.6, 1.0], "startSpeed": [2, 5], "startSize": [0.1, 0.2], "startColor": c,
                    "emissionRate": 0, "burstCount": 16, "shape": "Cone", "shapeAngle": 40, "shapeRadius": 0.1, "gravityModifier": 1.0,
                    "maxParticles": 20}]))
            comp.update({"gold": ref("Gold"), "diamond": ref("Diamond")})
        return {"name": name, "tag": "Supply", "components": [comp, box_collider((0.8, 0.6, 0.6))], "children": kids}
    return {"MedicBox": box("MedicBox", "#3f9a4a", "#f4f4f4", {"type": "MedicBox"}),
            "MoneyBox": box("MoneyBox", "#d89a2a", "#fff0a0", {"type": "MoneyBox"})}


def health_bar():
    # The spawner puts the bar at (1.5, 0, 0) beside the enemy's feet; the bar
    # itself sits back over the head. The fill is the first sprite renderer.
    return {"name": "Hud", "children": [obj("Bar", (-1.5, 2.25, 0), scale=(0.5, 0.5, 0.5), children=[
        obj("Fill", comps=[{"type": "SpriteRenderer", "sprite": "Atlas_UI_US/Common_Bar_Fill_Red"}]),
        obj("Bg", (0, 0, 0.01), comps=[{"type": "SpriteRenderer", "sprite": "Atlas_UI_US/Common_Bar_Bg"}]),
    ])]}
