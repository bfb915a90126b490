"""What enemies shoot and throw: the guns in their hands with a muzzle and
its flash, the enemy bullet with its tracer trails, and the grenade
"shoulei_01" with its glow and its blast.

The guns are the held models of the weapon table ("Prefabs/Weapons/<prefab>",
also the soldier's third-person gun) with a "FirePos" at the end of the
barrel and a flash on "smoke" that EnemyWeapon plays on every shot; the
firing sound is the weapon row's FireAudio.
"""

from common import obj, part, ref

BULLET_SPEED = 45   # units per second: slow enough to see a tracer come at the camera
BULLET_LIFE = 3     # seconds a shot may fly before it goes back to its pool


def tip_of(gun):
    """The front end of the barrel: the furthest +z face among the parts."""
    best = (0.0, 0.0)
    for p in gun.get("children", []):
        t = p.get("transform", {})
        pos = t.get("position", (0, 0, 0))
        scale = t.get("scale", (1, 1, 1))
        front = pos[2] + scale[2] / 2
        if front > best[0]:
            best = (front, pos[1])
    return (0.0, best[1], best[0] + 0.02)


def muzzle_flash(size):
    """A short burst of hot sparks and a grey puff, restarted on every shot."""
    return obj("smoke", comps=[{
        "type": "ParticleSystem", "loop": False, "playOnAwake": False, "duration": 0.05,
        "startLifetime": [0.04, 0.08], "startSpeed": [0.3, 2.0], "startSize": [0.12 * size, 0.26 * size],
        "startColor": "#fff2b8", "colorOverLifetime": True, "endColor": [1.0, 0.5, 0.1, 0.0], "endSizeScale": 1.8,
        "emissionRate": 0, "burstCount": 8, "maxParticles": 10, "shape": "Cone", "shapeAngle": 20, "shapeRadius": 0.02,
        "blendMode": "Additive"}],
        children=[obj("Puff", comps=[{
            "type": "ParticleSystem", "loop": False, "playOnAwake": False, "duration": 0.1,
            "startLifetime": [0.3, 0.5], "startSpeed": [0.1, 0.5], "startSize": [0.08 * size, 0.16 * size],
            "startColor": [0.75, 0.75, 0.72, 0.4], "colorOverLifetime": True, "endColor": [0.6, 0.6, 0.6, 0.0],
            "endSizeScale": 3.0, "emissionRate": 0, "burstCount": 3, "maxParticles": 6, "shape": "Sphere",
            "shapeRadius": 0.02, "gravityModifier": -0.05}])])


def enemy_gun(gun, kind):
    """The held model with its muzzle; a rocket tube gets no flash."""
    muzzle = obj("FirePos", tip_of(gun))
    muzzle["keep"] = True
    if kind != "Rocket":
        size = {"Pistol": 0.8, "SMG": 0.9, "MachineGun": 1.2, "Sniper": 1.3}.get(kind, 1.0)
        muzzle["children"] = [muzzle_flash(size)]
    gun.setdefault("children", []).append(muzzle)
    return gun


def enemy_bullet():
    """A red-orange slug with a bright core trail and a wide faint glow; a
    small trigger so it stops at walls and ground, and on the raycast-ignoring
    layer so it never blocks a sight line or the player's aim."""
    return {"name": "EnemyBullet", "tag": "EnemyBullet", "layer": "Ignore Raycast", "components": [
        {"type": "EnemyBullet", "bulletSpeed": BULLET_SPEED, "lifeTime": BULLET_LIFE},
        {"type": "Rigidbody", "mass": 0.05, "useGravity": False, "isKinematic": True},
        {"type": "SphereCollider", "radius": 0.08, "isTrigger": True},
    ], "children": [
        part("Slug", "Capsule", "#ffb070", (0, 0, 0), (90, 0, 0), (0.05, 0.16, 0.05), shader="Unlit"),
        obj("TrailCore", comps=[{"type": "TrailRenderer", "time": 0.08, "startWidth": 0.06, "endWidth": 0.0,
                                 "startColor": [1.0, 0.82, 0.5, 1.0], "endColor": [1.0, 0.35, 0.1, 0.0],
                                 "minVertexDistance": 0.5}]),
        obj("TrailGlow", comps=[{"type": "TrailRenderer", "time": 0.14, "startWidth": 0.16, "endWidth": 0.03,
                                 "startColor": [1.0, 0.45, 0.2, 0.4], "endColor": [1.0, 0.3, 0.1, 0.0],
                                 "minVertexDistance": 0.8}]),
    ]}


def blast():
    """The grenade's blast: fireball, sparks and smoke, hidden until it goes off."""
    fire = {"type": "ParticleSystem", "loop": False, "duration": 0.4, "startLifetime": [0.35, 0.7],
            "startSpeed": [3, 7], "startSize": [0.9, 1.8], "startColor": "#ffd27a", "colorOverLifetime": True,
            "endColor": [0.9, 0.25, 0.05, 0.0], "endSizeScale": 2.2, "emissionRate": 0, "burstCount": 30,
            "maxParticles": 40, "shape": "Sphere", "shapeRadius": 0.4, "blendMode": "Additive"}
    sparks = {"type": "ParticleSystem", "loop": False, "duration": 0.2, "startLifetime": [0.4, 0.9],
              "startSpeed": [8, 16], "startSize": [0.06, 0.14], "startColor": "#fff0a0", "colorOverLifetime": True,
              "endColor": [1.0, 0.5, 0.1, 0.0], "emissionRate": 0, "burstCount": 30, "maxParticles": 40,
              "shape": "Sphere", "shapeRadius": 0.2, "gravityModifier": 1.0, "blendMode": "Additive"}
    smoke = {"type": "ParticleSystem", "loop": False, "duration": 0.5, "startDelay": 0.1,
             "startLifetime": [0.9, 1.0], "startSpeed": [0.6, 1.8], "startSize": [1.2, 2.2],
             "startColor": [0.35, 0.33, 0.3, 0.7], "colorOverLifetime": True, "endColor": [0.5, 0.5, 0.5, 0.0],
             "endSizeScale": 2.5, "emissionRate": 0, "burstCount": 14, "maxParticles": 20, "shape": "Sphere",
             "shapeRadius": 0.6, "gravityModifier": -0.15}
    return obj("Boom", active=False, comps=[fire], children=[obj("Sparks", comps=[sparks]),
                                                             obj("Smoke", comps=[smoke])])


def grenade():
    """"shoulei_01": an olive egg with a lever and pin ring that spins in
    flight, a blinking red glow that makes it easy to shoot, and its blast.
    The collider is tagged "grenade" for the player's bullets."""
    body = obj("Body", children=[
        part("Shell", "Sphere", "#4e5a34", (0, 0, 0), scale=(0.22, 0.28, 0.22)),
        part("Band", "Cylinder", "#3a4226", (0, 0.02, 0), scale=(0.225, 0.02, 0.225)),
        part("Fuse", "Cylinder", "#8a8a80", (0, 0.16, 0), scale=(0.07, 0.04, 0.07)),
        part("Lever", "Cube", "#9a9a90", (0.06, 0.1, 0), (0, 0, -20), (0.03, 0.16, 0.05)),
        part("Ring", "Cylinder", "#c0c0b0", (-0.07, 0.17, 0), (0, 0, 90), (0.06, 0.01, 0.06)),
    ])
    body["keep"] = True
    glow = obj("Light", comps=[{
        "type": "ParticleSystem", "loop": True, "startLifetime": [0.25, 0.35], "startSpeed": [0, 0.05],
        "startSize": [0.5, 0.7], "startColor": [1.0, 0.25, 0.15, 0.8], "colorOverLifetime": True,
        "endColor": [1.0, 0.2, 0.1, 0.0], "emissionRate": 12, "maxParticles": 8, "shape": "Sphere",
        "shapeRadius": 0.01, "blendMode": "Additive"}])
    return {"name": "shoulei_01", "tag": "grenade", "components": [
        {"type": "Grenade", "eff_Boom": ref("Boom"), "eff_bodyLight": ref("Light"), "body": ref("Body")},
        {"type": "SphereCollider", "radius": 0.45, "isTrigger": True},
    ], "children": [body, glow, blast()]}


def write(w, tables, kinds):
    """Writes the enemies' guns over the plain held models, the enemy bullet
    and the grenade."""
    import world

    for weapon in tables["weapons"]:
        kind = kinds.get(weapon["prefab"], "Rifle")
        w.template("Prefabs/Weapons/" + weapon["prefab"], enemy_gun(world.display_weapon(weapon["prefab"], kind), kind),
                   merge=True)
    w.template("Prefabs/Bullet/EnemyBullet", enemy_bullet(), merge=True)
    w.template("Prefabs/Enemy/shoulei_01", grenade(), merge=True)
