#!/usr/bin/env python3
"""The end shop at the shop van of a shop level (GUI_US/EndShopView.json):
three cards, each a weapon turning on its stand sold for diamonds or a pack
of diamonds for a rewarded advert, the currency counter and the way on."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from widgets import SLICED, button, image, node, ref, stretch, text  # noqa: E402

GOLD = "#ffd34d"
GEM = "#8fe3ff"
TOP_RIGHT = (1, 1)
CARD_X = (-390, 0, 390)
CARD_SIZE = (350, 450)


def currency_counter():
    def one(name, sprite, x):
        return node(name, (x, 0), (190, 56), [image("Common_Panel_Dark", "#ffffffd8", type=SLICED)], [
            node("Icon", (-70, 0), (50, 50), [image(sprite)]),
            node("Text", (20, 0), (130, 48), [text("0", 30)]),
        ])
    return node("Currency", (-230, -48), (420, 60), [
        {"type": "UICurrency", "gold": ref("Currency/Gold/Text"), "diamond": ref("Currency/Diamond/Text")}], [
        one("Gold", "HomeView_gold", -100), one("Diamond", "Shop_an_02", 110)], anchor=TOP_RIGHT)


def card(i):
    """One offer. The weapon's turntable is a plain 3D object in the card:
    the model under ModelPos is drawn by the screen's model camera and spun
    by its RorateKit; the card shows either it and the buy button, or the
    diamond pile and the advert button."""
    me = "Content/Item%d" % i
    turntable = {"name": "Turntable", "layer": "UI", "transform": {"position": [0, 20, 0], "rotation": [-12, 0, 0]},
                 "children": [{"name": "ModelPos", "layer": "UI", "transform": {"rotation": [0, 90, 0]},
                               "components": [{"type": "RorateKit", "speed": 1}]}]}
    diamonds = node("Diamonds", (0, 30), (240, 150), [image("Shop_DiamondPack_700")], [
        node("Count", (0, -102), (240, 56), [text("x100", 46, GEM)]),
    ])
    buy = button("Btn_Buy", (0, -172), (260, 84), "Common_Button_Green", children=[
        node("Gem", (-60, 0), (48, 48), [image("Shop_an_02")]),
        node("Price", (24, 2), (130, 70), [text("0", 40, "#ffffff", "MiddleLeft")]),
    ])
    advert = button("Btn_AD", (0, -172), (260, 84), "Common_Button_Yellow", children=[
        node("Video", (-78, 0), (56, 56), [image("Icon_Video")]),
        node("Label", (24, 2), (150, 70), [text("FREE", 40)]),
    ], active=False)
    item = {"type": "EndShopItem", "itemName": ref(me + "/Name"), "adBtn": ref(me + "/Btn_AD"),
            "buyBtn": ref(me + "/Btn_Buy"), "priceText": ref(me + "/Btn_Buy/Price"),
            "countText": ref(me + "/Diamonds/Count"), "modelPos": ref(me + "/Turntable/ModelPos"),
            "icon": ref(me + "/Diamonds")}
    return node("Item%d" % i, (CARD_X[i], 0), CARD_SIZE, [image("Common_Panel", type=SLICED), item], [
        node("Name", (0, 184), (320, 60), [text("", 38, GOLD)]),
        node("Stand", (0, -70), (260, 56), [image("Common_Round", "#ffffff30")]),
        turntable, diamonds, buy, advert,
    ])


def end_shop_view():
    title = node("Title", (0, -62), (700, 80), [], [
        node("Shadow", (3, -4), (700, 80), [text("SHOP", 60, "#00000099")]),
        node("Text", (0, 0), (700, 80), [text("SHOP", 60, GOLD)]),
    ], anchor=(0.5, 1))
    content = node("Content", (0, 10), (1200, 460), [], [card(i) for i in range(3)])
    back = button("Btn_Back", (0, 70), (320, 88), "Common_Button_Grey", label="CONTINUE", label_size=36,
                  anchor=(0.5, 0))
    camera = {"name": "ModelCamera", "layer": "UI",
              "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 360, "depth": 11,
                              "nearClipPlane": 0.3, "farClipPlane": 6000, "cullingMask": ["Model"], "clearFlags": 2}]}
    view = {"type": "EndShopView", "content": ref("Content"), "backBtn": ref("Btn_Back"),
            "currency": ref("Currency/Diamond/Icon"), "modelCamera": ref("ModelCamera")}
    # The van stays in sight behind the cards: a light shade, not a backdrop.
    shade = stretch("Shade", [{"type": "RawImage", "color": "#05081a70", "raycastTarget": False}])
    return stretch("EndShopView", [view], [shade, title, content, back, camera, currency_counter()])


def templates():
    return {os.path.join("GUI_US", "EndShopView.json"): end_shop_view()}


if __name__ == "__main__":
    from make_screens import default_root, write_templates
    write_templates(templates(), sys.argv[1] if len(sys.argv) > 1 else default_root())
