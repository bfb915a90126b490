#!/usr/bin/env python3
"""The screens that offer something for a rewarded advert inside a level: the
revive after a death (GUI_US/ReviveView.json) and the weapon trial before a
level (GUI_US/GunPushView.json)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from widgets import SLICED, button, image, node, on_click, ref, stretch, text  # noqa: E402

GOLD = "#ffd34d"


def revive_view():
    # The game screen stays below: a dim of its own that also takes the taps
    # meant for the aim.
    dim = stretch("Dim", [{"type": "RawImage", "color": "#000000a0", "raycastTarget": True}])
    ring = node("Count", (0, 40), (200, 200), [image("Common_Round", GOLD)], [
        node("Inner", (0, 0), (176, 176), [image("Common_Round", "#0f1626")]),
        node("Text", (0, 0), (200, 160), [text("5", 120, "#ffffff")]),
    ])
    gift = node("Gift", (0, -110), (320, 64), [], [
        node("Coin", (-80, 0), (56, 56), [image("HomeView_gold")]),
        node("Text", (58, 0), (200, 60), [text("+1000", 44, GOLD, "MiddleLeft")]),
    ])
    revive = button("Btn_Revive", (0, -210), (360, 96), "Common_Button_Green",
                    calls=[on_click("ReviveView", "OnClickAdButton")],
                    children=[node("Video", (-120, 2), (56, 56), [image("Icon_Video")]),
                              node("Label", (30, 2), (240, 90), [text("REVIVE", 46)])])
    panel = node("Panel", (0, 0), (620, 600), [image("Common_Panel", type=SLICED)], [
        node("Title", (0, 240), (560, 80), [text("CONTINUE?", 58, "#ffffff")]),
        node("Hint", (0, 175), (560, 50), [text("Watch a video to fight on", 30, "#cfe6ff")]),
        ring, gift, revive,
    ])
    view = {"type": "ReviveView", "countDown": ref("Panel/Count/Text"), "goldItem": ref("Panel/Gift/Text")}
    return stretch("ReviveView", [view], [dim, panel])


def gun_push_view():
    # The model turns about its own upright axis on a turntable tipped a
    # little towards the player, so the top of the model shows.
    stand = node("Stand", (0, -140), (480, 70), [image("Common_Round", "#ffffff30")])
    turntable = {"name": "Turntable", "layer": "UI", "transform": {"position": [0, -10, 0], "rotation": [-12, 0, 0]},
                 "children": [{"name": "ModelPos", "layer": "UI", "transform": {"rotation": [0, 90, 0]}}]}
    camera = {"name": "ModelCamera", "layer": "UI",
              "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 360, "depth": 11,
                              "nearClipPlane": 0.3, "farClipPlane": 6000, "cullingMask": ["Model"], "clearFlags": 2}]}
    title = node("Title", (0, -70), (900, 70), [], [
        node("Shadow", (3, -4), (900, 70), [text("FREE TRIAL", 40, "#00000099")]),
        node("Text", (0, 0), (900, 70), [text("FREE TRIAL", 40, GOLD)]),
    ], anchor=(0.5, 1))
    name = node("WeaponName", (0, -130), (900, 80), [text("", 64, "#ffffff")], anchor=(0.5, 1))
    hint = node("Hint", (0, 150), (900, 44), [text("For this level only", 30, "#cfe6ff")], anchor=(0.5, 0))
    take = button("Btn_AD", (0, 80), (380, 100), "Common_Button_Green",
                  children=[node("Video", (-130, 2), (60, 60), [image("Icon_Video")]),
                            node("Label", (30, 2), (260, 90), [text("TRY IT", 48)])], anchor=(0.5, 0))
    free = button("Btn_Free", (0, 80), (380, 100), "Common_Button_Yellow", label="TAKE IT", label_size=48,
                  anchor=(0.5, 0), active=False)
    back = button("Btn_Back", (-80, -70), (88, 88), "Common_Round", sliced=False,
                  children=[node("Icon", (0, 0), (56, 56), [image("Icon_Close")])], anchor=(1, 1), active=False)
    view = {"type": "GunPushView", "modelPos": ref("Turntable/ModelPos"), "adBtn": ref("Btn_AD"),
            "freeBtn": ref("Btn_Free"), "backBtn": ref("Btn_Back"), "weaponName": ref("WeaponName"),
            "modelCamera": ref("ModelCamera")}
    return stretch("GunPushView", [view], [stand, turntable, camera, title, name, hint, take, free, back])


def templates():
    return {os.path.join("GUI_US", "ReviveView.json"): revive_view(),
            os.path.join("GUI_US", "GunPushView.json"): gun_push_view()}


if __name__ == "__main__":
    from make_screens import default_root, write_templates
    write_templates(templates(), sys.argv[1] if len(sys.argv) > 1 else default_root())
