#!/usr/bin/env python3
"""The shop screen (GUI_US/ShopView.json): four tabs of tiles (weapons, skin
pages of eight, diamond packs, bundles) on the left, the chosen item's large
turning preview with its numbers on the right. The tiles are templates the
screen copies once per shop row; their small models are cut to the list's
window by the clip kit on each list."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from widgets import (FILL_HORIZONTAL, FILLED, SLICED, button, image, node, on_click, ref,  # noqa: E402
                     stretch, text)

FIXED_COLUMNS, FIXED_ROWS, UPPER_LEFT, UPPER_CENTER, CLAMPED = 1, 2, 0, 1, 2
LIST_W, LIST_H = 660, 500
LIST_POS = (-270, -60)
PREVIEW_X = 330
WEAPON_CELL, WEAPON_GAP = (204, 230), 14
PACK_CELL = (204, 300)
SKIN_CELL, SKIN_GAP = (150, 226), 10
SKIN_PAGE = (LIST_W, LIST_H)
BAR = 130
TABS = [("TabWeapon", "WEAPONS", "OnClickWeapon"), ("TabSkin", "SKINS", "OnClickSkin"),
        ("TabDiamond", "DIAMONDS", "OnClickCurrency"), ("TabDiscount", "BUNDLES", "OnClickDiscount")]
TAB_SPRITES = ["Shop_bq_01", "Shop_bq_02", "Shop_bq_02", "Shop_bq_03"]
TAB_MIN, TAB_MAX, TAB_STEP = 150, 178, 172
YELLOW = "#ffd34d"


def scaled(n, factor):
    n["transform"]["scale"] = [factor, factor, factor]
    return n


def highlight(size):
    return node("YellowBg", (0, 0), (size[0] + 8, size[1] + 8), [image("Common_White", "#ffd34dd0", type=SLICED)],
                active=False)


def choose(size):
    """The transparent tap area over a tile that chooses it."""
    return node("ChooseBtn", (0, 0), size, [
        {"component": "Image", "sprite": "Atlas_UI_US/Common_White", "color": "#ffffff00", "raycastTarget": True},
        {"type": "Button", "onClick": []}])


def price_button(name, pos, size, sprite, icon=None, label="0", active=True):
    kids = []
    if icon is not None:
        kids.append(node("Icon", (-size[0] / 2 + 28, 0), (36, 36), [image(icon, preserveAspect=True)]))
    kids.append(node("Text", (14 if icon else 0, 2), (size[0] - 50, size[1]), [text(label, 30)]))
    return button(name, pos, size, sprite, [], children=kids, active=active)


def weapon_item(path):
    def at(child):
        return ref(f"{path}/{child}")
    w, h = WEAPON_CELL
    tile = {"type": "ShopViewContent_Weapon", "modelRoot": at("ModelRoot"), "yellowBg": at("YellowBg"),
            "currencyImg": at("BuyBtn/Icon"), "text_buyBtn": at("BuyBtn/Text"), "chooseBtn": at("ChooseBtn"),
            "buyBtn": at("BuyBtn"), "adBtn": at("AdBtn")}
    return node("WeaponItem", (0, 0), WEAPON_CELL, [tile], [
        highlight(WEAPON_CELL),
        node("Bg", (0, 0), WEAPON_CELL, [image("Common_Panel_Dark", type=SLICED)]),
        node("Stand", (0, 28), (w - 24, 118), [image("Common_White", "#ffffff18", type=SLICED)]),
        choose(WEAPON_CELL),
        scaled(node("ModelRoot", (-22, 30), (0, 0)), 120),
        price_button("BuyBtn", (0, -h / 2 + 40), (w - 30, 56), "Common_Button_Green", "Shop_an_02"),
        price_button("AdBtn", (0, -h / 2 + 40), (w - 30, 56), "Common_Button_Yellow", "Icon_Video", "FREE",
                     active=False),
    ])


def skin_tile(path, index):
    def at(child):
        return ref(f"{path}/{child}")
    w, h = SKIN_CELL
    tile = {"type": "ShopViewContent_Skin", "wenhao": at("Wenhao"), "modelRoot": at("ModelRoot"),
            "nameText": at("bg/Name"),
            "yellowBg": at("YellowBg"), "chooseBtn": at("ChooseBtn")}
    return node(f"Skin{index + 1}", (0, 0), SKIN_CELL, [tile], [
        highlight(SKIN_CELL),
        node("bg", (0, 0), SKIN_CELL, [image("Common_Panel_Dark", type=SLICED)], [
            node("Name", (0, -h / 2 + 22), (w - 10, 34), [text("", 22, YELLOW)])], active=False),
        wenhao_face(SKIN_CELL),
        scaled(node("ModelRoot", (0, 2), (0, 0)), 70),
        dict(choose(SKIN_CELL), active=False),
    ])


def wenhao_face(size):
    return node("Wenhao", (0, 0), size, [image("Common_Panel_Dark", "#ffffff70", type=SLICED)], [
        node("Mark", (0, 0), size, [text("?", 96, "#ffffff80")])])


def skin_page(path):
    grid = {"type": "GridLayoutGroup", "cellSize": list(SKIN_CELL), "spacing": [SKIN_GAP, SKIN_GAP],
            "padding": [8, 8, 10, 10], "childAlignment": UPPER_CENTER, "constraint": FIXED_COLUMNS,
            "constraintCount": 4}
    return node("SkinPageItem", (0, 0), SKIN_PAGE, [grid], [skin_tile(f"{path}/Skin{i + 1}", i) for i in range(8)])


def diamond_item(path):
    def at(child):
        return ref(f"{path}/{child}")
    w, h = PACK_CELL
    tile = {"type": "ShopViewContent_Diamond", "yellowBg": at("YellowBg"), "img": at("Img"), "text": at("BuyBtn/Text"),
            "numText": at("Count"), "chooseBtn": at("ChooseBtn"), "buyBtn": at("BuyBtn")}
    return node("DiamondItem", (0, 0), PACK_CELL, [tile], [
        highlight(PACK_CELL),
        node("Bg", (0, 0), PACK_CELL, [image("Common_Panel_Dark", type=SLICED)]),
        choose(PACK_CELL),
        node("Img", (0, 50), (96, 96), [image("Shop_Diamond_300", preserveAspect=True)]),
        node("Count", (0, -30), (w, 50), [text("300", 40, "#8fc0ff")]),
        price_button("BuyBtn", (0, -h / 2 + 40), (w - 30, 56), "Common_Button_Green"),
    ])


def discount_item(path):
    def at(child):
        return ref(f"{path}/{child}")
    w, h = PACK_CELL
    tile = {"type": "ShopViewContent_Discount", "yellowBg": at("YellowBg"), "img": at("Img"),
            "text": at("BuyBtn/Text"), "chooseBtn": at("ChooseBtn"), "buyBtn": at("BuyBtn"), "nameText": at("Name")}
    return node("DisCountItem", (0, 0), PACK_CELL, [tile], [
        highlight(PACK_CELL),
        node("Bg", (0, 0), PACK_CELL, [image("Common_Panel_Dark", type=SLICED)]),
        choose(PACK_CELL),
        node("Img", (0, 50), (96, 96), [image("Shop_Bundle_Gold", preserveAspect=True)]),
        node("Name", (0, -30), (w - 10, 40), [text("", 26, YELLOW)]),
        price_button("BuyBtn", (0, -h / 2 + 40), (w - 30, 56), "Common_Button_Green", "Shop_an_02"),
    ])


def scroll_list(name, content_path, item, cell, columns, rows_of_content, horizontal=False, active=True):
    """A masked list whose content is a grid of `item` copies."""
    if horizontal:
        grid = {"type": "GridLayoutGroup", "cellSize": list(cell), "spacing": [0, 0], "padding": [0, 0, 0, 0],
                "childAlignment": UPPER_LEFT, "constraint": FIXED_ROWS, "constraintCount": 1}
        content = node("Content", (0, 0), (cell[0] * rows_of_content, LIST_H), [grid], [item],
                       anchor=(0, 0.5), pivot=(0, 0.5))
    else:
        gap = WEAPON_GAP
        grid = {"type": "GridLayoutGroup", "cellSize": list(cell), "spacing": [gap, gap], "padding": [8, 8, 12, 12],
                "childAlignment": UPPER_CENTER, "constraint": FIXED_COLUMNS, "constraintCount": columns}
        height = rows_of_content * (cell[1] + gap) + 24
        content = node("Content", (0, 0), (LIST_W, max(height, LIST_H)), [grid], [item], anchor=(0.5, 1),
                       pivot=(0.5, 1))
    scroll = {"type": "ScrollRect", "content": ref(content_path), "horizontal": horizontal,
              "vertical": not horizontal, "movementType": CLAMPED}
    return node(name, LIST_POS, (LIST_W, LIST_H), [
        image("Common_White", "#00000030", raycastTarget=True), {"type": "Mask", "showMaskGraphic": True}, scroll,
        {"type": "ScrollViewClipModelKit"}], [content], active=active)


def tab_bar():
    tabs = []
    first = -(len(TABS) - 1) * TAB_STEP / 2
    for i, (name, label, method) in enumerate(TABS):
        width = TAB_MAX if i == 0 else TAB_MIN
        tab = button(name, (first + i * TAB_STEP, 0), (width, 62), TAB_SPRITES[i], [on_click("ShopView", method)],
                     label=label, label_size=25, children=[
                         node("Edge", (0, -28), (width - 16, 6), [image(TAB_SPRITES[i], type=SLICED)])])
        tabs.append(tab)
    bar = "Panel/Tabs"
    kits = [{"type": "UIAdaptiveSizeDeltaKit", "TargetList": [ref(f"{bar}/{n}") for n, _, _ in TABS],
              "TargetBtnList": [ref(f"{bar}/{n}") for n, _, _ in TABS], "maxVal": TAB_MAX, "minVal": TAB_MIN},
            {"type": "ShopViewChangeBtnColor", "textList": [ref(f"{bar}/{n}/Label") for n, _, _ in TABS],
             "btnList": [ref(f"{bar}/{n}") for n, _, _ in TABS],
             "img1List": [ref(f"{bar}/{n}") for n, _, _ in TABS],
             "img2List": [ref(f"{bar}/{n}/Edge") for n, _, _ in TABS]}]
    return node("Tabs", (LIST_POS[0], 230), (LIST_W, 64), kits, tabs)


def stat_row(name, y, colour):
    return node(name, (0, y), (460, 34), [], [
        node("Name", (-170, 0), (110, 34), [text("Dmg", 26, alignment="MiddleLeft")]),
        node("Bar", (10, 0), (BAR, 12), [image("Common_Bar_Bg", type=SLICED)], [
            node("Fill", (0, 0), (BAR - 4, 8), [image("Common_White", colour, type=FILLED, fillMethod=FILL_HORIZONTAL)]),
            node("Edge", (0, 0), (4, 16), [image("Common_White", "#fff3c4")], anchor=(1, 0.5)),
        ]),
        node("Value", (170, 0), (110, 34), [text("0", 26, YELLOW, alignment="MiddleRight")]),
    ])


def weapon_info():
    base = "Panel/Preview/InfoWeapon"
    rows = ["Row1", "Row2", "Row3", "Row4"]
    info = {"type": "ShopViewContent_Info", "itemList": [ref(f"{base}/{r}") for r in rows],
            "nameList": [ref(f"{base}/{r}/Name") for r in rows], "valList": [ref(f"{base}/{r}/Value") for r in rows],
            "whiteImgList": [ref(f"{base}/{r}/Bar/Fill") for r in rows],
            "edgeImgList": [ref(f"{base}/{r}/Bar/Edge") for r in rows]}
    return node("InfoWeapon", (0, -150), (480, 160), [image("Common_Panel_Dark", "#ffffffa0", type=SLICED), info],
                [stat_row(r, 54 - i * 36, "#8be07a") for i, r in enumerate(rows)], active=False)


def skin_info():
    base = "Panel/Preview/InfoSkin"
    info = {"type": "ShopViewContent_Info_Skin", "nameText": ref(f"{base}/Name"), "valText": ref(f"{base}/Health/Value"),
            "redImg": ref(f"{base}/Health/Bar/Fill"), "edgeImg": ref(f"{base}/Health/Bar/Edge"),
            "icon": ref(f"{base}/Skill/Icon"), "skillName": ref(f"{base}/Skill/Name")}
    health = stat_row("Health", 0, "#e0584d")
    health["children"][0]["components"][0]["text"] = "HP"
    return node("InfoSkin", (0, -150), (480, 130), [image("Common_Panel_Dark", "#ffffffa0", type=SLICED), info], [
        node("Name", (0, 42), (440, 40), [text("Soldier", 32, YELLOW)]),
        health,
        node("Skill", (0, -42), (440, 40), [], [
            node("Icon", (-150, 0), (40, 40), [image("Skill_LockAndKill", preserveAspect=True)]),
            node("Name", (20, 0), (300, 40), [text("Skill", 26, alignment="MiddleLeft")]),
        ]),
    ], active=False)


def preview():
    skin_buy = price_button("SkinBuyBtn", (0, -262), (240, 62), "Common_Button_Green", "Shop_an_02", active=False)
    return node("Preview", (PREVIEW_X, -60), (520, 590), [], [
        node("Stage", (0, 70), (500, 400), [image("Common_Panel_Dark", "#ffffff60", type=SLICED)]),
        scaled(node("ModelWeaponRoot", (-40, 110), (0, 0)), 200),
        scaled(node("ModelSkinRoot", (0, -36), (0, 0)), 110),
        node("CenterImg", (0, 110), (256, 160), [image("Shop_DiamondPack_300", preserveAspect=True)], active=False),
        weapon_info(),
        skin_info(),
        skin_buy,
    ])


def currency():
    widget = {"type": "UICurrency", "gold": ref("Panel/Currency/GoldText"), "diamond": ref("Panel/Currency/DiamondText")}
    return node("Currency", (400, 300), (400, 60), [widget], [
        node("GoldIcon", (-170, 0), (52, 52), [image("HomeView_gold")]),
        node("GoldText", (-80, 0), (120, 48), [text("0", 32, YELLOW, alignment="MiddleLeft")]),
        node("DiamondIcon", (30, 0), (52, 52), [image("Shop_an_02")]),
        node("DiamondText", (120, 0), (120, 48), [text("0", 32, "#8fc0ff", alignment="MiddleLeft")]),
    ])


def shop_view():
    weapons = "Panel/WeaponList/Content"
    skins = "Panel/SkinList/Content"
    packs = "Panel/DiamondList/Content"
    bundles = "Panel/DiscountList/Content"
    camera = {"name": "ModelCamera", "layer": "UI",
              "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 360, "depth": 11,
                              "nearClipPlane": -100000, "farClipPlane": 100000, "cullingMask": ["Model"],
                              "clearFlags": 2}]}
    panel = node("Panel", (0, 0), (1260, 700), [image("Common_Panel", type=SLICED)], [
        node("Header", (0, 300), (1240, 80), [image("Common_Panel_Dark", "#ffffff60", type=SLICED)]),
        node("Title", (0, 300), (400, 70), [text("SHOP", 48, YELLOW)]),
        button("BtnBack", (-580, 300), (76, 76), "Icon_Back", [on_click("ShopView", "OnClickBack")], sliced=False),
        currency(),
        tab_bar(),
        scroll_list("WeaponList", weapons, weapon_item(f"{weapons}/WeaponItem"), WEAPON_CELL, 3, 4),
        scroll_list("SkinList", skins, skin_page(f"{skins}/SkinPageItem"), SKIN_PAGE, 1, 2, horizontal=True,
                    active=False),
        scroll_list("DiamondList", packs, diamond_item(f"{packs}/DiamondItem"), PACK_CELL, 3, 1, active=False),
        scroll_list("DiscountList", bundles, discount_item(f"{bundles}/DisCountItem"), PACK_CELL, 3, 1, active=False),
        preview(),
        dict(node("WenhaoItem", (0, 0), SKIN_CELL, [], [wenhao_face(SKIN_CELL)]), active=False),
    ])
    view = {"type": "ShopView", "uICurrency": ref("Panel/Currency"), "WeaponItem": ref(f"{weapons}/WeaponItem"),
            "DiamondItem": ref(f"{packs}/DiamondItem"), "DisCountItem": ref(f"{bundles}/DisCountItem"),
            "SkinPageItem": ref(f"{skins}/SkinPageItem"), "coinTrs": ref("Panel/Currency/GoldIcon"),
            "diamondTrs": ref("Panel/Currency/DiamondIcon"), "buttons": ref("Panel/Tabs"),
            "info_weapon": ref("Panel/Preview/InfoWeapon"), "info_skin": ref("Panel/Preview/InfoSkin"),
            "modelWeaponRoot": ref("Panel/Preview/ModelWeaponRoot"), "modelSkinRoot": ref("Panel/Preview/ModelSkinRoot"),
            "centerImg": ref("Panel/Preview/CenterImg"), "skinBuyBtn": ref("Panel/Preview/SkinBuyBtn"),
            "skinBuyText": ref("Panel/Preview/SkinBuyBtn/Text"), "skinBuyImage": ref("Panel/Preview/SkinBuyBtn/Icon"),
            "wenhaoItem": ref("Panel/WenhaoItem"),
            "scrollViewList": [ref("Panel/WeaponList"), ref("Panel/SkinList"), ref("Panel/DiamondList"),
                               ref("Panel/DiscountList")],
            "modelCamera": ref("ModelCamera")}
    return stretch("ShopView", [view], [panel, camera])


def templates():
    return {os.path.join("GUI_US", "ShopView.json"): shop_view()}


if __name__ == "__main__":
    from make_screens import default_root, write_templates
    write_templates(templates(), sys.argv[1] if len(sys.argv) > 1 else default_root())
