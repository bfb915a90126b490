#!/usr/bin/env python3
"""The level-end screens: the win screen (GUI_US/WinView.json) with its
celebration, payout panels, weapon-unlock bar and currency counter, and the
fail screen (GUI_US/FailView.json)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from widgets import (FILL_HORIZONTAL, FILLED, SLICED, button, image, node, on_click, ref,  # noqa: E402
                     stretch, text)

GOLD = "#ffd34d"
TOP_RIGHT = (1, 1)


def pop(path, start, peak_at, settle_at, peak=1.25):
    """Scale keys that pop an object in from nothing at `start`."""
    keys = [[0, 0], [start, 0], [peak_at, peak], [settle_at, 1.0]] if start > 0 else \
        [[0, 0], [peak_at, peak], [settle_at, 1.0]]
    return [{"path": path, "property": "localScale." + axis, "keys": keys} for axis in ("x", "y")]


def rays_skeleton():
    """celebrationAnim2: a golden glow that bursts open and turns a little."""
    curves = pop("", 0, 0.3, 0.6, 1.15)
    return {"animations": [{"name": "eff_win_rays", "duration": 1.0, "curves": curves}]}


def banner_skeleton():
    """celebrationAnim1: the banner drops in; the screen freezes it half-way
    and lets it settle when the glow has finished."""
    curves = pop("", 0, 0.35, 0.6)
    curves.append({"path": "", "property": "localPosition.y", "keys": [[0, 120], [0.35, 0], [1.2, 0]]})
    return {"animations": [{"name": "eff_win_banner", "duration": 1.2, "curves": curves}]}


def stars_skeleton():
    """celebrationAnim3: three stars pop in one after the other."""
    curves = []
    for i, start in enumerate((0.0, 0.2, 0.4)):
        curves += pop(f"Star{i}", start, start + 0.2, start + 0.35, 1.4)
    return {"animations": [{"name": "eff_win_stars", "duration": 0.9, "curves": curves}]}


def shade(colour):
    """A plain colour over the whole level that also takes the taps meant for it."""
    return {"type": "RawImage", "color": colour, "raycastTarget": True}


def skeleton(name, data, starting):
    return {"type": "SkeletonGraphic", "skeletonData": data, "startingAnimation": starting,
            "unscaledTime": True}


def caption(name, pos, value, size, width=520):
    return node(name, pos, (width, size + 16), [], [
        node("Shadow", (3, -4), (width, size + 16), [text(value, size, "#00000099")]),
        node("Text", (0, 0), (width, size + 16), [text(value, size)]),
    ])


def currency_counter():
    def one(name, sprite, x):
        return node(name, (x, 0), (190, 56), [image("Common_Panel_Dark", "#ffffffd8", type=SLICED)], [
            node("Icon", (-70, 0), (50, 50), [image(sprite)]),
            node("Text", (20, 0), (130, 48), [text("0", 30)]),
        ])
    return node("Currency", (-230, -48), (420, 60), [
        {"type": "UICurrency", "gold": ref("Currency/Gold/Text"), "diamond": ref("Currency/Diamond/Text")}], [
        one("Gold", "HomeView_gold", -100), one("Diamond", "Shop_an_02", 110)], anchor=TOP_RIGHT)


def amount(name, sprite, x):
    return node(name, (x, 0), (250, 84), [image("Common_Panel_Dark", "#ffffffe0", type=SLICED)], [
        node("Icon", (-80, 0), (64, 64), [image(sprite)]),
        node("Text", (28, 0), (170, 70), [text("+0", 44, GOLD)]),
    ])


def weapon_unlock():
    return node("WeaponUnlock", (0, -78), (520, 70), [
        {"type": "WeaponUnlock", "progress": ref("WeaponUnlock/Bar/Fill"), "weaponName": ref("WeaponUnlock/Name")}], [
        node("Name", (-60, 22), (400, 34), [text("", 26, "#cfe6ff")]),
        node("Lock", (220, 6), (44, 44), [image("Icon_Lock")]),
        node("Bar", (-30, -14), (440, 30), [image("Common_Bar_Bg", type=SLICED)], [
            node("Fill", (0, 0), (428, 20), [image("Common_White", GOLD, type=FILLED, fillMethod=FILL_HORIZONTAL,
                                                   fillAmount=0)]),
        ]),
    ])


def win_view():
    star = [node(f"Star{i}", (x, y), (86, 86), [image("Icon_Star")]) for i, (x, y) in
            enumerate(((-190, 10), (0, 40), (190, 10)))]
    celebration = node("Celebration", (0, 218), (0, 0), [], [
        node("Rays", (0, 10), (440, 440), [image("Common_Round", "#ffd34d30"), skeleton("Rays", rays_skeleton(),
                                                                                        "eff_win_rays")]),
        node("Stars", (0, 40), (0, 0), [skeleton("Stars", stars_skeleton(), "eff_win_stars")], star),
        node("Banner", (0, 0), (560, 120), [image("Common_Panel", type=SLICED),
                                            skeleton("Banner", banner_skeleton(), "eff_win_banner")], [
            node("Text", (0, 4), (540, 100), [text("VICTORY!", 76, GOLD)]),
        ]),
    ])

    rewards = node("Rewards", (0, 20), (0, 0), [], [amount("Gold", "HomeView_gold", -150),
                                                      amount("Diamond", "Shop_an_02", 150)])

    multiplier = button("Btn_5Reward", (0, -178), (440, 104), "Common_Button_Yellow",
                        [on_click("WinView", "OnClickADReward")], children=[
                            node("Video", (-150, 0), (64, 64), [image("Icon_Video")]),
                            node("Label", (10, 2), (200, 60), [text("COLLECT", 40)]),
                            node("TimesShadow", (148, -1), (110, 60), [text("x3", 50, "#00000099")]),
                            node("Times", (145, 2), (110, 60), [text("x3", 50, "#fff3c4")]),
                        ])
    back = button("Btn_Back", (-170, -284), (300, 84), "Common_Button_Green", [on_click("WinView", "OnClickBack")],
                  label="COLLECT", label_size=34, active=False)
    nxt = button("Btn_Next", (170, -284), (300, 84), "Common_Button_Grey", [on_click("WinView", "OnClickNext")],
                 label="NEXT LEVEL", label_size=30, active=False)

    view = {"type": "WinView", "levelText": ref("Level/Text"), "levelTextShadow": ref("Level/Shadow"),
            "getGoldText": ref("Rewards/Gold/Text"), "getDiamondText": ref("Rewards/Diamond/Text"),
            "my_WeaponUnlock": ref("WeaponUnlock"), "btn_Next": ref("Btn_Next"), "btn_Back": ref("Btn_Back"),
            "btn_5Reward": ref("Btn_5Reward"), "currency": ref("Currency"), "adBtn": ref("Btn_5Reward"),
            "coinTrs": ref("Currency/Gold/Icon"), "diamondTrs": ref("Currency/Diamond/Icon"),
            "rewardTime": ref("Btn_5Reward/Times"), "rewardTime_bg": ref("Btn_5Reward/TimesShadow"),
            "getGoldParent": ref("Rewards/Gold"), "getDiamondParent": ref("Rewards/Diamond"),
            "celebrationAnim1": ref("Celebration/Banner"), "celebrationAnim2": ref("Celebration/Rays"),
            "celebrationAnim3": ref("Celebration/Stars")}
    backdrop = shade("#05081ad0")
    return stretch("WinView", [backdrop, view], [celebration, caption("Level", (0, 110), "LEVEL 1", 44), rewards,
                                                 weapon_unlock(), multiplier, back, nxt, currency_counter()])


def fail_view():
    title = node("Title", (0, 220), (620, 130), [image("Common_Panel_Dark", type=SLICED)], [
        node("Text", (0, 4), (600, 110), [text("MISSION FAILED", 70, "#ff5a4f")]),
    ])
    tips = node("NormalTips", (0, -110), (760, 44), [], [
        node("Text", (0, 0), (760, 44), [text("Aim for the head: a head shot kills at once.", 26, "#b7c3d6")]),
    ])
    skip = button("Btn_ADSkip", (0, -180), (440, 104), "Common_Button_Yellow",
                  [on_click("FailView", "OnClickADSkipLevel")], children=[
                      node("Video", (-150, 0), (64, 64), [image("Icon_Video")]),
                      node("Label", (30, 2), (300, 60), [text("SKIP LEVEL", 40)]),
                  ], active=False)
    nxt = button("Btn_Next", (0, -288), (320, 84), "Common_Button_Green", [on_click("FailView", "OnClickNext")],
                 label="CONTINUE", label_size=36)
    view = {"type": "FailView", "btn_Next": ref("Btn_Next"), "text_level": ref("Level/Text"),
            "text_levelShadow": ref("Level/Shadow"), "failTip": ref("FailTip/Text"), "Btn_ADSkip": ref("Btn_ADSkip"),
            "normalTips": ref("NormalTips")}
    backdrop = shade("#1a0508d0")
    fail_tip = node("FailTip", (0, -52), (900, 60), [], [node("Text", (0, 0), (900, 60), [text("", 38)])])
    return stretch("FailView", [backdrop, view], [
        title, caption("Level", (0, 122), "LEVEL 1", 44),
        node("Icon", (0, 34), (110, 110), [image("Icon_Skull", "#ff8a7a")]),
        fail_tip, tips, skip, nxt])


def templates():
    return {os.path.join("GUI_US", "WinView.json"): win_view(),
            os.path.join("GUI_US", "FailView.json"): fail_view()}


if __name__ == "__main__":
    from make_screens import default_root, write_templates
    write_templates(templates(), sys.argv[1] if len(sys.argv) > 1 else default_root())
