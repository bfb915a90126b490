#!/usr/bin/env python3
"""The seven-day sign-in (GUI_US/SignView.json) and the lottery wheel
(GUI_US/LotteryView.json)."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from widgets import SLICED, button, image, node, ref, stretch, text  # noqa: E402

GOLD, SKY = "#ffd34d", "#cfe6ff"
# The reward models' camera: it draws the "Model" layer over the screen with
# the interface camera's view (RewardModelCamera follows it every frame).
MODEL_CAMERA = {"type": "Camera", "orthographic": True, "orthographicSize": 360, "depth": 11, "nearClipPlane": 0.3,
                "farClipPlane": 6000, "cullingMask": ["Model"], "clearFlags": 2}


def model_camera(focus):
    return {"name": "ModelCamera", "layer": "UI",
            "components": [MODEL_CAMERA, {"type": "RewardModelCamera", "focus": ref(focus)}]}


def model_root(name, pos, scale, rotation=(0, 0, 0), active=True):
    """An empty parent for a 3D reward model. One canvas unit is one pixel of
    the 1280x720 layout; the scale turns the models' metres into it."""
    out = {"name": name, "layer": "UI",
           "transform": {"position": [pos[0], pos[1], -150], "rotation": list(rotation), "scale": [scale] * 3}}
    if not active:
        out["active"] = False
    return out


# ------------------------------------------------------------- sign-in --

DAY_W, DAY_H = 210, 190
BIG_W, BIG_H = 300, 400
# Cycle days 1 to 6 in two rows of three; day 7 stands tall beside them.
DAY_PLACES = [(-405, 100), (-180, 100), (45, 100), (-405, -105), (-180, -105), (45, -105)]
SEVENTH_PLACE = (320, -2)


def sign_item(index, path):
    """Day `index` + 1. Its backgrounds, tips and descriptions are chosen by
    position: background 0 done, 1 today, 2 to come; tip 0 today, 1 make up,
    2 missed, 3 none; description 0 done, 1 watch an advert, 2 missed, 3 none."""
    seventh = index == 6
    w, h = (BIG_W, BIG_H) if seventh else (DAY_W, DAY_H)

    def at(child):
        return ref(f"{path}/{child}")

    def bg(name, sprite, colour, shown):
        return node(name, (0, 0), (w, h), [image(sprite, colour, type=SLICED)], active=shown)

    # Each opening shows one of each group; until then a day looks like one
    # to come.
    ribbon_y = h / 2 - 2
    tips = [
        node("Tip_Today", (0, ribbon_y), (w - 40, 36), [image("Common_Button_Yellow", type=SLICED)], [
            node("Label", (0, 0), (w - 40, 36), [text("TODAY", 24, "#5a3a00")])], active=False),
        node("Tip_MakeUp", (0, ribbon_y), (w - 40, 36), [image("Common_Button_Green", type=SLICED)], [
            node("Label", (0, 0), (w - 40, 36), [text("MAKE UP", 24)])], active=False),
        node("Tip_Missed", (0, ribbon_y), (w - 40, 36), [image("Common_Button_Grey", type=SLICED)], [
            node("Label", (0, 0), (w - 40, 36), [text("MISSED", 24)])], active=False),
        node("Tip_None"),
    ]
    dess = [
        node("Des_Done", (0, 0), (w, h), [image("Common_Panel_Dark", "#00000088", type=SLICED)], [
            node("Check", (w / 2 - 34, -h / 2 + 34), (48, 48), [image("Icon_Check")])], active=False),
        node("Des_Ad", (0, -h / 2 - 26), (w - 30, 44), [image("Common_Panel_Dark", "#000000c0", type=SLICED)], [
            node("Video", (-(w - 30) / 2 + 28, 0), (36, 36), [image("Icon_Video")]),
            node("Label", (16, 0), (w - 80, 40), [text("WATCH", 24, GOLD)])], active=False),
        node("Des_Missed", (0, 0), (w, h), [image("Common_Panel_Dark", "#00000066", type=SLICED)], active=False),
        node("Des_None"),
    ]
    names = ["Bg_Done", "Bg_Today", "Bg_Later"]
    item = {"type": "SignItem", "bgs": [at(n) for n in names], "tips": [at(t["name"]) for t in tips],
            "dess": [at(d["name"]) for d in dess], "textColors": ["#9aa3ad", "#7dff8a", "#ffffff"],
            "dayText": at("Day"), "rewardText": at("Reward"), "rewardIcon": at("Icon"),
            "modelRoot": at("ModelRoot")}
    place = SEVENTH_PLACE if seventh else DAY_PLACES[index]
    # Day 7, the big prize, keeps its own gold look while it is to come.
    later = ("Common_Panel_Light", "#e8a83a") if seventh else ("Common_Panel", "#ffffff")
    children = [bg("Bg_Done", "Common_Panel_Dark", "#6b7480", False),
                bg("Bg_Today", "Common_Panel_Light", "#ffe27a", False), bg("Bg_Later", *later, True),
                node("Day", (0, h / 2 - 42), (w, 40), [text(f"Day{index + 1}", 30, "#ffffff")]),
                node("Icon", (0, -5), (96, 96), [image("Sign_Gold", preserveAspect=True)]),
                model_root("ModelRoot", (-40, 0) if seventh else (-20, 0), 150 if seventh else 90, (10, 60, 0)),
                node("Reward", (0, -h / 2 + 32), (w, 40), [text("0", 32, GOLD)])] + dess + tips
    if seventh:
        children.insert(3, node("Glow", (0, 0), (260, 260), [image("Common_Round", "#ffffff50")]))
    # The whole tile is the item's button; the template's own images catch no taps.
    root = [{"component": "Image", "sprite": "Atlas_UI_US/Common_White", "color": "#ffffff00", "raycastTarget": True},
            {"type": "Button", "onClick": []}, item]
    return node(f"Day{index + 1}", place, (w, h), root, children)


def sign_view():
    content_path = "Panel/Content"
    content = node("Content", (0, -6), (1040, 420), [],
                   [sign_item(i, f"{content_path}/Day{i + 1}") for i in range(7)])
    video_label = [node("Video", (-120, 2), (56, 56), [image("Icon_Video")]),
                   node("Label", (30, 2), (240, 80), [text("CLAIM x2", 40)])]
    reward = button("Btn_Reward", (-180, -262), (380, 96), "Common_Button_Green", children=video_label)
    weapon = button("Btn_Weapon", (-180, -262), (380, 96), "Common_Button_Yellow", active=False,
                    children=[node("Video", (-120, 2), (56, 56), [image("Icon_Video")]),
                              node("Label", (30, 2), (240, 80), [text("CLAIM x2", 40, "#5a3a00")])])
    close = button("Btn_Close", (520, 288), (80, 80), "Common_Round", sliced=False,
                   children=[node("Icon", (0, 0), (52, 52), [image("Icon_Close")])])
    panel = node("Panel", (0, 0), (1140, 680), [image("Common_Panel", type=SLICED)], [
        node("Header", (0, 288), (1120, 84), [image("Common_Panel_Dark", "#ffffff60", type=SLICED)]),
        node("Icon", (-230, 288), (64, 64), [image("Icon_Sign")]),
        node("Title", (0, 288), (400, 70), [text("DAILY SIGN-IN", 48, GOLD)]),
        node("Hint", (-180, 234), (700, 40), [text("Tap today's reward to claim it", 28, SKY)]),
        content, reward, weapon, close,
    ])
    view = {"type": "SignView", "content": ref(content_path), "closeBtn": ref("Panel/Btn_Close"),
            "rewardBtn": ref("Panel/Btn_Reward"), "weaponBtn": ref("Panel/Btn_Weapon")}
    return stretch("SignView", [view], [panel, model_camera(content_path)])


# -------------------------------------------------------------- wheel --

SLOTS = 8
WHEEL_RADIUS = 200
SLOT_SIZE = 132


def lottery_item(k, path):
    """Slot k of the wheel, k steps clockwise from the top."""
    angle = 2 * math.pi * k / SLOTS
    place = (round(WHEEL_RADIUS * math.sin(angle), 2), round(WHEEL_RADIUS * math.cos(angle), 2))

    def at(child):
        return ref(f"{path}/{child}")

    item = {"type": "LotteryItem", "selectBg": at("Select"), "modelRoot": at("ModelRoot"), "icon": at("Icon"),
            "rewardName": at("Name")}
    return node(f"Slot{k}", place, (SLOT_SIZE, SLOT_SIZE), [image("Common_Panel", "#ffffff", type=SLICED), item], [
        node("Select", (0, 0), (SLOT_SIZE + 16, SLOT_SIZE + 16), [image("Common_Frame", GOLD, type=SLICED)],
             active=False),
        node("Icon", (0, 12), (80, 80), [image("Lottery_Gold", preserveAspect=True)]),
        model_root("ModelRoot", (-8, 24), 60, (10, 0, 0), active=False),
        node("Name", (0, -46), (SLOT_SIZE, 32), [text("", 22, "#7CA5FF")]),
    ])


def lottery_view():
    wheel_x, wheel_y = -250, -30
    content_path = "Panel/Wheel/Content"
    # The screen takes the slots from the last child to the first: slot 0
    # (the top) is the last child.
    content = node("Content", (0, 0), (0, 0), [],
                   [lottery_item(k, f"{content_path}/Slot{k}") for k in reversed(range(SLOTS))])
    arrow = node("Arrow", (0, 0), (0, 0), [], [
        node("Needle", (0, 62), (16, 124), [image("Common_White", "#e8413c")]),
        node("Head", (0, 124), (64, 64), [image("Icon_Arrow_Right", "#e8413c")]),
        node("Hub", (0, 0), (56, 56), [image("Common_Round", GOLD)]),
    ])
    # The head's picture points right; turned a quarter it points up, at the
    # slot the arrow stands on.
    arrow["children"][1]["transform"]["rotation"] = [0, 0, 90]
    wheel = node("Wheel", (wheel_x, wheel_y), (560, 560), [image("Common_Round", "#2d4d7a")], [
        node("Rim", (0, 0), (530, 530), [image("Common_Round", "#3d6aa6")]),
        node("Inner", (0, 0), (260, 260), [image("Common_Round", "#24406a")]),
        content, arrow,
    ])
    currency = node("Currency", (330, 288), (400, 60), [
        {"type": "UICurrency", "gold": ref("Panel/Currency/GoldText"), "diamond": ref("Panel/Currency/DiamondText")}], [
        node("GoldIcon", (-170, 0), (52, 52), [image("HomeView_gold")]),
        node("GoldText", (-80, 0), (120, 48), [text("0", 32, GOLD, alignment="MiddleLeft")]),
        node("DiamondIcon", (30, 0), (52, 52), [image("Shop_an_02")]),
        node("DiamondText", (120, 0), (120, 48), [text("0", 32, "#8fc0ff", alignment="MiddleLeft")]),
    ])
    spin_diamond = button("Btn_Diamond", (300, 20), (400, 110), "Common_Button_Blue", children=[
        node("Label", (-60, 2), (200, 80), [text("SPIN", 46)]),
        node("Gem", (70, 2), (52, 52), [image("Shop_an_02")]),
        node("Price", (140, 2), (90, 60), [text("100", 36, "#8fc0ff", alignment="MiddleLeft")])])
    spin_ad = button("Btn_AD", (300, -120), (400, 110), "Common_Button_Green", children=[
        node("Video", (-130, 2), (60, 60), [image("Icon_Video")]),
        node("Label", (-10, 2), (160, 80), [text("SPIN", 46)]),
        node("Count", (120, 2), (170, 60), [text("FREE(0/10)", 28, "#ffffff")])])
    bottom = node("Bottom", (300, 150), (460, 50), [image("Common_Panel_Dark", "#00000066", type=SLICED)], [
        node("Text", (0, 0), (440, 44), [text("FREE TIMES:0/30", 30, GOLD)])])
    hint = node("Hint", (300, 210), (460, 40), [text("Big prize guaranteed", 26, SKY)])
    close = button("Btn_Close", (-530, 288), (80, 80), "Common_Round", sliced=False,
                   children=[node("Icon", (0, 0), (52, 52), [image("Icon_Back")])])
    # The prize pop-up stands beside the wheel (the slot models are drawn
    # over everything) and its blocker takes every tap until it is collected.
    reward = stretch("Reward", [{"component": "Image", "sprite": "Atlas_UI_US/Common_White", "color": "#00000070",
                                 "raycastTarget": True}], [
        node("Frame", (300, -20), (460, 500), [image("Common_Panel_Light", type=SLICED)], [
            node("Title", (0, 200), (420, 60), [text("YOU WON", 44, "#5a3a00")]),
            node("Icon", (0, 40), (160, 160), [image("Lottery_Gold_Big", preserveAspect=True)]),
            model_root("WeaponRoot", (-50, 40), 150, (10, 90, 0), active=False),
            model_root("SkinRoot", (0, -60), 120, (0, 180, 0), active=False),
            node("Num", (0, -90), (300, 60), [text("x0", 44, "#5a3a00")]),
            button("Btn_Get", (0, -180), (300, 96), "Common_Button_Yellow", label="COLLECT", label_size=40,
                   active=False),
        ])], active=False)
    panel = node("Panel", (0, 0), (1180, 680), [image("Common_Panel", type=SLICED)], [
        node("Header", (0, 288), (1160, 84), [image("Common_Panel_Dark", "#ffffff60", type=SLICED)]),
        node("Title", (-120, 288), (400, 70), [text("LUCKY WHEEL", 48, GOLD)]),
        close, currency, wheel, hint, bottom, spin_diamond, spin_ad, reward,
    ])
    view = {"type": "LotteryView", "content": ref(content_path), "arrow": ref("Panel/Wheel/Arrow"),
            "diamondBtn": ref("Panel/Btn_Diamond"), "adBtn": ref("Panel/Btn_AD"), "closeBtn": ref("Panel/Btn_Close"),
            "getBtn": ref("Panel/Reward/Frame/Btn_Get"), "rewardIcon": ref("Panel/Reward/Frame/Icon"),
            "weaponRoot": ref("Panel/Reward/Frame/WeaponRoot"), "modelRoot": ref("Panel/Reward/Frame/SkinRoot"),
            "rewardNum": ref("Panel/Reward/Frame/Num"), "bottomText": ref("Panel/Bottom/Text"),
            "adText": ref("Panel/Btn_AD/Count"), "currency": ref("Panel/Currency"),
            "rewardPanel": ref("Panel/Reward")}
    return stretch("LotteryView", [view], [panel, model_camera(content_path)])


def templates():
    return {os.path.join("GUI_US", "SignView.json"): sign_view(),
            os.path.join("GUI_US", "LotteryView.json"): lottery_view()}


if __name__ == "__main__":
    from make_screens import default_root, write_templates
    write_templates(templates(), sys.argv[1] if len(sys.argv) > 1 else default_root())
