#!/usr/bin/env python3
"""Writes the level content into assets/: map pieces, end grounds, weather,
opponents, world objects, vehicles, the soldier and the level scenes.

Inputs: tools/content/content_input.json (palettes, light, looks) and the
level table's inputs in tools/tables/tables_input.json (piece names, bosses,
enemy names, skins, weapons). Standard library only; the output is committed.

  python3 tools/content/make_content.py
  python3 tools/content/make_content.py --view Desert_01:1   # also a PieceView scene from point 1's eye
  python3 tools/content/make_content.py --view weapon:M4A1:fire   # the WeaponPreview scene with that weapon
      (":fire" adds tracers and a rocket; see it with --scene WeaponPreview --screenshot)
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import actors  # noqa: E402
import base  # noqa: E402
import bosses  # noqa: E402
import projectiles  # noqa: E402
import weapons  # noqa: E402
import world  # noqa: E402
from common import bake, obj, write_json  # noqa: E402
from geometry import PAL, PALETTE  # noqa: E402
from pieces import build_piece, end_ground  # noqa: E402
from registry import Registry  # noqa: E402

SKIN_LOOKS = [
    {"shirt": "#55603a", "pants": "#3e4630", "helmet": "#4a5436"},
    {"shirt": "#6a6a48", "pants": "#4a4a34", "helmet": "#3a3a2a", "cap": True},
    {"shirt": "#e8e8e8", "pants": "#4a6a8a", "helmet": "#e8e8e8"},
    {"shirt": "#3a4a3a", "pants": "#2a302a", "helmet": "#2a302a"},
    {"shirt": "#3a4e6a", "pants": "#2a3448", "helmet": "#3a4e6a"},
    {"shirt": "#2a2a2e", "pants": "#1e1e22", "helmet": "#1e1e22", "hood": True},
    {"shirt": "#c8a46a", "pants": "#8a6a40", "helmet": "#c8a46a"},
    {"shirt": "#dfe6ee", "pants": "#9aa6b4", "helmet": "#f4f8fb"},
    {"shirt": "#1e2430", "pants": "#141820", "helmet": "#30384a"},
    {"shirt": "#4a4a4a", "pants": "#303030", "helmet": "#5a5a5a", "bulk": 1.25},
]
WEAPON_KINDS = {"Glock": "Pistol", "DesertEagle": "Pistol", "MP5": "SMG", "UMP45": "SMG", "M870": "Rifle",
                "AWM": "Sniper", "Barrett": "Sniper", "M249": "MachineGun", "RPG": "Rocket"}


class Writer:
    def __init__(self, assets, registry):
        self.assets = assets
        self.registry = registry
        self.count = 0

    def template(self, resource, data, merge=False):
        if merge:
            bake(data, "Meshes/Objects/" + resource.split("/")[-1], self.assets)
        write_json(os.path.join(self.assets, resource + ".json"), self.registry.filter_tree(data))
        self.count += 1

    def raw(self, resource_file, data):
        write_json(os.path.join(self.assets, resource_file), data)
        self.count += 1


def piece_names(tables):
    per = tables["pieces_per_style"]
    out = []
    for loc in tables["locations"]:
        for k in range(per):
            out.append((loc["style"], "%s_%02d" % (loc["style"], k + 1), k + 1, None))
    styles = {loc["stage"]: loc["style"] for loc in tables["locations"]}
    for boss in tables["bosses"]:
        out.append((styles[boss["stage"]], boss["piece"], 0, boss))
    return out


def write_pieces(w, content, tables):
    built = {}
    for i, (style, name, variant, boss) in enumerate(piece_names(tables)):
        sty = content["styles"][style]
        piece = build_piece(name, style, sty, variant or 2, seed=1000 + i, teach=(style == "Desert"),
                            boss=boss is not None, walk_only=w.walk_only)
        meshes = piece.geo.write(os.path.join(w.assets, "Meshes", "Maps", name), w.assets)
        w.template("Prefabs/Maps/" + name, piece.template(meshes))
        built[name] = piece
        print("piece %-14s %2d meshes %6d triangles %3d colliders %2d spawns" % (
            name, len(meshes), piece.geo.triangles(), len(piece.colliders), len(piece.spawns)))
    for j, loc in enumerate(tables["locations"]):
        style = loc["style"]
        ground = end_ground(style, content["styles"][style], seed=5000 + j)
        meshes = ground.geo.write(os.path.join(w.assets, "Meshes", "EndGround", style), w.assets)
        data = ground.template(meshes)
        # An end ground is geometry only: no path, spawner or piece root.
        data = {"name": data["name"], "children": [data["children"][0]]}
        w.template("Prefabs/dimian/EndGround_" + style, data)
    return built


def write_weather(w, content, tables):
    for style in content["styles"]:
        for light in world.LIGHTS:
            name, template, sky = world.light_setting(style, content["styles"][style], light, content["lights"])
            w.template("Prefabs/Weather/" + name, template)
            w.raw("Prefabs/Weather/Sky_%s.mat" % name, sky)
    w.template("Prefabs/Effect/tianqi_dayu", world.rain())
    w.template("Prefabs/Effect/Hit_Blood", world.hit_blood())


def write_objects(w, content):
    for name, look in content["enemies"].items():
        w.template("Prefabs/Enemy/" + name, actors.enemy(name, look, w.tables["enemy_weapons"]), merge=True)
    for name, look in content["hostages"].items():
        w.template("Prefabs/Enemy/" + name, actors.hostage(name, look), merge=True)
    w.template("Prefabs/Enemy/ExploOilDrum", actors.barrel(), merge=True)
    for name, data in actors.prize_targets().items():
        w.template("Prefabs/PrizeTargets/" + name, data, merge=True)
    for name, data in actors.supplies().items():
        w.template("Prefabs/Supplies/" + name, data, merge=True)
    w.template("Prefabs/Enemy/Boss/Hud", actors.health_bar(), merge=True)
    for name in world.VEHICLES:
        w.template("Prefabs/zaiju/" + name, world.vehicle(name), merge=True)


def write_soldier(w, tables):
    for i, skin in enumerate(tables["skins"]):
        look = SKIN_LOOKS[i % len(SKIN_LOOKS)]
        w.template("Prefabs/PlayerShow/" + skin["prefab"], world.skin_model(skin["prefab"], look), merge=True)
        # The shop previews its skins from the enemy folder.
        w.template("Prefabs/Enemy/" + skin["prefab"], world.skin_model(skin["prefab"], look), merge=True)
    for weapon in tables["weapons"]:
        kind = WEAPON_KINDS.get(weapon["prefab"], "Rifle")
        w.template("Prefabs/Weapons/" + weapon["prefab"], world.display_weapon(weapon["prefab"], kind), merge=True)


def gallery(w, content, items):
    """A scene lining templates up before a camera, to look at them close."""
    style = content["styles"]["Desert"]
    objects = [
        obj("Lighting", comps=[{"type": "RenderSettings", "ambientSkyColor": style["ambient"]["sky"],
                                "ambientEquatorColor": style["ambient"]["equator"],
                                "ambientGroundColor": style["ambient"]["ground"],
                                "ambientIntensity": style["ambient"]["intensity"],
                                "skybox": {"shader": "Sky", "top": "#5f8fc8", "horizon": "#f2e3c2", "bottom": "#c8aa7c"}}]),
        obj("Sun", rot=(50, -30, 0), comps=[{"type": "Light", "color": "#fff2d6", "intensity": 0.8}]),
        obj("Main Camera", (0, 1.6, -1), (8, 0, 0), tag="MainCamera", comps=[{"type": "Camera", "fieldOfView": 55}]),
        obj("Ground", scale=(4, 1, 4), comps=[{"type": "MeshRenderer", "mesh": "Plane", "material": {"color": "#d6b27a"}}]),
    ]
    n = len(items)
    for i, res in enumerate(items):
        x = (i - (n - 1) / 2.0) * 1.6
        objects.append({"template": res, "transform": {"position": [x, 0, 6], "rotation": [0, 200, 0]}})
    w.raw("Scenes/PieceView.json", {"name": "PieceView", "objects": [w.registry.filter_tree(o) for o in objects]})


def piece_view(w, content, built, name, point_index):
    """A scene showing one piece from the soldier's eye at one path point,
    with the spawn points' templates standing where the spawner puts them."""
    piece = built[name]
    p = piece.path[point_index]
    style = content["styles"][piece.style]
    fog = style["fog"]
    sun = style["sun"]
    amb = style["ambient"]
    objects = [
        obj("Lighting", comps=[{
            "type": "RenderSettings", "ambientSkyColor": amb["sky"], "ambientEquatorColor": amb["equator"],
            "ambientGroundColor": amb["ground"], "ambientIntensity": amb["intensity"], "fog": True,
            "fogColor": fog["color"], "fogStartDistance": fog["start"], "fogEndDistance": fog["end"],
            "skybox": {"shader": "Sky", "top": style["sky"]["top"], "horizon": style["sky"]["horizon"],
                       "bottom": style["sky"]["bottom"], "exponent": style["sky"]["exponent"]}}]),
        obj("Sun", rot=(sun["pitch"], sun["yaw"], 0), comps=[{"type": "Light", "color": sun["color"],
                                                              "intensity": sun["intensity"]}]),
        obj("Main Camera", (p["pos"][0], 1.6, p["pos"][2]), (4, p["yaw"], 0), tag="MainCamera",
            comps=[{"type": "Camera", "fieldOfView": 55, "farClipPlane": 400}]),
        {"template": "Prefabs/Maps/" + name},
    ]
    kinds = {0: None, 1: "Prefabs/Enemy/ExploOilDrum", 2: "Prefabs/Enemy/renzhi01"}
    prize = {0: "NormalTarget", 1: "PopTarget", 2: "Treasure"}
    supply = {1: "MoneyBox", 2: "MedicBox"}
    enemies = [e["res_name"] for e in w.tables["enemies"]]
    for i, (sname, pos, yaw, sp) in enumerate(piece.spawns):
        t = sp["type_"]
        if t == 0:
            res = "Prefabs/Enemy/" + enemies[i % len(enemies)]
        elif t in kinds:
            res = kinds[t]
        elif t == 3:
            res = "Prefabs/PrizeTargets/" + prize[sp["prizesTargetType"]]
        else:
            res = "Prefabs/Supplies/" + supply[sp["supplyType"]]
        if res and os.path.exists(os.path.join(w.assets, res + ".json")):
            objects.append({"template": res, "name": sname, "transform": {"position": list(pos), "rotation": [0, yaw, 0]}})
        else:
            objects.append(obj(sname, pos, (0, yaw, 0), comps=[{"type": "MeshRenderer", "mesh": "Capsule",
                                                                 "material": {"color": "#e0401a"}}],
                               scale=(0.6, 0.9, 0.6)))
    data = {"name": "PieceView", "objects": [w.registry.filter_tree(o) for o in objects]}
    w.raw("Scenes/PieceView.json", data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "assets"), help="content root (default: assets/)")
    parser.add_argument("--walk-only", action="store_true",
                        help="pieces without fight stops (a copy for watching a level's walk and its end)")
    parser.add_argument("--view", help="PIECE:POINT: also write Scenes/PieceView.json from that path point; "
                                       "weapon:PREFAB[:fire]: Scenes/WeaponPreview.json with that weapon")
    args = parser.parse_args()
    with open(os.path.join(HERE, "content_input.json"), encoding="utf-8") as f:
        content = json.load(f)
    with open(os.path.join(ROOT, "tools", "tables", "tables_input.json"), encoding="utf-8") as f:
        tables = json.load(f)
    registry = Registry(ROOT)
    w = Writer(args.out, registry)
    w.tables = tables
    w.walk_only = args.walk_only
    built = write_pieces(w, content, tables)
    write_weather(w, content, tables)
    write_objects(w, content)
    write_soldier(w, tables)
    projectiles.write(w, tables, WEAPON_KINDS)
    weapons.write(w, tables, args.view)
    base.write(w)
    # Last, so the bosses' new colours take the palette's last cells.
    bosses.write(w)
    first = "%s_01" % tables["locations"][0]["style"]
    scene = world.game_scene()
    for entry in scene["objects"]:
        if entry["name"] == "Player":
            bake(entry, "Meshes/Objects/Game_Scenes", w.assets)
    w.raw("Scenes/Game_Scenes.json", {"name": "Game_Scenes",
                                      "objects": [registry.filter_tree(o) for o in scene["objects"]]})
    w.raw("Scenes/MapPreview.json", {"name": "MapPreview",
                                     "objects": [registry.filter_tree(o) for o in world.preview_scene(first)["objects"]]})
    if args.view and args.view.startswith("gallery:"):
        gallery(w, content, args.view.split(":", 1)[1].split(","))
    elif args.view and not args.view.startswith("weapon:"):
        name, point = args.view.split(":")
        piece_view(w, content, built, name, int(point))
    PAL.write_png(os.path.join(args.out, PALETTE + ".png"))
    print("wrote %d files, %d palette colours" % (w.count, len(PAL.cells)))
    if registry.missing:
        print("left out until the code registers them:", ", ".join(sorted(registry.missing)))


if __name__ == "__main__":
    main()
