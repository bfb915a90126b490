"""Weather, vehicles, the soldier and the level scenes."""

from actors import DARK, gun_model, person
from common import box_collider, hex_mix, obj, part, ref
from weapons import bullet_camera

LIGHTS = ("Day", "Dusk", "Overcast", "Night")


def light_setting(style, sty, light, lights):
    """The light object "<Style>_<Light>" and its sky material "Sky_<Style>_<Light>"."""
    mod = lights[light]
    t = mod.get("blend", 0.0)

    def mix(base, key, sub):
        other = mod.get(key, {}).get(sub)
        return hex_mix(base, other, t) if other else base

    sky = {"shader": "Sky", "top": mix(sty["sky"]["top"], "sky", "top"),
           "horizon": mix(sty["sky"]["horizon"], "sky", "horizon"),
           "bottom": mix(sty["sky"]["bottom"], "sky", "bottom"), "exponent": sty["sky"]["exponent"]}
    fog_scale = 1.0 + (mod.get("fog", {}).get("scale", 1.0) - 1.0) * (1 if t else 0)
    sun = sty["sun"]
    sun_color = mix(sun["color"], "sun", "color")
    intensity = sun["intensity"] + (mod.get("sun", {}).get("intensity", sun["intensity"]) - sun["intensity"]) * t
    pitch = sun["pitch"] + (mod.get("sun", {}).get("pitch", sun["pitch"]) - sun["pitch"]) * t
    amb = sty["ambient"]
    name = "%s_%s" % (style, light)
    settings = {
        "type": "RenderSettings",
        "ambientSkyColor": mix(amb["sky"], "ambient", "sky"),
        "ambientEquatorColor": mix(amb["equator"], "ambient", "equator"),
        "ambientGroundColor": mix(amb["ground"], "ambient", "ground"),
        "ambientIntensity": amb["intensity"],
        "fog": True, "fogColor": mix(sty["fog"]["color"], "fog", "color"),
        "fogStartDistance": round(sty["fog"]["start"] * fog_scale, 1),
        "fogEndDistance": round(sty["fog"]["end"] * fog_scale, 1),
        "skybox": "Prefabs/Weather/Sky_" + name,
        "sun": ref("Sun"),
    }
    template = {"name": name, "components": [settings], "children": [
        obj("Sun", rot=(pitch, sun["yaw"], 0), comps=[{"type": "Light", "color": sun_color, "intensity": round(intensity, 3)}])]}
    return name, template, sky


def rain():
    return {"name": "tianqi_dayu", "children": [
        obj("Drops", (0, 13, 6), comps=[{
            "type": "ParticleSystem", "loop": True, "startLifetime": 0.75, "startSpeed": 0, "startSize": [0.04, 0.07],
            "startColor": [0.8, 0.86, 0.95, 0.7], "gravityModifier": 5.0, "emissionRate": 700, "maxParticles": 900,
            "shape": "Box", "boxSize": [26, 0.5, 26], "simulationSpace": "World"}]),
        obj("Splash", (0, 0.05, 6), comps=[{
            "type": "ParticleSystem", "loop": True, "startLifetime": 0.25, "startSpeed": [0.5, 1.2],
            "startSize": [0.08, 0.14], "startColor": [0.85, 0.9, 1.0, 0.5], "colorOverLifetime": True,
            "endColor": [1, 1, 1, 0], "emissionRate": 120, "maxParticles": 60, "shape": "Box",
            "boxSize": [16, 0.1, 16], "simulationSpace": "World"}]),
    ]}


def hit_blood():
    return {"name": "Hit_Blood", "components": [{
        "type": "ParticleSystem", "loop": False, "duration": 0.3, "startLifetime": [0.2, 0.4], "startSpeed": [1.5, 4],
        "startSize": [0.06, 0.14], "startColor": "#b01818", "colorOverLifetime": True, "endColor": [0.4, 0, 0, 0],
        "emissionRate": 0, "burstCount": 14, "shape": "Cone", "shapeAngle": 30, "shapeRadius": 0.05, "gravityModifier": 0.8,
        "maxParticles": 16, "stopAction": "Destroy"}]}


# Vehicles --------------------------------------------------------------------------
# Each vehicle's root faces so that its way out runs along the road (+x):
# jeeps leave along their negative right axis, bikes and seaplanes forward,
# helicopters up. The model inside is built facing +z and turned to match.

def wheel(name, pos, r=0.42, w=0.3):
    return part(name, "Cylinder", "#1e1e1e", pos, (0, 0, 90), (r * 2, w / 2, r * 2))


def jeep_model(body, armour=False, open_top=True):
    kids = [part("Chassis", "Cube", body, (0, 0.75, 0), scale=(1.9, 0.6, 4.0)),
            part("Bonnet", "Cube", body, (0, 1.12, 1.3), scale=(1.8, 0.2, 1.4)),
            part("Grille", "Cube", DARK, (0, 0.85, 2.02), scale=(1.5, 0.4, 0.06)),
            part("Screen", "Cube", "#3a4a58", (0, 1.45, 0.55), (-20, 0, 0), (1.7, 0.55, 0.06)),
            part("SeatF", "Cube", "#3a3028", (0.45, 1.2, -0.1), scale=(0.6, 0.3, 0.6)),
            part("SeatB", "Cube", "#3a3028", (0, 1.2, -1.2), scale=(1.5, 0.3, 0.6))]
    for x in (-0.95, 0.95):
        for z in (-1.3, 1.3):
            kids.append(wheel("Wheel", (x, 0.42, z)))
    if armour:
        kids.append(part("Cabin", "Cube", body, (0, 1.6, -0.6), scale=(1.85, 0.9, 2.2)))
        kids.append(part("Turret", "Cylinder", DARK, (0, 2.15, -0.6), scale=(0.8, 0.15, 0.8)))
        kids.append(part("MG", "Cube", DARK, (0, 2.3, 0.1), scale=(0.1, 0.1, 1.2)))
    elif not open_top:
        kids.append(part("Roof", "Cube", "#c8c0a8", (0, 2.05, -0.6), scale=(1.85, 0.08, 2.4)))
    return obj("Model", children=kids)


def bike_model():
    return obj("Model", children=[
        wheel("WheelF", (0, 0.38, 0.75), 0.38, 0.16), wheel("WheelB", (0, 0.38, -0.7), 0.38, 0.18),
        part("Frame", "Cube", "#b03020", (0, 0.7, 0), scale=(0.3, 0.35, 1.3)),
        part("Tank", "Cube", "#d04030", (0, 0.92, 0.25), scale=(0.36, 0.22, 0.5)),
        part("Seat", "Cube", DARK, (0, 0.92, -0.3), scale=(0.3, 0.1, 0.6)),
        part("Bars", "Cube", "#888888", (0, 1.15, 0.62), scale=(0.8, 0.05, 0.05)),
        part("Fork", "Cube", "#888888", (0, 0.8, 0.7), (20, 0, 0), (0.06, 0.7, 0.06)),
    ])


def heli_model(body):
    rotor = obj("Rotor", (0, 2.55, 0), children=[
        part("BladeA", "Cube", DARK, scale=(0.3, 0.04, 11.0)), part("BladeB", "Cube", DARK, (0, 0, 0), (0, 90, 0), (0.3, 0.04, 11.0))])
    return obj("Model", children=[
        part("Cabin", "Sphere", body, (0, 1.5, 0.4), scale=(2.2, 2.0, 3.6)),
        part("Glass", "Sphere", "#3a5060", (0, 1.7, 1.5), scale=(1.6, 1.2, 1.4)),
        part("Tail", "Cube", body, (0, 1.8, -3.4), scale=(0.4, 0.4, 4.2)),
        part("Fin", "Cube", body, (0, 2.4, -5.3), scale=(0.1, 1.2, 0.8)),
        part("SkidL", "Cube", DARK, (-0.9, 0.1, 0.4), scale=(0.1, 0.1, 3.6)),
        part("SkidR", "Cube", DARK, (0.9, 0.1, 0.4), scale=(0.1, 0.1, 3.6)),
        part("Mast", "Cylinder", DARK, (0, 2.45, 0.3), scale=(0.2, 0.15, 0.2)),
        rotor,
    ])


def seaplane_model(body):
    return obj("Model", children=[
        part("Fuselage", "Capsule", body, (0, 1.6, 0), (90, 0, 0), (1.2, 3.2, 1.2)),
        part("Wing", "Cube", body, (0, 2.3, 0.4), scale=(10.0, 0.12, 1.4)),
        part("Tail", "Cube", body, (0, 2.2, -2.8), scale=(3.0, 0.1, 0.8)),
        part("Fin", "Cube", body, (0, 2.6, -2.9), scale=(0.1, 1.0, 0.8)),
        part("Prop", "Cube", DARK, (0, 1.6, 3.25), scale=(2.2, 0.15, 0.05)),
        part("FloatL", "Capsule", "#d8d8d0", (-1.3, 0.35, 0.2), (90, 0, 0), (0.4, 2.2, 0.4)),
        part("FloatR", "Capsule", "#d8d8d0", (1.3, 0.35, 0.2), (90, 0, 0), (0.4, 2.2, 0.4)),
        part("Struts", "Cube", DARK, (0, 0.9, 0.2), scale=(2.6, 0.08, 0.08)),
    ])


def shop_model():
    kids = [part("Cab", "Cube", "#e8e0c8", (0, 1.5, 3.0), scale=(2.3, 1.8, 1.8)),
            part("Box", "Cube", "#3a7ac0", (0, 1.9, -0.8), scale=(2.5, 2.6, 5.2)),
            part("Stripe", "Cube", "#ffd040", (0, 1.8, -0.8), scale=(2.55, 0.35, 5.25)),
            part("Awning", "Cube", "#e05040", (-1.6, 2.9, -0.8), (0, 0, -20), (1.0, 0.08, 4.8)),
            part("Counter", "Cube", "#c8a870", (-1.3, 1.2, -0.8), scale=(0.2, 0.15, 4.0))]
    for x in (-1.1, 1.1):
        for z in (-2.4, 2.6):
            kids.append(wheel("Wheel", (x, 0.45, z), 0.45))
    return obj("Model", children=kids)


VEHICLES = {
    # name: (component, root yaw, model yaw, builder, seat, jump, root offset from the exit)
    # Seats are on the cushion (the seated pose lowers the body onto it) and
    # above the bodywork, since the outro camera starts from the seat.
    "jipu01": ("Jeep", 180, -90, lambda: jeep_model("#6a7a4a"), (0.45, 1.35, -0.3), (1.5, 0, -0.2), (8, 0, 4.5)),
    "jipu02": ("Jeep", 180, -90, lambda: jeep_model("#5a5e62", armour=True), (0.45, 1.35, -0.3), (1.5, 0, -0.2), (8, 0, 4.5)),
    "jipu02_yuan": ("Jeep", 180, -90, lambda: jeep_model("#c8b890", open_top=False), (0.45, 1.35, -0.3), (1.5, 0, -0.2), (8, 0, 4.5)),
    "motuo01": ("Motorbike", 90, 0, bike_model, (0, 1.0, -0.35), (0.9, 0, -0.3), (6, 0, 2.8)),
    "feiji_01": ("Helicopter", 90, 0, lambda: heli_model("#4a5a3a"), (0.5, 1.3, 0.6), (1.8, 0, 0.6), (11, 0, 6)),
    "feiji_02": ("Helicopter", 90, 0, lambda: heli_model("#303840"), (0.5, 1.3, 0.6), (1.8, 0, 0.6), (11, 0, 6)),
    "feiji_03": ("Seaplane", 90, 0, lambda: seaplane_model("#d8d0b8"), (0, 1.7, 0.6), (1.6, 0.3, 0.6), (10, 0, 7)),
    "feiji_04": ("Seaplane", 90, 0, lambda: seaplane_model("#c04030"), (0, 1.7, 0.6), (1.6, 0.3, 0.6), (10, 0, 7)),
    "shangdian01": ("Transport", 90, 0, shop_model, (-1.2, 1.2, -0.8), (-2.2, 0, -0.8), (8, 0, 5)),
}


SHOP_VAN = "shangdian01"
# In the van's frame: out on its serving side, a little up and forward.
SHOP_CAMERA_SPOT = (-9.0, 3.5, 2.0)


def vehicle(name):
    comp, root_yaw, model_yaw, build, seat, jump, offset = VEHICLES[name]
    model = build()
    model["transform"] = {"rotation": [0, model_yaw, 0]}
    # Seat and jump spots in the model's frame, turned into the root's.
    from geometry import rot_y
    sx, sz = rot_y(seat[0], seat[2], model_yaw)
    jx, jz = rot_y(jump[0], jump[2], model_yaw)
    children = [model, obj("seatPos", (sx, seat[1], sz), (0, model_yaw, 0)), obj("jumpPos", (jx, jump[1], jz))]
    if name == SHOP_VAN:
        # The overview camera watches the van from here while the end shop is open.
        children.append(obj("ShopCameraPos", SHOP_CAMERA_SPOT, comps=[{"type": "ShopCamera"}]))
    comps = [{"type": comp, "seatPos": ref("seatPos"), "jumpPos": ref("jumpPos")},
             box_collider((4, 2, 4), (0, 1, 0), trigger=True)]
    # The end ground's vehicle stands beside the road past the exit.
    return {"name": name, "transform": {"position": list(offset), "rotation": [0, root_yaw, 0]},
            "components": comps, "children": children}


# Soldier -----------------------------------------------------------------------------

def skin_model(name, look):
    model = person(look, "player", gun=None)
    model["name"] = name
    # The run clip's footstep event lands here.
    model["components"].append({"type": "PlayerWalkAudio"})
    return model


def display_weapon(prefab, kind):
    g = gun_model(kind, prefab)
    return g


def walk_clip():
    return {"name": "player_walk", "length": 0.8, "loop": True, "curves": [
        {"path": "Eye", "property": "localPosition.y", "interpolation": "smooth",
         "keys": [[0, 1.6], [0.2, 1.56], [0.4, 1.6], [0.6, 1.56], [0.8, 1.6]]},
        {"path": "Eye", "property": "localPosition.x", "interpolation": "smooth",
         "keys": [[0, 0], [0.2, 0.025], [0.4, 0], [0.6, -0.025], [0.8, 0]]}]}


def player():
    eye = obj("Eye", (0, 1.6, 0), children=[
        obj("Main Camera", tag="MainCamera", comps=[
            {"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.05, "farClipPlane": 400, "depth": 0},
            {"type": "CameraShake", "m_Camera": ref("Eye/Main Camera")}],
            children=[obj("WeaponPos")])])
    targets = [obj("Home")] + [obj("RandomTarget%d" % i, p) for i, p in enumerate(((-1.2, 1.7, 0.6), (1.2, 1.5, 0.6), (-0.8, 2.4, 0.2),
                                                                      (0.9, 0.6, 0.4)))]
    body = obj("PlayerBody", comps=[{"type": "PlayerModMgr"}, {"type": "LoadSkin", "m_Scale": 1},
                                    {"type": "LoadWeapon", "weaponPos": ref("ModelPos/PlayerBody/WeaponHold")}],
               children=[obj("WeaponHold", (0.3, 1.0, 0.35))])
    return {
        "name": "Player", "tag": "Player",
        "components": [
            {"type": "PlayerController", "playerCamera": ref("Eye/Main Camera"), "weaponPos": ref("Eye/Main Camera/WeaponPos"),
             "playerPos": ref("ModelPos"), "randomTargets": [ref("Targets/RandomTarget%d" % i) for i in range(4)],
             "posLock": [ref("Eye/Main Camera/WeaponPos")]},
            {"type": "PlayerMovement", "walkAnim": ref(""), "speedBase": 1},
            {"type": "PlayerAnimation", "playerWalk": ref("")},
            {"type": "Animation", "clip": walk_clip(), "clips": [walk_clip()], "playAutomatically": False},
            {"type": "PlayerStatusInfo"},
            {"type": "PlayerAttack", "weaponPos": ref("Eye/Main Camera/WeaponPos"),
             "bulletShell": {"asset": "Prefabs/Bullet/BulletShell"}},
            {"type": "PlayerSkill"},
            {"type": "AutoMoveComponent", "startMove": False, "pointList": [ref("Targets/Home")]},
        ],
        # The body holder starts shown so the skin is on the body before the
        # level's end asks it to run; the first-person switch hides it.
        # Enemy bullets hurt only what they reach on "Playerbody" and fly at
        # its position, so it sits at the chest with its box around it; it
        # stays on the soldier in both views, below the eye so the aim never
        # starts inside it, and on the first-person layer that the aim leaves out.
        "children": [eye, obj("Targets", children=targets), obj("ModelPos", children=[body]),
                     obj("Playerbody", (0, 0.78, 0), tag="Player", layer="PlayerModel",
                         comps=[box_collider((0.6, 1.5, 0.4))])],
    }


def view_camera():
    return {
        "name": "ViewCamera",
        # The overview camera leaves out the first-person arms it glides into.
        "components": [{"type": "Camera", "fieldOfView": 55, "farClipPlane": 400, "depth": 1,
                        "cullingMask": ["Default", "Ignore Raycast", "Enemy", "Hostage", "Exploder", "Model"]},
                       {"type": "ViewCamera", "viewCamera": ref(""), "thirdPos": [0, 1.4, 0], "moveTime": 1.2,
                        "Img_ScreenFade": ref("FadeCanvas/Fade")}],
        "children": [obj("FadeCanvas", layer="UI", comps=[{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}],
                         children=[{"name": "Fade", "layer": "UI", "rect": True,
                                    "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                    "components": [{"type": "Image", "color": [0, 0, 0, 0]}]}])],
    }


def game_scene():
    return {"name": "Game_Scenes", "objects": [
        {"name": "Lighting", "components": [{
            "type": "RenderSettings", "ambientSkyColor": "#a4aebc", "ambientEquatorColor": "#9c8c72",
            "ambientGroundColor": "#6e5a40", "ambientIntensity": 0.72, "fog": True, "fogColor": "#e9d9b8",
            "fogStartDistance": 45, "fogEndDistance": 210,
            "skybox": {"shader": "Sky", "top": "#5f8fc8", "horizon": "#f2e3c2", "bottom": "#c8aa7c", "exponent": 0.6}}]},
        # The level builder; the sun comes with the level's light object.
        {"name": "MapMgr", "components": [{"type": "MapMgr"}]},
        player(),
        view_camera(),
        bullet_camera(),
    ]}


def preview_scene(piece):
    """The path preview: one piece and a walker that follows its path."""
    walker_eye = obj("Eye", (0, 1.6, 0), children=[obj("Main Camera", tag="MainCamera", comps=[
        {"type": "Camera", "fieldOfView": 55, "farClipPlane": 400}])])
    return {"name": "MapPreview", "objects": [
        {"name": "Lighting", "components": [{
            "type": "RenderSettings", "ambientSkyColor": "#a4aebc", "ambientEquatorColor": "#9c8c72",
            "ambientGroundColor": "#6e5a40", "ambientIntensity": 0.72, "fog": True, "fogColor": "#e9d9b8",
            "fogStartDistance": 45, "fogEndDistance": 210,
            "skybox": {"shader": "Sky", "top": "#5f8fc8", "horizon": "#f2e3c2", "bottom": "#c8aa7c", "exponent": 0.6},
            "sun": ref("Sun")}], "children": [
            obj("Sun", rot=(55, -35, 0), comps=[{"type": "Light", "color": "#fff2d6", "intensity": 0.78}])]},
        {"name": "MapMake", "components": [{"type": "MapMakeCtrl", "move": ref("Walker")}],
         "children": [{"template": "Prefabs/Maps/" + piece, "name": piece},
                      obj("Walker", comps=[{"type": "MapMakePlayerMove", "speedBase": 1, "CurMap": ref(piece)}],
                          children=[walker_eye])]},
    ]}
