#!/usr/bin/env python3
"""Plays the game with the strong and the weak bot and writes the balance report.

    python3 tools/balance/report.py --game build/app/quellbrook --out docs/balance

Runs `--autoplay N --seed S` from a fresh data folder twice at once, the
strong bot (skill 1) and the weak one (`--bot-skill 0.3`), keeps each run's
standard output (strong.jsonl, weak.jsonl), draws plots.py's charts for each
into strong/ and weak/, draws the two bots side by side (compare-damage.png,
compare-time.png) and writes levels.md: one row a level with both bots'
results, damage, and the strong bot's gold paid and spent. `--from DIR` redraws from the
.jsonl files kept in DIR instead of playing.
"""

import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import plots  # noqa: E402
from png import Canvas  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
STRONG, WEAK = (70, 120, 200), (230, 140, 20)
LOST_EDGE = (210, 70, 60)


def play(game, levels, seed, skill, out_path):
    """Starts one bot run writing its standard output to out_path."""
    data = tempfile.mkdtemp(prefix="qb-balance-")
    args = [game, "--headless", "--autoplay", str(levels), "--seed", str(seed), "--data-dir", data, "--summary"]
    if skill < 1.0:
        args += ["--bot-skill", str(skill)]
    out = open(out_path, "w", encoding="utf-8")
    return subprocess.Popen(args, stdout=out, stderr=subprocess.DEVNULL, cwd=ROOT), out


def summary_of(path):
    """The run's summary line (the last JSON line that is not a bot line)."""
    found = {}
    with open(path, encoding="utf-8") as f:
        for line in plots.json_lines(f):
            if "simSeconds" in line:
                found = line
    return found


def side_by_side(path, title, key, strong, weak):
    """Bars of both bots per level; a lost level is drawn with a red cap."""
    W, H, LEFT, RIGHT, TOP, BOTTOM = plots.W, plots.H, plots.LEFT, plots.RIGHT, plots.TOP, plots.BOTTOM
    by_level = {}
    for which, lines in ((0, strong), (1, weak)):
        for line in lines:
            # A level played twice (lost, then retried) shows its first try.
            by_level.setdefault(line["level"], [None, None])
            if by_level[line["level"]][which] is None:
                by_level[line["level"]][which] = line
    levels = sorted(by_level)
    values = [line.get(key, 0) for pair in by_level.values() for line in pair if line]
    top = plots.nice_top(max([1] + values))
    c = Canvas(W, H)
    c.text(LEFT, 16, title, scale=2)
    plot_h, plot_w = H - TOP - BOTTOM, W - LEFT - RIGHT

    def y_of(v):
        return TOP + plot_h - round(plot_h * v / top)

    for k in range(6):
        v = top * k / 5
        c.line(LEFT, y_of(v), LEFT + plot_w, y_of(v), plots.GRID)
        label = "%g" % v
        c.text(LEFT - 10 - Canvas.text_width(label), y_of(v) - 7, label)
    slot = plot_w / max(1, len(levels))
    for i, level in enumerate(levels):
        for which, colour in ((0, STRONG), (1, WEAK)):
            line = by_level[level][which]
            if not line:
                continue
            x0 = LEFT + round(i * slot + slot * (0.1 + 0.4 * which))
            x1 = LEFT + round(i * slot + slot * (0.5 + 0.4 * which))
            y = y_of(line.get(key, 0))
            c.rect(x0, y, x1, y_of(0), colour)
            if line["result"] != "won":
                c.rect(x0, max(TOP, y - 6), x1, y, LOST_EDGE)
        if level % 5 == 0 or len(levels) <= 15:
            label = str(level)
            c.text(LEFT + round((i + 0.5) * slot) - Canvas.text_width(label) // 2, TOP + plot_h + 10, label)
    c.text(LEFT + plot_w + 12, TOP, "STRONG", STRONG)
    c.text(LEFT + plot_w + 12, TOP + 20, "WEAK", WEAK)
    c.text(LEFT + plot_w + 12, TOP + 40, "LOST", LOST_EDGE)
    c.line(LEFT, TOP, LEFT, TOP + plot_h, plots.AXIS, 2)
    c.line(LEFT, TOP + plot_h, LEFT + plot_w, TOP + plot_h, plots.AXIS, 2)
    c.text(LEFT + plot_w // 2 - 30, H - 24, "LEVEL")
    c.save(path)


def levels_table(strong, weak):
    rows = ["| level | strong | damage | deaths | gold paid | gold spent | weak | damage | deaths | hits/shots |",
            "|---|---|---|---|---|---|---|---|---|---|"]
    weak_by_level = {}
    for line in weak:
        weak_by_level.setdefault(line["level"], []).append(line)
    for line in strong:
        tries = weak_by_level.pop(line["level"], [])
        w = tries[0] if tries else None
        weak_cells = ["-", "-", "-", "-"] if not w else [
            w["result"] + (" (%d tries)" % len(tries) if len(tries) > 1 else ""),
            "%g" % w.get("damageTaken", 0), "%d" % w.get("deaths", 0), "%d/%d" % (w.get("hits", 0), w.get("shots", 0))]
        rows.append("| %d | %s | %g | %d | %d | %d | %s |" % (
            line["level"], line["result"], line.get("damageTaken", 0), line.get("deaths", 0), line.get("gold", 0),
            line.get("goldSpent", 0), " | ".join(weak_cells)))
    return "\n".join(rows) + "\n"


def totals(name, summary):
    bot = summary.get("bot", {})
    profile = summary.get("profile", {})
    return ("- %s: %s of %s levels won, %s lost; %s damage taken, %s deaths; %s gold and %s diamonds paid, %s gold and "
            "%s diamonds spent; the profile ends at level %s with %s gold, %s diamonds and weapons %s; %.0f game "
            "seconds in %.1f s.\n" % (
                name, bot.get("wins"), bot.get("levels"), bot.get("losses"), bot.get("damageTaken"), bot.get("deaths"),
                bot.get("gold"), bot.get("diamond"), bot.get("goldSpent"), bot.get("diamondSpent"),
                profile.get("NowLevel"), profile.get("gold"), profile.get("diamond"), profile.get("weapons"),
                summary.get("simSeconds", 0), summary.get("wallSeconds", 0)))


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "app", "quellbrook"), help="the game binary")
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "balance"), help="report folder")
    parser.add_argument("--levels", type=int, default=51, help="levels each bot plays (default 51)")
    parser.add_argument("--weak-levels", type=int, default=None, help="levels the weak bot plays (default --levels)")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--from", dest="source", default=None, help="redraw from strong.jsonl and weak.jsonl here")
    args = parser.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    strong_path, weak_path = os.path.join(args.out, "strong.jsonl"), os.path.join(args.out, "weak.jsonl")
    if args.source:
        strong_path, weak_path = os.path.join(args.source, "strong.jsonl"), os.path.join(args.source, "weak.jsonl")
    else:
        if not os.path.exists(args.game):
            print("report.py: no game at %s (build it, or pass --game)" % args.game, file=sys.stderr)
            return 2
        runs = [play(args.game, args.levels, args.seed, 1.0, strong_path),
                play(args.game, args.weak_levels or args.levels, args.seed, 0.3, weak_path)]
        for process, out in runs:
            process.wait()
            out.close()
    strong, weak = plots.bot_lines([strong_path]), plots.bot_lines([weak_path])
    if not strong:
        print("report.py: the strong run wrote no bot lines", file=sys.stderr)
        return 1
    for name, path, lines in (("strong", strong_path, strong), ("weak", weak_path, weak)):
        if lines:
            plots.main([path, "--out", os.path.join(args.out, name)])
    side_by_side(os.path.join(args.out, "compare-damage.png"), "DAMAGE TAKEN PER LEVEL: STRONG AND WEAK BOT",
                 "damageTaken", strong, weak)
    side_by_side(os.path.join(args.out, "compare-time.png"), "GAME SECONDS PER LEVEL: STRONG AND WEAK BOT",
                 "seconds", strong, weak)
    with open(os.path.join(args.out, "levels.md"), "w", encoding="utf-8") as f:
        f.write("# Level by level (generated by tools/balance/report.py)\n\n")
        f.write(totals("Strong bot", summary_of(strong_path)))
        if weak:
            f.write(totals("Weak bot (skill 0.3)", summary_of(weak_path)))
        f.write("\nEach of the strong bot's tries is a row; the weak bot's cells show its first try at that level and how "
                "many it took. Gold paid is the win screen's pay (kill gold, "
                "boxes, gifts and rewards come on top), gold spent what the currency bar showed going down.\n\n")
        f.write(levels_table(strong, weak))
    print("wrote the balance report to %s" % args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
