#!/usr/bin/env python3
"""The gift screens: the balloon field a treasure opens after a won level
(GUI_US/GiftView.json) and the home screen's coin gift (GUI_US/GetCoinView.json)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from widgets import MIDDLE_CENTER, SLICED, button, image, node, on_click, ref, stretch, text  # noqa: E402

GOLD = "#ffd34d"
FIXED_COLUMNS = 1
CELL_W, CELL_H, GAP = 250, 160, 12
# The balloons' colours, in the order of the animation suffixes 01, 02, 03.
LOOKS = {"01": (0.93, 0.27, 0.25), "02": (0.25, 0.56, 0.95), "03": (1.0, 0.80, 0.22)}
BALLOON_Y = 12


def tint(rgb, duration):
    return [{"path": "", "property": "color." + c, "keys": [[0, v], [duration, v]]} for c, v in zip("rgb", rgb)]


def balloon_skeleton():
    """Idle: the balloon bobs and sways in its colour. Pop: it swells, bursts
    into a flash and is gone."""
    animations = []
    for suffix, rgb in LOOKS.items():
        # Each look bobs at its own pace so the field does not move as one.
        period = {"01": 2.0, "02": 2.4, "03": 2.2}[suffix]
        idle = tint(rgb, period) + [
            {"path": "", "property": "localPosition.y",
             "keys": [[0, BALLOON_Y], [period / 2, BALLOON_Y + 10], [period, BALLOON_Y]]},
            {"path": "", "property": "localEulerAngles.z", "keys": [[0, -3], [period / 2, 3], [period, -3]]},
            {"path": "", "property": "localScale.x", "keys": [[0, 1], [period, 1]]},
            {"path": "", "property": "localScale.y", "keys": [[0, 1], [period, 1]]},
            {"path": "Burst", "property": "active", "keys": [[0, 0], [period, 0]]},
        ]
        animations.append({"name": "eff_qiqiu_" + suffix, "duration": period, "curves": idle})
        pop = tint(rgb, 0.4) + [
            {"path": "", "property": "localScale.x", "keys": [[0, 1], [0.15, 1.3], [0.22, 0.0], [0.4, 0.0]]},
            {"path": "", "property": "localScale.y", "keys": [[0, 1], [0.15, 1.25], [0.22, 0.0], [0.4, 0.0]]},
            {"path": "", "property": "localEulerAngles.z", "keys": [[0, 0], [0.4, 0]]},
            {"path": "Burst", "property": "active", "keys": [[0, 0], [0.14, 0], [0.15, 1], [0.4, 1]]},
        ]
        animations.append({"name": "eff_qiqiu_posui_" + suffix, "duration": 0.4, "curves": pop})
    return {"animations": animations}


def prize(name, sprite, path, colour):
    return node(name, (0, 0), (220, 150), [image("Common_Panel_Dark", "#ffffffd8", type=SLICED)], [
        node("Glow", (0, 18), (130, 130), [image("Common_Round", "#ffd34d40")]),
        node("Icon", (0, 18), (80, 80), [image(sprite, preserveAspect=True)]),
        node("Text", (0, -46), (210, 48), [text("", 36, colour)]),
    ], active=False)


def weapon_prize():
    # The weapon model is placed under this display by the balloon that won it.
    return node("Weapon", (0, 0), (220, 150), [image("Common_Panel_Dark", "#ffffffd8", type=SLICED)], [
        node("Glow", (0, 0), (200, 90), [image("Common_Round", "#8fc0ff40")]),
        node("Text", (0, -56), (210, 36), [text("", 28, "#cfe6ff")]),
    ], active=False)


def balloon_item(path):
    """The template balloon; `path` is its path from the screen's root, which
    its references and clicks are written against (a copy keeps its own)."""
    def at(child):
        return ref(f"{path}/{child}")

    ball = node("Ball", (0, BALLOON_Y), (108, 144), [
        {"component": "Image", "sprite": "Atlas_UI_US/Gift_Balloon", "raycastTarget": True},
        {"type": "Button", "onClick": [on_click("GiftBallItem", "OnClickGiftBall", path)]},
        {"type": "SkeletonGraphic", "skeletonData": balloon_skeleton(), "startingAnimation": "eff_qiqiu_01",
         "startingLoop": True, "unscaledTime": True}], [
        node("String", (0, -87), (3, 30), [image("Common_White", "#e0e0e0b0")]),
        node("Burst", (0, 0), (170, 170), [image("Gift_Burst")], active=False),
    ])
    advert = button("Btn_ADGet", (0, -52), (150, 54), "Common_Button_Green",
                    [on_click("GiftBallItem", "OnClickADGet", path)], children=[
                        node("Video", (-46, 1), (36, 36), [image("Icon_Video")]),
                        node("Label", (16, 2), (90, 50), [text("GET", 28)]),
                    ], active=False)
    item = {"type": "GiftBallItem", "btn_ADGet": at("Btn_ADGet"), "btn_GiftBall": at("Ball"),
            "gift_Gold": at("Gold"), "gift_Diamond": at("Diamond"), "gift_Weapon": at("Weapon"),
            "balloonAnim": at("Ball")}
    return node("GiftBallItem", (0, 0), (CELL_W, CELL_H), [item], [
        prize("Gold", "HomeView_gold", path, GOLD), prize("Diamond", "Shop_an_02", path, "#8fc0ff"),
        weapon_prize(), ball, advert])


def caption(name, pos, value, size, colour, width=900):
    return node(name, pos, (width, size + 16), [], [
        node("Shadow", (3, -4), (width, size + 16), [text(value, size, "#00000099")]),
        node("Text", (0, 0), (width, size + 16), [text(value, size, colour)]),
    ], anchor=(0.5, 1))


def gift_view():
    field_path = "Balloons"
    columns, rows = 3, 3
    field = node("Balloons", (0, -14), (columns * CELL_W + (columns - 1) * GAP, rows * CELL_H + (rows - 1) * GAP), [
        {"type": "GridLayoutGroup", "cellSize": [CELL_W, CELL_H], "spacing": [GAP, GAP],
         "childAlignment": MIDDLE_CENTER, "constraint": FIXED_COLUMNS, "constraintCount": columns},
        {"type": "GiftBallGroup", "giftBallItem": ref(f"{field_path}/GiftBallItem")}],
        [balloon_item(f"{field_path}/GiftBallItem")])
    # Draws the prize weapons over the screen; GiftView keeps it on the
    # interface camera's view.
    camera = {"name": "ModelCamera", "layer": "UI",
              "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 360, "depth": 11,
                              "nearClipPlane": 0.3, "farClipPlane": 6000, "cullingMask": ["Model"], "clearFlags": 2}]}
    nxt = button("Btn_Next", (0, 52), (320, 84), "Common_Button_Yellow", [on_click("GiftView", "OnClickNext")],
                 label="CONTINUE", label_size=36, anchor=(0.5, 0), active=False)
    view = {"type": "GiftView", "btn_next": ref("Btn_Next"), "ballGroup": ref("Balloons"),
            "modelCamera": ref("ModelCamera")}
    backdrop = {"type": "RawImage", "color": "#0a1430e0", "raycastTarget": True}
    return stretch("GiftView", [backdrop, view], [
        node("Rays", (0, -14), (900, 900), [image("Common_Round", "#3a528340")]),
        caption("Title", (0, -52), "LUCKY BALLOONS", 56, GOLD),
        node("Hint", (0, -100), (900, 40), [], [
            node("Text", (0, 0), (900, 40), [text("Pop a balloon for a free prize!", 28, "#cfe6ff")])],
            anchor=(0.5, 1)),
        field, nxt, camera])


def currency_counter():
    # Where the home screen's own counter sits, so the coins fly to the
    # counter the player knows, lit above the backdrop.
    def one(name, sprite, x):
        return node(name, (x, 0), (200, 64), [image("Common_Panel_Dark", "#ffffffd0", type=SLICED)], [
            node("Icon", (-70, 0), (56, 56), [image(sprite)]),
            node("Text", (24, 0), (130, 50), [text("0", 34)]),
        ])
    return node("Currency", (250, -52), (440, 64), [
        {"type": "UICurrency", "gold": ref("Currency/Gold/Text"), "diamond": ref("Currency/Diamond/Text")}], [
        one("Gold", "HomeView_gold", -110), one("Diamond", "Shop_an_02", 110)], anchor=(0, 1))


def get_coin_view():
    close = button("Btn_Close", (270, 220), (76, 76), "Common_Round", sliced=False,
                   children=[node("Icon", (0, 0), (56, 56), [image("Icon_Close")])])
    collect = button("Btn_Get", (0, -190), (380, 100), "Common_Button_Green", children=[
        node("Video", (-130, 2), (60, 60), [image("Icon_Video")]),
        node("Label", (30, 2), (260, 90), [text("COLLECT", 46)]),
    ])
    panel = node("Panel", (0, 0), (620, 540), [image("Common_Panel", type=SLICED)], [
        node("Title", (0, 210), (500, 70), [text("COIN GIFT", 54, GOLD)]),
        node("Glow", (0, 60), (300, 300), [image("Common_Round", "#ffd34d1c")]),
        node("Coins", (0, 64), (240, 180), [image("Gift_CoinPile", preserveAspect=True)]),
        node("Amount", (0, -52), (420, 80), [image("Common_Panel_Dark", type=SLICED)], [
            node("Icon", (-150, 0), (56, 56), [image("HomeView_gold")]),
            node("Text", (20, 0), (300, 72), [text("0", 52, GOLD)]),
        ]),
        node("Hint", (0, -112), (560, 40), [text("Watch a video to collect", 28, "#cfe6ff")]),
        collect, close,
    ])
    view = {"type": "GetCoinView", "getBtn": ref("Panel/Btn_Get"), "closeBtn": ref("Panel/Btn_Close"),
            "coinText": ref("Panel/Amount/Text"), "currency": ref("Currency")}
    return stretch("GetCoinView", [view], [panel, currency_counter()])


def templates():
    return {os.path.join("GUI_US", "GiftView.json"): gift_view(),
            os.path.join("GUI_US", "GetCoinView.json"): get_coin_view()}


if __name__ == "__main__":
    from make_screens import default_root, write_templates
    write_templates(templates(), sys.argv[1] if len(sys.argv) > 1 else default_root())
