#!/usr/bin/env python3
"""Writes content/levels/kavelo/level_NN.json and levels.json from the descriptions below.

    python3 tools/level_authoring/build_kavelo_levels.py            # write every level
    python3 tools/level_authoring/build_kavelo_levels.py --preview  # also print walk timings

The JSON it writes is the shipped data; edit a description here and run it again rather than
editing a level file by hand. tools/level_check proves each written level: its solution wins
and its failure loses when replayed through the game.
"""

import math
import os
import sys

from level_objects import BOTH, BOY, GIRL, LevelDescription, build_levels
from walk_preview import Preview, still_hazards

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVEL_DIR = os.path.join(ROOT, "content", "levels", "kavelo")
# How tools/level_check replays strokes: the first press comes this many frames after the
# level is shown, and each later stroke this many frames after the release before it.
FRAMES_BEFORE_STROKES = 25
FRAMES_BETWEEN_STROKES = 6
# Walls that close a passage run on to the screen's edges (under the HUD at the top and
# bottom), so that no path slips round their ends.
EDGE_X = 5.6
EDGE_Y = 10.5
# Faster than this (world units a second along the solution's path) a walk is a blur the eye
# cannot follow: a long path gets a longer walk time.
FASTEST_WALK = 14.0

LEVELS = []


def level(title, tutorial=False, walk_time=1.0, breather=False):
    """Registers a level description. A `breather` is easy on purpose (a new thing shown alone,
    or a rest after a hard level): the only kind a first try may win past the first six."""
    def register(build):
        description = LevelDescription(len(LEVELS) + 1, title, tutorial, walk_time)
        # The design note: what the level teaches and what makes it harder than the one before.
        description.note = build.__doc__
        description.breather = breather
        build(description)
        LEVELS.append(description)
        return build
    return register


# ---------------------------------------------------------------- first steps


@level("First path", tutorial=True)
def _(L):
    """Teaches drawing: one girl, her partner straight ahead, a hand showing the stroke."""
    g = L.girl((0, -4))
    L.target(GIRL, (0, 4))
    L.route(g, [(0, -4), (0, 4)])


# ---------------------------------------------------------------- two pairs


@level("Two pairs")
def _(L):
    """Two strokes before anyone walks; harder than 1 only in that both must be drawn."""
    g = L.girl((-3, -4))
    b = L.boy((3, -4))
    L.target(GIRL, (-3, 4))
    L.target(BOY, (3, 4))
    L.route(g, [(-3, -4), (-3, 4)])
    L.route(b, [(3, -4), (3, 4)])
    # Both swerve to the middle and bump into each other there.
    L.losing_route(g, [(-3, -4), (0, 0), (-3, 4)])
    L.losing_route(b, [(3, -4), (0, 0), (3, 4)])


@level("Do not bump")
def _(L):
    """Crossing paths, alone: straight across they meet in the middle, a bend keeps them apart.
    Review prompt follows: a first small aha."""
    g = L.girl((-3, -4))
    b = L.boy((3, -4))
    L.target(GIRL, (3, 4))
    L.target(BOY, (-3, 4))
    L.route(g, [(-3, -4), (3, 4)])
    L.route(b, [(3, -4), (4, 2.2), (-3, 4)])
    # Straight across, they meet in the middle at the same moment.
    L.losing_route(g, [(-3, -4), (3, 4)])
    L.losing_route(b, [(3, -4), (-3, 4)])


# ---------------------------------------------------------------- rainbow partners


@level("Rainbow partner", tutorial=True)
def _(L):
    """The rainbow partner, alone, with the hand: either kind may take it, and it is the near
    one."""
    g = L.girl((0, -4.5))
    L.target(BOY, (-3, 4))
    L.target(BOTH, (3, 4))
    L.route(g, [(0, -4.5), (3, 4)])


@level("Anyone will do")
def _(L):
    """Two rainbow partners; harder than 4: crossing to the far one bumps."""
    g = L.girl((-3, -4))
    b = L.boy((3, -4))
    L.target(BOTH, (-3, 4))
    L.target(BOTH, (3, 4))
    L.route(g, [(-3, -4), (-3, 4)])
    L.route(b, [(3, -4), (3, 4)])
    L.losing_route(g, [(-3, -4), (3, 4)])
    L.losing_route(b, [(3, -4), (-3, 4)])


@level("Take the far one")
def _(L):
    """The boy must leave the girl's partner to her and take the rainbow one; a crossing again."""
    g = L.girl((3, -4))
    b = L.boy((-3, -4))
    L.target(GIRL, (-3, 4))
    L.target(BOTH, (3, 4))
    L.route(g, [(3, -4), (-3, 4)])
    L.route(b, [(-3, -4), (-4, 2.2), (3, 4)])
    L.losing_route(g, [(3, -4), (-3, 4)])
    L.losing_route(b, [(-3, -4), (3, 4)])


# ---------------------------------------------------------------- walls


@level("A wall in the way", tutorial=True, breather=True)
def _(L):
    """The wall, alone, with the hand: a stroke through it turns red and the path goes round."""
    g = L.girl((0, -4.5))
    L.target(GIRL, (0, 4.5))
    L.wall((0, 0), (6, 0.6))
    L.route(g, [(0, -4.5), (3.9, -1.0), (3.9, 1.0), (0, 4.5)])


@level("Under the wall", walk_time=1.2)
def _(L):
    """A wall that closes the top: the boy goes round its foot after the girl."""
    g = L.girl((-3, -4))
    b = L.boy((3, -4))
    L.target(GIRL, (3, 4))
    L.target(BOY, (-3, 4))
    L.wall_box(-0.3, -2, 0.3, EDGE_Y)
    L.route(g, [(-3, -4), (0, -3.5), (3, 4)])
    L.route(b, [(3, -4), (1, -5.5), (-1, -5.5), (-3, 4)])
    L.losing_route(g, [(-3, -4), (0, -3.5), (3, 4)])
    L.losing_route(b, [(3, -4), (0, -3.5), (-3, 4)])


@level("Through the gap", walk_time=1.3)
def _(L):
    """A shared gap that needs timing, alone: the boy's detour lets the girl through first.
    Harder than 8: the bend that keeps them apart is a matter of length, not of walls. Review
    prompt follows: a first timing aha."""
    g = L.girl((-3.5, -1.5))
    b = L.boy((3, -5))
    L.target(GIRL, (3, 5))
    L.target(BOY, (-3, 5))
    L.wall_box(-0.3, 0.9, 0.3, EDGE_Y)
    L.wall_box(-0.3, -EDGE_Y, 0.3, -0.9)
    L.wall_box(-EDGE_X, 2.2, -1.5, 2.7)
    L.wall_box(1.5, -2.7, EDGE_X, -2.2)
    L.route(g, [(-3.5, -1.5), (-1, 0), (1, 0), (3, 5)])
    # The detour reaches far enough that a finger need not draw it exactly.
    L.route(b, [(3, -5), (5.0, -3.0), (1, -3.5), (0.9, -0.6), (-0.9, 0.4), (-1, 3.2), (-3, 5)])
    # Without the boy's detour both reach the gap together.
    L.losing_route(g, [(-3.5, -1.5), (-1, 0), (1, 0), (3, 5)])
    L.losing_route(b, [(3, -5), (1, -3.5), (0.9, -0.6), (-0.9, 0.4), (-1, 3.2), (-3, 5)])


@level("Zigzag", walk_time=2.5, breather=True)
def _(L):
    """Breather after the gap: one walker and a zigzag of walls, four bends to draw and 2.5 s of
    walk to follow them; nothing moves."""
    g = L.girl((0, -5))
    L.target(GIRL, (0, 5.2))
    L.wall_box(-EDGE_X, -2.85, 2, -2.35)
    L.wall_box(-2, -0.25, EDGE_X, 0.25)
    L.wall_box(-EDGE_X, 2.35, 2, 2.85)
    L.route(g, [(0, -5), (3.5, -4), (3.5, -1.3), (-3.5, -1.3), (-3.5, 1.3), (3.5, 1.3),
                (3.5, 4), (0, 5.2)])


@level("The maze", breather=True)
def _(L):
    """A rest after the gap, like 10: two serpentines, nothing that moves; the walk takes 2.5 s
    so the path can be followed by eye."""
    g = L.girl((-3.5, -5), base_range=2.5)
    b = L.boy((3.5, -5), base_range=2.5)
    L.target(GIRL, (-3.5, 5))
    L.target(BOY, (3.5, 5))
    L.wall_box(-0.3, -EDGE_Y, 0.3, EDGE_Y)
    # Left half: a serpentine.
    L.wall_box(-EDGE_X, -3.0, -1.6, -2.5)
    L.wall_box(-4.0, -0.25, -0.3, 0.25)
    L.wall_box(-EDGE_X, 2.5, -1.6, 3.0)
    # Right half: a serpentine the other way round.
    L.wall_box(1.6, -3.0, EDGE_X, -2.5)
    L.wall_box(0.3, -0.25, 4.0, 0.25)
    L.wall_box(1.6, 2.5, EDGE_X, 3.0)
    L.route(g, [(-3.5, -5), (-1.0, -4.0), (-1.0, -1.3), (-4.6, -1.3), (-4.6, 1.3),
                (-1.0, 1.3), (-1.0, 4.0), (-3.5, 5)])
    L.route(b, [(3.5, -5), (1.0, -4.0), (1.0, -1.3), (4.6, -1.3), (4.6, 1.3),
                (1.0, 1.3), (1.0, 4.0), (3.5, 5)])


# ---------------------------------------------------------------- monsters


@level("Monster!", breather=True)
def _(L):
    """The sleeping monster, alone, on the straight line."""
    g = L.girl((0, -4.5))
    L.target(GIRL, (0, 4.5))
    L.monster((0, 0))
    L.route(g, [(0, -4.5), (2.3, -1.2), (2.3, 1.2), (0, 4.5)])
    L.losing_route(g, [(0, -4.5), (0, 4.5)])


@level("It wakes up")
def _(L):
    """The chasing monster, alone: it wakes as the walk starts and a wide swing stays ahead of
    it."""
    g = L.girl((0, -4.5), base_range=1.5)
    L.target(GIRL, (0, 4.5))
    L.monster((1.6, 1.2), delay=0.3, speed=3.5, move=True)
    L.route(g, [(0, -4.5), (-3.8, -1.5), (-3.8, 2.0), (0, 4.5)])
    L.losing_route(g, [(0, -4.5), (0, 4.5)])


# ---------------------------------------------------------------- lasers


@level("Red switch", tutorial=True)
def _(L):
    """The girl's beam and her switch of its colour, alone, with the hand: touch the switch and
    the beam goes out. Winning it opens the first maze level."""
    g = L.girl((0, -4.5))
    L.target(GIRL, (0, 4.5))
    L.laser(GIRL, (-3, -1.5), (0, 1.5), (11, 0.3))
    L.route(g, [(0, -4.5), (-3, -1.5), (0, 4.5)])
    L.losing_route(g, [(0, -4.5), (0, 4.5)])


@level("Blue switch", tutorial=True, breather=True)
def _(L):
    """The colour pairing, with the hand: the beam across the girl's way has the boy's colour, so
    only his switch puts it out; one helps the other."""
    g = L.girl((-3, -4.5))
    b = L.boy((3, -4.5))
    L.target(GIRL, (-3, 4.5))
    L.target(BOY, (3, 4.5))
    L.laser(BOY, (0.8, -1.5), (-3, 2), (5, 0.3))
    L.route(g, [(-3, -4.5), (-3, 4.5)])
    L.route(b, [(3, -4.5), (0.8, -1.5), (3, 4.5)])
    L.losing_route(g, [(-3, -4.5), (-3, 4.5)])
    L.losing_route(b, [(3, -4.5), (3, 4.5)])


@level("Golden switch")
def _(L):
    """The golden switch either kind may touch, alone."""
    g = L.girl((-3, -4.5))
    b = L.boy((3, -4.5))
    L.target(GIRL, (-3, 4.5))
    L.target(BOY, (3, 4.5))
    L.laser(BOTH, (0, -1.8), (0, 2), (11, 0.3))
    L.route(g, [(-3, -4.5), (-0.3, -1.8), (-3, 4.5)])
    L.route(b, [(3, -4.5), (3, 4.5)])
    L.losing_route(g, [(-3, -4.5), (-3, 4.5)])
    L.losing_route(b, [(3, -4.5), (3, 4.5)])


# ---------------------------------------------------------------- fence


@level("Mind the fence", tutorial=True, walk_time=2.0)
def _(L):
    """The fence, alone, with the hand: it slides out across the only gap every two seconds, so
    a stroke let go at once meets it; the girl waits on her partner until it is back, then lets
    go. The gap is off to the side, so the way bends to it and no straight line, drawn at any
    moment, gets through. The walk takes 2 s, so the fence can be watched on the way."""
    g = L.girl((0, -4.5))
    L.target(GIRL, (0, 4.5))
    L.wall_box(-EDGE_X, 2.7, 0.9, 3.3)
    L.wall_box(3.1, 2.7, EDGE_X, 3.3)
    L.fence((4.3, 3.0), (2.0, 3.0), (2.3, 0.4), time_delay=1.0)
    way = [(0, -4.5), (2.0, 1.8), (2.0, 4.0), (0, 4.5)]
    # Wait on the partner until the fence has slid back, then let go (45 to 90 frames win).
    L.route(g, way, hold_end=68)
    # Let go at once: the girl reaches the gap while the fence blocks it.
    L.losing_route(g, way)


# ---------------------------------------------------------------- banana and hole


@level("Slippery", breather=True)
def _(L):
    """The banana, alone: a row of them on the straight line."""
    g = L.girl((0, -4.5))
    L.target(GIRL, (0, 4.5))
    L.banana((0, 0))
    L.banana((-1.3, 0.6))
    L.banana((-2.6, 1.2))
    L.route(g, [(0, -4.5), (2.2, -1.0), (2.2, 1.5), (0, 4.5)])
    L.losing_route(g, [(0, -4.5), (0, 4.5)])


@level("Holes", breather=True)
def _(L):
    """The hole, alone: three in a diagonal. Winning it opens the second maze level."""
    b = L.boy((-3, -4.5))
    L.target(BOY, (3, 4.5))
    L.hole((0, 0))
    L.hole((-1.2, 1.5))
    L.hole((1.2, -1.5))
    L.route(b, [(-3, -4.5), (-3.2, 2.8), (3, 4.5)])
    L.losing_route(b, [(-3, -4.5), (3, 4.5)])


# ---------------------------------------------------------------- combinations


def one_gap_in_holes(L, y):
    """A row of holes across the field at height `y`, walls at its ends, and one gap in the
    middle just wide enough for one walker at a time."""
    for x in (1.35, 2.7, 4.05):
        L.hole((x, y))
        L.hole((-x, y))
    L.wall_box(-EDGE_X, y - 0.25, -4.5, y + 0.25)
    L.wall_box(4.5, y - 0.25, EDGE_X, y + 0.25)


@level("Two gardens", breather=True)
def _(L):
    """A rest after the new hazards: bananas on one side, a wall and a banana on the other, the
    first combination, all in sight."""
    g = L.girl((-3, -5))
    b = L.boy((3, -5))
    L.target(GIRL, (-3, 5))
    L.target(BOY, (3, 5))
    L.wall_box(-0.3, -EDGE_Y, 0.3, EDGE_Y)
    L.banana((-3, -1.5))
    L.banana((-1.6, 1.8))
    L.banana((-4.4, 1.8))
    L.wall_box(0.3, -0.25, 3.6, 0.25)
    L.banana((4.8, 0))
    L.route(g, [(-3, -5), (-1.3, -1.5), (-3, 1.8), (-3, 5)])
    L.route(b, [(3, -5), (4.0, -1.5), (4.0, 1.0), (3, 5)])
    L.losing_route(g, [(-3, -5), (-3, 5)])
    L.losing_route(b, [(3, -5), (4.0, -1.5), (4.0, 1.0), (3, 5)])


@level("Guarded crossing", walk_time=1.2)
def _(L):
    """Crossing paths (level 3) with a still monster on the crossing point: the swap must happen
    away from the middle, and the two must not meet there either. Harder than 20: two things to
    avoid at one spot."""
    g = L.girl((-3.5, -5))
    b = L.boy((3.5, -5))
    L.target(GIRL, (3.5, 5))
    L.target(BOY, (-3.5, 5))
    L.monster((0, 0))
    L.monster((0, -2.2))
    L.monster((0, 2.2))
    L.route(g, [(-3.5, -5), (-2.0, -3.6), (2.0, -3.6), (4.6, 0), (3.5, 5)])
    L.route(b, [(3.5, -5), (4.7, -4.0), (1.2, 3.6), (-2.0, 3.6), (-3.5, 5)])
    L.losing_route(g, [(-3.5, -5), (-2.0, -3.6), (2.0, -3.6), (4.6, 0), (3.5, 5)])
    L.losing_route(b, [(3.5, -5), (-3.5, 5)])


@level("Monster corridor")
def _(L):
    """Two corridors: the empty one has a chaser beside it that wakes at once and cuts the line
    along the wall, the other a sleeping monster to swing wide of. Harder than 21: the way that
    looks free is the trap."""
    g = L.girl((0, -5), base_range=1.5)
    L.target(GIRL, (0, 5))
    L.wall_box(-1.2, -3.5, 1.2, 3.5)
    L.monster((-1.9, 0))
    L.monster((3.0, 1.0), delay=0.3, speed=3.0)
    L.route(g, [(0, -5), (-2.0, -3.8), (-3.8, -1.0), (-3.8, 1.0), (-2.0, 3.8), (0, 5)])
    L.losing_route(g, [(0, -5), (3.2, -3.8), (3.2, 3.8), (0, 5)])
    # Straight up the corridor into the sleeper.
    L.losing_attempt({g: [(0, -5), (-1.9, -3.8), (-1.9, 3.8), (0, 5)]})
    # Hugging the wall of the empty corridor, the chaser still cuts her off.
    L.losing_attempt({g: [(0, -5), (1.45, -3.7), (1.45, 3.7), (0, 5)]})


@level("Help each other")
def _(L):
    """Each switch opens the other's beam; two lasers at once."""
    g = L.girl((-3, -4.5))
    b = L.boy((3, -4.5))
    L.target(GIRL, (-3, 4.5))
    L.target(BOY, (3, 4.5))
    L.wall_box(-0.3, 0.5, 0.3, EDGE_Y)
    L.laser(BOY, (1.3, -2.0), (-2.9, 2.0), (4.8, 0.3))
    L.laser(GIRL, (-1.3, -2.0), (2.9, 2.0), (4.8, 0.3))
    L.route(g, [(-3, -4.5), (-1.3, -2.0), (-3, 4.5)])
    L.route(b, [(3, -4.5), (1.3, -2.0), (3, 4.5)])
    L.losing_route(g, [(-3, -4.5), (-3, 4.5)])
    L.losing_route(b, [(3, -4.5), (3, 4.5)])


@level("Fence on the left")
def _(L):
    """The fence on the girl's side and a banana on the boy's: the boy waits for her. Winning it
    opens the third maze level."""
    g = L.girl((-3, -4.5))
    b = L.boy((3, -4.5))
    L.target(GIRL, (-3, 4.5))
    L.target(BOY, (3, 4.5))
    L.wall_box(-0.3, -EDGE_Y, 0.3, EDGE_Y)
    L.wall_box(-EDGE_X, 0.7, -3.9, 1.3)
    L.wall_box(-2.1, 0.7, -0.3, 1.3)
    L.fence((-1.2, 1.0), (-3.0, 1.0), (1.8, 0.4), time_delay=1.0)
    L.banana((3, 0))
    L.route(g, [(-3, -4.5), (-3, 4.5)])
    L.route(b, [(3, -4.5), (1.5, 0), (3, 4.5)], hold_end=80)
    L.losing_route(g, [(-3, -4.5), (-3, 4.5)])
    L.losing_route(b, [(3, -4.5), (3, 4.5)])
    # Letting go at once sends the girl into the fence.
    L.losing_attempt({b: [(3, -4.5), (1.5, 0), (3, 4.5)]})


@level("Golden gate")
def _(L):
    """The golden switch guards the gate of both: the boy must get there first. Review prompt
    follows: a satisfying order puzzle."""
    g = L.girl((-3.5, -5))
    b = L.boy((3.5, -5))
    L.target(BOTH, (-3.5, 5))
    L.target(BOTH, (3.5, 5))
    L.wall_box(-EDGE_X, 1.5, -1.0, 2.0)
    L.wall_box(1.0, 1.5, EDGE_X, 2.0)
    L.laser(BOTH, (3.5, -1.5), (0, 1.75), (2.0, 0.3))
    L.wall_box(-2.5, -3.0, 2.5, -2.5)
    L.route(g, [(-3.5, -5), (-3.5, -1.0), (-0.5, 0.6), (-0.5, 3.0), (-3.5, 5)])
    L.route(b, [(3.5, -5), (3.5, -1.5), (0.6, 0.8), (0.6, 3.0), (3.5, 5)])
    L.losing_route(g, [(-3.5, -5), (-3.5, -1.0), (-0.5, 0.6), (-0.5, 3.0), (-3.5, 5)])
    L.losing_route(b, [(3.5, -5), (4.6, -3.0), (4.6, 0.0), (0.6, 0.8), (0.6, 3.0), (3.5, 5)])


@level("Slow and steady", breather=True)
def _(L):
    """A rest after the review: a slow walk (2.5 s) past bananas with a late chaser that a
    plain swing keeps clear of."""
    g = L.girl((-3.5, -5), base_range=2.5)
    L.target(GIRL, (3.5, 5))
    L.monster((3.5, -3.5), delay=1.0, speed=1.2)
    L.banana((-1.5, -2))
    L.banana((0.5, 0.5))
    L.banana((-2.5, 2.5))
    L.route(g, [(-3.5, -5), (-4.2, -1.0), (-1.5, 0.6), (-0.5, 2.5), (3.5, 5)])
    L.losing_route(g, [(-3.5, -5), (3.5, 5)])
    L.losing_attempt({g: [(-3.5, -5), (3.5, -3.5), (3.5, 5)]})


@level("Two fences", walk_time=2.5)
def _(L):
    """Two fences out of step across a way that zigzags between gaps on either side: the far one
    comes out every 2.25 s and meets a stroke let go at once, the near one every 4 s and meets a
    wait too long. One short wait suits both, and no straight line gets through at any moment.
    Harder than 26: the wait has to be found by watching both fences, and the walk takes 2.5 s
    so they can be watched on the way."""
    g = L.girl((0, -5))
    L.target(GIRL, (0, 5))
    # The gaps sit to either side, the near one left and the far one right.
    for y, gap in ((-2.5, -1.8), (2.5, 1.8)):
        L.wall_box(-EDGE_X, y - 0.3, gap - 1.1, y + 0.3)
        L.wall_box(gap + 1.1, y - 0.3, EDGE_X, y + 0.3)
    L.fence((-4.1, -2.5), (-1.8, -2.5), (2.3, 0.4), time_delay=3.0)
    L.fence((4.1, 2.5), (1.8, 2.5), (2.3, 0.4), time_delay=1.25)
    way = [(0, -5), (-1.8, -3.6), (-1.8, -1.4), (1.8, 1.4), (1.8, 3.6), (0, 5)]
    # Holds of 20 to 80 frames win.
    L.route(g, way, hold_end=50)
    # Letting go at once, the far fence is out; waiting three seconds, the near one.
    L.losing_route(g, way)
    L.losing_attempt({g: way}, hold_end={g: 180})


@level("Laser maze")
def _(L):
    """A zigzag with holes and a beam switched at the far end: the switch asks for the longest
    detour of the chapter so far."""
    b = L.boy((-3.5, -5), base_range=2.5)
    L.target(BOY, (3.5, 5))
    L.wall_box(-EDGE_X, -2.8, 2.5, -2.3)
    L.wall_box(-2.5, 0.0, EDGE_X, 0.5)
    L.wall_box(-EDGE_X, 2.8, 2.5, 3.3)
    L.laser(BOY, (-4.2, 1.4), (4.0, 3.05), (3.0, 0.3))
    L.hole((3.8, -1.2))
    L.hole((-1.0, 1.0))
    L.hole((1.5, 2.3))
    L.route(b, [(-3.5, -5), (4.0, -4.0), (3.8, -3.0), (2.3, -1.0), (-4.2, -1.0),
                (-4.2, 1.4), (-1.0, 2.3), (1.5, 1.0), (3.6, 1.6), (4.0, 4.0), (3.5, 5)])
    L.losing_route(b, [(-3.5, -5), (4.0, -4.0), (3.8, -3.0), (2.3, -1.0), (-4.2, -1.0),
                       (-3.2, 1.2), (-1.0, 2.3), (1.5, 1.0), (3.6, 1.6), (4.0, 4.0), (3.5, 5)])
    # Hugging the wall's end drops him into the first hole.
    L.losing_attempt({b: [(-3.5, -5), (4.0, -4.0), (3.8, -3.0), (3.8, -1.2), (2.3, -1.0),
                          (-4.2, -1.0), (-4.2, 1.4), (-1.0, 2.3), (1.5, 1.0), (3.6, 1.6),
                          (4.0, 4.0), (3.5, 5)]})


@level("Crossroads", breather=True)
def _(L):
    """Breather after 28: a crossing in one gap between sleeping monsters."""
    g = L.girl((-2.5, -1.8))
    b = L.boy((3.5, -5))
    L.target(GIRL, (3.5, 5))
    L.target(BOY, (-3.5, 5))
    L.wall_box(-EDGE_X, -0.3, -0.9, 0.3)
    L.wall_box(0.9, -0.3, EDGE_X, 0.3)
    L.monster((-3.5, 2.0))
    L.monster((3.5, -2.0))
    L.route(g, [(-2.5, -1.8), (0, -0.8), (0, 1.0), (3.5, 5)])
    L.route(b, [(3.5, -5), (0.3, -1.0), (-0.3, 1.0), (-3.5, 5)])
    L.losing_route(g, [(-2.5, -1.8), (0, -0.8), (0, 1.0), (3.5, 5)])
    L.losing_route(b, [(3.5, -5), (3.5, -1.2), (0.3, -0.8), (-0.3, 1.0), (-3.5, 5)])


@level("A bit of everything")
def _(L):
    """Beam, banana, hole and monster split over two halves; the girl's beam closes the boy's
    whole half, so her switch must come first. Harder than 29: an order on top of three things
    to keep off."""
    g = L.girl((-3.5, -5), base_range=1.5)
    b = L.boy((3.5, -5), base_range=1.5)
    L.target(GIRL, (-3.5, 5))
    L.target(BOY, (3.5, 5))
    L.wall_box(-0.3, -EDGE_Y, 0.3, -1.0)
    L.wall_box(-0.3, 1.0, 0.3, EDGE_Y)
    L.laser(GIRL, (-1.2, -3.0), (2.95, 2.0), (5.3, 0.3))
    L.banana((-3.5, -1.5))
    L.hole((-2.0, 2.2))
    L.monster((3.6, -1.0))
    L.route(g, [(-3.5, -5), (-1.2, -3.0), (-2.0, -0.6), (-4.0, 1.0), (-3.6, 5)])
    L.route(b, [(3.5, -5), (1.8, -2.4), (1.8, 0.8), (3.5, 5)])
    L.losing_route(g, [(-3.5, -5), (-3.5, 5)])
    L.losing_route(b, [(3.5, -5), (1.8, -2.4), (1.8, 0.8), (3.5, 5)])
    # Her switch missed, his beam stays on; her short cut finds the hole; his the monster.
    L.losing_attempt({g: [(-3.5, -5), (-2.4, -3.0), (-2.0, -0.6), (-4.0, 1.0), (-3.6, 5)]})
    L.losing_attempt({g: [(-3.5, -5), (-1.2, -3.0), (-2.0, -0.6), (-2.0, 2.2), (-3.6, 5)]})
    L.losing_attempt({b: [(3.5, -5), (3.6, -1.0), (3.5, 5)]})


@level("Three of a kind")
def _(L):
    """Three walkers, alone as the new thing: the boy takes the middle rainbow partner round the
    wall."""
    g = L.girl((-3.5, -5))
    b = L.boy((0, -5))
    g2 = L.girl((3.5, -5))
    L.target(GIRL, (-3.5, 5))
    L.target(BOTH, (0, 5))
    L.target(GIRL, (3.5, 5))
    L.wall_box(-2.0, -1.0, 2.0, -0.5)
    L.hole((-3.5, 1.5))
    L.hole((3.5, 1.5))
    L.route(g, [(-3.5, -5), (-3.5, -1.5), (-2.2, 1.5), (-3.5, 5)])
    L.route(b, [(0, -5), (2.5, -2.5), (2.5, 0.0), (0, 5)])
    L.route(g2, [(3.5, -5), (4.5, -0.5), (4.7, 1.5), (3.5, 5)])
    L.losing_route(g, [(-3.5, -5), (-3.5, -1.5), (-2.2, 1.5), (-3.5, 5)])
    L.losing_route(b, [(0, -5), (-2.5, -2.5), (-2.5, 0.0), (0, 5)])
    L.losing_route(g2, [(3.5, -5), (4.5, -0.5), (4.7, 1.5), (3.5, 5)])
    L.losing_attempt({g: [(-3.5, -5), (-3.5, 5)]})


@level("Monster hunt", breather=True)
def _(L):
    """A rest after the three walkers: two chasers and two sleepers on the straight lines, all
    in sight, and the outer edges are the way."""
    g = L.girl((-3.5, -5), base_range=1.5)
    b = L.boy((3.5, -5), base_range=1.5)
    L.target(GIRL, (-3.5, 5))
    L.target(BOY, (3.5, 5))
    L.wall_box(-0.3, -3.0, 0.3, 3.0)
    L.monster((-1.5, -2.2), delay=0.6, speed=2.2, move=True)
    L.monster((1.5, -2.2), delay=0.6, speed=2.2, move=True)
    L.monster((-3.3, 0.5))
    L.monster((3.3, 0.5))
    L.route(g, [(-3.5, -5), (-4.7, -2.0), (-4.7, 2.0), (-3.5, 5)])
    L.route(b, [(3.5, -5), (4.7, -2.0), (4.7, 2.0), (3.5, 5)])
    # Straight into a monster before it even starts to move.
    L.losing_route(g, [(-3.5, -5), (-1.5, -2.2), (-2.2, 1.5), (-3.5, 5)])
    L.losing_route(b, [(3.5, -5), (4.7, -2.0), (4.7, 2.0), (3.5, 5)])
    L.losing_attempt({b: [(3.5, -5), (1.5, -2.2), (2.2, 1.5), (3.5, 5)]})


@level("Rainbow fence")
def _(L):
    """The fence with rainbow partners: the boy waits for it in the middle gap."""
    g = L.girl((-3.5, -5))
    b = L.boy((3.5, -5))
    L.target(BOTH, (-3.5, 5))
    L.target(BOTH, (3.5, 5))
    L.wall_box(-EDGE_X, -0.3, -4.4, 0.3)
    L.wall_box(-2.8, -0.3, -0.8, 0.3)
    L.wall_box(0.8, -0.3, 2.8, 0.3)
    L.wall_box(4.2, -0.3, EDGE_X, 0.3)
    L.fence((-1.8, 0), (-3.6, 0), (1.7, 0.4), time_delay=1.0)
    L.banana((3.5, 0))
    L.banana((-1.8, 2.6))
    L.route(g, [(-3.5, -5), (-3.6, -1.0), (-3.6, 1.0), (-3.5, 5)])
    # Wait on the partner until the fence is back under the wall.
    L.route(b, [(3.5, -5), (0.3, -1.2), (0, 0), (0.3, 1.2), (3.5, 5)], hold_end=60)
    L.losing_route(g, [(-3.5, -5), (-3.6, -1.0), (-3.6, 1.0), (-3.5, 5)])
    L.losing_route(b, [(3.5, -5), (3.5, 5)], hold_end=56)
    # Letting go at once: the girl meets the fence in her gap.
    L.losing_attempt({b: [(3.5, -5), (0.3, -1.2), (0, 0), (0.3, 1.2), (3.5, 5)]})


@level("The last gate")
def _(L):
    """Fence, beam, banana, hole and chaser: the chapter's hard finale."""
    g = L.girl((-3.5, -5.2), base_range=1.5)
    b = L.boy((3.5, -5.2), base_range=1.5)
    L.target(GIRL, (-3.5, 5.2))
    L.target(BOY, (3.5, 5.2))
    L.wall_box(-EDGE_X, -0.3, -1.1, 0.3)
    L.wall_box(1.1, -0.3, 3.9, 0.3)
    L.fence((-2.3, 0), (0, 0), (2.3, 0.4), time_delay=1.0)
    L.laser(GIRL, (-1.8, -2.5), (4.7, 0), (1.6, 0.3))
    L.banana((-1.8, 3.0))
    L.hole((4.6, 3.2))
    L.monster((1.5, 4.5), delay=0.8, speed=2.5)
    L.route(g, [(-3.5, -5.2), (-1.8, -2.5), (0, -1.0), (0, 1.0), (-0.5, 3.5), (-3.5, 5.2)])
    # The girl's switch must be off before the boy reaches the beam; wait out the fence.
    L.route(b, [(3.5, -5.2), (4.7, -1.5), (4.7, 1.5), (3.0, 2.8), (3.5, 5.2)], hold_end=30)
    L.losing_route(g, [(-3.5, -5.2), (-3.4, -1.2), (0, -1.0), (0, 1.0), (-0.5, 3.5),
                       (-3.5, 5.2)])
    L.losing_route(b, [(3.5, -5.2), (4.7, -1.5), (4.7, 1.5), (3.0, 2.8), (3.5, 5.2)],
                   hold_end=31)
    L.losing_attempt({g: [(-3.5, -5.2), (-1.8, -2.5), (0, -1.0), (0, 1.0), (-1.8, 3.0),
                          (-3.5, 5.2)]})
    L.losing_attempt({b: [(3.5, -5.2), (4.7, -1.5), (4.7, 1.5), (4.6, 3.2), (3.5, 5.2)]},
                     hold_end={b: 31})
    L.losing_attempt({b: [(3.5, -5.2), (4.7, -1.5), (4.7, 1.5), (3.0, 2.8), (1.6, 4.3),
                          (3.5, 5.2)]}, hold_end={b: 31})
    # Holding on a moment too long: the girl meets the fence in the middle gap.
    L.losing_attempt({b: [(3.5, -5.2), (4.7, -1.5), (4.7, 1.5), (3.0, 2.8), (3.5, 5.2)]},
                     hold_end={b: 90})


# ---------------------------------------------------------------- a breather, then the middle


@level("Three in a row", breather=True)
def _(L):
    """Breather after the last gate: three walkers again, and only one hole in the way of the
    middle one. Harder than level 31 only in that the boy's detour must keep off both girls."""
    g = L.girl((-3.5, -5))
    b = L.boy((0, -5))
    g2 = L.girl((3.5, -5))
    L.target(GIRL, (-3.5, 5))
    L.target(BOY, (0, 5))
    L.target(GIRL, (3.5, 5))
    L.hole((0, 0))
    L.hole((1.2, 0.4))
    L.route(g, [(-3.5, -5), (-3.5, 5)])
    L.route(b, [(0, -5), (-1.6, -1.0), (-1.6, 1.0), (0, 5)])
    L.route(g2, [(3.5, -5), (3.5, 5)])
    L.losing_route(g, [(-3.5, -5), (-3.5, 5)])
    L.losing_route(b, [(0, -5), (0, 5)])
    L.losing_route(g2, [(3.5, -5), (3.5, 5)])


@level("Rainbow holes", walk_time=1.3)
def _(L):
    """A row of holes with one gap in the middle for two walkers and two rainbow partners: the
    shared gap of level 9 again, now with holes either side. Harder than 35: both head for the
    gap at once, so the girl, nearer to it, goes first and the boy loops round to come through
    behind her."""
    g = L.girl((-3, -2.5))
    b = L.boy((3, -5))
    L.target(BOTH, (-3, 5))
    L.target(BOTH, (3, 5))
    one_gap_in_holes(L, -0.5)
    L.route(g, [(-3, -2.5), (0, -1.5), (0, 0.5), (-3, 5)])
    L.route(b, [(3, -5), (4.6, -3.5), (4.6, -1.8), (0.3, -1.8), (0, 0.5), (3, 5)])
    # Both straight at the gap: they meet in it.
    L.losing_route(g, [(-3, -2.5), (0, -1.5), (0, 0.5), (-3, 5)])
    L.losing_route(b, [(3, -5), (0, -1.5), (0, 0.5), (3, 5)])
    # Cutting past the gap's edge drops the boy into a hole.
    L.losing_attempt({b: [(3, -5), (1.35, -0.5), (3, 5)]})


@level("The long road", breather=True)
def _(L):
    """A long serpentine with a hole in each bend: the walk takes 3 s, so the path can be
    followed by eye. A rest after 36: nothing moves, and the only care is drawing every bend
    tight."""
    g = L.girl((-3.8, -5.5), base_range=3.5)
    L.target(GIRL, (3.8, 5.5))
    L.wall_box(-EDGE_X, -3.5, 3.0, -3.0)
    L.wall_box(-3.0, -1.0, EDGE_X, -0.5)
    L.wall_box(-EDGE_X, 1.5, 3.0, 2.0)
    L.wall_box(-3.0, 4.0, EDGE_X, 4.5)
    L.hole((4.7, -4.6))
    L.hole((-4.7, -1.9))
    L.hole((4.7, 0.6))
    L.hole((-4.7, 3.0))
    L.route(g, [(-3.8, -5.5), (3.0, -4.8), (4.2, -3.3), (3.5, -2.2), (-3.5, -2.0), (-4.2, -0.8),
                (-3.5, 0.5), (3.5, 0.6), (4.2, 1.7), (3.5, 3.0), (-3.5, 3.1), (-4.2, 4.3),
                (-3.0, 5.4), (3.8, 5.5)])
    L.losing_route(g, [(-3.8, -5.5), (3.0, -4.8), (4.7, -3.3), (3.5, -2.2), (-3.5, -2.0),
                       (-4.2, -0.8), (-3.5, 0.5), (3.5, 0.6), (4.2, 1.7), (3.5, 3.0),
                       (-3.5, 3.1), (-4.2, 4.3), (-3.0, 5.4), (3.8, 5.5)])


@level("Banana lane", walk_time=1.3)
def _(L):
    """Two walkers swap sides through a row of bananas with three gaps: the middle one is where
    their straight ways meet, so each takes the side gap on the other's side; those ways cross
    below the row, and the boy first loops round below his start so that the girl is past.
    Harder than 37: a crossing that needs a wait, on top of the lanes."""
    g = L.girl((-3, -5))
    b = L.boy((3, -5))
    L.target(GIRL, (3, 5))
    L.target(BOY, (-3, 5))
    for x in (-4.6, -3.2, -1.0, 1.0, 3.2, 4.6):
        L.banana((x, 0))
    L.route(g, [(-3, -5), (2.2, -1.0), (2.2, 1.0), (3, 5)])
    L.route(b, [(3, -5), (3.0, -6.2), (-2.2, -1.0), (-2.2, 1.0), (-3, 5)])
    L.losing_route(g, [(-3, -5), (3, 5)])
    L.losing_route(b, [(3, -5), (-3, 5)])
    # Straight up her own side she slips on a banana.
    L.losing_attempt({g: [(-3, -5), (-3.2, -1.0), (-3.2, 1.0), (3, 5)]})


@level("Who goes first")
def _(L):
    """Switch order: the girl's beam closes the boy's way and the boy's switch sits past it, so
    the girl must reach her switch before the boy reaches the beam, and the boy his before she
    reaches his. Fewer tries than 38, a rest after its crossing, but new in kind: both switches
    sit off the straight lines, and a girl who wanders first is too late."""
    g = L.girl((-3.5, -5))
    b = L.boy((3.5, -5))
    L.target(GIRL, (-3.5, 5))
    L.target(BOY, (3.5, 5))
    L.wall_box(-0.3, -EDGE_Y, 0.3, EDGE_Y)
    L.laser(GIRL, (-1.4, -3.0), (2.95, -1.0), (5.3, 0.3))
    L.laser(BOY, (1.4, 1.0), (-2.95, 3.0), (5.3, 0.3))
    L.route(g, [(-3.5, -5), (-1.4, -3.0), (-4.5, 0.5), (-3.5, 5)])
    L.route(b, [(3.5, -5), (1.4, 1.0), (3.5, 5)])
    # A girl who wanders before her switch leaves her beam on when the boy gets there.
    L.losing_route(g, [(-3.5, -5), (-4.6, -1.5), (-1.4, -3.0), (-4.5, 0.5), (-3.5, 5)])
    L.losing_route(b, [(3.5, -5), (1.4, 1.0), (3.5, 5)])
    # A boy who skips his switch leaves her beam across the top on.
    L.losing_attempt({b: [(3.5, -5), (3.5, 5)]})


@level("Outrun it")
def _(L):
    """A chasing monster that wakes early on the straight line: a wide swing keeps the girl
    ahead of it. Harder than 39 because the chaser is fast and the swing must be wide."""
    g = L.girl((0, -5), base_range=1.5)
    L.target(GIRL, (0, 5))
    L.monster((0, -1), delay=0.3, speed=4.0, move=True)
    L.route(g, [(0, -5), (4.6, -3), (4.6, 3), (0, 5)])
    L.losing_route(g, [(0, -5), (0.8, -3), (0.8, 3), (0, 5)])


@level("Switch chain")
def _(L):
    """Breather after the chaser, then a chain: the boy's switch opens the girl's way, hers opens
    his. The new idea is only that the switches sit behind each other's beams."""
    g = L.girl((-3.5, -5))
    b = L.boy((3.5, -5))
    L.target(GIRL, (-3.5, 5))
    L.target(BOY, (3.5, 5))
    L.wall_box(-0.3, -EDGE_Y, 0.3, EDGE_Y)
    L.laser(BOY, (2.0, -3.2), (-2.95, 0.5), (5.3, 0.3))
    L.laser(GIRL, (-2.0, 1.3), (2.95, 1.5), (5.3, 0.3))
    # Each only calls at the switch on the way: the chain needs no detour.
    L.route(g, [(-3.5, -5), (-2.0, 1.3), (-3.5, 5)])
    L.route(b, [(3.5, -5), (2.0, -3.2), (3.5, 5)])
    L.losing_route(g, [(-3.5, -5), (-3.5, 5)])
    L.losing_route(b, [(3.5, -5), (2.0, -3.2), (3.5, 5)])


@level("Ring of holes", walk_time=1.2, breather=True)
def _(L):
    """Breather: one walker, a ring of holes with a single opening on the far side. Easier than
    41; it asks only for a calm loop."""
    b = L.boy((0, -5))
    L.target(BOY, (0, 1.0))
    for i in range(9):
        angle = math.radians(90 + 30 + i * 30)
        L.hole((2.6 * math.cos(angle), 1.0 + 2.6 * math.sin(angle)))
    L.route(b, [(0, -5), (3.8, -2.0), (3.8, 3.2), (1.0, 3.9), (0, 1.0)])
    L.losing_route(b, [(0, -5), (0, 1.0)])


@level("Fence and friend")
def _(L):
    """The fence again with a helper: the boy's switch opens the girl's beam, and the girl must
    then meet the fence's gap. Harder than 42: a timing and an order at once."""
    g = L.girl((0, -5.2), base_range=1.5)
    b = L.boy((3.5, -5.2))
    L.target(GIRL, (0, 5.2))
    L.target(BOY, (3.5, 0.8))
    L.wall_box(-EDGE_X, 1.7, -1.1, 2.3)
    L.wall_box(1.1, 1.7, EDGE_X, 2.3)
    L.fence((-2.3, 2.0), (0, 2.0), (2.3, 0.4), time_delay=1.5)
    L.laser(BOY, (4.6, -1.5), (-1.5, -0.5), (7.0, 0.3))
    L.route(g, [(0, -5.2), (0, 5.2)], hold_end=120)
    L.route(b, [(3.5, -5.2), (4.6, -1.5), (3.5, 0.8)])
    L.losing_route(g, [(0, -5.2), (0, 5.2)])
    L.losing_route(b, [(3.5, -5.2), (4.6, -1.5), (3.5, 0.8)])


@level("Holes and a sleeper", walk_time=1.3)
def _(L):
    """The one gap of level 36 for a crossing pair, with a sleeping monster just past it: each
    must swing round the sleeper on the far side, and the boy must loop below until the girl is
    through. Harder than 43: no rainbow partner to trade, and the gap, the swing and the wait
    all at once."""
    g = L.girl((-3.5, -3))
    b = L.boy((3.5, -5))
    L.target(GIRL, (3.5, 5))
    L.target(BOY, (-3.5, 5))
    one_gap_in_holes(L, -0.5)
    L.monster((0, 2.3))
    L.route(g, [(-3.5, -3), (0, -1.5), (0, 0.5), (1.4, 2.3), (3.5, 5)])
    L.route(b, [(3.5, -5), (4.6, -3.5), (4.6, -1.8), (0.3, -1.8), (0, 0.5), (-1.4, 2.3),
                (-3.5, 5)])
    # Both straight at the gap: they meet in it.
    L.losing_route(g, [(-3.5, -3), (0, -1.5), (0, 0.5), (1.4, 2.3), (3.5, 5)])
    L.losing_route(b, [(3.5, -5), (0, -1.5), (0, 0.5), (-1.4, 2.3), (-3.5, 5)])
    # Straight on past the gap, the girl walks into the sleeper; the boy cutting the gap's edge
    # drops into a hole.
    L.losing_attempt({g: [(-3.5, -3), (0, -1.5), (0, 0.5), (0, 3.0), (3.5, 5)]})
    L.losing_attempt({b: [(3.5, -5), (4.6, -3.5), (4.6, -1.8), (1.35, -0.5), (-1.4, 2.3),
                          (-3.5, 5)]})


@level("Quiet garden", breather=True)
def _(L):
    """Breather after the fence and the holes: one banana and one sleeping monster on the straight
    lines, nothing that moves. Easier than 44."""
    g = L.girl((-3, -5))
    b = L.boy((3, -5))
    L.target(GIRL, (-3, 5))
    L.target(BOY, (3, 5))
    L.banana((-3, 0))
    L.monster((3, 1))
    L.route(g, [(-3, -5), (-1.5, 0), (-3, 5)])
    L.route(b, [(3, -5), (4.6, 1), (3, 5)])
    L.losing_route(g, [(-3, -5), (-3, 5)])
    L.losing_route(b, [(3, -5), (4.6, 1), (3, 5)])
    L.losing_attempt({b: [(3, -5), (3, 5)]})


@level("Two corridors, one key")
def _(L):
    """A golden switch behind the boy's wall closes both corridors' beams: whoever reaches it must
    do so before the other reaches a beam. Harder than 45: the key is far from both."""
    g = L.girl((-3.5, -5.2))
    b = L.boy((3.5, -5.2))
    L.target(GIRL, (-3.5, 5.2))
    L.target(BOY, (3.5, 5.2))
    L.wall_box(-0.3, -2.0, 0.3, EDGE_Y)
    L.laser(BOTH, (0, -4.0), (0, 2.5), (11, 0.3))
    L.hole((-3.5, -1.0))
    L.hole((3.5, -1.0))
    L.route(g, [(-3.5, -5.2), (-0.6, -4.0), (-2.0, -1.0), (-3.5, 5.2)])
    L.route(b, [(3.5, -5.2), (4.7, -3.0), (4.7, 1.0), (3.5, 5.2)])
    L.losing_route(g, [(-3.5, -5.2), (-2.0, -1.0), (-3.5, 5.2)])
    L.losing_route(b, [(3.5, -5.2), (4.7, -3.0), (4.7, 1.0), (3.5, 5.2)])


@level("Fence between them")
def _(L):
    """The fence of level 43 with both walkers through its one gap: the girl crosses the whole
    field, through a beam the boy puts out for her, and the boy follows her through the gap to
    his partner just past it. Harder than 46: a wait, an order and a shared gap at once."""
    g = L.girl((-3.0, -5.2), base_range=1.5)
    b = L.boy((3.0, -5.2), base_range=1.5)
    L.target(GIRL, (3.0, 5.2))
    L.target(BOY, (2.4, 3.3))
    L.wall_box(-EDGE_X, 1.7, -1.1, 2.3)
    L.wall_box(1.1, 1.7, EDGE_X, 2.3)
    L.fence((-2.3, 2.0), (0, 2.0), (2.3, 0.4), time_delay=1.5)
    L.laser(BOY, (4.6, -3.0), (-2.8, -1.0), (5.6, 0.3))
    L.route(g, [(-3.0, -5.2), (-0.3, -1.6), (-0.3, 3.0), (3.0, 5.2)], hold_end=50)
    L.route(b, [(3.0, -5.2), (4.6, -3.0), (4.6, -1.0), (0.3, 1.2), (0.3, 2.8), (2.4, 3.3)])
    L.losing_route(g, [(-3.0, -5.2), (-0.3, -1.6), (-0.3, 3.0), (3.0, 5.2)], hold_end=50)
    L.losing_route(b, [(3.0, -5.2), (0.3, 1.2), (0.3, 2.8), (2.4, 3.3)])
    # Letting go at once: she reaches the fence while it is out.
    L.losing_attempt({g: [(-3.0, -5.2), (-0.3, -1.6), (-0.3, 3.0), (3.0, 5.2)]})


@level("Slalom", breather=True)
def _(L):
    """Breather: a slow slalom through three rows of bananas, each open at the other end, 2.5 s of
    walk to watch. Easier than 47; it only asks for a steady hand."""
    b = L.boy((0, -5.5), base_range=2.5)
    L.target(BOY, (0, 5.5))
    for y, side in ((-3.0, 1), (0.0, -1), (3.0, 1)):
        for x in (-4.6, -3.0, -1.4, 0.2, 1.8):
            L.banana((side * x, y))
    L.route(b, [(0, -5.5), (3.6, -4.0), (3.6, -1.6), (-3.6, -1.4), (-3.6, 1.4), (3.6, 1.6),
                (3.6, 4.2), (0, 5.5)])
    L.losing_route(b, [(0, -5.5), (3.6, -4.0), (3.6, -1.6), (-3.6, -1.4), (-3.6, 1.4),
                       (0, 5.5)])


@level("Across the garden")
def _(L):
    """Level 47's long diagonal through the boy's beam and the fence's gap, now between a banana
    and a hole: the wait, the order and a narrow line at once. Harder than 48."""
    g = L.girl((-3.0, -5.2), base_range=1.5)
    b = L.boy((3.0, -5.2), base_range=1.5)
    L.target(GIRL, (3.0, 5.2))
    L.target(BOY, (3.0, 0.8))
    L.wall_box(-EDGE_X, 1.7, -1.1, 2.3)
    L.wall_box(1.1, 1.7, EDGE_X, 2.3)
    L.fence((-2.3, 2.0), (0, 2.0), (2.3, 0.4), time_delay=1.5)
    L.laser(BOY, (4.6, -3.0), (-2.8, -1.0), (5.6, 0.3))
    L.banana((-2.0, -2.4))
    L.hole((0.9, 3.6))
    L.route(g, [(-3.0, -5.2), (-0.3, -2.6), (-0.3, 3.0), (-0.6, 4.4), (3.0, 5.2)],
            hold_end=120)
    L.route(b, [(3.0, -5.2), (4.6, -3.0), (3.0, 0.8)])
    L.losing_route(g, [(-3.0, -5.2), (-0.3, -2.6), (-0.3, 3.0), (-0.6, 4.4), (3.0, 5.2)])
    L.losing_route(b, [(3.0, -5.2), (4.6, -3.0), (3.0, 0.8)])
    # The boy skipping his switch; the girl cutting past the banana, or past the hole.
    L.losing_attempt({b: [(3.0, -5.2), (3.0, 0.8)]})
    L.losing_attempt({g: [(-3.0, -5.2), (-2.0, -2.4), (-0.3, 3.0), (-0.6, 4.4), (3.0, 5.2)]},
                     hold_end={g: 200})
    L.losing_attempt({g: [(-3.0, -5.2), (-0.3, -2.6), (-0.3, 3.0), (0.9, 3.6), (3.0, 5.2)]},
                     hold_end={g: 200})


@level("The long road back")
def _(L):
    """Two serpentines side by side with a beam across each, each switched from the other side: the
    long walks must be drawn so that each switch comes before the other's beam, and the beams run
    to the edges, so neither can be walked round. Harder than 49 in its length and its order."""
    g = L.girl((-3.0, -5.5), base_range=3.0)
    b = L.boy((3.0, -5.5), base_range=3.0)
    L.target(GIRL, (-3.0, 5.5))
    L.target(BOY, (3.0, 5.5))
    L.wall_box(-0.3, -EDGE_Y, 0.3, EDGE_Y)
    L.wall_box(-EDGE_X, -2.5, -1.6, -2.0)
    L.wall_box(-4.2, 1.0, -0.3, 1.5)
    L.wall_box(1.6, -2.5, EDGE_X, -2.0)
    L.wall_box(0.3, 1.0, 4.2, 1.5)
    L.laser(BOY, (4.7, -3.8), (-2.95, 3.5), (5.3, 0.3))
    L.laser(GIRL, (-4.7, -3.8), (2.95, 3.5), (5.3, 0.3))
    L.route(g, [(-3.0, -5.5), (-4.7, -3.8), (-1.0, -3.2), (-1.0, -0.4), (-4.8, -0.4),
                (-4.8, 2.6), (-3.0, 5.5)])
    L.route(b, [(3.0, -5.5), (4.7, -3.8), (1.0, -3.2), (1.0, -0.4), (4.8, -0.4),
                (4.8, 2.6), (3.0, 5.5)])
    L.losing_route(g, [(-3.0, -5.5), (-1.0, -3.2), (-1.0, -0.4), (-4.8, -0.4),
                       (-4.8, 2.6), (-3.0, 5.5)])
    L.losing_route(b, [(3.0, -5.5), (4.7, -3.8), (1.0, -3.2), (1.0, -0.4), (4.8, -0.4),
                       (4.8, 2.6), (3.0, 5.5)])
    # The boy skipping his switch leaves the girl's beam on.
    L.losing_attempt({b: [(3.0, -5.5), (1.0, -3.2), (1.0, -0.4), (4.8, -0.4), (4.8, 2.6),
                          (3.0, 5.5)]})


@level("Chaser at the gate", breather=True)
def _(L):
    """Breather before the last ten: one walker, a wall with one gap and a chaser that wakes by it;
    only a path that reaches the gap early stays ahead."""
    g = L.girl((-3.5, -5.2), base_range=1.5)
    L.target(GIRL, (3.5, 5.2))
    L.wall_box(-EDGE_X, -0.3, 2.6, 0.3)
    L.monster((-3.0, 2.5), delay=0.5, speed=4.5, move=True)
    L.route(g, [(-3.5, -5.2), (4.0, -1.0), (4.0, 1.0), (3.5, 5.2)])
    # Turning back towards it after the gap walks into its arms.
    L.losing_route(g, [(-3.5, -5.2), (4.0, -1.0), (4.0, 1.0), (-2.0, 2.5), (3.5, 5.2)])


# ---------------------------------------------------------------- the last ten


@level("Four of us")
def _(L):
    """The last ten begin: four walkers for the first time, each pair swapping columns: the
    diagonals are drawn straight and the others climb first and cross them near the top, after they
    have passed. Harder than anything before it: four strokes to fit together."""
    g = L.girl((-4.2, -5))
    b = L.boy((-1.4, -5))
    g2 = L.girl((1.4, -5))
    b2 = L.boy((4.2, -5))
    L.target(BOY, (-4.2, 5))
    L.target(GIRL, (-1.4, 5))
    L.target(BOY, (1.4, 5))
    L.target(GIRL, (4.2, 5))
    L.route(g, [(-4.2, -5), (-1.4, 5)])
    L.route(b, [(-1.4, -5), (-1.4, 3.5), (-4.7, 3.5), (-4.2, 5)])
    L.route(g2, [(1.4, -5), (1.4, 3.5), (4.7, 3.5), (4.2, 5)])
    L.route(b2, [(4.2, -5), (1.4, 5)])
    L.losing_route(g, [(-4.2, -5), (-1.4, 5)])
    L.losing_route(b, [(-1.4, -5), (-4.2, 5)])
    L.losing_route(g2, [(1.4, -5), (1.4, 3.5), (4.7, 3.5), (4.2, 5)])
    L.losing_route(b2, [(4.2, -5), (1.4, 5)])


@level("Crossed beams", walk_time=1.3)
def _(L):
    """The two swap sides beyond two beams, each one's switch low on the other's side: both
    cross to switch for each other, the boy round below the girl so that they do not meet,
    before either reaches the beams. Fewer strokes than 52, but two switches and two
    crossings that must fit together."""
    g = L.girl((-3.5, -5))
    b = L.boy((3.5, -5))
    L.target(GIRL, (3.5, 5))
    L.target(BOY, (-3.5, 5))
    L.laser(GIRL, (4.6, -3.5), (0, 1.0), (11, 0.3))
    L.laser(BOY, (-4.6, -1.5), (0, 2.5), (11, 0.3))
    L.route(g, [(-3.5, -5), (4.6, -3.5), (3.5, 5)])
    L.route(b, [(3.5, -5), (0, -6.3), (-4.6, -1.5), (-3.5, 5)])
    L.losing_route(g, [(-3.5, -5), (3.5, 5)])
    L.losing_route(b, [(3.5, -5), (-3.5, 5)])
    # Both to their switches the short way: they meet on the way.
    L.losing_attempt({b: [(3.5, -5), (-4.6, -1.5), (-3.5, 5)]})
    # Each switch skipped leaves a beam on.
    L.losing_attempt({g: [(-3.5, -5), (2.0, -3.5), (3.5, 5)]})
    L.losing_attempt({b: [(3.5, -5), (0, -6.3), (-2.5, -1.5), (-3.5, 5)]})


@level("Rainbow trio")
def _(L):
    """Three walkers; the girl on the left must leave the rainbow partner in the middle and the boy
    take the far corner, climbing the edge. After 53's switches a pairing puzzle with a third
    stroke: the obvious pairing bumps, and the right one crosses."""
    g = L.girl((-3.5, -5))
    b = L.boy((0, -5))
    g2 = L.girl((3.5, -5))
    L.target(BOY, (-3.5, 5))
    L.target(BOTH, (0, 5))
    L.target(GIRL, (3.5, 5))
    L.route(g, [(-3.5, -5), (0, 5)])
    L.route(b, [(0, -5), (-4.6, -3), (-4.6, 3), (-3.5, 5)])
    L.route(g2, [(3.5, -5), (3.5, 5)])
    L.losing_route(g, [(-3.5, -5), (0, 5)])
    L.losing_route(b, [(0, -5), (-3.5, 5)])
    L.losing_route(g2, [(3.5, -5), (3.5, 5)])


def three_beams(L, boy_bend):
    """Three walkers in three columns, each column closed by a beam whose switch is on another's
    side. The boy and the left girl start in each other's columns, so their ways to the switches
    cross in the one open strip below the walls: the boy first loops round below his start, so
    that the girl is past him when he heads across. `boy_bend` is his way up his column."""
    b = L.boy((-3.8, -5.2))
    g = L.girl((0, -5.2))
    g2 = L.girl((3.8, -5.2))
    L.target(GIRL, (-3.8, 5.2))
    L.target(BOY, (0, 5.2))
    L.target(GIRL, (3.8, 5.2))
    L.wall_box(-1.9, -1.0, -1.6, EDGE_Y)
    L.wall_box(1.6, -1.0, 1.9, EDGE_Y)
    L.laser(BOY, (-0.6, -3.2), (-3.75, 2.0), (3.7, 0.3))
    L.laser(GIRL, (-3.8, -2.0), (0, 3.0), (3.2, 0.3))
    L.laser(BOTH, (1.0, -2.4), (3.75, 1.0), (3.7, 0.3))
    loop = [(-3.8, -5.2), (-5.0, -6.0), (-3.0, -6.2)]
    L.route(b, loop + [(-0.6, -3.2), (1.0, -2.4)] + boy_bend)
    L.route(g, [(0, -5.2), (-3.8, -2.0), (-4.8, 0.5), (-3.8, 5.2)])
    L.route(g2, [(3.8, -5.2), (4.8, -2.0), (3.8, 5.2)])
    # Straight to the switches, the boy and the girl meet where their ways cross.
    L.losing_route(b, [(-3.8, -5.2), (-0.6, -3.2), (1.0, -2.4)] + boy_bend)
    L.losing_route(g, [(0, -5.2), (-3.8, -2.0), (-4.8, 0.5), (-3.8, 5.2)])
    L.losing_route(g2, [(3.8, -5.2), (4.8, -2.0), (3.8, 5.2)])
    # Each switch skipped leaves someone's beam on.
    L.losing_attempt({b: loop + [(1.0, -5.0), (1.0, -2.4)] + boy_bend})
    L.losing_attempt({b: loop + [(-0.6, -3.2)] + boy_bend})
    L.losing_attempt({g: [(0, -5.2), (-5.0, -3.5), (-5.0, 0.5), (-3.8, 5.2)]})
    return b, loop


@level("Everyone's switch", walk_time=1.3)
def _(L):
    """For the review that follows: three walkers, three beams, each switch on another's side,
    and the boy and the left girl start in each other's columns, so their ways to the switches
    cross. Harder than the trio: an order of switches on top of a crossing that needs a wait; a
    neat answer once both are seen."""
    three_beams(L, [(0, 0), (0, 5.2)])


@level("Four and a key")
def _(L):
    """The four of level 52 under a beam that only the golden switch low in the middle puts out:
    the left girl's diagonal must bend through it before anyone reaches the beam. As many tries as
    55, in more strokes: four, a crossing each side and an order."""
    a = L.girl((-4.2, -5))
    b = L.boy((-1.4, -5))
    c = L.girl((1.4, -5))
    d = L.boy((4.2, -5))
    for x, kind in ((-4.2, BOY), (-1.4, GIRL), (1.4, BOY), (4.2, GIRL)):
        L.target(kind, (x, 5))
    L.laser(BOTH, (0, -3.6), (0, 1.0), (11, 0.3))
    L.route(a, [(-4.2, -5), (-0.5, -3.6), (-1.4, 5)])
    L.route(b, [(-1.4, -5), (-2.2, 3.5), (-4.7, 3.5), (-4.2, 5)])
    L.route(c, [(1.4, -5), (2.2, 3.5), (4.7, 3.5), (4.2, 5)])
    L.route(d, [(4.2, -5), (1.4, 5)])
    L.losing_route(a, [(-4.2, -5), (-1.4, 5)])
    L.losing_route(b, [(-1.4, -5), (-2.2, 3.5), (-4.7, 3.5), (-4.2, 5)])
    L.losing_route(c, [(1.4, -5), (2.2, 3.5), (4.7, 3.5), (4.2, 5)])
    L.losing_route(d, [(4.2, -5), (1.4, 5)])


@level("Three beams, one sleeper", walk_time=1.3)
def _(L):
    """Level 55's crossing and three beams with a sleeping monster on the boy's way up: after
    the wait and both switches his bend must also pass it. About as hard as 55 and 56, the
    monster plain to see, but one more thing to fit into the boy's long stroke."""
    L.monster((0.3, 1.0))
    b, loop = three_beams(L, [(-0.9, 0), (-0.9, 2.0), (0, 5.2)])
    # Straight up the middle, he walks into the sleeper.
    L.losing_attempt({b: loop + [(-0.6, -3.2), (1.0, -2.4), (0, 0), (0, 5.2)]})


@level("Swap under the beam", walk_time=1.3)
def _(L):
    """A rest in strokes after the three beams: two walkers swap sides under one beam that only the
    girl's switch in her far corner puts out, and a sleeping monster sits where their diagonals
    cross. She climbs the edge through the switch; his bend round the monster must clear her
    climb and reach the beam after she has put it out."""
    g = L.girl((-3.5, -5))
    b = L.boy((3.5, -5))
    L.target(GIRL, (3.5, 5))
    L.target(BOY, (-3.5, 5))
    L.laser(GIRL, (-4.6, -2.0), (0, 1.5), (11, 0.3))
    L.monster((0, 0))
    L.route(g, [(-3.5, -5), (-4.6, -2.0), (-4.6, 4.0), (3.5, 5)])
    L.route(b, [(3.5, -5), (2.0, -1.2), (1.2, 1.6), (-3.5, 5)])
    L.losing_route(g, [(-3.5, -5), (-4.6, -2.0), (-4.6, 4.0), (3.5, 5)])
    L.losing_route(b, [(3.5, -5), (-3.5, 5)])
    L.losing_attempt({g: [(-3.5, -5), (-2.5, -2.0), (-2.5, 4.0), (3.5, 5)]})


def two_gates(L, keys=False):
    """Four walkers and a wall with two gates; each pair swaps sides through one gate, the one
    from the edge first and the one from the middle after a loop below. With `keys`, a beam
    closes each gate and its switch sits beside the other gate, on the edge walker's side: each
    early walker bends through it for the other pair."""
    early_routes = {}
    for side, early_kind, late_kind in ((1, GIRL, BOY), (-1, BOY, GIRL)):
        def at(points, side=side):
            return [(x * side, y) for x, y in points]
        early = L.character(early_kind, at([(-4.2, -5)])[0])
        late = L.character(late_kind, at([(-0.8, -5)])[0])
        L.target(late_kind, at([(-4.2, 3.5)])[0])
        L.target(early_kind, at([(-0.8, 3.5)])[0])
        key = [(-3.8, -1.2)] if keys else []
        early_routes[early] = at([(-4.2, -5)] + key + [(-2.5, -1.0), (-2.5, 1.0), (-0.5, 1.5),
                                                       (-0.8, 3.5)])
        L.route(early, early_routes[early])
        L.route(late, at([(-0.8, -5), (-0.8, -1.2), (-1.4, -3.5), (-2.3, -1.4), (-2.5, 1.0),
                          (-4.2, 3.5)]))
        # Straight at the gate, the two meet in it.
        L.losing_route(early, at([(-4.2, -5), (-2.5, -1.0), (-2.5, 1.0), (-0.8, 3.5)]))
        L.losing_route(late, at([(-0.8, -5), (-2.5, -1.0), (-2.5, 1.0), (-4.2, 3.5)]))
        if keys:
            # The beam in the other pair's gate, switched on this side.
            L.laser(early_kind, at([(-3.8, -1.2)])[0], at([(2.5, 0)])[0], (1.6, 0.3))
    L.wall_box(-EDGE_X, -0.3, -3.3, 0.3)
    L.wall_box(-1.7, -0.3, 1.7, 0.3)
    L.wall_box(3.3, -0.3, EDGE_X, 0.3)
    return early_routes


@level("Two gates", walk_time=1.4)
def _(L):
    """Four walkers and a wall with two gates: each pair swaps sides through one gate, so the one
    from the edge goes through first and the one from the middle loops below until it has passed.
    Harder than 58: two timings at once, and the loops must keep clear of each other in the
    middle."""
    two_gates(L)


@level("One gap, one fence", walk_time=2.0)
def _(L):
    """A tense breather before the finale: two walkers swap sides through the one gap a fence
    guards; the girl goes straight through while it rests, and the boy loops on his side so that he
    comes through behind her, before the fence is out again. Fewer walkers than 59, but a crossing,
    a wait and a loop in one."""
    g = L.girl((-3.5, -5))
    b = L.boy((3.5, -5))
    L.target(GIRL, (3.5, 5))
    L.target(BOY, (-3.5, 5))
    L.wall_box(-EDGE_X, 0.7, -1.1, 1.3)
    L.wall_box(1.1, 0.7, EDGE_X, 1.3)
    L.fence((-2.3, 1.0), (0, 1.0), (2.3, 0.4), time_delay=1.0)
    L.route(g, [(-3.5, -5), (0, -0.2), (0, 2.2), (3.5, 5)])
    L.route(b, [(3.5, -5), (4.8, -3.5), (4.8, -1.0), (2.0, -2.5), (0.3, -0.3), (0, 2.2),
                (-3.5, 5)], hold_end=90)
    # Both straight at the gap: they meet in it.
    L.losing_route(g, [(-3.5, -5), (0, -0.2), (0, 2.2), (3.5, 5)])
    L.losing_route(b, [(3.5, -5), (0, -0.2), (0, 2.2), (-3.5, 5)], hold_end=90)
    # The loop drawn, but let go at once: the fence is out when they reach the gap.
    L.losing_attempt({b: [(3.5, -5), (4.8, -3.5), (4.8, -1.0), (2.0, -2.5), (0.3, -0.3),
                          (0, 2.2), (-3.5, 5)]})


@level("Two gates, two keys", walk_time=1.4)
def _(L):
    """The finale: the gates of level 59 each closed by a beam whose switch sits just below the
    other gate, so each early walker must bend to it for the other pair before taking its own
    gate, and the loops must still wait. Everything the path mode has taught: pairing,
    crossing, a shared gap, switches of each colour and their order."""
    early = two_gates(L, keys=True)
    # An early walker skipping its switch leaves the other pair's gate closed.
    for name, route in early.items():
        L.losing_attempt({name: [route[0]] + route[2:]})


def fence_lines(description):
    return [child["components"][0]["position2"] for child in description.children
            if child.get("tag") == "Fence"]


def preview(description):
    lines = [f"level {description.number:02d} {description.title}"]
    for label, routes in (("solution", description.solution),
                          ("failure", description.failure)):
        if not routes:
            continue
        walk = Preview(description, sorted(routes, key=lambda r: [
            c[0] for c in description.characters].index(r.character)), FRAMES_BEFORE_STROKES,
            FRAMES_BETWEEN_STROKES)
        fight = walk.fights()
        touches = walk.hazard_touches(still_hazards(description))
        crossings = [walk.crossing_times(line_y=p[1]) for p in fence_lines(description)]
        lines.append(f"  {label}: walk from {walk.walk_start:.2f}s"
                     f"{'; ' + fight if fight else ''}"
                     f"{'; ' + ', '.join(touches) if touches else ''}"
                     f"{'; fence crossings ' + str(crossings) if crossings else ''}")
    return "\n".join(lines)


def path_length(route):
    return sum(math.dist(a, b) for a, b in zip(route.waypoints, route.waypoints[1:]))


def walk_faults(description):
    walk_times = {c[0]: c[3] for c in description.characters}
    return [f"{r.character} walks {path_length(r) / walk_times[r.character]:.1f} units a second: "
            f"give the level a longer walk time"
            for r in description.solution
            if path_length(r) / walk_times[r.character] > FASTEST_WALK]


def main():
    return build_levels(__doc__, "kavelo", LEVEL_DIR, LEVELS, preview,
                        lambda description: ([] if description.note else ["no design note"]) +
                        walk_faults(description))


if __name__ == "__main__":
    sys.exit(main())
