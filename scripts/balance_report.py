#!/usr/bin/env python3
"""Turns the tries of scripts/balance.sh into docs/balance.md and checks the difficulty curve.

Input: one try a line, "level skill seed won throws misses". The rules a curve must keep, each
named when it breaks (exit 1):
  - the perfect bot (skill 1) wins every try of every level;
  - over the pack, the win rate rises with skill (0.4 < 0.6 < 0.8 <= 1);
  - at skill 0.6 the first location is won at least 80% of the time, the last at most 40%;
  - no spike: no level's win rate at skill 0.8 is more than 30 points below both its neighbours'
    (the first and the last level have one neighbour).
"""
import collections
import sys

LOCATIONS = ["City", "Clouds", "Islands", "Lollipops", "Tribunes", "Parking"]
LEVELS_PER_LOCATION = 6
SKILLS = ["0.4", "0.6", "0.8", "1"]
SPIKE_SKILL = "0.8"
SPIKE_POINTS = 30


class Tally:
    def __init__(self):
        self.tries = self.wins = self.throws = self.misses = 0

    def add(self, won, throws, misses):
        self.tries += 1
        self.wins += won
        self.throws += throws
        self.misses += misses

    def rate(self):
        return 100.0 * self.wins / self.tries if self.tries else 0.0

    def cell(self):
        if not self.tries:
            return "-", "-", "-"
        return ("%.0f%%" % self.rate(), "%.1f" % (self.throws / self.tries), "%.1f" % (self.misses / self.tries))


def location_of(level):
    index = (level - 1) // LEVELS_PER_LOCATION
    return LOCATIONS[index] if index < len(LOCATIONS) else "location %d" % (index + 1)


def main(tries_file, tries_per_seed, out):
    by_level = collections.defaultdict(Tally)
    by_location = collections.defaultdict(Tally)
    by_pack = collections.defaultdict(Tally)
    levels = set()
    seeds = set()
    with open(tries_file) as f:
        for line in f:
            level, skill, seed, won, throws, misses = line.split()
            level = int(level)
            levels.add(level)
            seeds.add(seed)
            for tally in (by_level[(level, skill)], by_location[(location_of(level), skill)], by_pack[skill]):
                tally.add(int(won), int(throws), int(misses))
    levels = sorted(levels)
    locations = list(dict.fromkeys(location_of(level) for level in levels))

    header = "| | " + " | ".join("win %s" % s for s in SKILLS) + " | " + \
        " | ".join("throws %s" % s for s in SKILLS) + " | " + " | ".join("misses %s" % s for s in SKILLS) + " |"
    rule = "|" + "---|" * (1 + 3 * len(SKILLS))

    def row(name, tallies):
        cells = [t.cell() for t in tallies]
        return "| %s | " % name + " | ".join(c[0] for c in cells) + " | " + \
            " | ".join(c[1] for c in cells) + " | " + " | ".join(c[2] for c in cells) + " |"

    lines = [
        "# Balance",
        "",
        "Written by `scripts/balance.sh`. The bot plays every level of the shipped pack at skills "
        + ", ".join(SKILLS) + " (skill 1 aims perfectly; a lower skill misses the right power by a seeded "
        "error that grows as the skill falls). A try is one headless run of one level from a fresh save "
        "(`hoops --headless --autoplay=SKILL --start-level N --levels 1`), won or lost; each of %d seeds "
        "plays %d tries, so every rate below is wins over %d tries. Throws and misses are per try."
        % (len(seeds), tries_per_seed, len(seeds) * tries_per_seed),
        "",
        "## By location",
        "",
        header.replace("| |", "| location |", 1),
        rule,
    ]
    lines += [row(loc, [by_location[(loc, s)] for s in SKILLS]) for loc in locations]
    lines += [row("**pack**", [by_pack[s] for s in SKILLS]), "", "## By level", "", header.replace("| |", "| level |", 1), rule]
    lines += [row("%d %s" % (level, location_of(level)), [by_level[(level, s)] for s in SKILLS]) for level in levels]

    broken = []
    for level in levels:
        if by_level[(level, "1")].rate() < 100.0:
            broken.append("skill 1 loses level %d (%.0f%% won)" % (level, by_level[(level, "1")].rate()))
    rates = [by_pack[s].rate() for s in SKILLS]
    for (low, a), (high, b) in zip(zip(SKILLS, rates), list(zip(SKILLS, rates))[1:]):
        if b < a or (b == a and high != "1"):
            broken.append("the pack's win rate does not rise from skill %s (%.0f%%) to %s (%.0f%%)" % (low, a, high, b))
    first, last = by_location[(locations[0], "0.6")].rate(), by_location[(locations[-1], "0.6")].rate()
    if first < 80.0:
        broken.append("at skill 0.6 the first location is won %.0f%% of the time, under 80%%" % first)
    if last > 40.0:
        broken.append("at skill 0.6 the last location is won %.0f%% of the time, over 40%%" % last)
    for i, level in enumerate(levels):
        here = by_level[(level, SPIKE_SKILL)].rate()
        neighbours = [by_level[(levels[j], SPIKE_SKILL)].rate() for j in (i - 1, i + 1) if 0 <= j < len(levels)]
        if neighbours and all(here < n - SPIKE_POINTS for n in neighbours):
            broken.append("level %d is a spike: won %.0f%% at skill %s against %s for its neighbours"
                          % (level, here, SPIKE_SKILL, " and ".join("%.0f%%" % n for n in neighbours)))

    lines += ["", "## Rules", ""]
    lines += ["- " + r for r in (
        "skill 1 wins every try of every level",
        "the pack's win rate rises with skill",
        "at skill 0.6 the first location is won at least 80% of the time, the last at most 40%",
        "no level's win rate at skill 0.8 is more than 30 points below both its neighbours'")]
    lines += ["", "Broken: " + "; ".join(broken) + "." if broken else "All hold."]
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("balance_report.py: wrote %s" % out)
    for b in broken:
        print("balance_report.py: rule broken: " + b, file=sys.stderr)
    return 1 if broken else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: balance_report.py TRIES_FILE TRIES_PER_SEED OUT")
    sys.exit(main(sys.argv[1], int(sys.argv[2]), sys.argv[3]))
