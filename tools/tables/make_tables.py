#!/usr/bin/env python3
"""Writes the game's 21 balancing tables into assets/CSV_US, CSV_US2 and CSV_CN2.

The authored rows live in tables_input.json beside this script; the level
curve, the enemy levels, the upgrade steps, the level targets and the map list
are derived here so that difficulty rises steadily. Run from anywhere:

    python3 tools/tables/make_tables.py [--out assets]

Table files are "#"-separated, one row per line, no header, each row ending
with "#" as the game's own writer does.
"""
import argparse
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
LEVELS = 51
BOSS_ENEMY_LEVEL = 1000


def num(value):
    """Plain decimal text: integers without a point, floats without noise."""
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, int):
        return str(value)
    text = ("%.4f" % value).rstrip("0").rstrip(".")
    return text if text not in ("", "-0") else "0"


def write_table(folder, name, rows):
    with open(os.path.join(folder, name), "w", encoding="utf-8", newline="\n") as out:
        for row in rows:
            cells = [num(c) if not isinstance(c, str) else c for c in row]
            for c in cells:
                assert "#" not in c and "\n" not in c and "\r" not in c, (name, row)
            out.write("#".join(cells) + "#\n")


def lerp_list(start, end, count, as_int):
    items = []
    for k in range(count):
        v = start + (end - start) * k / (count - 1)
        items.append(str(int(round(v))) if as_int else num(round(v, 2)))
    return ",".join(items)



# Turntable scale of a weapon class's held model (metres) in interface units,
# so every class shows about 330 units long on the trial offer: pistol, SMG,
# rifle, shotgun, sniper, machine gun, rocket launcher.
WAREHOUSE_SCALE = {1: 1000.0, 2: 600.0, 3: 400.0, 4: 410.0, 5: 280.0, 6: 330.0, 7: 300.0}

class Design:
    def __init__(self, data, edition):
        self.d = data
        self.ed = data["editions"][edition]
        self.lang = self.ed["text"]
        self.cn = self.lang == "CN2"
        self.text = data["texts"][self.lang]
        self.locations = {loc["stage"]: loc for loc in data["locations"]}
        self.bosses = {b["level"]: b for b in data["bosses"]}
        self.weapons = data["weapons"]
        self.skins = data["skins"]

    def t(self, item, us_key="us"):
        return item["cn"] if self.cn else item[us_key]

    def gold(self, amount):
        return int(round(amount * self.ed["gold_factor"] / 10.0)) * 10

    def price(self, amount):
        return int(round(amount * self.ed["price_factor"]))

    # Levels -------------------------------------------------------------

    @staticmethod
    def base_enemy_level(level):
        return 1 + (level - 1) * 29 // (LEVELS - 1)

    @staticmethod
    def hit_rate(level):
        # One point a level up to level 20; then two every three levels, since
        # from there on the levels also grow to five and six pieces and the
        # enemies aim and fire faster, and a steeper aim left even a good
        # player dying several times a level in the forties.
        if level <= 20:
            return 10 + (level - 1) * 50 // (LEVELS - 1)
        return 29 + (level - 20) * 2 // 3

    @staticmethod
    def piece_count(level):
        if level <= 6:
            return 3
        if level <= 20:
            return 4
        if level <= 36:
            return 5
        return 6

    def unlock(self, level):
        first = 1
        for weapon, span in self.d["unlock_chain"]:
            if level < first + span:
                step = level - first + 1
                return weapon, round(100.0 * step / span, 1)
            first += span
        raise ValueError("unlock chain shorter than the levels")

    def level_rows(self):
        rows = []
        teams_last = len(self.d["enemy_teams"]) - 2  # the last team escorts bosses
        gifts = len(self.d["balloons"])
        for level in range(1, LEVELS + 1):
            boss = self.bosses.get(level)
            if boss:
                stage = boss["stage"]
                compose = boss["piece"]
                boss_index = sorted(self.bosses).index(level)
                enemy_level = str(BOSS_ENEMY_LEVEL + boss_index)
                teams = str(len(self.d["enemy_teams"]) - 1)
            else:
                stage = (level - 1) % len(self.locations) + 1
                style = self.locations[stage]["style"]
                count = self.piece_count(level)
                per_style = self.d["pieces_per_style"]
                start = (level // len(self.locations)) % per_style
                compose = ",".join("%s_%02d" % (style, (start + k) % per_style + 1) for k in range(count))
                base = self.base_enemy_level(level)
                # The last half of the pieces fight one level harder from level 4 on.
                levels = [base if (k < (count + 1) // 2 or level < 4) else base + 1 for k in range(count)]
                enemy_level = ",".join(str(v) for v in levels)
                tier = min(teams_last, (level - 1) * (teams_last + 1) // LEVELS)
                team_list = [max(0, tier - 1) if k % 2 else tier for k in range(count)]
                team_list[-1] = min(teams_last, tier + 1) if level > 3 else tier
                teams = ",".join(str(v) for v in team_list)
            loc = self.locations[stage]
            light = loc["lights"][0] if boss else loc["lights"][((level - 1) // len(self.locations)) % 2]
            rainy = 1 if light == "Overcast" and loc["style"] in self.d["rain_styles"] else 0
            weapon_id, progress = self.unlock(level)
            is_shop = 1 if (level % 10 == 5) else 0
            if boss:
                push = 999
            elif level == 2:
                push = 1000 + 2
            elif level % 5 == 3:
                push = weapon_id
            elif level % 7 == 4:
                push = 999
            else:
                push = 0
            gold = self.gold((200 + 40 * (level - 1)) * (2 if boss else 1))
            diamond = 20 if boss else (5 if level % 5 == 0 else 0)
            rows.append([
                level, loc["style"] + "_" + light, rainy, 0, stage, compose, enemy_level, teams,
                gold, diamond, "Gold,%d" % gold, level - 1, level + 1 if level < LEVELS else 0,
                progress, weapon_id, min(gifts - 1, (level - 1) * gifts // LEVELS), push, is_shop,
                5 if boss else 3, 1 if (level % 4 == 0 and not boss and not is_shop) else 0,
                loc["icon"], "Level_BossMark" if boss else ("Level_ShopMark" if is_shop else ""),
                self.text["level"].format(n=level),
                # A boss level's escorts fire the enemy weapons' last, hardest
                # items (their enemy levels lie past every list), so the level
                # sets a hit rate of its own.
                boss.get("hit_rate", self.hit_rate(level)) if boss else self.hit_rate(level),
            ])
        return rows

    def map_pieces(self):
        names = []
        for loc in self.d["locations"]:
            for k in range(self.d["pieces_per_style"]):
                names.append(("%s_%02d" % (loc["style"], k + 1), False))
        for level in sorted(self.bosses):
            names.append((self.bosses[level]["piece"], True))
        return names

    def map_rows(self):
        rows = []
        for i, (name, boss) in enumerate(self.map_pieces()):
            if boss:
                rows.append([i, 4, 0, 2, 4, 0, 2, name, "boss"])
            else:
                rows.append([i, 6, 1, 2, 4, 1, 1, name, "1,2"])
        return rows

    # Enemies ------------------------------------------------------------

    def enemy_level_rows(self):
        cap = self.d["enemy_level_cap"]

        def escort_values(k):
            k = min(k, cap)
            return 50.0 + 10.0 * k, round(max(0.6, 2.6 - 0.06 * k), 2), 4.0

        def values(k):
            # Enemies aim quicker with their level, but past level 10 by half
            # as much a level: the later levels already bring more enemies
            # a stop, and aiming under a second left no time to answer them.
            health, ready, reach = escort_values(k)
            k = min(k, cap)
            return health, (ready if k <= 10 else round(2.0 - 0.03 * (k - 10), 2)), reach

        rows = [[k] + list(values(k)) for k in range(BOSS_ENEMY_LEVEL)]
        # Boss escorts fight as tuned with their bosses.
        for i, level in enumerate(sorted(self.bosses)):
            rows.append([BOSS_ENEMY_LEVEL + i] + list(escort_values(self.base_enemy_level(level))))
        return rows

    def enemy_weapon_rows(self):
        count = self.base_enemy_level(LEVELS) + 2
        rows = []
        for i, w in enumerate(self.d["enemy_weapons"]):
            rows.append([i, w["weapon_name"], w["weapon_id"], 1.0,
                         lerp_list(w["damage"][0], w["damage"][1], count, True),
                         lerp_list(w["interval"][0], w["interval"][1], count, False)] + w["spawn"])
        return rows

    # Weapons ------------------------------------------------------------

    def weapon_rows(self):
        rows = []
        for i, w in enumerate(self.weapons):
            shake = w["shake"]
            rows.append([
                i, w["name"], w["model"], w["b_count"], w["prefab"], w["audio"], w["aim"], "Reload",
                w["reload"], 1.0, w["attack"], w["range"], w["fireSpeed"], w["mag"], w["ready"],
                w["recoil"], w["recoilAngle"], 1, 0.5, w["aimSize"], w["disperse"], w["recover"],
                w["bulletSpeed"], w["explo"], 0, shake[0], shake[1], shake[2], shake[3],
                0.25, -0.3, 0.5, WAREHOUSE_SCALE[w["model"]], "0,90,0", "0,0,0", 120.0, "0,90,0", "0,0,0",
                w["upgrades"], w["price"], w["limit"], w["stars"],
            ])
        return rows

    def upgrade_rows(self):
        rows = []
        row_id = 1
        for cls in self.d["upgrade_classes"]:
            top = cls["levels"] - 1
            for kind in (1, 2, 3):
                for level in range(1, cls["levels"] + 1):
                    step = level - 1
                    if kind == 1:
                        key = float(step)
                    elif kind == 2:
                        key = step * cls["recoil_drop"] / top / cls["U"]
                    else:
                        key = step * cls["reload_drop"] / top / cls["U"]
                    # Each step costs about half as much again as the one
                    # before, so a weapon's last steps take a few levels' pay.
                    cost = 0 if level == 1 else int(round(180 * 1.45 ** (level - 2) / 10.0)) * 10
                    ad = 1 if (self.ed["ad_upgrades"] and level == 6) else 0
                    rows.append([row_id, cls["model"], kind, level, round(key, 4), cost, ad])
                    row_id += 1
        return rows

    # Rewards and shop ---------------------------------------------------

    def target_rows(self, levels):
        kinds = self.d["targets"]
        rows = []

        def goal(id_, level, kind, need, prop, reward):
            k = kinds[kind]
            rows.append([id_, level, 0, k["type"], k["cn"] if self.cn else k["us"], need, k["icon"], prop, reward])

        rotation = ["head", "barrel", "time", "prize", "triple", "skill"]
        for level in range(1, LEVELS + 1):
            pieces = len(levels[level - 1][5].split(","))
            gold = self.gold(50 + 10 * level)
            if level in self.bosses:
                goal(level, level, "time", 150 + 10 * (level // 10), 1, gold)
                goal(100 * level + 1, level, "head", 3, 2, 10 + level // 5)
                continue
            goal(level, level, "kill", min(3 * pieces, 3 + level // 3), 1, gold)
            if level == 1:
                continue
            if level in (42, 47) :
                kind = "ak"
            elif level == 49:
                kind = "aim"
            else:
                available = rotation[:3] if level < 6 else rotation[:5] if level < 8 else rotation
                kind = available[level % len(available)]
            need = {"head": 1 + level // 10, "barrel": 1 + level // 25, "time": 25 * pieces + 20,
                    "prize": 1, "triple": 1, "skill": 1, "ak": 1, "aim": 1}[kind]
            diamonds = kind in ("head", "triple", "ak", "aim")
            goal(100 * level + 1, level, kind, need, 2 if diamonds else 1,
                 (5 + level // 10) if diamonds else self.gold(80 + 10 * level))
        return rows

    def shop_rows(self):
        rows = []
        n = 1
        for config, currency, price in self.d["weapon_shop"]:
            w = self.weapons[config]
            rows.append([n, 1, w["name"], 3, config, currency, self.price(price), float(w["stars"] * 100 + config), 0,
                         "Shop_Weapon_" + w["prefab"], w["prefab"], "", 1.0, "0,90,0", "0,0,0", 1.5])
            n += 1
        for i, skin in enumerate(self.skins):
            if "price" not in skin:
                continue
            currency, price = skin["price"]
            rows.append([n, 2, self.t(skin, "name"), 4, i, currency, self.price(price), 0.0, 0,
                         "Shop_Skin_" + skin["prefab"], skin["prefab"], "", 1.0, "0,180,0", "0,-1,0", 1.2])
            n += 1
        for count, cash in self.d["diamond_packs"]:
            rows.append([n, 3, self.text["diamonds"].format(n=count), 2, 0, 3, 0, cash, count,
                         "Shop_Diamond_%d" % count, "Shop_DiamondPack_%d" % count, "", 1.0, "0,0,0", "0,0,0", 1.0])
            n += 1
        for b in self.d["bundles"]:
            rows.append([n, 4, self.t(b, "name"), 0, 0, 2, self.price(b["price"]), 0.0, 0,
                         b["icon"], b["icon"] + "_Picture", b["discount"], 1.0, "0,0,0", "0,0,0", 1.0])
            n += 1
        return rows

    def task_rows(self):
        rows = []
        for i, task in enumerate(self.d["tasks"]):
            reward = self.gold(task["reward"]) if task["prop"] == 1 else task["reward"]
            rows.append([i + 1, 4, task["type"], self.t(task), task["need"],
                         "Task_Gold" if task["prop"] == 1 else "Task_Diamond", task["prop"], reward])
        return rows

    def daily_rows(self):
        rows = []
        for i, (kind, amount, icon) in enumerate(self.d["daily"]):
            if kind == 3:
                w = self.weapons[amount]
                rows.append([i + 1, 1, 3, amount, "", w["name"], 1, w["prefab"]])
            else:
                value = self.gold(amount) if kind == 1 else amount
                label = ("金币" if kind == 1 else "钻石") if self.cn else ("Gold" if kind == 1 else "Diamonds")
                rows.append([i + 1, 1, kind, value, icon, label, 2, ""])
        return rows

    def roulette_rows(self):
        rows = []
        for i, slot in enumerate(self.d["roulette"]):
            kind = slot["type"]
            amount = self.gold(slot["num"]) if kind == 1 else slot["num"]
            name = self.t(slot)
            if kind == 1 and not self.cn:
                name = "Gold x%d" % amount
            if kind == 1 and self.cn:
                name = "金币x%d" % amount
            sprite = {1: "Lottery_Gold", 2: "Lottery_Diamond"}.get(kind, "")
            model = self.weapons[amount]["prefab"] if kind == 3 else self.skins[amount]["prefab"] if kind == 4 else ""
            rows.append([i + 1, name, 0, kind, amount, sprite, sprite + "_Big" if sprite else "", model,
                         slot["weight"], slot.get("bottom", 0)])
        return rows

    def balloon_rows(self):
        rows = []
        for i, (gold, diamonds, weapons) in enumerate(self.d["balloons"]):
            gold = ",".join(str(self.gold(int(g))) for g in gold.split(","))
            rows.append([i, gold, diamonds, weapons])
        return rows

    def base_rows(self):
        return [[i, self.t(r), r["unlock"], r["diamond"], str(self.gold(r["gold"])), str(r["earn"]), r["growth"], "0",
                 r["bonus"]] for i, r in enumerate(self.d["rooms"])]

    def tables(self):
        levels = self.level_rows()
        d = self.d
        return {
            "enemy.csv": [[i, e["res_name"], e["volume"], e["gunGroup_id"], e["type"]] for i, e in enumerate(d["enemies"])],
            "enemylevel.csv": self.enemy_level_rows(),
            "enemyteam.csv": [[i, team] for i, team in enumerate(d["enemy_teams"])],
            "enemyWeapons.csv": self.enemy_weapon_rows(),
            "gunGroup.csv": [[i, g] for i, g in enumerate(d["gun_groups"])],
            "level.csv": levels,
            "map.csv": self.map_rows(),
            "prop.csv": [[i, p[1] if self.cn else p[0]] for i, p in enumerate(d["props"])],
            "shop.csv": self.shop_rows(),
            "skills.csv": [[i, self.t(s, "name"), s["cd"], s["icon"]] for i, s in enumerate(d["skills"])],
            "skin.csv": [[i, self.t(s, "name"), s["skill"], s["blood"], 1.0, "0,180,0", "0,-1,0", s["prefab"]]
                         for i, s in enumerate(self.skins)],
            "task.csv": self.task_rows(),
            "weapons.csv": self.weapon_rows(),
            "prizeTarge.csv": [[i, p["tpye"], p["reward"], p["blood"]] for i, p in enumerate(d["prize_targets"])],
            "baseconfig.csv": self.base_rows(),
            "location.csv": [[l["stage"], l["isfogging"], "EndGround_" + l["style"], "Sky", l["transport"]]
                             for l in d["locations"]],
            "dailyconfig.csv": self.daily_rows(),
            "rouletteconfig.csv": self.roulette_rows(),
            "balloongift.csv": self.balloon_rows(),
            "target.csv": self.target_rows(levels),
            "upgradeconfig.csv": self.upgrade_rows(),
        }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "assets"), help="content root (default: assets/)")
    args = parser.parse_args()
    with open(os.path.join(HERE, "tables_input.json"), encoding="utf-8") as f:
        data = json.load(f)
    for edition in ("US", "US2", "CN2"):
        folder = os.path.join(args.out, "CSV_" + edition)
        os.makedirs(folder, exist_ok=True)
        for name, rows in Design(data, edition).tables().items():
            write_table(folder, name, rows)
        print("wrote", folder)


if __name__ == "__main__":
    main()
