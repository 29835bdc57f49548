#!/usr/bin/env python3
"""The rules scripts/balance_report.py holds a pack's curve to, on made-up tries of a 12-level pack
(two locations): each case changes one level's or one location's rate from a curve that keeps them all."""
import contextlib
import importlib.util
import io
import os
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SPEC = importlib.util.spec_from_file_location(
    "balance_report", os.path.join(HERE, "..", "..", "scripts", "balance_report.py"))
report = importlib.util.module_from_spec(SPEC)
SPEC.loader.exec_module(report)

TRIES = 10


def good_rates():
    """Win rate in percent by (level, skill): easy first location, hard second, no spike."""
    rates = {}
    for level in range(1, 13):
        rates[(level, "0.4")] = 10
        rates[(level, "0.6")] = 90 if level <= 6 else 30
        rates[(level, "0.8")] = 90
        rates[(level, "1")] = 100
    return rates


def run(rates):
    """The report's exit code and its complaints for tries that win at `rates`."""
    with tempfile.TemporaryDirectory() as scratch:
        tries = os.path.join(scratch, "tries.txt")
        with open(tries, "w") as f:
            for (level, skill), rate in sorted(rates.items()):
                for i in range(TRIES):
                    won = 1 if i < rate * TRIES // 100 else 0
                    f.write("%d %s %d %d 4 %d\n" % (level, skill, 1 + i % 3, won, 0 if won else 5))
        err = io.StringIO()
        with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(err):
            code = report.main(tries, TRIES // 3, os.path.join(scratch, "balance.md"))
        return code, err.getvalue()


class BalanceRulesTest(unittest.TestCase):
    CASES = [
        # name, changes to the good curve, the complaint expected (None: all hold)
        ("AllHold", {}, None),
        ("SpikeBetweenTwoNeighbours", {(5, "0.8"): 50}, "level 5 is a spike"),
        ("ThirtyPointsBelowIsNoSpike", {(5, "0.8"): 60}, None),
        ("BelowOneNeighbourOnlyIsNoSpike", {(5, "0.8"): 50, (6, "0.8"): 70}, None),
        ("SpikeAtTheEndHasOneNeighbour", {(12, "0.8"): 50}, "level 12 is a spike"),
        ("PerfectBotLoses", {(3, "1"): 90}, "skill 1 loses level 3"),
        ("EasyFirstLocationTooHard", {(level, "0.6"): 70 for level in range(1, 7)}, "first location is won 70%"),
        ("HardLastLocationTooEasy", {(level, "0.6"): 50 for level in range(7, 13)}, "last location is won 50%"),
        ("NoRiseWithSkill", {(level, "0.4"): 70 for level in range(1, 13)},
         "does not rise from skill 0.4 (70%) to 0.6 (60%)"),
    ]

    def test_cases(self):
        for name, changes, complaint in self.CASES:
            with self.subTest(name):
                rates = good_rates()
                rates.update(changes)
                code, err = run(rates)
                if complaint is None:
                    self.assertEqual((code, err), (0, ""))
                else:
                    self.assertEqual(code, 1)
                    self.assertIn(complaint, err)


if __name__ == "__main__":
    unittest.main()
