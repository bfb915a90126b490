#!/usr/bin/env python3
"""The game screen (GUI_US/GameView.json) and the six crosshair widgets
(Prefabs/UI/Aim_*.json)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from widgets import (ATLAS, FILL_HORIZONTAL, FILL_RADIAL360, FILLED, FIXED_ROWS, MIDDLE_CENTER,  # noqa: E402
                     MIDDLE_LEFT, SLICED, image, node, ref, stretch, text)
from tasks import task_tag  # noqa: E402


# Crosshair widgets: (resting distance of the arms from the centre, arm length, extras).
CROSSHAIRS = {
    "Aim_Pistol": (12, 22, ["dot"]),
    "Aim_Rifle": (10, 26, ["dot"]),
    "Aim_MachineGun": (14, 26, ["dot", "ring"]),
    "Aim_Shotgun": (22, 22, ["wide_ring"]),
    "Aim_Sniper": (8, 30, ["scope"]),
    "Aim_Rocket": (16, 24, ["ring", "dot"]),
}


def crosshair(name, rest, length, extras):
    arms = []
    for arm, pos, sprite, size in (("Left", (-rest, 0), "Aim_Arm_H", (length, 9)),
                                   ("Right", (rest, 0), "Aim_Arm_H", (length, 9)),
                                   ("Up", (0, rest), "Aim_Arm_V", (9, length)),
                                   ("Down", (0, -rest), "Aim_Arm_V", (9, length))):
        # Each arm's picture sits beyond its pivot so the centre stays clear.
        offset = {"Left": (-length / 2, 0), "Right": (length / 2, 0), "Up": (0, length / 2), "Down": (0, -length / 2)}[arm]
        arms.append(node(arm, pos, (0, 0), children=[node("Bar", offset, size, [image(sprite)])]))
    decor = []
    if "dot" in extras:
        decor.append(node("Dot", (0, 0), (10, 10), [image("Aim_Dot")]))
    if "ring" in extras:
        decor.append(node("Ring", (0, 0), (64, 64), [image("Aim_Circle", "#ffffff80")]))
    if "wide_ring" in extras:
        decor.append(node("Ring", (0, 0), (96, 96), [image("Aim_Circle", "#ffffffa0")]))
    if "scope" in extras:
        decor.append(node("Scope", (0, 0), (150, 150), [image("Aim_Scope", "#ffffffc0")]))
    images = [ref(f"{arm}/Bar") for arm in ("Left", "Right", "Up", "Down")] + [ref(d["name"]) for d in decor]
    kit = {"type": "UIAimKit", "left": ref("Left"), "right": ref("Right"), "up": ref("Up"), "down": ref("Down"),
           "my_AimUIArray": images}
    return node(name, (0, 0), (96, 96), [kit], decor + arms)


def banner(name, sprite, caption, colour):
    return node(name, (0, 0), (520, 110), [image(sprite, type=SLICED)],
                [node("Text", (20, 0), (480, 90), [text(caption, 54, colour)])], active=False)


BANNERS = [("6_Head_Shot", "HeadShot"), ("5_Fatal_Blow", "FatalBlow"), ("1_Double_Kill", "Double"),
           ("2_Triple_Kill", "Triple"), ("3_Quadra_Kill", "Quadra"), ("4_Penta_Kill", "Penta")]


def banner_skeleton():
    animations = []
    for name, shown in BANNERS:
        curves = [{"path": child, "property": "active", "keys": [[0, 1 if child == shown else 0]]}
                  for _, child in BANNERS]
        for axis in ("x", "y"):
            curves.append({"path": "", "property": "localScale." + axis,
                           "keys": [[0, 1.6], [0.12, 0.92], [0.22, 1.04], [0.3, 1.0], [1.0, 1.0]]})
        animations.append({"name": name, "duration": 1.0, "curves": curves})
    return {"animations": animations}


def game_view():
    top_left, top_right, top, bottom_left, bottom_right = (0, 1), (1, 1), (0.5, 1), (0, 0), (1, 0)

    hurt = stretch("HurtFlash", [image("HUD_DamageEdge", "#ff000000", type=SLICED)])

    aim = node("Aim", (0, 0), (0, 0), [{"type": "UIAim", "targetAim": ref("Aim/TargetAim")}],
               [node("TargetAim", (0, 0), (84, 84), [image("HUD_HitMarker", "#ff3b30", enabled=False)])])

    back = node("Btn_Back", (56, -52), (72, 72), [
        {"component": "Image", "sprite": ATLAS + "Icon_Back"},
        {"type": "Button"},
        {"type": "Btn_Back", "btn_Back": ref("Btn_Back")}], anchor=top_left)

    hp = node("HP", (130, -40), (320, 30), [
        {"type": "UIPlayerHP", "my_Hp": ref("HP/Fill"), "my_Hp_Flash": ref("HP/Flash"), "my_HP_Heart": ref("HP/Heart"),
         "flashTime": 0.6}], [
        node("Bg", (0, 0), (320, 30), [image("Common_Bar_Bg", type=SLICED)]),
        node("Flash", (0, 0), (308, 20), [image("Common_White", "#ffd34d", type=FILLED, fillMethod=FILL_HORIZONTAL)]),
        node("Fill", (0, 0), (308, 20), [image("Common_White", "#e53935", type=FILLED, fillMethod=FILL_HORIZONTAL)]),
        node("Heart", (-6, 0), (52, 52), [image("Icon_Heart")], anchor=(0, 0.5)),
    ], anchor=top_left, pivot=(0, 0.5))

    armour = node("Armour", (146, -84), (140, 40), [], [
        node(f"Armor{i}", (20 + i * 44, 0), (38, 38), [image("Icon_Armor")], anchor=(0, 0.5)) for i in range(3)
    ], anchor=top_left, pivot=(0, 0.5))

    level_caption = node("Level", (0, -36), (360, 50), [], [
        node("Shadow", (2, -3), (360, 50), [text("LEVEL 1", 38, "#00000099")]),
        node("Text", (0, 0), (360, 50), [text("LEVEL 1", 38, "#ffffff")]),
    ], anchor=top)

    map_points = node("MapPoints", (0, -82), (400, 30), [
        {"type": "GridLayoutGroup", "cellSize": [26, 26], "spacing": [10, 0], "childAlignment": MIDDLE_CENTER,
         "constraint": FIXED_ROWS, "constraintCount": 1}], [
        node("MapPoint", (0, 0), (26, 26), [image("HUD_MapPoint"), {"type": "MapCountPoint", "my_ImgFilled": ref("MapPoints/MapPoint/Filled")}],
             [node("Filled", (0, 0), (22, 22), [image("HUD_MapPoint_Filled")])])
    ], anchor=top)

    def task(name, y):
        return node(name, (-150, y), (260, 64), [
            image("Common_Panel_Dark", "#ffffffd0", type=SLICED),
            {"type": "GameView_Task", "icon": ref(f"Targets/{name}/Icon"), "iconNum": ref(f"Targets/{name}/NumBg/Num"),
             "iconVictory": ref(f"Targets/{name}/Victory"), "iconMask": ref(f"Targets/{name}/Mask"),
             "iconNumbg": ref(f"Targets/{name}/NumBg"), "bg": ref(f"Targets/{name}/IconBg")}], [
            node("IconBg", (-94, 0), (54, 54), [image("Home_Target_target", type=SLICED)]),
            node("Icon", (-94, 0), (48, 48), [image("Target_Kill", preserveAspect=True)]),
            node("NumBg", (30, 0), (160, 46), [], [node("Num", (0, 0), (160, 46), [text("0/0", 30)])]),
            node("Mask", (0, 0), (260, 64), [image("Common_Panel_Dark", "#00000080", type=SLICED)], active=False),
            node("Victory", (30, 0), (44, 44), [image("Icon_Check")], active=False),
        ], anchor=(1, 0.5))

    targets = node("Targets", (0, -150), (0, 150), [], [task("Task1", 38), task("Task2", -36)], anchor=top_right)

    timer = node("Timer", (-170, -44), (170, 56), [
        image("Common_Panel_Dark", "#ffffffd0", type=SLICED),
        {"type": "GameView_Timer", "text": ref("Timer/Text")}], [
        node("Icon", (-56, 0), (40, 40), [image("Target_Time")]),
        node("Text", (20, 0), (110, 48), [text("0", 34, "#ffd34d")]),
    ], anchor=top_right)

    enemies = node("EnemyCount", (-380, -44), (140, 56), [
        {"type": "UIEnemyCnount", "enemyCount": ref("EnemyCount/Text")}], [
        node("Text", (0, 0), (140, 48), [text("", 34)]),
    ], anchor=top_right, active=True)

    # Beside the skill button, clear of the weapon in the lower right.
    row = {"type": "GridLayoutGroup", "cellSize": [11, 30], "spacing": [2, 0], "childAlignment": MIDDLE_LEFT,
           "constraint": FIXED_ROWS, "constraintCount": 1}
    magazine = node("Magazine", (200, 70), (420, 80), [
        image("Common_Panel_Dark", "#ffffff00"),
        {"type": "UIMgz", "img_Bullet": ref("Magazine/Round"), "gridGroup_Mgz1": ref("Magazine/Row1"),
         "gridGroup_Mgz2": ref("Magazine/Row2")}], [
        node("Row1", (0, 18), (420, 34), [dict(row)], anchor=(0, 0.5), pivot=(0, 0.5)),
        node("Row2", (0, -18), (420, 34), [dict(row)], anchor=(0, 0.5), pivot=(0, 0.5)),
        node("Round", (0, 0), (11, 30), [image("HUD_Round")], active=False),
    ], anchor=bottom_left, pivot=(0, 0.5))

    skill = node("Btn_Skill_LockAndKill", (110, 120), (128, 128), [
        {"component": "Image", "sprite": ATLAS + "Skill_LockAndKill"},
        {"type": "Button"},
        {"type": "Btn_Skill_LockAndKill", "btn_LockAndKill": ref("Btn_Skill_LockAndKill"),
         "img_CD": ref("Btn_Skill_LockAndKill/CD"), "text_CD": ref("Btn_Skill_LockAndKill/CDText")}], [
        node("CD", (0, 0), (128, 128), [image("Common_Round", "#000000a0", type=FILLED, fillMethod=FILL_RADIAL360,
                                              fillOrigin=2)]),
        node("CDText", (0, 0), (120, 60), [text("", 40)]),
    ], anchor=bottom_left)

    kills = node("KillBanner", (0, 170), (520, 110), [
        {"type": "KillUIController", "m_Effect": ref("KillBanner/Effect")}], [
        node("Effect", (0, 0), (520, 110), [{"type": "SkeletonGraphic", "skeletonData": banner_skeleton()}],
             [banner("HeadShot", "HUD_HeadShotBanner", "HEAD SHOT", "#fff3c4"),
              banner("FatalBlow", "HUD_KillBanner", "FATAL BLOW", "#ffffff"),
              banner("Double", "HUD_KillBanner", "DOUBLE KILL", "#ffffff"),
              banner("Triple", "HUD_KillBanner", "TRIPLE KILL", "#ffffff"),
              banner("Quadra", "HUD_KillBanner", "QUADRA KILL", "#ffffff"),
              banner("Penta", "HUD_KillBanner", "PENTA KILL", "#ffd34d")], active=False)])

    lock_icon = node("LockIcon", (0, 0), (64, 64), [image("HUD_LockOn")], active=False)
    kill_reward = node("KillReward", (0, 0), (160, 50), [], [
        node("Shadow", (2, -2), (160, 50), [text("+20", 36, "#00000099")]),
        node("Text", (0, 0), (160, 50), [text("+20", 36, "#ffd34d")])], active=False)

    view = {"type": "GameView", "backGround": ref("HurtFlash"), "mapPointPos": ref("MapPoints"),
            "mapPoint": ref("MapPoints/MapPoint"), "levelText": ref("Level/Text"), "levelText_bg": ref("Level/Shadow"),
            "img_LockAndKill_Icon": ref("LockIcon"),
            "armorImg": [ref(f"Armour/Armor{i}") for i in range(3)],
            "killRewardPrefab": ref("KillReward"), "timerObj": ref("Timer"), "skillIcon": ref("Btn_Skill_LockAndKill"),
            "taskTag1": ref("Targets/Task1"), "taskTag2": ref("Targets/Task2")}
    root = stretch("GameView", [view], [hurt, level_caption, map_points, targets, task_tag(), timer, enemies, hp, armour, back,
                                        magazine, skill, kills, lock_icon, kill_reward, aim])
    return root


def templates():
    out = {os.path.join("GUI_US", "GameView.json"): game_view()}
    for name, (rest, length, extras) in CROSSHAIRS.items():
        out[os.path.join("Prefabs", "UI", name + ".json")] = crosshair(name, rest, length, extras)
    return out


if __name__ == "__main__":
    from make_screens import default_root, write_templates
    write_templates(templates(), sys.argv[1] if len(sys.argv) > 1 else default_root())
