#!/usr/bin/env python3
"""The base screen (GUI_US/BaseView.json): the room panel over the base
scene's rooms (level bar, gold and diamond upgrades, the unlock price of a
locked room), the arrows to the rooms above and below, the safe box with the
idle earnings and the bonus board of every fifth level. A clear touch area
behind everything is where the player drags the rooms."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from widgets import (FILL_HORIZONTAL, FILLED, SLICED, button, image, node, on_click, ref,  # noqa: E402
                     stretch, text)

GOLD, DIAMOND = "#ffd34d", "#8fc0ff"


def price_button(name, x, sprite, icon, method, caption, price_color):
    return button(name, (x, -300), (280, 96), sprite, [on_click("BaseView", method)], children=[
        node("Caption", (0, 22), (260, 40), [text(caption, 30)]),
        node("Icon", (-30, -20), (40, 40), [image(icon, preserveAspect=True)]),
        node("Price", (60, -20), (120, 40), [text("0", 32, price_color, alignment="MiddleLeft")]),
    ])


def level_bar():
    return node("LevelBar", (0, -200), (560, 56), [image("Common_Panel_Dark", "#ffffffc0", type=SLICED)], [
        node("Bar", (40, 0), (420, 22), [image("Common_Bar_Bg", type=SLICED)], [
            node("Fill", (0, 0), (414, 16), [image("Common_Bar_Fill_Yellow", type=FILLED,
                                                   fillMethod=FILL_HORIZONTAL, fillAmount=0)]),
        ]),
        node("Badge", (-236, 0), (96, 96), [image("Common_Round", "#3a6ea8")], [
            node("Lv", (0, 22), (80, 30), [text("LV", 24, "#cfe6ff")]),
            node("Level", (0, -8), (90, 48), [text("1", 40, GOLD)]),
        ]),
    ])


def arrow(name, y, rotation):
    out = node(name, (590, y), (72, 72), [image("Icon_Arrow_Right", "#ffffffd8", preserveAspect=True)])
    out["transform"]["rotation"] = [0, 0, rotation]
    return out


def safe_box():
    box = {"type": "SafeBox", "text_secEearn": ref("SafeBox/PerSecond"), "text_allEarning": ref("SafeBox/Total"),
           "coinTrs": ref("Currency/GoldIcon"), "btn_Box": ref("SafeBox/Btn_Box")}
    return node("SafeBox", (-470, -210), (280, 250), [image("Common_Panel", type=SLICED), box], [
        node("Caption", (0, 100), (260, 40), [text("SAFE BOX", 30, GOLD)]),
        node("Icon", (-70, 30), (96, 96), [image("Icon_Safe", preserveAspect=True)]),
        node("PerSecond", (60, 52), (140, 36), [text("+0", 30, "#8be07a")]),
        node("PerSecondUnit", (60, 20), (140, 30), [text("/s", 24, "#cfe6ff")]),
        node("GoldIcon", (-40, -38), (40, 40), [image("HomeView_gold", preserveAspect=True)]),
        node("Total", (85, -38), (130, 44), [text("0", 34, GOLD, alignment="MiddleLeft")]),
        button("Btn_Box", (0, -92), (220, 64), "Common_Button_Green",
               [on_click("SafeBox", "OnClickGetEarning", "SafeBox")], label="COLLECT", label_size=30),
    ])


def reward_board():
    board = {"type": "UIBaseRoomReward", "rewardDiamond": ref("RewardBoard/Amount")}
    return node("RewardBoard", (0, 40), (520, 320), [image("Common_Panel", type=SLICED), board], [
        node("Title", (0, 110), (480, 60), [text("LEVEL BONUS", 44, GOLD)]),
        node("Icon", (-70, 10), (110, 110), [image("Shop_an_02", preserveAspect=True)]),
        node("Amount", (70, 10), (200, 70), [text("0", 56, DIAMOND, alignment="MiddleLeft")]),
        button("Btn_Get", (0, -110), (240, 76), "Common_Button_Yellow",
               [on_click("UIBaseRoomReward", "OnClickGet", "RewardBoard")], label="CLAIM", label_size=34),
    ], active=False)


def base_view():
    currency = node("Currency", (390, 312), (440, 64), [
        image("Common_Panel_Dark", "#00000080", type=SLICED),
        {"type": "UICurrency", "gold": ref("Currency/GoldText"), "diamond": ref("Currency/DiamondText")}], [
        node("GoldIcon", (-180, 0), (52, 52), [image("HomeView_gold")]),
        node("GoldText", (-90, 0), (130, 48), [text("0", 32, GOLD, alignment="MiddleLeft")]),
        node("DiamondIcon", (40, 0), (52, 52), [image("Shop_an_02")]),
        node("DiamondText", (130, 0), (130, 48), [text("0", 32, DIAMOND, alignment="MiddleLeft")]),
    ])
    unlock = button("Btn_UnLock", (0, -270), (340, 110), "Common_Button_Yellow",
                    [on_click("BaseView", "OnClickUnlockRoom")], children=[
                        node("Lock", (-120, 0), (56, 56), [image("Icon_Lock", preserveAspect=True)]),
                        node("Caption", (20, 24), (220, 44), [text("UNLOCK", 36)]),
                        node("Icon", (0, -24), (40, 40), [image("Shop_an_02", preserveAspect=True)]),
                        node("Price", (85, -24), (120, 40), [text("0", 32, "#ffffff", alignment="MiddleLeft")]),
                    ], active=False)
    panel = node("Panel", (0, 0), (0, 0), [], [
        level_bar(),
        price_button("Btn_UpgradeGold", -160, "Common_Button_Green", "HomeView_gold", "OnClickUpGrade_Gold",
                     "UPGRADE", GOLD),
        price_button("Btn_UpgradeDiamond", 160, "Common_Button_Blue", "Shop_an_02", "OnClickUpGrade_Diamond",
                     "UPGRADE", "#ffffff"),
        unlock,
    ])
    touch = stretch("TouchArea", [
        image("Common_White", "#ffffff00", raycastTarget=True),
        {"type": "LongPress"}])
    view = {"type": "BaseView",
            "btn_UpgradeGold": ref("Panel/Btn_UpgradeGold"), "btn_UpgradeDiamond": ref("Panel/Btn_UpgradeDiamond"),
            "upgradeFill": ref("Panel/LevelBar"), "btn_UnLock": ref("Panel/Btn_UnLock"),
            "upgrade": ref("Panel/LevelBar/Badge"), "upPoint": ref("UpPoint"), "downPoint": ref("DownPoint"),
            "img_UpGradeFill": ref("Panel/LevelBar/Bar/Fill"),
            "text_goldCost": ref("Panel/Btn_UpgradeGold/Price"),
            "text_diamondCost": ref("Panel/Btn_UpgradeDiamond/Price"),
            "text_roomLevel": ref("Panel/LevelBar/Badge/Level"), "text_unLock": ref("Panel/Btn_UnLock/Price"),
            "baseReward": ref("RewardBoard"), "safeBox": ref("SafeBox")}
    return stretch("BaseView", [view], [
        touch,
        node("Header", (0, 312), (1280, 96), [image("Common_Shadow", "#000000a0")], anchor=None),
        node("Title", (0, 312), (400, 70), [text("BASE", 52, GOLD)]),
        button("Btn_Back", (-580, 312), (80, 80), "Icon_Back", [on_click("BaseView", "OnClickBack")], sliced=False),
        currency,
        arrow("UpPoint", 90, 90),
        arrow("DownPoint", -90, -90),
        panel,
        safe_box(),
        reward_board(),
    ])


def templates():
    return {os.path.join("GUI_US", "BaseView.json"): base_view()}


if __name__ == "__main__":
    from make_screens import default_root, write_templates
    write_templates(templates(), sys.argv[1] if len(sys.argv) > 1 else default_root())
