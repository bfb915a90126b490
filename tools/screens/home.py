#!/usr/bin/env python3
"""The home screen (GUI_US/HomeView.json) and the settings screen
(GUI_US/SettingView.json)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from widgets import (FILL_HORIZONTAL, FILLED, SLICED, button, image, node, on_click, ref, stretch,  # noqa: E402
                     text)

TOP_LEFT, TOP, TOP_RIGHT, LEFT, RIGHT, BOTTOM = (0, 1), (0.5, 1), (1, 1), (0, 0.5), (1, 0.5), (0.5, 0)
TRACK_LEVELS = 15
# Far below the level, out of every level camera's reach: the skin model and
# its camera. In the canvas one unit is about one metre.
MODEL_STAGE = (0, -3000, 0)


def home_click(method):
    return [on_click("HomeView", method)]


def shadowed(name, pos, size, value, font, colour="#ffffff", anchor=None, active=True):
    return node(name, pos, size, [], [
        node("Shadow", (2, -3), size, [text(value, font, "#00000099")]),
        node("Text", (0, 0), size, [text(value, font, colour)]),
    ], anchor=anchor, active=active)


def currency():
    def counter(name, x, sprite, value):
        return node(name, (x, 0), (200, 64), [image("Common_Panel_Dark", "#ffffffd0", type=SLICED)], [
            node("Icon", (-70, 0), (56, 56), [image(sprite)]),
            node("Text", (24, 0), (130, 50), [text(value, 34)]),
        ])
    widget = {"type": "UICurrency", "gold": ref("Currency/Gold/Text"), "diamond": ref("Currency/Diamond/Text")}
    return node("Currency", (250, -52), (440, 64), [widget],
                [counter("Gold", -110, "HomeView_gold", "0"), counter("Diamond", 110, "Shop_an_02", "0")],
                anchor=TOP_LEFT)


def level_track():
    markers = []
    spacing = 52
    first_x = -(TRACK_LEVELS - 1) * spacing / 2
    for i in range(TRACK_LEVELS):
        markers.append(node(f"Level{i + 1}", (first_x + i * spacing, 0), (44, 44), [
            {"type": "HomeViewLevelContent", "bottom": ref(f"LevelTrack/Track/Level{i + 1}"),
             "top": ref(f"LevelTrack/Track/Level{i + 1}/Badge")},
            image("zjm_11")], [
            node("Badge", (0, 38), (40, 40), [image("zjm_12")], active=False),
        ]))
    widget = {"type": "HomeViewLevel", "items": [ref(f"LevelTrack/Track/Level{i + 1}") for i in range(TRACK_LEVELS)],
              "image": ref("LevelTrack/Picture/Image"), "text": ref("LevelTrack/Caption/Text")}
    bar_width = (TRACK_LEVELS - 1) * spacing
    return node("LevelTrack", (60, -120), (1000, 140), [widget], [
        node("Picture", (-430, -34), (124, 124), [image("Common_Frame", type=SLICED)], [
            node("Image", (0, 0), (112, 112), [image("Level_Desert")])]),
        node("Caption", (-430, -120), (170, 40), [image("Common_Panel_Dark", "#ffffffc0", type=SLICED)], [
            node("Text", (0, 0), (170, 40), [text("", 26, "#fff3c4")])]),
        node("Track", (70, -6), (bar_width + 60, 60), [], [
            node("Line", (0, 0), (bar_width, 8), [image("Common_Bar_Bg", type=SLICED)])] + markers),
    ], anchor=TOP)


def level_targets():
    def tag(name, y):
        base = f"Targets/Mission/{name}"
        widget = {"type": "NewTaskTag", "icon": ref(f"{base}/Icon"), "bg": ref(f"{base}/IconBg"),
                  "iconNum": ref(f"{base}/NumBg/Num"), "iconNumBg": ref(f"{base}/NumBg"),
                  "targetText": ref(f"{base}/Text")}
        return node(name, (0, y), (540, 100), [widget, image("Common_Panel_Dark", "#ffffffd8", type=SLICED)], [
            node("IconBg", (-212, 0), (84, 84), [image("Home_Target_target", type=SLICED)]),
            node("Icon", (-212, 0), (64, 64), [image("Target_Kill", preserveAspect=True)]),
            node("NumBg", (-212, -40), (70, 32), [image("Common_Panel_Dark", type=SLICED)], [
                node("Num", (0, 0), (70, 32), [text("x3", 24, "#ffd34d")])]),
            node("Text", (50, 0), (400, 80), [text("", 28, alignment="MiddleLeft")]),
        ], anchor=TOP, pivot=(0.5, 1))

    mission = node("Mission", (0, 250), (577, 328), [image("Common_Panel", "#ffffffe0", type=SLICED)], [
        node("Caption", (0, -34), (500, 48), [text("Mission 1", 34, "#ffd34d")], anchor=TOP),
        tag("Task1", -74), tag("Task2", -190),
    ], anchor=(0.5, 0.5), pivot=(0.5, 1))
    return node("Targets", (-310, -55), (577, 560), [], [mission], anchor=RIGHT)


def side_buttons():
    def side(name, y, sprite, label, method, active):
        return node(name, (80, y), (120, 120), [
            {"component": "Image", "sprite": "Atlas_UI_US/Common_Button_Blue", "type": SLICED, "raycastTarget": True},
            {"type": "Button", "onClick": home_click(method)}], [
            node("Icon", (0, 14), (72, 72), [image(sprite)]),
            node("Label", (0, -42), (120, 34), [text(label, 24)]),
        ], anchor=LEFT, active=active)
    # The screens behind the hidden ones come later; their buttons wait here.
    return [side("Btn_Task", 150, "Icon_Task", "TASKS", "OnClickPrize", True),
            side("Btn_Shop", 10, "Icon_Shop", "SHOP", "OnClickShop", True),
            side("Btn_Arms", -130, "Icon_Armoury", "ARMOURY", "OnClickArms", True),
            side("Btn_Base", -270, "Icon_Base", "BASE", "OnClickBase", True)]


def menu():
    def item(name, y, sprite, label, method, active=True):
        return node(name, (0, y), (240, 96), [
            {"component": "Image", "sprite": "Atlas_UI_US/Common_Button_Blue", "type": SLICED, "raycastTarget": True},
            {"type": "Button", "onClick": home_click(method)}], [
            node("Icon", (-76, 0), (64, 64), [image(sprite)]),
            node("Label", (30, 0), (150, 50), [text(label, 28)]),
        ], active=active)
    return node("Menu", (-150, -250), (280, 380), [image("Common_Panel_Dark", type=SLICED)], [
        item("Btn_Setting", 120, "Icon_Settings", "SETTINGS", "OnClickSetting"),
        item("Btn_Lottery", 10, "Icon_Lottery", "LOTTERY", "OnClickLottery"),
        item("Btn_Close", -120, "Icon_Close", "CLOSE", "OnClickCloseMenu"),
    ], anchor=TOP_RIGHT, active=False)


def coin_gift():
    # The gift box's two lid halves open when the gift shows.
    return node("CoinGift", (-100, 120), (120, 120), [
        {"component": "Image", "sprite": "Atlas_UI_US/Icon_Gift", "raycastTarget": True},
        {"type": "Button", "onClick": home_click("OpenCoinGift")}], [
        node("LeftDoor", (0, 0), (60, 30), [image("Common_Round", "#d03030")]),
        node("RightDoor", (0, 0), (60, 30), [image("Common_Round", "#d03030")]),
    ], anchor=(1, 0))


def model_stage():
    camera = {"name": "ModelCamera", "layer": "PlayerModel",
              "transform": {"position": [-1.6, 1.45, 6.2], "rotation": [0, 180, 0]},
              "components": [{"type": "Camera", "fieldOfView": 32, "nearClipPlane": 0.1, "farClipPlane": 30,
                              "cullingMask": ["PlayerModel"], "clearFlags": 1, "backgroundColor": "#00000000",
                              "depth": -5}]}
    turntable = {"name": "ModelRoot", "layer": "PlayerModel", "transform": {"position": [0, 0, 0]}}
    plate = {"name": "Plate", "layer": "PlayerModel", "transform": {"position": list(MODEL_STAGE)},
             "children": [turntable, camera]}
    return plate


def home_view():
    view = {"type": "HomeView", "btn_Start": ref("Btn_Start"), "img_Start": ref("Btn_Start"),
            "leftDoor": ref("CoinGift/LeftDoor"), "rightDoor": ref("CoinGift/RightDoor"),
            "coinGiftBtn": ref("CoinGift"), "levelText": ref("Level/Text"), "realMenu": ref("Menu"),
            "modelCamera": ref("Plate/ModelCamera"), "img_modelCamera": ref("Model"),
            "modelRoot": ref("Plate/ModelRoot"), "taskTag1": ref("Targets/Mission/Task1"),
            "taskTag2": ref("Targets/Mission/Task2"), "misson": ref("Targets/Mission"),
            "missonLevelText": ref("Targets/Mission/Caption")}
    start = button("Btn_Start", (0, 96), (340, 120), "Common_Button_Green", home_click("OnClickStart"),
                   label="START", label_size=56, anchor=BOTTOM)
    menu_button = button("Btn_Menu", (-70, -60), (96, 96), "Common_Button_Blue", home_click("OnClickMenu"),
                         anchor=TOP_RIGHT, children=[node("Icon", (0, 0), (64, 64), [image("Icon_Settings")])])
    model = stretch("Model", [{"type": "RawImage", "color": "#ffffff", "raycastTarget": False}])
    children = [model, currency(), node("Level", (0, -44), (400, 64), [], [node("Text", (0, 0), (400, 64), [text("LEVEL 1", 52)])], anchor=TOP), level_track(),
                level_targets()] + side_buttons() + [coin_gift(), start, menu_button, menu(), model_stage()]
    return stretch("HomeView", [view], children)


def setting_view():
    def label(y, caption):
        return node("Label", (-300, 0), (280, 60), [text(caption, 32, alignment="MiddleLeft")])

    def click(method):
        return [on_click("SettingView", method)]

    def volume_row(name, y, caption, prefix):
        return node(name, (0, y), (860, 90), [], [
            label(y, caption),
            button("Down", (-70, 0), (88, 80), "Common_Button_Blue", click(f"OnClick{prefix}Down"), label="-",
                   label_size=60),
            node("Bar", (110, 0), (230, 34), [image("Common_Bar_Bg", type=SLICED)], [
                node("Fill", (0, 0), (222, 26), [image("Common_White", "#5cc85a", type=FILLED,
                                                       fillMethod=FILL_HORIZONTAL)])]),
            button("Up", (290, 0), (88, 80), "Common_Button_Blue", click(f"OnClick{prefix}Up"), label="+",
                   label_size=48),
            node("Value", (390, 0), (100, 60), [text("100%", 30, "#ffd34d")]),
        ])

    def toggle_row(name, y, caption, method, value):
        return node(name, (0, y), (860, 90), [], [
            label(y, caption),
            button("Toggle", (110, 0), (300, 80), "Common_Button_Blue", click(method), label=value, label_size=32),
        ])

    rows = node("Rows", (0, -10), (860, 560), [], [
        volume_row("Music", 205, "Music", "Music"),
        volume_row("Sound", 115, "Sound", "Sound"),
        toggle_row("Vibration", 25, "Vibration", "OnClickVibration", "ON"),
        toggle_row("Fullscreen", -65, "Fullscreen", "OnClickFullscreen", "OFF"),
        toggle_row("FrameCap", -155, "Frame cap", "OnClickFrameCap", "60 FPS"),
        toggle_row("Language", -245, "Language", "OnClickLanguage", "English"),
    ])
    note = node("LanguageNote", (110, -312), (600, 40), [], [
        node("Text", (0, 0), (600, 40), [text("Takes effect at the next start", 24, "#ffd34d")])], active=False)
    panel = node("Panel", (0, 0), (940, 700), [image("Common_Panel", type=SLICED)], [
        shadowed("Title", (0, 290), (500, 70), "SETTINGS", 50),
        rows, note,
    ])
    back = node("Btn_Back", (70, -60), (96, 96), [
        {"component": "Image", "sprite": "Atlas_UI_US/Icon_Back", "raycastTarget": True},
        {"type": "Button", "onClick": click("OnClickBack")}], anchor=TOP_LEFT)
    base = "Panel/Rows"
    view = {"type": "SettingView", "musicBar": ref(f"{base}/Music/Bar/Fill"), "musicValue": ref(f"{base}/Music/Value"),
            "soundBar": ref(f"{base}/Sound/Bar/Fill"), "soundValue": ref(f"{base}/Sound/Value"),
            "vibrationValue": ref(f"{base}/Vibration/Toggle/Label"),
            "fullscreenValue": ref(f"{base}/Fullscreen/Toggle/Label"),
            "frameCapValue": ref(f"{base}/FrameCap/Toggle/Label"),
            "languageValue": ref(f"{base}/Language/Toggle/Label"),
            "languageNote": ref("Panel/LanguageNote"), "languageNoteText": ref("Panel/LanguageNote/Text")}
    shade = stretch("Shade", [image("Common_White", "#00000080")])
    return stretch("SettingView", [view], [shade, panel, back])


def templates():
    return {os.path.join("GUI_US", "HomeView.json"): home_view(),
            os.path.join("GUI_US", "SettingView.json"): setting_view()}


if __name__ == "__main__":
    from make_screens import default_root, write_templates
    write_templates(templates(), sys.argv[1] if len(sys.argv) > 1 else default_root())
