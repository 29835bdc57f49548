#!/usr/bin/env python3
"""Writes the table of levels in content/README.md from the content itself, so it stays true.

  scripts/level_table.py           rewrite the table between its two marker lines
  scripts/level_table.py --check   exit 1, saying so, when the table differs from the content
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
README = os.path.join(CONTENT, "README.md")
BEGIN = "<!-- level table: written by scripts/level_table.py -->"
END = "<!-- end of level table -->"
LOCATIONS = ["City", "Clouds", "Islands", "Lollipops", "Tribunes", "Parking"]
STANDS = {0: "simple", 1: "up-down", 2: "forward"}
# Position rules other than the kind's own default place, as the table names them.
RULES = {1: "percentage", 2: "from player", 3: "from stand", 4: "vector from player",
         5: "vector from stand", 6: "vector from ring"}


def load(path):
    with open(os.path.join(CONTENT, path)) as f:
        return json.load(f)


def table():
    kinds = {int(k): v.removeprefix("Obstacle_") for k, v in load("obstacles.json")["EnumToPrefabDict"].items()}
    lines = ["| level | location | steps | distances (m) | stands | obstacles by step | balls |",
             "|---|---|---|---|---|---|---|"]
    for index, path in enumerate(load("levels_pack.json")["GameLevels"]):
        level = load(path)
        steps = level.get("LevelSteps", [])
        location = (LOCATIONS[index // 6] if index // 6 < len(LOCATIONS) else "location %d" % (index // 6 + 1))

        def obstacles(step):
            names = []
            for o in step.get("Obstacles", []):
                name = kinds.get(o["ObstacleType"], "UNKNOWN")
                rule = o.get("PositionType", 0)
                names.append(name + (" (%s)" % RULES.get(rule, rule) if rule else ""))
            return ", ".join(names) or "-"

        lines.append("| %d | %s | %d | %s | %s | %s | %d |" % (
            index + 1, location, len(steps), " ".join(str(s["Distance"]) for s in steps),
            " ".join(STANDS.get(s.get("Stand", 0), str(s.get("Stand"))) for s in steps),
            "; ".join(obstacles(s) for s in steps), level.get("BallsLimit", 5)))
    return "\n".join(lines)


def main():
    with open(README) as f:
        text = f.read()
    if BEGIN not in text or END not in text:
        sys.exit("level_table.py: %s: the marker lines %r and %r are missing" % (README, BEGIN, END))
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    written = head + BEGIN + "\n" + table() + "\n" + END + tail
    if sys.argv[1:] == ["--check"]:
        if written != text:
            sys.exit("level_table.py: the table of levels in content/README.md differs from the content; "
                     "run scripts/level_table.py")
        return
    if sys.argv[1:]:
        sys.exit("usage: level_table.py [--check]")
    with open(README, "w") as f:
        f.write(written)


if __name__ == "__main__":
    main()
