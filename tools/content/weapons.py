"""The soldier's first-person weapons with arms, the player's bullet and
rocket, cartridge cases, muzzle flashes, hit sparks and explosions.

A first-person weapon ("Prefabs/WeaponsWithArm/<prefab>") is built in the
frame of the weapon holder's child: the game sets its local position from the
weapon row and turns it to look along the aim, so the barrel runs along +z
from the bottom right of the view towards the crosshair. Its animator has the
triggers "Fire" and "ChangeMgz", the float "LoadSpeed" (the reload clip's
speed), the flags "AimUp" and "AimDown", and the reload clip named by the
row's ChangeMgzName, as long as the row's reload time.
"""

import math
import os

from common import obj, part, ref

LAYER = "PlayerModel"
SLEEVE = "#55603a"
CUFF = "#434b2e"
GLOVE = "#2c2924"
BLACK = "#232426"
STEEL = "#3a3d40"
WOOD = "#6e4526"
BRASS = "#c8a040"

# Per weapon: kind, colours and proportions. Lengths are metres in the weapon's frame.
LOOKS = {
    "Glock": {"kind": "Pistol", "body": "#2a2b2d", "slide": "#1c1d1f", "length": 0.19, "height": 0.032},
    "DesertEagle": {"kind": "Pistol", "body": "#2e2e30", "slide": "#a8adb2", "length": 0.27, "height": 0.042},
    "MP5": {"kind": "SMG", "body": BLACK, "furniture": "#1a1a1c", "length": 0.5, "mag": "curved", "stock": "retract"},
    "UMP45": {"kind": "SMG", "body": "#3c3a30", "furniture": "#2e2c24", "length": 0.5, "mag": "straight", "stock": "fold"},
    "M4A1": {"kind": "Rifle", "body": "#2a2b2c", "furniture": "#1e1e20", "length": 0.8, "mag": "curved", "handle": True},
    "SCAR": {"kind": "Rifle", "body": "#a08a64", "furniture": "#2a2a28", "length": 0.82, "mag": "straight", "boxy": True},
    "AK47": {"kind": "Rifle", "body": "#2e2e2e", "furniture": WOOD, "length": 0.84, "mag": "banana", "wood": True},
    "M870": {"kind": "Shotgun", "body": "#262628", "furniture": "#5a3a22", "length": 0.95},
    "AWM": {"kind": "Sniper", "body": "#4a5a3c", "furniture": "#3e4c32", "length": 1.15, "scope": 0.06},
    "Barrett": {"kind": "Sniper", "body": "#3a3c3e", "furniture": "#2a2c2e", "length": 1.35, "scope": 0.07, "heavy": True},
    "M249": {"kind": "MachineGun", "body": "#2c2d2e", "furniture": "#3c4a30", "length": 1.0},
    "RPG": {"kind": "Rocket", "body": "#4e5c3a", "furniture": WOOD, "length": 0.95},
}

# Where the gun sits in the weapon's frame: the bore runs at BORE_Y, the
# right hand holds the grip below it. VIEW sizes and places the whole model
# (gun and arms) from where the holder puts the weapon's root; MODEL is the
# animated part under it.
BORE_Y = 0.1
VIEW = {"pos": (0.0, 0.065, 0.0), "scale": 0.62}
# A pistol is held higher and further in, so both hands show.
VIEW_BY_KIND = {"Pistol": {"pos": (-0.02, 0.11, 0.05), "scale": 0.62}}
MODEL = "View/Model"
# The left arm reaches in from the bottom left to the hand (its origin).
LEFT_ELBOW = (-0.2, -0.12, -0.1)
LEFT_SHOULDER = (-0.5, -0.28, -0.3)


def tpart(name, mesh, color, pos, rot=None, scale=None, shader=None):
    p = part(name, mesh, color, pos, rot, scale, shader)
    p["layer"] = LAYER
    return p


def box(name, color, center, size, rot=None):
    return tpart(name, "Cube", color, center, rot, size)


def tube(name, color, center, length, diameter, rot=(90, 0, 0)):
    """A cylinder lying along z."""
    return tpart(name, "Cylinder", color, center, rot, (diameter, length / 2.0, diameter))


def limb(name, color, a, b, thick):
    """A box from point a to point b, `thick` across."""
    d = [b[i] - a[i] for i in range(3)]
    ln = math.sqrt(sum(c * c for c in d))
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = -math.degrees(math.asin(d[1] / ln))
    mid = [(a[i] + b[i]) / 2.0 for i in range(3)]
    return box(name, color, mid, (thick, thick * 0.9, ln), (pitch, yaw, 0))


def kept(name, pos=None, rot=None, children=None):
    o = obj(name, pos, rot, children=children, layer=LAYER)
    o["keep"] = True
    return o


def arm(hand, elbow, shoulder, side):
    """A gloved hand, forearm and upper arm; the upper arm leaves the view."""
    s = "R" if side > 0 else "L"
    return [box("Hand" + s, GLOVE, hand, (0.06, 0.055, 0.085)),
            limb("Fore" + s, SLEEVE, hand, elbow, 0.056),
            limb("Cuff" + s, CUFF, hand, [hand[i] + (elbow[i] - hand[i]) * 0.18 for i in range(3)], 0.06),
            limb("Upper" + s, SLEEVE, elbow, shoulder, 0.068)]


class Gun:
    """The parts of one weapon: body (moves with the kick), the magazine,
    the left hand and arm, and the moving bits (pump, bolt)."""

    def __init__(self, prefab):
        self.prefab = prefab
        self.look = LOOKS[prefab]
        self.kind = self.look["kind"]
        self.body = []
        self.mag = []
        self.mag_pos = (0, 0, 0)
        self.left = []
        self.left_pos = (0, 0, 0)
        self.pump = None
        self.bolt = None
        self.muzzle = (0, BORE_Y, 0.5)
        self.shell = None  # where cases leave; None = no cases
        self.right_hand = (0.0, 0.035, -0.02)

    # Shapes by kind --------------------------------------------------------

    def build(self):
        getattr(self, "_" + self.kind.lower())()
        # The right arm comes in from the bottom right corner.
        h = self.right_hand
        self.body += arm(h, (h[0] + 0.07, h[1] - 0.14, h[2] - 0.22), (h[0] + 0.2, h[1] - 0.3, h[2] - 0.45), 1)
        return self

    def _pistol(self):
        lk = self.look
        ln, ht = lk["length"], lk["height"]
        y = BORE_Y + 0.01
        self.body += [
            box("Slide", lk["slide"], (0, y, ln * 0.3), (0.03 + ht * 0.3, ht, ln)),
            box("Frame", lk["body"], (0, y - ht * 0.75, ln * 0.28), (0.028 + ht * 0.2, ht * 0.6, ln * 0.85)),
            box("Grip", lk["body"], (0, y - ht - 0.045, -0.005), (0.032 + ht * 0.2, 0.1, 0.045), (-14, 0, 0)),
            box("Guard", lk["body"], (0, y - ht - 0.02, 0.06), (0.012, 0.012, 0.05)),
            box("SightF", BLACK, (0, y + ht / 2 + 0.004, ln * 0.3 + ln * 0.45), (0.006, 0.008, 0.01)),
            box("SightR", BLACK, (0, y + ht / 2 + 0.005, ln * 0.3 - ln * 0.42), (0.02, 0.01, 0.01)),
        ]
        if self.prefab == "DesertEagle":
            self.body.append(box("Rail", "#8a8e92", (0, y + ht / 2 + 0.003, ln * 0.35), (0.012, 0.006, ln * 0.7)))
        self.muzzle = (0, y, ln * 0.3 + ln / 2 + 0.01)
        self.mag_pos = (0, y - ht - 0.06, -0.01)
        self.mag = [box("MagBody", "#18181a", (0, 0, 0), (0.024, 0.1, 0.036), (-14, 0, 0)),
                    box("MagBase", "#3a3a3c", (0, -0.055, -0.012), (0.03, 0.012, 0.042), (-14, 0, 0))]
        self.right_hand = (0.004, y - ht - 0.04, -0.01)
        # Both hands on the grip: the left wraps the right from below.
        self.left_pos = (-0.035, y - ht - 0.055, 0.01)
        self.left = arm((0, 0, 0), (-0.1, -0.12, -0.16), (-0.3, -0.3, -0.35), -1)
        self.shell = (0.02, y + 0.008, ln * 0.32)

    def _smg(self):
        lk = self.look
        ln = lk["length"]
        b, f = lk["body"], lk["furniture"]
        y = BORE_Y
        self.body += [
            box("Receiver", b, (0, y, 0.12), (0.05, 0.07, 0.34)),
            box("Handguard", f, (0, y - 0.005, 0.34), (0.055, 0.06, 0.14)),
            tube("Barrel", STEEL, (0, y + 0.005, 0.46), 0.12, 0.022),
            box("Grip", f, (0, y - 0.08, -0.01), (0.036, 0.1, 0.045), (-16, 0, 0)),
            box("Sight", BLACK, (0, y + 0.048, 0.02), (0.03, 0.03, 0.03)),
            box("SightF", BLACK, (0, y + 0.045, 0.38), (0.01, 0.03, 0.015)),
        ]
        if lk["stock"] == "retract":
            self.body += [box("StockRodL", STEEL, (-0.018, y - 0.005, -0.13), (0.008, 0.008, 0.22)),
                          box("StockRodR", STEEL, (0.018, y - 0.005, -0.13), (0.008, 0.008, 0.22)),
                          box("StockPad", f, (0, y - 0.02, -0.24), (0.045, 0.07, 0.02))]
            self.body.append(tube("Muzzle", STEEL, (0, y + 0.005, 0.52), 0.03, 0.03))
        else:
            self.body += [box("StockFold", f, (0.035, y - 0.01, -0.02), (0.02, 0.05, 0.26)),
                          box("Rail", BLACK, (0, y + 0.04, 0.18), (0.025, 0.012, 0.3))]
        self.muzzle = (0, y + 0.005, 0.54)
        self.mag_pos = (0, y - 0.1, 0.14)
        curve = 12 if lk["mag"] == "curved" else 3
        self.mag = [box("MagBody", "#1a1a1c", (0, 0, 0), (0.028, 0.16, 0.04), (curve, 0, 0))]
        self.right_hand = (0.004, y - 0.07, -0.01)
        self.left_pos = (-0.01, y - 0.045, 0.33)
        self.left = arm((0, 0, 0), LEFT_ELBOW, LEFT_SHOULDER, -1)
        self.shell = (0.03, y + 0.01, 0.16)

    def _rifle(self):
        lk = self.look
        ln = lk["length"]
        b, f = lk["body"], lk["furniture"]
        y = BORE_Y
        self.body += [
            box("Receiver", b, (0, y, 0.1), (0.055, 0.075 if not lk.get("boxy") else 0.09, 0.36)),
            box("Handguard", f if lk.get("wood") else b, (0, y - 0.004, 0.38), (0.058, 0.062, 0.24)),
            tube("Barrel", STEEL, (0, y + 0.004, 0.6), 0.26, 0.022),
            tube("Muzzle", BLACK, (0, y + 0.004, 0.74), 0.05, 0.032),
            box("Grip", f, (0, y - 0.085, -0.02), (0.035, 0.1, 0.045), (-18, 0, 0)),
        ]
        if lk.get("wood"):
            # A wooden stock that drops below the bore, a gas tube over the barrel.
            self.body += [box("Stock", f, (0, y - 0.03, -0.22), (0.045, 0.08, 0.26), (8, 0, 0)),
                          tube("GasTube", b, (0, y + 0.026, 0.45), 0.26, 0.02),
                          box("SightF", BLACK, (0, y + 0.03, 0.64), (0.008, 0.035, 0.012)),
                          box("SightR", BLACK, (0, y + 0.045, 0.22), (0.03, 0.015, 0.03))]
        else:
            self.body += [box("Buffer", BLACK, (0, y + 0.005, -0.14), (0.03, 0.03, 0.2)),
                          box("Stock", f, (0, y - 0.015, -0.24), (0.045, 0.085, 0.14)),
                          box("Rail", BLACK, (0, y + 0.045, 0.16), (0.028, 0.014, 0.44))]
            if lk.get("handle"):
                self.body += [box("Handle", b, (0, y + 0.075, 0.06), (0.024, 0.018, 0.14)),
                              box("HandleF", b, (0, y + 0.06, 0.0), (0.024, 0.03, 0.02)),
                              box("HandleB", b, (0, y + 0.06, 0.12), (0.024, 0.03, 0.02)),
                              box("SightF", BLACK, (0, y + 0.05, 0.5), (0.01, 0.05, 0.015))]
            else:
                self.body += [box("Optic", BLACK, (0, y + 0.075, 0.1), (0.036, 0.04, 0.08)),
                              box("OpticLens", "#6a2a22", (0, y + 0.078, 0.142), (0.026, 0.026, 0.004)),
                              box("Charger", b, (-0.035, y + 0.02, 0.18), (0.015, 0.015, 0.03))]
        self.muzzle = (0, y + 0.004, 0.77)
        self.mag_pos = (0, y - 0.11, 0.17)
        if lk["mag"] == "banana":
            self.mag = [box("MagTop", "#3a2e22" if lk.get("wood") else BLACK, (0, 0.03, 0), (0.03, 0.1, 0.06), (8, 0, 0)),
                        box("MagLow", "#3a2e22" if lk.get("wood") else BLACK, (0, -0.05, 0.03), (0.03, 0.09, 0.06), (28, 0, 0))]
        elif lk["mag"] == "curved":
            self.mag = [box("MagBody", "#1e1e20", (0, 0, 0.01), (0.028, 0.17, 0.06), (12, 0, 0))]
        else:
            self.mag = [box("MagBody", "#1e1e20", (0, 0, 0), (0.03, 0.15, 0.065), (4, 0, 0))]
        self.right_hand = (0.004, y - 0.075, -0.02)
        self.left_pos = (-0.01, y - 0.05, 0.4)
        self.left = arm((0, 0, 0), LEFT_ELBOW, LEFT_SHOULDER, -1)
        self.shell = (0.032, y + 0.012, 0.14)

    def _shotgun(self):
        lk = self.look
        b, f = lk["body"], lk["furniture"]
        y = BORE_Y
        self.body += [
            box("Receiver", b, (0, y - 0.01, 0.08), (0.05, 0.075, 0.26)),
            tube("Barrel", STEEL, (0, y + 0.012, 0.55), 0.72, 0.028),
            tube("Tube", "#2e2e30", (0, y - 0.028, 0.47), 0.56, 0.026),
            box("Bead", "#d0d0c8", (0, y + 0.03, 0.9), (0.008, 0.008, 0.008)),
            box("Grip", f, (0, y - 0.075, -0.04), (0.036, 0.09, 0.05), (-24, 0, 0)),
            box("Stock", f, (0, y - 0.05, -0.24), (0.045, 0.09, 0.32), (6, 0, 0)),
            box("Pad", "#1a1a1a", (0, y - 0.065, -0.4), (0.046, 0.1, 0.02), (6, 0, 0)),
            box("Port", "#111111", (0.026, y, 0.1), (0.002, 0.03, 0.07)),
        ]
        self.muzzle = (0, y + 0.012, 0.92)
        # The pump slides on the tube; the left hand holds it.
        self.pump = kept("Pump", (0, y - 0.028, 0.4), children=[
            box("Fore", f, (0, 0, 0), (0.05, 0.05, 0.16)),
            box("Ridge", "#4a2e1a", (0, -0.02, 0), (0.052, 0.012, 0.14))])
        # Shells go in through the loading port; the reload clip shows the hand feeding them.
        self.mag_pos = (0.0, y - 0.01, 0.1)
        self.mag = [tube("Shell", "#b02020", (0, 0, 0), 0.06, 0.022), tube("Head", BRASS, (0, 0, -0.035), 0.012, 0.024)]
        self.right_hand = (0.004, y - 0.07, -0.05)
        self.left_pos = (-0.012, y - 0.055, 0.4)
        self.left = arm((0, 0, 0), LEFT_ELBOW, LEFT_SHOULDER, -1)
        self.shell = (0.035, y, 0.1)

    def _sniper(self):
        lk = self.look
        b, f = lk["body"], lk["furniture"]
        y = BORE_Y
        heavy = lk.get("heavy", False)
        w = 0.07 if heavy else 0.055
        self.body += [
            box("Receiver", b, (0, y, 0.08), (w, 0.08, 0.36)),
            box("Stock", f, (0, y - 0.03, -0.24), (w * 0.9, 0.11, 0.3), (4, 0, 0)),
            box("Cheek", f, (0, y + 0.02, -0.2), (w * 0.8, 0.03, 0.16)),
            box("Grip", f, (0, y - 0.085, -0.04), (0.036, 0.1, 0.05), (-20, 0, 0)),
            tube("Barrel", STEEL, (0, y + 0.006, 0.6 if not heavy else 0.7), 0.8 if not heavy else 1.0, 0.03 if heavy else 0.024),
            tube("ScopeTube", BLACK, (0, y + 0.08, 0.1), 0.3, lk["scope"] * 0.6),
            tube("ScopeFront", BLACK, (0, y + 0.08, 0.28), 0.08, lk["scope"]),
            tube("ScopeBack", BLACK, (0, y + 0.08, -0.07), 0.06, lk["scope"] * 0.85),
            box("Mount", BLACK, (0, y + 0.046, 0.1), (0.02, 0.02, 0.16)),
            box("LensGlint", "#5aa8c8", (0, y + 0.08, 0.322), (lk["scope"] * 0.7, lk["scope"] * 0.7, 0.004)),
        ]
        if heavy:
            self.body += [box("Brake", "#2a2a2a", (0, y + 0.006, 1.22), (0.07, 0.045, 0.08)),
                          box("Carry", b, (0, y + 0.02, 0.34), (0.072, 0.05, 0.12)),
                          limb("BipodL", STEEL, (-0.02, y - 0.02, 0.42), (-0.03, y - 0.03, 0.72), 0.014),
                          limb("BipodR", STEEL, (0.02, y - 0.02, 0.42), (0.03, y - 0.03, 0.72), 0.014)]
            self.muzzle = (0, y + 0.006, 1.27)
        else:
            self.body += [box("Forend", f, (0, y - 0.01, 0.4), (0.058, 0.06, 0.3)),
                          tube("Muzzle", BLACK, (0, y + 0.006, 1.0), 0.06, 0.034)]
            self.muzzle = (0, y + 0.006, 1.03)
        self.bolt = kept("Bolt", (0.04 if not heavy else 0.045, y + 0.015, -0.02), children=[
            box("BoltArm", STEEL, (0.015, 0, 0), (0.03, 0.01, 0.01)),
            tpart("BoltKnob", "Sphere", STEEL, (0.032, 0, 0), scale=(0.022, 0.022, 0.022))])
        self.mag_pos = (0, y - 0.085, 0.14)
        self.mag = [box("MagBody", "#1e1e20", (0, 0, 0), (w * 0.7, 0.09 if heavy else 0.06, 0.09))]
        self.right_hand = (0.004, y - 0.075, -0.04)
        self.left_pos = (-0.012, y - 0.05, 0.42)
        self.left = arm((0, 0, 0), LEFT_ELBOW, LEFT_SHOULDER, -1)
        self.shell = (0.04, y + 0.02, 0.1)

    def _machinegun(self):
        lk = self.look
        b, f = lk["body"], lk["furniture"]
        y = BORE_Y
        self.body += [
            box("Receiver", b, (0, y, 0.08), (0.075, 0.09, 0.4)),
            box("Cover", b, (0, y + 0.055, 0.06), (0.07, 0.02, 0.26)),
            box("Handguard", f, (0, y - 0.01, 0.38), (0.068, 0.06, 0.22)),
            tube("Barrel", STEEL, (0, y + 0.004, 0.66), 0.5, 0.03),
            tube("Flash", BLACK, (0, y + 0.004, 0.93), 0.06, 0.038),
            box("Handle", BLACK, (0.0, y + 0.1, 0.36), (0.018, 0.018, 0.12)),
            box("HandlePost", BLACK, (0.0, y + 0.07, 0.33), (0.016, 0.05, 0.016)),
            box("Grip", f, (0, y - 0.09, -0.03), (0.036, 0.1, 0.05), (-18, 0, 0)),
            box("Stock", f, (0, y - 0.02, -0.25), (0.05, 0.09, 0.26)),
            limb("BipodL", STEEL, (-0.02, y - 0.025, 0.6), (-0.035, y - 0.035, 0.86), 0.014),
            limb("BipodR", STEEL, (0.02, y - 0.025, 0.6), (0.035, y - 0.035, 0.86), 0.014),
        ]
        self.muzzle = (0, y + 0.004, 0.97)
        # The ammunition box hangs below on the left; the belt runs into the feed.
        self.mag_pos = (-0.03, y - 0.1, 0.12)
        self.mag = [box("AmmoBox", "#4a5434", (0, 0, 0), (0.09, 0.1, 0.12)),
                    box("Lid", "#3a4228", (0, 0.052, 0), (0.092, 0.008, 0.122)),
                    box("Belt", BRASS, (0.02, 0.075, 0.0), (0.012, 0.05, 0.05), (0, 0, -30))]
        self.right_hand = (0.004, y - 0.08, -0.03)
        self.left_pos = (-0.015, y - 0.055, 0.4)
        self.left = arm((0, 0, 0), LEFT_ELBOW, LEFT_SHOULDER, -1)
        self.shell = (0.045, y - 0.02, 0.1)

    def _rocket(self):
        lk = self.look
        b, f = lk["body"], lk["furniture"]
        # The tube rests on the right shoulder: it sits higher than a rifle.
        y = BORE_Y + 0.06
        self.body += [
            tube("Tube", b, (0, y, 0.2), 0.95, 0.075),
            tube("Bell", "#3a4430", (0, y, -0.3), 0.06, 0.1),
            box("Heat", f, (0, y - 0.01, 0.05), (0.082, 0.085, 0.24)),
            box("Grip", "#2a2a22", (0, y - 0.1, 0.05), (0.036, 0.11, 0.045), (-10, 0, 0)),
            box("GripF", "#2a2a22", (0, y - 0.1, 0.32), (0.036, 0.1, 0.045), (-10, 0, 0)),
            box("Sight", BLACK, (-0.05, y + 0.04, 0.12), (0.03, 0.05, 0.07)),
        ]
        self.muzzle = (0, y, 0.7)
        # The warhead in the tube's mouth is what the reload takes out and puts back.
        self.mag_pos = (0, y, 0.72)
        self.mag = [tpart("Cone", "Sphere", "#5c6640", (0, 0, 0.09), scale=(0.1, 0.1, 0.22)),
                    tube("Neck", "#3a4228", (0, 0, -0.02), 0.06, 0.05),
                    box("Tip", "#8a2a20", (0, 0, 0.2), (0.02, 0.02, 0.02))]
        self.right_hand = (0.004, y - 0.1, 0.03)
        self.left_pos = (-0.012, y - 0.1, 0.32)
        self.left = arm((0, 0, 0), LEFT_ELBOW, LEFT_SHOULDER, -1)
        self.shell = None


# Animation --------------------------------------------------------------------------

def _curve(path, prop, keys, interp="smooth"):
    return {"path": path, "property": prop, "keys": [[round(t, 4), round(v, 4)] for t, v in keys],
            "interpolation": interp}


class Clips:
    """Builds clips that all animate the same properties: a property a clip
    leaves alone is held at its rest value, so changing state never leaves
    a part where the last clip put it."""

    def __init__(self):
        self.rest = {}  # (path, property) -> rest value

    def track(self, path, pos=(0, 0, 0), rot=(0, 0, 0)):
        for i, a in enumerate("xyz"):
            self.rest[(path, "localPosition." + a)] = pos[i]
            self.rest[(path, "localEulerAngles." + a)] = rot[i]

    def clip(self, name, length, loop, moves):
        """moves: {(path, property): [(time, offset from rest), ...]}."""
        curves = []
        for (path, prop), rest in sorted(self.rest.items()):
            keys = moves.get((path, prop))
            if keys is None:
                curves.append(_curve(path, prop, [(0, rest), (length, rest)], "constant"))
            else:
                curves.append(_curve(path, prop, [(t, rest + v) for t, v in keys]))
        for (path, prop), keys in moves.items():
            if (path, prop) not in self.rest:
                curves.append(_curve(path, prop, keys, "constant"))
        return {"name": name, "length": round(length, 4), "loop": loop, "curves": curves}


def controller(gun, reload_name, reload_time, recoil, fire_speed):
    c = Clips()
    M, MAG, L, PUMP, BOLT = MODEL, MODEL + "/Mag", MODEL + "/ArmL", MODEL + "/Pump", MODEL + "/Bolt"
    c.track(M)
    c.track(MAG, gun.mag_pos)
    c.track(L, gun.left_pos)
    if gun.pump:
        c.track(PUMP, gun.pump["transform"]["position"])
    if gun.bolt:
        c.track(BOLT, gun.bolt["transform"]["position"])
    px, py, pz = "localPosition.x", "localPosition.y", "localPosition.z"
    ex, ey, ez = "localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z"

    idle = c.clip("Idle", 2.4, True, {(M, py): [(0, 0), (1.2, -0.004), (2.4, 0)],
                                      (M, ex): [(0, 0), (1.2, 0.4), (2.4, 0)]})
    # The kick: back and muzzle up, as hard as the row's recoil; pump and bolt
    # guns work their action after the kick when the shot interval leaves time.
    kick_z, kick_x = -0.008 * recoil, -1.1 * recoil
    f = max(0.05, min(0.9 * fire_speed, 0.22))
    fire_moves = {(M, pz): [(0, 0), (f * 0.2, kick_z), (f, 0)],
                  (M, ex): [(0, 0), (f * 0.2, kick_x), (f, 0)]}
    if gun.pump or gun.bolt:
        f = 0.9 * fire_speed
        k = min(0.12, f * 0.25)
        fire_moves = {(M, pz): [(0, 0), (k * 0.5, kick_z), (k * 2, 0), (f, 0)],
                      (M, ex): [(0, 0), (k * 0.5, kick_x), (k * 2.5, 0), (f * 0.45, -3), (f, 0)]}
        if gun.pump:
            fire_moves[(PUMP, pz)] = [(0, 0), (f * 0.35, 0), (f * 0.55, -0.09), (f * 0.8, 0), (f, 0)]
            fire_moves[(L, pz)] = [(0, 0), (f * 0.35, 0), (f * 0.55, -0.09), (f * 0.8, 0), (f, 0)]
        else:
            fire_moves[(BOLT, ex)] = [(0, 0), (f * 0.3, 0), (f * 0.4, -70), (f * 0.75, -70), (f * 0.85, 0), (f, 0)]
            fire_moves[(BOLT, pz)] = [(0, 0), (f * 0.4, 0), (f * 0.55, -0.08), (f * 0.7, 0), (f, 0)]
    fire = c.clip("Fire", f, False, fire_moves)

    r = reload_time
    tilt = {(M, ez): [(0, 0), (r * 0.15, 22), (r * 0.85, 22), (r, 0)],
            (M, ex): [(0, 0), (r * 0.15, 8), (r * 0.85, 8), (r, 0)],
            (M, py): [(0, 0), (r * 0.15, -0.03), (r * 0.85, -0.03), (r, 0)]}
    moves = dict(tilt)
    if gun.kind == "Shotgun":
        # Four shells fed through the port, then one pump. A shell rests
        # hidden inside the receiver; each comes up from the hand and in.
        ys, zs, my = [(0, 0)], [(0, 0)], [(0, 0)]
        for i in range(4):
            t0 = r * (0.15 + 0.15 * i)
            ys += [(t0 + r * 0.04, -0.09), (t0 + r * 0.12, -0.05)]
            zs += [(t0 + r * 0.04, -0.3), (t0 + r * 0.12, -0.3)]
            my += [(t0, 0), (t0 + r * 0.01, -0.1), (t0 + r * 0.05, -0.1), (t0 + r * 0.12, 0)]
        ys += [(r * 0.8, 0), (r, 0)]
        zs += [(r * 0.8, 0), (r * 0.88, -0.09), (r, 0)]
        my += [(r, 0)]
        moves.update({(L, py): ys, (L, pz): zs, (MAG, py): my,
                      (PUMP, pz): [(0, 0), (r * 0.8, 0), (r * 0.88, -0.09), (r, 0)]})
    elif gun.kind == "Rocket":
        # The spent warhead goes, a fresh one is pushed into the mouth.
        moves.update({(MAG, pz): [(0, 0), (r * 0.2, 0.0), (r * 0.3, 0.3), (r * 0.5, 0.3), (r * 0.7, 0.12), (r * 0.8, 0), (r, 0)],
                      (MAG, py): [(0, 0), (r * 0.3, 0), (r * 0.35, -0.4), (r * 0.5, -0.4), (r * 0.6, -0.05), (r * 0.7, 0), (r, 0)],
                      (L, pz): [(0, 0), (r * 0.2, 0.3), (r * 0.3, 0.38), (r * 0.35, 0.2), (r * 0.5, 0.1), (r * 0.7, 0.45),
                                (r * 0.8, 0.38), (r * 0.9, 0), (r, 0)],
                      (L, py): [(0, 0), (r * 0.2, 0.12), (r * 0.35, -0.3), (r * 0.5, -0.3), (r * 0.65, 0.1), (r * 0.8, 0.1),
                                (r * 0.9, 0), (r, 0)]})
    else:
        # Magazine out, down and away; a full one up and in; the hand follows it.
        drop = -0.35
        moves.update({(MAG, py): [(0, 0), (r * 0.2, 0), (r * 0.32, drop), (r * 0.5, drop), (r * 0.62, -0.04),
                                  (r * 0.7, 0), (r, 0)],
                      (L, px): [(0, 0), (r * 0.15, 0.02), (r * 0.62, 0.02), (r * 0.85, 0), (r, 0)],
                      (L, py): [(0, 0), (r * 0.18, -0.05), (r * 0.3, -0.2), (r * 0.5, -0.3), (r * 0.62, -0.1),
                                (r * 0.72, -0.06), (r * 0.85, 0), (r, 0)],
                      (L, pz): [(0, 0), (r * 0.18, gun.mag_pos[2] - gun.left_pos[2]),
                                (r * 0.72, gun.mag_pos[2] - gun.left_pos[2]), (r * 0.85, 0), (r, 0)]})
        if gun.bolt:
            moves[(BOLT, ex)] = [(0, 0), (r * 0.78, 0), (r * 0.83, -70), (r * 0.9, -70), (r * 0.95, 0), (r, 0)]
    reload = c.clip(reload_name, r, False, moves)
    # Lock-and-kill raises the weapon to the eye line, nearer the middle.
    aim = c.clip("AimUp", 1.0, True, {(M, px): [(0, -0.1), (1, -0.1)], (M, py): [(0, 0.05), (1, 0.05)],
                                      (M, pz): [(0, -0.04), (1, -0.04)]})
    return {
        "parameters": [{"name": "Fire", "type": "trigger"}, {"name": "ChangeMgz", "type": "trigger"},
                       {"name": "LoadSpeed", "type": "float", "default": 1.0},
                       {"name": "AimUp", "type": "bool"}, {"name": "AimDown", "type": "bool"}],
        "states": [{"name": "Idle", "clip": idle}, {"name": "Fire", "clip": fire},
                   {"name": reload_name, "clip": reload, "speedParameter": "LoadSpeed"},
                   {"name": "AimUp", "clip": aim}],
        # A shot never cuts a reload short: "Fire" leads only from the
        # resting and aiming states, and from itself so each shot kicks.
        "transitions": [
            {"from": "Any", "to": reload_name, "trigger": "ChangeMgz"},
            {"from": "Fire", "to": "Fire", "trigger": "Fire"},
            {"from": "Fire", "to": "Idle", "exitTime": 1},
            {"from": reload_name, "to": "Idle", "exitTime": 1},
            {"from": "Idle", "to": "Fire", "trigger": "Fire"},
            {"from": "AimUp", "to": "Fire", "trigger": "Fire"},
            {"from": "Idle", "to": "AimUp", "bool": {"AimUp": True, "AimDown": False}},
            {"from": "AimUp", "to": "Idle", "bool": {"AimDown": True}},
            {"from": "AimUp", "to": "Idle", "conditions": [{"parameter": "AimUp", "mode": "IfNot"}]},
        ],
        "defaultState": "Idle",
    }


def muzzle_flash(kind):
    """The flash on "smoke": a burst of bright, short-lived, additive sparks
    with a grey puff below it; the weapon restarts it on every shot."""
    big = {"Pistol": 0.8, "SMG": 0.9, "Rifle": 1.0, "Shotgun": 1.5, "Sniper": 1.4, "MachineGun": 1.1}.get(kind, 1.0)
    flash = obj("smoke", layer=LAYER, comps=[{
        "type": "ParticleSystem", "loop": False, "playOnAwake": False, "duration": 0.05,
        "startLifetime": [0.03, 0.06], "startSpeed": [0.2, 1.5], "startSize": [0.06 * big, 0.14 * big],
        "startColor": "#fff0b0", "colorOverLifetime": True, "endColor": [1.0, 0.55, 0.1, 0.0], "endSizeScale": 1.6,
        "emissionRate": 0, "burstCount": 6, "maxParticles": 8, "shape": "Cone", "shapeAngle": 18, "shapeRadius": 0.01,
        "blendMode": "Additive", "useUnscaledTime": True}],
        children=[obj("Puff", layer=LAYER, comps=[{
            "type": "ParticleSystem", "loop": False, "playOnAwake": False, "duration": 0.1,
            "startLifetime": [0.25, 0.45], "startSpeed": [0.1, 0.4], "startSize": [0.04 * big, 0.09 * big],
            "startColor": [0.75, 0.75, 0.72, 0.35], "colorOverLifetime": True, "endColor": [0.6, 0.6, 0.6, 0.0],
            "endSizeScale": 3.0, "emissionRate": 0, "burstCount": 3, "maxParticles": 6, "shape": "Sphere",
            "shapeRadius": 0.01, "gravityModifier": -0.05, "useUnscaledTime": True}])])
    return flash


def weapon_table(assets):
    """By prefab: the reload clip's name and length and the holder position,
    as the game reads them from the weapon table."""
    out = {}
    with open(os.path.join(assets, "CSV_US", "weapons.csv"), encoding="utf-8") as f:
        for line in f:
            c = line.rstrip("\n").split("#")
            if len(c) > 31 and c[0].isdigit():
                out[c[4]] = (c[7], float(c[8]), (float(c[29]), float(c[30]), float(c[31])))
    return out


def first_person(weapon, reload_name, reload_time):
    """The template "Prefabs/WeaponsWithArm/<prefab>" for one weapon row."""
    prefab = weapon["prefab"]
    gun = Gun(prefab).build()
    model = kept("Model", children=list(gun.body))
    model["children"].append(kept("Mag", gun.mag_pos, children=gun.mag))
    model["children"].append(kept("ArmL", gun.left_pos, children=gun.left))
    if gun.pump:
        model["children"].append(gun.pump)
    if gun.bolt:
        model["children"].append(gun.bolt)
    fire_pos = obj("FirePos", gun.muzzle, layer=LAYER)
    if gun.kind != "Rocket":
        fire_pos["children"] = [muzzle_flash(gun.kind)]
    model["children"].append(fire_pos)
    if gun.shell:
        # Cases leave along this object's right axis, up and a little back.
        model["children"].append(obj("bulletShellPos", gun.shell, (0, 30, 35), layer=LAYER))
    anim = {"type": "Animator", "controller": controller(gun, reload_name, reload_time, weapon["recoil"],
                                                          weapon["fireSpeed"])}
    place = VIEW_BY_KIND.get(gun.kind, VIEW)
    view = obj("View", place["pos"], scale=(place["scale"],) * 3, children=[model], layer=LAYER)
    return {"name": prefab, "layer": LAYER, "components": [anim], "children": [view]}


# Projectiles and effects ---------------------------------------------------------------

def player_bullet():
    """A tracer: a glowing slug with a bright core trail and a fainter wide one."""
    return {"name": "PlayerBullet", "layer": "Ignore Raycast", "components": [{"type": "PlayerBullet"}], "children": [
        tpart("Slug", "Capsule", "#ffe7a0", (0, 0, 0), (90, 0, 0), (0.025, 0.09, 0.025), shader="Unlit"),
        obj("TrailCore", comps=[{"type": "TrailRenderer", "time": 0.05, "startWidth": 0.035, "endWidth": 0.0,
                                 "startColor": [1.0, 0.93, 0.6, 1.0], "endColor": [1.0, 0.6, 0.2, 0.0],
                                 "minVertexDistance": 0.5}]),
        obj("TrailGlow", comps=[{"type": "TrailRenderer", "time": 0.09, "startWidth": 0.09, "endWidth": 0.02,
                                 "startColor": [1.0, 0.8, 0.4, 0.35], "endColor": [1.0, 0.7, 0.3, 0.0],
                                 "minVertexDistance": 0.8}]),
    ]}


def explosion(name, scale=1.0, active=True):
    """A fireball, sparks and a rising smoke cloud, all bursts."""
    s = scale
    fire = {"type": "ParticleSystem", "loop": False, "duration": 0.3, "startLifetime": [0.4, 0.75],
            "startSpeed": [2 * s, 6 * s], "startSize": [0.9 * s, 2.0 * s], "startColor": [1.0, 0.6, 0.18, 0.95],
            "colorOverLifetime": True, "endColor": [0.3, 0.26, 0.24, 0.0], "endSizeScale": 1.8, "emissionRate": 0,
            "burstCount": 40, "maxParticles": 44, "shape": "Sphere", "shapeRadius": 0.4 * s, "gravityModifier": -0.15}
    core = {"type": "ParticleSystem", "loop": False, "duration": 0.1, "startLifetime": [0.15, 0.3],
            "startSpeed": [1 * s, 3 * s], "startSize": [1.2 * s, 2.2 * s], "startColor": "#fff4c0",
            "colorOverLifetime": True, "endColor": [1.0, 0.5, 0.1, 0.0], "emissionRate": 0, "burstCount": 8,
            "maxParticles": 8, "shape": "Sphere", "shapeRadius": 0.2 * s, "blendMode": "Additive"}
    sparks = {"type": "ParticleSystem", "loop": False, "duration": 0.2, "startLifetime": [0.4, 0.9],
              "startSpeed": [8 * s, 16 * s], "startSize": [0.05, 0.12], "startColor": "#fff2c0",
              "colorOverLifetime": True, "endColor": [1.0, 0.5, 0.1, 0.0], "emissionRate": 0, "burstCount": 30,
              "maxParticles": 32, "shape": "Sphere", "shapeRadius": 0.2, "blendMode": "Additive", "gravityModifier": 1.2}
    smoke = {"type": "ParticleSystem", "loop": False, "duration": 0.5, "startDelay": 0.1, "startLifetime": [0.8, 1.1],
             "startSpeed": [0.8 * s, 2.5 * s], "startSize": [0.9 * s, 1.6 * s], "startColor": [0.25, 0.23, 0.21, 0.8],
             "colorOverLifetime": True, "endColor": [0.45, 0.43, 0.4, 0.0], "endSizeScale": 2.2, "emissionRate": 0,
             "burstCount": 16, "maxParticles": 18, "shape": "Sphere", "shapeRadius": 0.6 * s, "gravityModifier": -0.3}
    return obj(name, active=active, comps=[fire], children=[obj("Core", comps=[core]), obj("Sparks", comps=[sparks]),
                                                            obj("Smoke", comps=[smoke])])


def rocket(weapon):
    """The rocket: a body that blows itself up on contact, a smoke trail
    behind and the blast (hidden until then) inside."""
    radius = weapon["explo"] or 6
    body = obj("Body", children=[
        tpart("Shaft", "Cylinder", "#4e5a3a", (0, 0, -0.05), (90, 0, 0), (0.08, 0.2, 0.08)),
        tpart("Warhead", "Sphere", "#5c6640", (0, 0, 0.2), scale=(0.11, 0.11, 0.3)),
        tpart("Tip", "Cube", "#8a2a20", (0, 0, 0.34), scale=(0.02, 0.02, 0.04)),
        tpart("FinL", "Cube", "#3a4228", (-0.06, 0, -0.22), scale=(0.06, 0.005, 0.08)),
        tpart("FinR", "Cube", "#3a4228", (0.06, 0, -0.22), scale=(0.06, 0.005, 0.08)),
        tpart("FinU", "Cube", "#3a4228", (0, 0.06, -0.22), scale=(0.005, 0.06, 0.08)),
        tpart("Flame", "Sphere", "#ffb040", (0, 0, -0.3), scale=(0.06, 0.06, 0.12), shader="Unlit"),
    ])
    body["keep"] = True
    for p in body["children"]:
        del p["layer"]
    trail = obj("Trail", (0, 0, -0.3), children=[
        obj("Smoke", comps=[{"type": "ParticleSystem", "loop": True, "startLifetime": [0.6, 1.0], "startSpeed": [0.1, 0.4],
                             "startSize": [0.15, 0.3], "startColor": [0.85, 0.83, 0.8, 0.6], "colorOverLifetime": True,
                             "endColor": [0.7, 0.7, 0.7, 0.0], "endSizeScale": 3.0, "emissionRate": 70, "maxParticles": 80,
                             "shape": "Sphere", "shapeRadius": 0.03, "simulationSpace": "World"}]),
        obj("Streak", comps=[{"type": "TrailRenderer", "time": 0.25, "startWidth": 0.12, "endWidth": 0.0,
                              "startColor": [1.0, 0.85, 0.5, 0.9], "endColor": [1.0, 0.5, 0.2, 0.0],
                              "minVertexDistance": 0.3}]),
    ])
    return {"name": "Rocket", "layer": "Ignore Raycast", "components": [
        {"type": "Rocket", "moveSpeed": weapon["bulletSpeed"], "trail": ref("Trail"), "body": ref(""), "my_self": ref("")},
        {"type": "Exploder", "exploPower": 1400, "exploUpPower": 2, "exploRadius": radius, "exploBody": ref("Body"),
         "exploPos": ref(""), "leadFire": [], "exploParticle": [ref("Blast")]},
        {"type": "Rigidbody", "mass": 2, "useGravity": False, "isKinematic": False},
        {"type": "SphereCollider", "radius": 0.15, "isTrigger": True},
    ], "children": [body, trail, explosion("Blast", 1.3, active=False)]}


def bullet_shell():
    """A spent case; the weapon throws it and it destroys itself soon after."""
    return {"name": "BulletShell", "layer": LAYER, "components": [
        {"type": "Rigidbody", "mass": 0.01, "useGravity": True, "drag": 0.5}], "children": [
        tpart("Case", "Cylinder", BRASS, (0, 0, 0), (90, 0, 0), (0.012, 0.022, 0.012)),
        tpart("Rim", "Cylinder", "#a07a2a", (0, 0, -0.022), (90, 0, 0), (0.014, 0.003, 0.014))]}


def hit_spark():
    """Sparks and dust where a bullet meets a hard surface."""
    return {"name": "Hit_Spark", "components": [{
        "type": "ParticleSystem", "loop": False, "duration": 0.15, "startLifetime": [0.15, 0.35], "startSpeed": [3, 8],
        "startSize": [0.03, 0.07], "startColor": "#fff0a0", "colorOverLifetime": True, "endColor": [1.0, 0.5, 0.1, 0.0],
        "emissionRate": 0, "burstCount": 12, "maxParticles": 14, "shape": "Cone", "shapeAngle": 40, "shapeRadius": 0.03,
        "gravityModifier": 1.0, "blendMode": "Additive", "stopAction": "Destroy"}], "children": [
        obj("Dust", comps=[{
            "type": "ParticleSystem", "loop": False, "duration": 0.1, "startLifetime": [0.4, 0.7], "startSpeed": [0.3, 1.0],
            "startSize": [0.12, 0.25], "startColor": [0.7, 0.64, 0.55, 0.6], "colorOverLifetime": True,
            "endColor": [0.7, 0.64, 0.55, 0.0], "endSizeScale": 2.0, "emissionRate": 0, "burstCount": 5,
            "maxParticles": 6, "shape": "Cone", "shapeAngle": 30, "shapeRadius": 0.05}])]}


def blood_puff():
    """A red mist with droplets where a bullet meets a body."""
    return {"name": "Hit_BloodPuff", "components": [{
        "type": "ParticleSystem", "loop": False, "duration": 0.2, "startLifetime": [0.25, 0.5], "startSpeed": [0.4, 1.2],
        "startSize": [0.15, 0.3], "startColor": [0.6, 0.05, 0.05, 0.8], "colorOverLifetime": True,
        "endColor": [0.35, 0.0, 0.0, 0.0], "endSizeScale": 2.0, "emissionRate": 0, "burstCount": 6,
        "maxParticles": 8, "shape": "Sphere", "shapeRadius": 0.05, "stopAction": "Destroy"}], "children": [
        obj("Drops", comps=[{
            "type": "ParticleSystem", "loop": False, "duration": 0.1, "startLifetime": [0.3, 0.6], "startSpeed": [2, 5],
            "startSize": [0.03, 0.06], "startColor": "#9a1010", "colorOverLifetime": True, "endColor": [0.3, 0, 0, 0],
            "emissionRate": 0, "burstCount": 10, "maxParticles": 12, "shape": "Cone", "shapeAngle": 35, "shapeRadius": 0.03,
            "gravityModifier": 1.5}])]}


def explosion_effect():
    """A stand-alone blast that removes itself when done."""
    e = explosion("Explosion", 1.0)
    e["components"][0]["stopAction"] = "Destroy"
    return e


# Preview ----------------------------------------------------------------------------

def preview_scene(prefab, spawn, firing=False):
    """Scenes/WeaponPreview: the soldier's camera in the desert with one
    first-person weapon where the weapon holder puts it, looking down a
    range at a barrel and a target."""
    objects = [
        obj("Lighting", comps=[{"type": "RenderSettings", "ambientSkyColor": "#a4aebc", "ambientEquatorColor": "#9c8c72",
                                "ambientGroundColor": "#6e5a40", "ambientIntensity": 0.72, "fog": True,
                                "fogColor": "#e9d9b8", "fogStartDistance": 45, "fogEndDistance": 210,
                                "skybox": {"shader": "Sky", "top": "#5f8fc8", "horizon": "#f2e3c2",
                                           "bottom": "#c8aa7c", "exponent": 0.6}, "sun": ref("Sun")}],
            children=[obj("Sun", rot=(50, -30, 0), comps=[{"type": "Light", "color": "#fff2d6", "intensity": 0.8}])]),
        obj("Ground", scale=(20, 1, 40), comps=[{"type": "MeshRenderer", "mesh": "Plane", "material": {"color": "#d6b27a"}}]),
        obj("Wall", (0, 1.5, 30), scale=(20, 3, 1), comps=[{"type": "MeshRenderer", "mesh": "Cube", "material": {"color": "#a08060"}},
                                                           {"type": "BoxCollider", "size": [1, 1, 1]}]),
        {"template": "Prefabs/Enemy/ExploOilDrum", "transform": {"position": [2.5, 0, 14]}},
        obj("Eye", (0, 1.6, 0), children=[obj("Main Camera", tag="MainCamera", comps=[
            {"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.05, "farClipPlane": 400}],
            children=[obj("WeaponPos", children=[{"template": "Prefabs/WeaponsWithArm/" + prefab,
                                                  "transform": {"position": list(spawn)}}])])]),
    ]
    if firing:
        # Tracers carried down the range on a loop, and a rocket that flies
        # into the wall and blows up.
        for i, (x, y) in enumerate(((0.35, 1.45), (-0.6, 1.2))):
            fly = {"name": "Flight", "length": 0.25, "loop": True, "curves": [
                {"path": "", "property": "localPosition.z", "interpolation": "linear", "keys": [[0, 2 + i * 4], [0.25, 40]]}]}
            objects.append(obj("Tracer%d" % i, (x, y, 2), (0, -1.5 if x > 0 else 1.5, 0), comps=[
                {"type": "Animation", "clip": fly, "clips": [fly], "playAutomatically": True}],
                children=[{"template": "Prefabs/Bullet/PlayerBullet"}]))
        objects.append({"template": "Prefabs/Bullet/Rocket", "transform": {"position": [1.2, 1.3, 4]}})
    return {"name": "WeaponPreview", "objects": objects}


# The flak jacket the weapon trial offers on its turntable ("Prefabs/Weapons/Armor"):
# a padded vest about 1.1 tall standing on its centre, front towards -z so it
# faces the camera, in light khaki (the level's own light is often dim) with
# darker straps and pouches. The offer shows it at scale 200.
VEST = "#a39f68"
VEST_DARK = "#7a7750"
STRAP = "#4a4b36"
PLATE = "#b8b47a"
VEST_SIZE = 1.8


def flak_jacket():
    def p(name, color, pos, size):
        return part(name, "Cube", color, [c * VEST_SIZE for c in pos], scale=[c * VEST_SIZE for c in size])

    parts = [
        p("Body", VEST, (0, 0, 0), (0.5, 0.6, 0.26)),
        p("Plate", PLATE, (0, 0.04, -0.14), (0.4, 0.4, 0.04)),
        p("Back", VEST_DARK, (0, 0.02, 0.14), (0.44, 0.52, 0.03)),
        p("Collar", VEST_DARK, (0, 0.31, 0.02), (0.3, 0.06, 0.24)),
        p("ShoulderL", VEST, (-0.18, 0.33, 0), (0.12, 0.07, 0.28)),
        p("ShoulderR", VEST, (0.18, 0.33, 0), (0.12, 0.07, 0.28)),
        p("Belt", STRAP, (0, -0.26, 0), (0.53, 0.07, 0.29)),
        p("Buckle", BRASS, (0, -0.26, -0.15), (0.06, 0.05, 0.02)),
    ]
    for i, x in enumerate((-0.15, 0.0, 0.15)):
        parts.append(p("Pouch%d" % i, VEST_DARK, (x, -0.12, -0.17), (0.12, 0.14, 0.06)))
        parts.append(p("Flap%d" % i, STRAP, (x, -0.05, -0.2), (0.12, 0.03, 0.02)))
    for side, x in (("L", -0.26), ("R", 0.26)):
        parts.append(p("Side" + side, STRAP, (x, 0.0, 0), (0.03, 0.36, 0.22)))
        parts.append(p("Strap" + side, STRAP, (x * 0.62, 0.12, -0.145), (0.04, 0.36, 0.02)))
    return obj("Armor", children=parts)


def write(w, tables, view=None):
    """Writes every first-person weapon and the projectile and effect
    templates; with view "weapon:<prefab>[:fire]" also Scenes/WeaponPreview."""
    from common import bake

    def merged(resource, data, folder):
        bake(data, folder + "/" + resource.split("/")[-1], w.assets)
        w.template(resource, data)

    rows = {weapon["prefab"]: weapon for weapon in tables["weapons"]}
    table = weapon_table(w.assets)
    for prefab, weapon in rows.items():
        merged("Prefabs/WeaponsWithArm/" + prefab, first_person(weapon, *table[prefab][:2]), "Meshes/WeaponsWithArm")
    merged("Prefabs/Bullet/PlayerBullet", player_bullet(), "Meshes/Bullet")
    merged("Prefabs/Bullet/Rocket", rocket(rows["RPG"]), "Meshes/Bullet")
    merged("Prefabs/Bullet/BulletShell", bullet_shell(), "Meshes/Bullet")
    merged("Prefabs/Weapons/Armor", flak_jacket(), "Meshes/Weapons")
    w.template("Prefabs/Effect/Hit_Spark", hit_spark())
    w.template("Prefabs/Effect/Hit_BloodPuff", blood_puff())
    w.template("Prefabs/Effect/Explosion", explosion_effect())
    if view and view.startswith("weapon:"):
        parts = view.split(":")
        # The weapon holder's child stands where the row's spawn columns put it.
        spawn = table[parts[1]][2]
        scene = preview_scene(parts[1], spawn, firing=len(parts) > 2)
        w.raw("Scenes/WeaponPreview.json", {"name": scene["name"],
                                            "objects": [w.registry.filter_tree(o) for o in scene["objects"]]})


def bullet_camera():
    """The level scene's second camera, which rides behind the bullet that
    kills the last enemy; it starts off and sees everything but the arms."""
    return obj("BulletCamera", comps=[
        {"type": "Camera", "enabled": False, "fieldOfView": 50, "nearClipPlane": 0.05, "farClipPlane": 400, "depth": 2,
         "cullingMask": ["Default", "Ignore Raycast", "Enemy", "Hostage", "Exploder", "Model"]},
        {"type": "BulletCamera", "followPos": [0.12, 0.08, -0.9], "bulletCamera": ref("")}])
