#!/usr/bin/env python3
"""The task screen (GUI_US/TaskView.json) with its item template, and the
in-level sliding target tag that the game screen carries (task_tag())."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from widgets import (FILL_HORIZONTAL, FILLED, SLICED, button, image, node, on_click, ref,  # noqa: E402
                     stretch, text)

FIXED_COLUMNS, UPPER_CENTER, CLAMPED = 1, 1, 2
ITEM_W, ITEM_H, ITEM_GAP = 1000, 112, 12
LIST_W, LIST_H = 1040, 500
# The progress bar is 84 units long (the item places its end marker in those
# units) and drawn three times larger.
BAR_LENGTH, BAR_SCALE = 84, 3


def task_item(path):
    """The template item; `path` is its path from the screen's root, which
    its own references and the receive button's call are written against."""
    def at(child):
        return ref(f"{path}/{child}")

    bar = node("Bar", (-40, -26), (BAR_LENGTH, 10), [image("Common_Bar_Bg", type=SLICED)], [
        node("Fill", (0, 0), (BAR_LENGTH - 2, 6), [image("Common_White", "#8be07a", type=FILLED,
                                                         fillMethod=FILL_HORIZONTAL)]),
        node("Edge", (0, 0), (4, 12), [image("Common_White", "#fff3c4")], anchor=(1, 0.5)),
    ])
    bar["transform"]["scale"] = [BAR_SCALE, BAR_SCALE, 1]

    item = {"type": "TaskItem", "taskName": at("Name"), "icon": at("Reward/Icon"), "rewardText": at("Reward/Count"),
            "countText": at("Count"), "fill": at("Bar/Fill"), "edge": at("Bar/Edge"), "btnUndone": at("BtnUndone"),
            "btnReceive": at("BtnReceive"), "btnDone": at("BtnDone"), "mask": at("Mask")}
    return node("TaskItem", (0, 0), (ITEM_W, ITEM_H), [image("Common_Panel_Dark", type=SLICED), item], [
        node("Reward", (-420, 0), (130, ITEM_H - 16), [image("Common_Panel", "#ffffff40", type=SLICED)], [
            node("Icon", (0, 12), (64, 64), [image("Task_Diamond", preserveAspect=True)]),
            node("Count", (0, -30), (130, 34), [text("+50", 28, "#ffd34d")]),
        ]),
        node("Name", (-40, 22), (580, 44), [text("Task", 34, alignment="MiddleLeft")]),
        bar,
        node("Count", (190, -26), (150, 36), [text("0/0", 28, "#cfe6ff", alignment="MiddleRight")]),
        button("BtnUndone", (370, 0), (200, 76), "Common_Button_Grey", label="GO ON", label_size=32),
        button("BtnReceive", (370, 0), (200, 76), "Common_Button_Green",
               [on_click("TaskItem", "OnClickReceive", path)], label="CLAIM", label_size=34),
        button("BtnDone", (370, 0), (200, 76), "Common_Button_Yellow", label="DONE", label_size=32),
        node("Mask", (0, 0), (ITEM_W, ITEM_H), [image("Common_Panel_Dark", "#00000090", type=SLICED)], active=False),
    ])


def task_view():
    list_path = "Panel/List/Content"
    content = node("Content", (0, 0), (LIST_W, LIST_H), [
        {"type": "GridLayoutGroup", "cellSize": [ITEM_W, ITEM_H], "spacing": [0, ITEM_GAP], "padding": [0, 0, 8, 8],
         "childAlignment": UPPER_CENTER, "constraint": FIXED_COLUMNS, "constraintCount": 1},
        {"type": "TaskViewContent"}], [task_item(f"{list_path}/TaskItem")], anchor=(0.5, 1), pivot=(0.5, 1))
    rows = 14
    content["transform"]["sizeDelta"] = [LIST_W, rows * (ITEM_H + ITEM_GAP) + 16]
    scroll = node("List", (0, -36), (LIST_W, LIST_H), [
        image("Common_White", "#00000030", raycastTarget=True), {"type": "Mask", "showMaskGraphic": True},
        {"type": "ScrollRect", "content": ref(list_path), "horizontal": False, "vertical": True,
         "movementType": CLAMPED}], [content])

    # The counters the rewards fly to; they show the new amounts at once.
    currency = node("Currency", (330, 282), (400, 60), [
        {"type": "UICurrency", "gold": ref("Panel/Currency/GoldText"), "diamond": ref("Panel/Currency/DiamondText")}], [
        node("GoldIcon", (-170, 0), (52, 52), [image("HomeView_gold")]),
        node("GoldText", (-80, 0), (120, 48), [text("0", 32, "#ffd34d", alignment="MiddleLeft")]),
        node("DiamondIcon", (30, 0), (52, 52), [image("Shop_an_02")]),
        node("DiamondText", (120, 0), (120, 48), [text("0", 32, "#8fc0ff", alignment="MiddleLeft")]),
    ])
    panel = node("Panel", (0, 0), (1120, 660), [image("Common_Panel", type=SLICED)], [
        node("Header", (0, 282), (1100, 80), [image("Common_Panel_Dark", "#ffffff60", type=SLICED)]),
        node("Title", (0, 282), (500, 70), [text("TASKS", 48, "#ffd34d")]),
        button("BtnBack", (-490, 282), (76, 76), "Icon_Back", [on_click("TaskView", "OnClickBack")], sliced=False),
        currency,
        scroll,
    ])
    view = {"type": "TaskView", "taskItem": ref(f"{list_path}/TaskItem"),
            "coinTrs": [ref("Panel/Currency/GoldIcon"), ref("Panel/Currency/DiamondIcon")], "scroll": ref("Panel/List")}
    return stretch("TaskView", [view], [panel])


def task_tag():
    """The sliding level-target banner of the game screen: the icon rests
    left of the middle and tucks into the left edge, the text beside it
    slides off the screen."""
    tag = {"type": "TaskTag", "icon": ref("TaskTag/IconBg/Icon"), "m_text": ref("TaskTag/TextBg/Text"),
           "iconBg": ref("TaskTag/IconBg"), "textBg": ref("TaskTag/TextBg"), "btn": ref("TaskTag/IconBg"),
           "moveTime": 0.6, "moveTimeText": 1.0, "iconLeftPointX": -300, "textLeftPointX": -1000, "toLeftTime": 5}
    icon = node("IconBg", (0, 0), (96, 96), [
        {"component": "Image", "sprite": "Atlas_UI_US/Home_Target_target", "type": SLICED, "raycastTarget": True},
        {"type": "Button", "onClick": [on_click("TaskTag", "OnClickIcon", "TaskTag")]}], [
        node("Icon", (0, 0), (64, 64), [image("Target_Kill", preserveAspect=True)])])
    words = node("TextBg", (250, 0), (380, 72), [image("Common_Panel_Dark", "#ffffffd8", type=SLICED)], [
        node("Text", (0, 0), (360, 60), [text("Kill 3 enemies", 32)])])
    return node("TaskTag", (360, 140), (0, 0), [tag], [words, icon], anchor=(0, 0.5))


def templates():
    return {os.path.join("GUI_US", "TaskView.json"): task_view()}


if __name__ == "__main__":
    from make_screens import default_root, write_templates
    write_templates(templates(), sys.argv[1] if len(sys.argv) > 1 else default_root())
