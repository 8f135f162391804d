"""What the path-level checks share: playing every level through level_check, several at once,
and reporting what they found."""

import concurrent.futures


def play_every_level(numbers, play, jobs):
    """{number: play(number)} for every level number, `jobs` levels at once."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        return dict(zip(numbers, pool.map(play, numbers)))


def report(found, all_well):
    """Prints each fault found, or `all_well` when there is none; the exit status."""
    for fault in found:
        print(f"FAILED: {fault}")
    if not found:
        print(all_well)
    return 1 if found else 0
