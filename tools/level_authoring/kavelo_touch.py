#!/usr/bin/env python3
"""Checks what the path levels ask of a finger, as a person's unsteady one draws them.

    python3 tools/level_authoring/kavelo_touch.py --level-check build/release/tools/level_check \\
        --samples 200

Draws every path level's solution SAMPLES times with the noisy finger of `level_check --noisy`
(points spread by 0.08 units, presses and releases up to 6 frames early or late), several levels
at once, prints each level's share of wins and, on a level with a fence or a chaser, within how
many frames its walk may start and still win. Fails when the first ten forgive less than 95%
of the time, when any level wins less than 30% of the time, or when a timed level's winning
moment lasts less than half a second.
"""

import argparse
import math
import os
import re
import subprocess
import sys

from build_kavelo_levels import LEVELS
from level_runs import play_every_level, report

FORGIVING_UP_TO = 10
FORGIVING_SHARE = 0.95
LEAST_SHARE = 0.30
# Frames: half a second at 60 frames a second.
LEAST_WINDOW = 30
LINE = re.compile(r"the noisy finger won (\d+) of (\d+)(?:, the walk may start within (\d+) "
                  r"frames)?")


def noisy(level_check, number, samples):
    """(wins, samples, release window or None) of level `number`; None when it did not run."""
    run = subprocess.run([level_check, "--noisy", str(samples), str(number)],
                         capture_output=True, text=True, check=False)
    found = LINE.search(run.stdout)
    if not found:
        return None
    window = found.group(3)
    return int(found.group(1)), int(found.group(2)), int(window) if window else None


def faults(figures):
    found = []
    for number, figure in sorted(figures.items()):
        if figure is None:
            found.append(f"level {number}: the noisy finger could not play it")
            continue
        wins, samples, window = figure
        least = FORGIVING_SHARE if number <= FORGIVING_UP_TO else LEAST_SHARE
        if wins < math.ceil(least * samples):
            found.append(f"level {number}: won {wins} of {samples}, less than {least:.0%}")
        if window is not None and window < LEAST_WINDOW:
            found.append(f"level {number}: its walk may start within only {window} frames, "
                         f"less than half a second")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--level-check", required=True, help="the level_check program")
    parser.add_argument("--samples", type=int, default=200)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()
    numbers = [description.number for description in LEVELS]
    figures = play_every_level(numbers, lambda n: noisy(args.level_check, n, args.samples),
                               args.jobs)
    for description in LEVELS:
        figure = figures[description.number]
        if figure is None:
            continue
        wins, samples, window = figure
        moment = f", {window} frames" if window is not None else ""
        print(f"level {description.number:02d} {description.title}: {wins}/{samples}{moment}")
    return report(faults(figures), f"all {len(LEVELS)} path levels forgive a finger as they should")


if __name__ == "__main__":
    sys.exit(main())
