"""Building blocks of the screen templates: UI nodes, images, texts, buttons
and references, in the template format the game loads (docs/content-format.md).
Sprites come from the UI atlas made by tools/sprites/make_atlas.py; the US
atlas name stands for either language (the loader swaps the folder)."""

import json
import os

ATLAS = "Atlas_UI_US/"
MIDDLE_LEFT, MIDDLE_CENTER = 3, 4
FILLED, SLICED = 2, 1
FILL_HORIZONTAL, FILL_RADIAL360 = 0, 4
FIXED_ROWS = 2


def node(name, pos=(0, 0), size=(0, 0), components=(), children=(), anchor=None, pivot=None, active=True):
    transform = {"anchoredPosition": list(pos), "sizeDelta": list(size)}
    if anchor is not None:
        transform["anchorMin"] = list(anchor)
        transform["anchorMax"] = list(anchor)
    if pivot is not None:
        transform["pivot"] = list(pivot)
    out = {"name": name, "layer": "UI", "rect": True, "transform": transform, "components": list(components)}
    if not active:
        out["active"] = False
    if children:
        out["children"] = list(children)
    return out


def stretch(name, components=(), children=(), active=True):
    out = {"name": name, "layer": "UI", "rect": True,
           "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           "components": list(components), "children": list(children)}
    if not active:
        out["active"] = False
    return out


def image(sprite, color="#ffffff", **extra):
    out = {"component": "Image", "sprite": ATLAS + sprite, "color": color, "raycastTarget": False}
    out.update(extra)
    return out


def text(value, size, color="#ffffff", alignment="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": alignment, "color": color,
            "horizontalOverflow": "Overflow", "raycastTarget": False}


def ref(path):
    return {"ref": path}


def on_click(component, method, target="", argument=""):
    """A persistent click call: `target` is the path from the template's root
    ("" is the root itself) of the object whose `component` has `method`."""
    return {"target": target, "component": component, "method": method, "argument": argument}


def button(name, pos, size, sprite, calls=(), label=None, label_size=36, anchor=None, active=True,
           children=(), sliced=True, components=()):
    """A clickable image with an optional caption. The image is the raycast
    target, so taps land on the button and not on what lies under it."""
    picture = {"component": "Image", "sprite": ATLAS + sprite, "raycastTarget": True}
    if sliced:
        picture["type"] = SLICED
    parts = [picture, {"type": "Button", "onClick": list(calls)}] + list(components)
    kids = list(children)
    if label is not None:
        kids.append(node("Label", (0, 2), size, [text(label, label_size)]))
    return node(name, pos, size, parts, kids, anchor=anchor, active=active)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
