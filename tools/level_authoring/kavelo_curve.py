#!/usr/bin/env python3
"""Checks the path levels' difficulty curve as the blind player meets it.

    python3 tools/level_authoring/kavelo_curve.py --level-check build/dev/tools/level_check

Plays every path level blind (`level_check --blind N`, several at once), prints each level's
tries and fails when the curve loses its shape: a level the blind player cannot win, a first-try
win past the first six on a level its description does not mark as a breather, last ten no
harder (by their median) than levels 11-30 or than the hardest level before them, or a level of
the last ten, not a breather, no harder than nine in ten of the levels between.
"""

import argparse
import os
import re
import statistics
import subprocess
import sys

from build_kavelo_levels import LEVELS
from level_runs import play_every_level, report

# The first levels teach drawing and pairing: winning them at once is their point.
FIRST_TRY_WINS_UP_TO = 6
MIDDLE = range(11, 31)
LAST = 10
TRIES = re.compile(r"the blind player won after (\d+) tries")


def blind_tries(level_check, number):
    """The blind player's tries at level `number`; None when it did not win."""
    run = subprocess.run([level_check, "--blind", str(number)], capture_output=True, text=True,
                         check=False)
    found = TRIES.search(run.stdout)
    return int(found.group(1)) if found else None


def faults(tries):
    """What is wrong with the curve `tries` (level number to tries, None for not won)."""
    found = []
    for description in LEVELS:
        number = description.number
        if tries[number] is None:
            found.append(f"level {number}: the blind player did not win it")
        elif (tries[number] == 1 and number > FIRST_TRY_WINS_UP_TO and
              not description.breather):
            found.append(f"level {number}: won on the first try but not marked a breather")
    won = {n: t for n, t in tries.items() if t is not None}
    last = [won[n] for n in sorted(won)[-LAST:]]
    middle = [won[n] for n in MIDDLE if n in won]
    if last and middle and statistics.median(last) <= statistics.median(middle):
        found.append(f"the last {LAST} (median {statistics.median(last)} tries) are no harder "
                     f"than levels {MIDDLE.start}-{MIDDLE.stop - 1} "
                     f"(median {statistics.median(middle)})")
    return found + last_ten_faults(won)


def last_ten_faults(won):
    """The last ten must stand above the levels between the first six and them: by their median
    above the hardest of those, and each that is not a breather above nine in ten of them."""
    numbers = sorted(won)
    last = numbers[-LAST:]
    between = [won[n] for n in numbers[:-LAST] if n > FIRST_TRY_WINS_UP_TO]
    if len(between) < 2:
        return []
    found = []
    if statistics.median(won[n] for n in last) <= max(between):
        found.append(f"the last {LAST} (median {statistics.median(won[n] for n in last)} tries) "
                     f"are no harder than the hardest level before them ({max(between)})")
    ninth_decile = statistics.quantiles(between, n=10)[-1]
    breathers = {d.number for d in LEVELS if d.breather}
    for number in last:
        if number not in breathers and won[number] <= ninth_decile:
            found.append(f"level {number}: {won[number]} tries, no harder than nine in ten of "
                         f"levels {FIRST_TRY_WINS_UP_TO + 1}-{last[0] - 1} ({ninth_decile:.1f})")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--level-check", required=True, help="the level_check program")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()
    # The last levels take the most tries: started first, they do not hold up the end.
    numbers = [description.number for description in reversed(LEVELS)]
    tries = play_every_level(numbers, lambda n: blind_tries(args.level_check, n), args.jobs)
    for description in LEVELS:
        mark = " (breather)" if description.breather else ""
        print(f"level {description.number:02d} {description.title}: "
              f"{tries[description.number] or 'not won'}{mark}")
    return report(faults(tries), f"the curve of all {len(LEVELS)} path levels holds its shape")


if __name__ == "__main__":
    sys.exit(main())
