#!/usr/bin/env python3
"""The armoury (GUI_US/WarehouseView.json: the weapon and skin carousels,
the weapon upgrade panel, the skin panel and the two tabs) and the
weapon-unlock offer (GUI_US/WeaponUnlockView.json)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from home import currency  # noqa: E402
from widgets import (FILL_HORIZONTAL, FILLED, FIXED_ROWS, MIDDLE_CENTER, MIDDLE_LEFT, SLICED, button, image,  # noqa: E402
                     node, on_click, ref, stretch, text)

TOP_LEFT, TOP, TOP_RIGHT, BOTTOM = (0, 1), (0.5, 1), (1, 1), (0.5, 0)
LEFT_MIDDLE, RIGHT_MIDDLE = (0, 0.5), (1, 0.5)
GOLD = "#ffd34d"
GREEN = "#6ee36a"
GREY = "#9aa6b5"

# The carousel: a window 760 wide on the left of the screen, cells 300 wide
# with no gaps. The kit's `bottom` is half the window less a cell, so the
# middle item is drawn at full size and its neighbours smaller.
STRIP_POS = (-250, 0)
STRIP_W, STRIP_H = 760, 400
CELL_W, CELL_H = 300, 380
STRIP_BOTTOM = STRIP_W / 2 - CELL_W
# The panels to the right of the carousel.
PANEL_POS = (390, -10)
PANEL_W, PANEL_H = 460, 470
# Soldiers are modelled in metres; their stand scales them to the screen.
SKIN_STAND_SCALE = 150
# The weapon rows' carousel scales are for guns about half the size of ours.
WEAPON_STAND_SCALE = 0.45

BAR_W = 250
SKIN_BAR_W = 357  # the skin panel's health bar, as WarehouseInfo_Skin places its marker


def rebase(tree, path=""):
    """References in this file are written from the object whose component
    holds them; the loader reads them from the template's root."""
    for component in tree.get("components", []):
        for value in component.values():
            for item in value if isinstance(value, list) else [value]:
                if path and isinstance(item, dict) and set(item) == {"ref"}:
                    item["ref"] = path + ("/" + item["ref"] if item["ref"] else "")
    for child in tree.get("children", []):
        rebase(child, (path + "/" if path else "") + child["name"])
    return tree


def view_click(method):
    return [on_click("WarehouseView", method)]


def info_click(method):
    return [on_click("WarehouseInfo_Weapon", method, target="WeaponRoot/WeaponInfo")]


def shadowed(name, pos, size, value, font, colour="#ffffff"):
    return node(name, pos, size, [], [
        node("Shadow", (2, -3), size, [text(value, font, "#00000099")]),
        node("Text", (0, 0), size, [text(value, font, colour)]),
    ])


def plain(name, pos, size, components=(), children=(), active=True):
    """A transform without a rectangle: a stand for 3D models."""
    out = {"name": name, "layer": "UI", "transform": {"position": [pos[0], pos[1], 0]}, "components": list(components),
           "children": list(children)}
    if not active:
        out["active"] = False
    return out


def strip(name):
    """A carousel window with its content and kit; the screen makes the
    items under Content from its item templates."""
    grid = {"type": "GridLayoutGroup", "cellSize": [CELL_W, CELL_H], "spacing": [0, 0], "childAlignment": MIDDLE_LEFT,
            "constraint": FIXED_ROWS, "constraintCount": 1}
    content = {"name": "Content", "layer": "UI", "rect": True,
               "transform": {"anchorMin": list(LEFT_MIDDLE), "anchorMax": list(LEFT_MIDDLE), "pivot": [0, 0.5],
                             "anchoredPosition": [STRIP_W / 2 - CELL_W / 2, 0], "sizeDelta": [CELL_W * 12, CELL_H]},
               "components": [grid]}
    scroll = {"type": "ScrollRect", "content": ref("Content"), "horizontal": True, "vertical": False,
              "movementType": 0, "inertia": False}
    kit = {"type": "UIPulleyMoveKit", "scrollView": ref(""), "grid": ref("Content"),
           "isCatEyes": True, "bigScale": 1, "smallScale": 0.8, "bottom": STRIP_BOTTOM}
    floor = node("Floor", (0, -150), (STRIP_W, 90), [image("Common_Round", "#ffffff14")])
    window = node("Strip", (0, 0), (STRIP_W, STRIP_H),
                  [{"component": "Image", "color": "#ffffff01", "raycastTarget": True},
                   {"type": "Mask", "showMaskGraphic": False}, scroll, kit], [content])
    arrows = [node("ArrowLeft", (-STRIP_W / 2 + 30, 0), (48, 48), [image("Icon_Arrow_Left", "#ffffff70")]),
              node("ArrowRight", (STRIP_W / 2 - 30, 0), (48, 48), [image("Icon_Arrow_Right", "#ffffff70")])]
    return node(name, STRIP_POS, (STRIP_W, STRIP_H), [], [floor, window] + arrows)


def weapon_item():
    item = {"type": "Warehouse_Item_Weapon", "modelRoot": ref("ModelRoot"), "shadow": ref("Shadow")}
    stand = plain("ModelRoot", (0, 10), None)
    stand["transform"]["scale"] = [WEAPON_STAND_SCALE] * 3
    return node("WeaponItem", (0, 0), (CELL_W, CELL_H), [item], [
        node("Shadow", (0, -120), (220, 40), [image("Common_Shadow", "#000000a0")]),
        stand,
    ], active=False)


def skin_item():
    item = {"type": "Warehouse_Item_Skin", "modelRoot": ref("ModelRoot")}
    stand = plain("ModelRoot", (0, 0), None)
    stand["transform"]["scale"] = [SKIN_STAND_SCALE] * 3
    return node("SkinItem", (0, 0), (CELL_W, CELL_H), [item], [
        node("Shadow", (0, -150), (200, 40), [image("Common_Shadow", "#000000a0")]),
        stand,
    ], active=False)


def upgrade_line(index, y, caption):
    bar = node("Bar", (-95, -22), (BAR_W, 18), [image("Common_Bar_Bg", type=SLICED)], [
        node("Green", (0, 0), (BAR_W, 18),
             [image("Common_Bar_Fill", GREEN, type=FILLED, fillMethod=FILL_HORIZONTAL, fillOrigin=0)]),
        node("White", (0, 0), (BAR_W, 18),
             [image("Common_Bar_Fill", "#ffffff", type=FILLED, fillMethod=FILL_HORIZONTAL, fillOrigin=0)]),
        node("GreenEdge", (0, 0), (6, 28), [image("Common_White", GREEN)], anchor=LEFT_MIDDLE),
        node("Edge", (0, 0), (6, 28), [image("Common_White", "#ffffff")], anchor=LEFT_MIDDLE),
    ])
    up = button("Btn_Up", (150, -4), (132, 70), "Common_Button_Yellow", info_click(["OnClickUpDamage", "OnClickUpRecoil",
                                                                                 "OnClickUpSpeed"][index]),
                children=[node("Coin", (-42, 0), (40, 40), [image("HomeView_gold")]),
                          node("Price", (16, 2), (80, 50), [text("0", 28)])])
    ad = button("Btn_Ad", (150, -4), (132, 70), "Common_Button_Green", info_click(["OnClickAdDamage", "OnClickAdRecoil",
                                                                              "OnClickAdSpeed"][index]),
                children=[node("Video", (-40, 0), (44, 44), [image("Icon_Video")]),
                          node("Label", (18, 2), (80, 50), [text("FREE", 26)])], active=False)
    return node(f"Line{index}", (0, y), (PANEL_W - 20, 100), [image("Common_Panel_Light", "#ffffff18", type=SLICED)], [
        node("Name", (-150, 18), (120, 36), [text(caption, 26, GREY, "MiddleLeft")]),
        node("Num", (-40, 18), (90, 36), [text("0", 28, "#ffffff", "MiddleLeft")]),
        node("Val", (40, 18), (80, 36), [text("", 26, GREEN, "MiddleLeft")]),
        bar, up, ad,
    ])


def weapon_info():
    lines = [upgrade_line(0, 70, "Damage"), upgrade_line(1, -40, "Recoil"), upgrade_line(2, -150, "Speed")]
    stars = node("Stars", (0, 140), (280, 40),
                 [{"type": "GridLayoutGroup", "cellSize": [36, 36], "spacing": [8, 0], "childAlignment": MIDDLE_CENTER,
                   "constraint": FIXED_ROWS, "constraintCount": 1},
                  {"type": "WeaponStarMgr", "MaxStar": 4, "star": ref("Star")}],
                 [node("Star", (0, 0), (36, 36), [image("Icon_Star", GOLD)])])

    def line(child):
        return [ref(f"Line{k}/{child}" if child else f"Line{k}") for k in range(3)]
    info = {"type": "WarehouseInfo_Weapon", "nameList": line("Name"), "numList": line("Num"), "valList": line("Val"),
            "whiteImgList": line("Bar/White"), "greenImgList": line("Bar/Green"), "edgeImgList": line("Bar/Edge"),
            "greenEdgeImgList": line("Bar/GreenEdge"), "upBtnList": line("Btn_Up"), "adBtnList": line("Btn_Ad"),
            "priceList": line("Btn_Up/Price"), "itemList": line(""),
            "waeponNameList": [ref("Name/Text"), ref("Name/Shadow")]}
    return node("WeaponInfo", PANEL_POS, (PANEL_W, PANEL_H), [image("Common_Panel", type=SLICED), info],
                [shadowed("Name", (0, 192), (420, 60), "", 44), stars] + lines)


def skin_info():
    bar = node("Bar", (-20, 40), (SKIN_BAR_W, 22), [image("Common_Bar_Bg", type=SLICED)], [
        node("Fill", (0, 0), (SKIN_BAR_W, 22),
             [image("Common_Bar_Fill_Red", type=FILLED, fillMethod=FILL_HORIZONTAL, fillOrigin=0)]),
        node("Edge", (11, 0), (6, 32), [image("Common_White")], anchor=RIGHT_MIDDLE),
    ])
    info = {"type": "WarehouseInfo_Skin", "nameText": ref("Name/Text"), "nameShaderText": ref("Name/Shadow"),
            "progressImg": ref("Bar/Fill"), "edgeImg": ref("Bar/Edge"), "skillImg": ref("Skill/Icon"),
            "valText": ref("Health/Value"), "skillText": ref("Skill/Name")}
    return node("SkinInfo", PANEL_POS, (PANEL_W, PANEL_H), [image("Common_Panel", type=SLICED), info], [
        shadowed("Name", (0, 192), (420, 60), "", 44),
        node("Health", (0, 90), (PANEL_W - 40, 40), [], [
            node("Icon", (-190, 0), (40, 40), [image("Icon_Heart")]),
            node("Label", (-90, 0), (150, 40), [text("HEALTH", 28, GREY, "MiddleLeft")]),
            node("Value", (170, 0), (90, 40), [text("0", 32)]),
        ]),
        bar,
        node("Skill", (0, -90), (PANEL_W - 40, 150), [image("Common_Panel_Light", "#ffffff18", type=SLICED)], [
            node("Label", (0, 50), (300, 36), [text("SKILL", 26, GREY)]),
            node("Icon", (-120, -20), (84, 84), [image("Skill_LockAndKill")]),
            node("Name", (40, -20), (260, 50), [text("", 32, GOLD, "MiddleLeft")]),
        ]),
    ])


def tabs():
    def tab(name, x, caption, method):
        return node(name, (x, 0), (230, 72), [
            {"component": "Image", "sprite": "Atlas_UI_US/Warehouse_bq_01b", "type": SLICED, "raycastTarget": True},
            {"type": "Button", "onClick": view_click(method)}], [
            node("Line", (0, -42), (200, 8), [image("Warehouse_bq_01b", type=SLICED)]),
            node("Label", (0, 2), (230, 60), [text(caption, 32)]),
        ])
    kit = {"type": "WarehouseView_ChageBtnColor",
           "textList": [ref("Tab_Weapon/Label"), ref("Tab_Skin/Label")],
           "btnList": [ref("Tab_Weapon"), ref("Tab_Skin")],
           "img1List": [ref("Tab_Weapon"), ref("Tab_Skin")],
           "img2List": [ref("Tab_Weapon/Line"), ref("Tab_Skin/Line")]}
    return node("Tabs", (-380, -150), (470, 72), [kit],
                [tab("Tab_Weapon", -117, "WEAPONS", "OnClickWeapon"), tab("Tab_Skin", 117, "SKINS", "OnClickSkin")],
                anchor=TOP)


def warehouse_view():
    back_ground = stretch("Background", [{"component": "Image", "color": "#17222f", "raycastTarget": True}], [
        node("Glow", (-250, 0), (900, 620), [image("Common_Round", "#3b5878")]),
    ])
    top = node("TopBar", (0, -50), (1280, 100), [image("Common_Panel_Dark", "#000000a0", type=SLICED)], anchor=TOP)
    back = button("Btn_Back", (70, -50), (96, 84), "Common_Button_Blue", view_click("OnClickBack"), anchor=TOP_LEFT,
                  children=[node("Icon", (0, 0), (56, 56), [image("Icon_Back")])])
    title = node("Title", (0, -50), (500, 80), [], [
        node("Shadow", (2, -3), (500, 80), [text("ARMOURY", 52, "#00000099")]),
        node("Text", (0, 0), (500, 80), [text("ARMOURY", 52, GOLD)]),
    ], anchor=TOP)
    money = currency()
    # Home writes the counter's references from its own root.
    money["components"][0].update({"gold": ref("Gold/Text"), "diamond": ref("Diamond/Text")})
    money["transform"].update({"anchorMin": list(TOP_RIGHT), "anchorMax": list(TOP_RIGHT),
                               "anchoredPosition": [-250, -50]})

    weapon_root = node("WeaponRoot", (0, 0), (1280, 720), [], [
        strip("WeaponStrip"), weapon_info(),
        button("Btn_ChooseWeapon", (-250, -290), (280, 86), "Common_Button_Green", view_click("OnClickChooseWeapon"),
               label="EQUIP", label_size=40, active=False),
    ])
    skin_root = node("SkinRoot", (0, 0), (1280, 720), [], [
        strip("SkinStrip"), skin_info(),
        button("Btn_ChooseSkin", (-250, -290), (280, 86), "Common_Button_Green", view_click("OnClickChooseSkin"),
               label="EQUIP", label_size=40, active=False),
    ], active=False)
    selected = node("Selected", (-250, -290), (280, 86), [image("Common_Panel_Dark", "#000000b0", type=SLICED)], [
        node("Icon", (-90, 0), (50, 50), [image("Icon_Check", GREEN)]),
        node("Label", (25, 2), (200, 60), [text("EQUIPPED", 34, GREEN)]),
    ], active=False)
    templates = node("Templates", (0, 0), (0, 0), [], [weapon_item(), skin_item()])
    camera = {"name": "ModelCamera", "layer": "UI",
              "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 360, "depth": 11,
                              "nearClipPlane": 0.3, "farClipPlane": 6000, "cullingMask": ["Model"], "clearFlags": 2}]}
    view = {"type": "WarehouseView", "weaponRoot": ref("WeaponRoot"), "skinRoot": ref("SkinRoot"),
            "weaponContent": ref("Templates/WeaponItem"), "skinContent": ref("Templates/SkinItem"),
            "weaponParent": ref("WeaponRoot/WeaponStrip/Strip/Content"),
            "skinParent": ref("SkinRoot/SkinStrip/Strip/Content"),
            "weaponInfo": ref("WeaponRoot/WeaponInfo"), "skinInfo": ref("SkinRoot/SkinInfo"),
            "skinChooseBtn": ref("SkinRoot/Btn_ChooseSkin"), "weaponChooseBtn": ref("WeaponRoot/Btn_ChooseWeapon"),
            "skinBtn": ref("Tabs/Tab_Skin"), "selectedObj": ref("Selected"),
            "scroll": ref("WeaponRoot/WeaponStrip/Strip"),
            "WeaponUIPulleyMoveKit": ref("WeaponRoot/WeaponStrip/Strip"),
            "SkinUIPulleyMoveKit": ref("SkinRoot/SkinStrip/Strip"), "modelCamera": ref("ModelCamera")}
    return stretch("WarehouseView", [view],
                   [back_ground, top, title, back, money, tabs(), weapon_root, skin_root, selected, templates, camera])


def weapon_unlock_view():
    panel = node("Panel", (0, 25), (720, 560), [image("Common_Panel", type=SLICED)], [
        node("Title", (0, 225), (640, 70), [], [
            node("Shadow", (2, -3), (640, 70), [text("NEW WEAPON UNLOCKED", 44, "#00000099")]),
            node("Text", (0, 0), (640, 70), [text("NEW WEAPON UNLOCKED", 44, GOLD)]),
        ]),
        node("WeaponName", (0, 160), (640, 70), [text("", 56)]),
        node("Stand", (0, -60), (460, 70), [image("Common_Round", "#ffffff30")]),
        node("Worth", (0, -115), (600, 50), [], [
            node("Label", (-60, 0), (260, 50), [text("Worth", 32, GREY, "MiddleRight")]),
            node("Gold", (100, 0), (44, 44), [image("HomeView_gold")], active=False),
            node("Diamond", (100, 0), (44, 44), [image("Shop_an_02")]),
            node("Price", (190, 0), (140, 50), [text("0", 36, GOLD, "MiddleLeft")]),
        ]),
        button("Btn_AD", (0, -195), (360, 96), "Common_Button_Green", [on_click("WeaponUnlockView", "OnClickADGet")],
               children=[node("Video", (-120, 2), (56, 56), [image("Icon_Video")]),
                         node("Label", (30, 2), (240, 90), [text("GET IT", 46)])]),
    ])
    nope = button("Btn_Next", (0, 45), (300, 64), "Common_Button_Grey", [on_click("WeaponUnlockView", "OnClickNext")],
                  label="NO, THANKS", label_size=32, anchor=BOTTOM)
    turntable = {"name": "Turntable", "layer": "UI", "transform": {"position": [0, 35, 0], "rotation": [-12, 0, 0]},
                 "children": [{"name": "WeaponPos", "layer": "UI", "transform": {}}]}
    camera = {"name": "ModelCamera", "layer": "UI",
              "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 360, "depth": 11,
                              "nearClipPlane": 0.3, "farClipPlane": 6000, "cullingMask": ["Model"], "clearFlags": 2}]}
    view = {"type": "WeaponUnlockView", "text_weaponName": ref("Panel/WeaponName"), "text_Price": ref("Panel/Worth/Price"),
            "icon_gold": ref("Panel/Worth/Gold"), "icon_diamond": ref("Panel/Worth/Diamond"),
            "weaponPos": ref("Turntable/WeaponPos"), "modelCamera": ref("ModelCamera")}
    return stretch("WeaponUnlockView", [view], [panel, nope, turntable, camera])


def templates():
    return {os.path.join("GUI_US", "WarehouseView.json"): rebase(warehouse_view()),
            os.path.join("GUI_US", "WeaponUnlockView.json"): rebase(weapon_unlock_view())}


if __name__ == "__main__":
    from make_screens import default_root, write_templates
    write_templates(templates(), sys.argv[1] if len(sys.argv) > 1 else default_root())
