#!/usr/bin/env python3
"""Turns the autoplay bot's lines into balance plots (PNG).

    build/app/quellbrook --headless --autoplay 10 --summary > run.jsonl
    python3 tools/balance/plots.py run.jsonl --out /tmp/balance

Reads every line that is a bot line (a JSON object with "level" and a
"result" text; the summary line is skipped) and writes:
  gold.png      gold paid per level (bars) and the run's running total
                (line) against the dearest gold upgrade step of the weapons
                a player holds in turn
  diamonds.png  the same for diamonds, against the diamond prices of the
                shop's weapons
  gold-spent.png, diamonds-spent.png
                what the currency bar showed going down per level (in the
                armoury, the shops and the wheel on the way) and in all,
                against the same prices
  damage.png    damage taken per level; red bars are levels lost
  time.png      game seconds per level; red bars are levels lost
The prices come from the tables under assets/CSV_<lang> (--tables)."""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from png import Canvas  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GOLD, DIAMOND, PROP_WEAPON = 1, 2, 3
BAR, LOST, TOTAL, PRICE, AXIS, GRID = (70, 120, 200), (210, 70, 60), (230, 140, 20), (120, 120, 120), (0, 0, 0), \
    (225, 225, 225)
W, H, LEFT, RIGHT, TOP, BOTTOM = 900, 520, 90, 170, 50, 60


def json_lines(stream):
    """Every line of the stream that is a JSON object; anything else is skipped."""
    for text in stream:
        text = text.strip()
        if not text.startswith("{"):
            continue
        try:
            yield json.loads(text)
        except json.JSONDecodeError:
            continue


def bot_lines(paths):
    lines = []
    for path in paths or ["-"]:
        stream = sys.stdin if path == "-" else open(path, encoding="utf-8")
        for line in json_lines(stream):
            if isinstance(line.get("level"), int) and isinstance(line.get("result"), str):
                lines.append(line)
    return lines


def table(folder, name):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [row.rstrip("\n").split("#") for row in f if row.strip()]


# Weapons a player holds one after another as the levels unlock them: the
# gold lines are the dearest gold step of each (the last level below its
# limit that is not an advert step), priced as the armoury prices it.
HELD_WEAPONS = (0, 2, 4, 7)


def prices(folder):
    """(label, cost) of the dearest gold upgrade steps and the shop's weapons in diamonds."""
    steps = {}
    for row in table(folder, "upgradeconfig.csv"):
        # id, Firearm_model, type, level, key, cost, ad: the damage line of each class.
        if len(row) > 6 and row[2] == "1" and row[6] != "1" and int(row[5] or 0) > 0:
            steps.setdefault(row[1], []).append((int(row[3]), int(row[5])))
    upgrades = []
    weapon_rows = table(folder, "weapons.csv")
    for weapon in HELD_WEAPONS:
        if weapon >= len(weapon_rows) or len(weapon_rows[weapon]) < 41:
            continue
        # weapon_id, weapon_name, Firearm_model, ... upgrades_price (39), upgrades_limit (40).
        row = weapon_rows[weapon]
        limit = int(row[40].split("_")[0] or 0)
        within = [cost for level, cost in steps.get(row[2], []) if level <= limit]
        if within:
            upgrades.append(("%s TOP" % row[1], round(float(row[39]) * max(within))))
    weapons = {GOLD: [], DIAMOND: []}
    for row in table(folder, "shop.csv"):
        # id, sub_id, name, prop_id, config_id, currency_type, price, ...
        if len(row) > 6 and row[3] == str(PROP_WEAPON) and int(row[5] or 0) in weapons:
            weapons[int(row[5])].append((row[2], int(row[6])))
    return upgrades[:4] + sorted(weapons[GOLD], key=lambda p: p[1])[:4], sorted(weapons[DIAMOND], key=lambda p: p[1])[:5]


def nice_top(value):
    """The smallest 1, 2 or 5 times a power of ten that is at least `value`."""
    scale = 1
    while True:
        for step in (1, 2, 5):
            if step * scale >= value:
                return step * scale
        scale *= 10


def chart(path, title, levels, values, lost, total=None, lines=()):
    c = Canvas(W, H)
    c.text(LEFT, 16, title, scale=2)
    top = nice_top(max([1] + list(values) + ([max(total)] if total else []) + [p for _, p in lines]))
    plot_h, plot_w = H - TOP - BOTTOM, W - LEFT - RIGHT

    def y_of(v):
        return TOP + plot_h - round(plot_h * v / top)

    for k in range(6):
        v = top * k / 5
        y = y_of(v)
        c.line(LEFT, y, LEFT + plot_w, y, GRID)
        label = ("%g" % v)
        c.text(LEFT - 10 - Canvas.text_width(label), y - 7, label)
    n = max(1, len(levels))
    slot = plot_w / n
    for i, (level, v) in enumerate(zip(levels, values)):
        x0 = LEFT + round(i * slot + slot * 0.15)
        x1 = LEFT + round((i + 1) * slot - slot * 0.15)
        c.rect(x0, y_of(v), x1, y_of(0), LOST if lost[i] else BAR)
        label = str(level)
        c.text((x0 + x1) // 2 - Canvas.text_width(label) // 2, TOP + plot_h + 10, label)
    if total:
        points = [(LEFT + round((i + 0.5) * slot), y_of(v)) for i, v in enumerate(total)]
        for a, b in zip(points, points[1:]):
            c.line(a[0], a[1], b[0], b[1], TOTAL, width=3)
        for x, y in points:
            c.rect(x - 3, y - 3, x + 3, y + 3, TOTAL)
        c.text(LEFT + plot_w + 12, TOP, "TOTAL", TOTAL)
    # Labels of close prices step apart upwards so each stays readable.
    label_y = H
    for label, price in sorted(lines, key=lambda p: p[1]):
        y = y_of(price)
        c.line(LEFT, y, LEFT + plot_w, y, PRICE, dash=6)
        label_y = min(y - 7, label_y - 18)
        c.text(LEFT + plot_w + 12, label_y, "%s %d" % (label[:10], price), PRICE)
    c.line(LEFT, TOP, LEFT, TOP + plot_h, AXIS, 2)
    c.line(LEFT, TOP + plot_h, LEFT + plot_w, TOP + plot_h, AXIS, 2)
    c.text(LEFT + plot_w // 2 - 30, H - 24, "LEVEL")
    c.save(path)


def running(values):
    out, sum_ = [], 0
    for v in values:
        sum_ += v
        out.append(sum_)
    return out


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("lines", nargs="*", help="files of bot lines (default: standard input)")
    parser.add_argument("--out", default="balance-plots", help="folder for the PNG files")
    parser.add_argument("--tables", default=os.path.join(ROOT, "assets", "CSV_US"), help="table folder for prices")
    args = parser.parse_args(argv)
    try:
        lines = bot_lines(args.lines)
    except OSError as error:
        print("plots.py: cannot read %s: %s" % (error.filename, error.strerror), file=sys.stderr)
        return 2
    if not lines:
        print("plots.py: no bot lines found", file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    levels = [line["level"] for line in lines]
    lost = [line["result"] != "won" for line in lines]
    gold = [line.get("gold", 0) for line in lines]
    diamonds = [line.get("diamond", 0) for line in lines]
    gold_prices, diamond_prices = prices(args.tables)
    chart(os.path.join(args.out, "gold.png"), "GOLD PER LEVEL AND IN ALL, AGAINST UPGRADE COSTS", levels, gold, lost,
          running(gold), gold_prices)
    chart(os.path.join(args.out, "diamonds.png"), "DIAMONDS PER LEVEL AND IN ALL, AGAINST WEAPON PRICES", levels,
          diamonds, lost, running(diamonds), diamond_prices)
    gold_spent = [line.get("goldSpent", 0) for line in lines]
    diamonds_spent = [line.get("diamondSpent", 0) for line in lines]
    chart(os.path.join(args.out, "gold-spent.png"), "GOLD SPENT PER LEVEL AND IN ALL, AGAINST UPGRADE COSTS", levels,
          gold_spent, lost, running(gold_spent), gold_prices)
    chart(os.path.join(args.out, "diamonds-spent.png"), "DIAMONDS SPENT PER LEVEL AND IN ALL, AGAINST WEAPON PRICES",
          levels, diamonds_spent, lost, running(diamonds_spent), diamond_prices)
    chart(os.path.join(args.out, "damage.png"), "DAMAGE TAKEN PER LEVEL (RED: LOST)", levels,
          [line.get("damageTaken", 0) for line in lines], lost)
    chart(os.path.join(args.out, "time.png"), "GAME SECONDS PER LEVEL (RED: LOST)", levels,
          [line.get("seconds", 0) for line in lines], lost)
    print("wrote gold.png, diamonds.png, gold-spent.png, diamonds-spent.png, damage.png and time.png to %s from %d "
          "levels" % (args.out, len(lines)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
