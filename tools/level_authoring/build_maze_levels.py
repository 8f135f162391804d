#!/usr/bin/env python3
"""Writes content/levels/maze/level_NN.json and levels.json from the descriptions below.

    python3 tools/level_authoring/build_maze_levels.py            # write every level
    python3 tools/level_authoring/build_maze_levels.py --preview  # also print each drag's walk

The JSON it writes is the shipped data; edit a description here and run it again rather than
editing a level file by hand. Each drag is written as the stroke a player makes from where the
character stands at that moment (maze_objects plays the walks to know where that is), and
tools/level_check proves each written level: its solution wins and its failure loses when
replayed through the game.

Every level is played in the dark: the character's light shows a few units around it, and its
partner stays unseen until its sight falls on it, which stops the walk. Coordinates are world
units; the play field is x -5..5, y -6.5..6.5, walled round by `border`.
"""

import os
import sys

from level_objects import build_levels
from maze_objects import MazeDescription

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVEL_DIR = os.path.join(ROOT, "content", "levels", "maze")

LEVELS = []


def level(title, note):
    def register(build):
        description = MazeDescription(len(LEVELS) + 1, title, note)
        build(description)
        LEVELS.append(description)
        return build
    return register


@level("Into the dark",
       "Dragging in the dark. Two walls fold the room into an S; the partner waits in the far "
       "bend and is seen only from the last corridor, which stops the walk: one more drag from "
       "there meets it. No hazard yet.")
def _(M):
    M.border()
    M.wall_box(-5, -2.2, 2.4, -1.8)
    M.wall_box(-2.4, 1.8, 5, 2.2)
    M.character((-3.5, -4.5))
    M.partner((3.5, 4.5))
    M.drag((3.7, -4.0), (3.7, 0.0))
    M.drag((-3.7, 0.0), (-3.7, 4.0), (3.0, 4.0))
    M.drag((3.5, 4.5))


@level("Mind your step",
       "The hole, the first hazard, in plain sight: one sits in the gap of the wall and a "
       "second on the way round to the partner's corridor. Walking straight up drops the "
       "character in the first; the path must bend round both. Harder than the first level: "
       "a careless line now loses.")
def _(M):
    M.border()
    M.wall_box(-5, -0.2, -1.6, 0.2)
    M.wall_box(1.6, -0.2, 5, 0.2)
    M.wall_box(-2.0, 3.3, 5, 3.7)
    M.hole((-0.5, 0.0))
    M.hole((-1.0, 1.45))
    M.character((0, -5))
    M.partner((3.5, 5.2))
    M.drag((1.0, -1.2), (1.0, 1.2), (0.5, 2.6), (-3.2, 2.6), (-3.2, 5.0), (2.5, 5.0))
    M.drag((3.5, 5.2))
    M.losing_drag((0, 2.0))


@level("The rock",
       "The rock, the one new thing: it plugs the only gap in the wall. Lines never pass "
       "through rocks, so the first drag must end beside it: the touch slides it into its "
       "niche and opens the way. The straight line to it runs over a hole. Harder than the "
       "holes alone: the way is shut until the player thinks of touching the rock.")
def _(M):
    M.border()
    M.wall_box(-5, -0.5, -0.5, 0.5)
    M.wall_box(0.5, 0.45, 1.5, 0.5)
    M.wall_box(0.5, -0.5, 1.5, -0.45)
    M.wall_box(1.5, -0.5, 5, 0.5)
    M.rock((0, 0), (1.0, 0))
    M.hole((1.6, -2.6))
    M.character((3.5, -5))
    M.partner((-3.5, 2.0))
    M.drag((3.5, -1.2), (0, -1.2), (0, -0.65))
    M.drag((0, 1.5), (-2.5, 1.5))
    M.drag((-3.5, 2.0))
    M.losing_drag((0, -0.65))


@level("Through the portal",
       "The teleport, the one new thing, with its hint on the near end: a wall seals the "
       "partner's half of the maze and only the teleport crosses it. The straight way to the "
       "near end passes a hole, so the drag swings below it. Out of the far end the character "
       "has to find its partner behind one more wall: harder than the rock, as the way on is "
       "nowhere in the room it starts in.")
def _(M):
    M.border()
    M.wall_box(-5, -0.2, 5, 0.2)
    M.wall_box(-1.5, 2.8, 5, 3.2)
    M.teleport((3.5, -2.0), (-3.5, 1.4), hint=True)
    M.hole((1.0, -3.0))
    M.character((-3.5, -5))
    M.partner((3.0, 4.8))
    M.drag((1.0, -5.0), (3.5, -4.0), (3.5, -2.0))
    M.drag((-3.5, 4.6), (1.5, 4.6))
    M.drag((3.0, 4.8))
    M.losing_drag((3.5, -2.0))


@level("Lights out for the laser",
       "The switch and its laser, the one new thing: a beam fills the one gap to the upper "
       "half and its switch hides in the far corner; touching it puts the beam out. Above, a "
       "hole lies beside the short way to the partner. Harder than the teleport: the switch "
       "is off the way, and walking into the beam first loses.")
def _(M):
    M.border()
    M.wall_box(-5, -0.2, 2.5, 0.2)
    M.wall_box(-5, 2.8, 1.0, 3.2)
    M.laser((-4.2, -1.2), (3.75, 0), (2.5, 0.3))
    M.hole((1.5, 4.2))
    M.character((0, -5))
    M.partner((-3.5, 4.8))
    M.drag((-4.2, -3.0), (-4.2, -1.2), (-3.0, -1.2))
    M.drag((3.75, -1.2), (3.75, 5.4), (-1.5, 5.4))
    M.drag((-3.5, 4.8))
    M.losing_drag((3.75, -1.0), (3.75, 1.0))


@level("What the light shows",
       "Hidden obstacles, the one new thing: the short way up the left runs into a hole that "
       "only shows when the character comes near, which stops the walk. The long way needs "
       "the rock in the middle wall pushed aside, and a second hidden hole waits in the right "
       "column. The hardest of the first six: a rock, two unseen hazards and five drags.")
def _(M):
    M.border()
    M.wall_box(-0.2, -6.5, 0.2, -3.4)
    M.wall_box(-0.2, -1.4, 0.2, 3.0)
    # The pocket above the gap that the rock slides up into.
    M.wall_box(-0.5, -2.4, -0.45, -1.4)
    M.wall_box(0.45, -2.4, 0.5, -1.4)
    M.wall_box(-0.5, -1.45, 0.5, -1.4)
    M.wall_box(-5, -0.5, -3.4, 1.5)
    M.wall_box(-1.8, -0.5, -0.2, 1.5)
    M.rock((0, -2.9), (0, -1.9))
    M.hole((-2.6, 0.5), hidden=True)
    M.hole((2.6, 1.0), hidden=True)
    M.character((-3.5, -5.2))
    M.partner((-3.5, 5.0))
    M.drag((-2.6, -4.2), (-2.6, 1.0))
    M.drag((-0.65, -2.9))
    M.drag((0.0, -2.9), (1.5, -2.9), (2.6, -1.0), (2.6, 3.5))
    M.drag((4.0, -0.5), (4.0, 3.8), (-2.0, 3.8))
    M.drag((-3.5, 5.0))
    M.losing_drag((-2.6, -4.2), (-2.6, 1.0))
    M.losing_drag((-2.6, 0.5))



@level("The sleeping guard",
       "The monster, the one new thing: it stands in the near gap of the wall across the "
       "room, and the straight way up runs into it. The far gap is free, and the partner "
       "waits above the guard. Harder than the hidden holes only in what it asks: the way "
       "round is long and passes the guard twice.")
def _(M):
    M.border()
    M.wall_box(-5, -0.2, -4.3, 0.2)
    M.wall_box(-2.8, -0.2, 2.8, 0.2)
    M.wall_box(-1.5, 2.8, 5, 3.2)
    M.monster((-3.55, 0))
    M.character((-3.5, -5))
    M.partner((-3.5, 5))
    M.drag((3.9, -4.5), (3.9, 1.5), (-3.2, 1.5), (-3.2, 4.0))
    M.drag((-3.5, 5.0))
    M.losing_drag((-3.5, 1.0))


@level("Slippery floor",
       "The banana, the one new thing: the maze folds back on itself three times and a "
       "banana lies where a lazy line would cut each bend. Harder than the guard: three "
       "narrow passes, each drawn close by a wall.")
def _(M):
    M.border()
    M.wall_box(-5, -3.2, 3.0, -2.8)
    M.wall_box(-3.0, -0.2, 5, 0.2)
    M.wall_box(-5, 2.8, 3.0, 3.2)
    M.banana((4.5, -3.0))
    M.banana((-4.4, 1.3))
    M.banana((0.5, 4.85))
    M.character((-3.5, -5.2))
    M.partner((-3.5, 5.2))
    M.drag((3.55, -5.0), (3.55, -1.5), (-3.5, -1.5), (-3.5, 1.6), (3.9, 1.6), (3.9, 3.9), (-2.5, 3.9))
    M.drag((-3.5, 5.2))
    M.losing_drag((4.5, -4.5), (4.5, -1.5))


@level("Hide and seek",
       "A partner seen only late, the one new thing: four deep bays open off the bottom "
       "corridor and the partner stands at the top of one, seen only from far inside it. "
       "Holes close two bays. Harder than the bananas: the player must search, and every "
       "wrong bay costs a walk there and back.")
def _(M):
    M.border()
    M.wall_box(-2.7, -3.5, -2.3, 6.5)
    M.wall_box(-0.2, -3.5, 0.2, 6.5)
    M.wall_box(2.3, -3.5, 2.7, 6.5)
    M.hole((-1.25, 1.0))
    M.hole((3.85, 2.5))
    M.character((-4.0, -5.5))
    M.partner((1.25, 5.5))
    M.drag((-3.85, -4.5), (-3.85, 5.8))
    M.drag((-3.85, -4.5), (1.25, -4.5), (1.25, 4.0))
    M.drag((1.25, 5.5))
    M.losing_drag((-1.25, -4.5), (-1.25, 1.0))


@level("Back through the portal",
       "Teleport, laser and monster together: the partner's room is shut by a beam, and its "
       "switch lies beyond the teleport in the upper hall, past a monster. A teleport works "
       "again once a walk has ended, so the way back is the way there. Harder than the "
       "search: the first combination, and the teleport is used twice.")
def _(M):
    M.border()
    M.wall_box(-5, -0.2, 5, 0.2)
    M.wall_box(-0.2, -6.5, 0.2, -3.5)
    M.wall_box(-0.2, -2.0, 0.2, -0.2)
    M.laser((3.8, 5.2), (0, -2.75), (0.4, 1.5))
    M.teleport((-3.5, -1.5), (-3.5, 2.0))
    M.wall_box(-2.0, 3.0, 5, 3.4)
    M.monster((0.0, 4.9))
    M.character((-3.5, -5))
    M.partner((3.5, -5))
    M.drag((-3.5, -1.5))
    M.drag((-3.5, 6.0), (3.8, 6.0), (3.8, 5.2))
    M.drag((3.8, 6.0), (-3.5, 6.0), (-3.5, 2.0))
    M.drag((-1.5, -2.75), (2.0, -2.75), (3.5, -4.2))
    M.drag((3.5, -5.0))
    M.losing_drag((-1.5, -2.75), (2.0, -2.75))


@level("Footsteps in the dark",
       "Rock, monster and hidden obstacles together: the straight way to the rock passes a "
       "monster; past the rock the upper corridors hide a banana and a hole, each found only "
       "when it stops the walk. Harder than the portal: three kinds of trouble and no light "
       "on two of them.")
def _(M):
    M.border()
    M.wall_box(-5, -0.5, -0.5, 0.5)
    M.wall_box(0.5, 0.45, 1.5, 0.5)
    M.wall_box(0.5, -0.5, 1.5, -0.45)
    M.wall_box(1.5, -0.5, 5, 0.5)
    M.rock((0, 0), (1.0, 0))
    M.monster((-1.6, -2.4))
    M.wall_box(-3.0, 2.8, 5, 3.2)
    M.banana((-4.5, 2.0), hidden=True)
    M.hole((0.5, 4.85), hidden=True)
    M.character((-3.5, -5))
    M.partner((3.5, 5))
    M.drag((1.0, -4.0), (0.0, -0.65))
    M.drag((0.0, 1.5), (-2.5, 1.5))
    M.drag((-3.55, 1.5), (-3.55, 4.5), (2.0, 4.5))
    M.drag((-1.0, 6.0), (2.0, 6.0))
    M.drag((3.5, 5.0))
    M.losing_drag((-1.6, -2.4))



@level("Crossing over",
       "Every mechanic so far in one trip: a teleport to the upper left, a hidden monster "
       "before the switch, the rock in the thick middle wall, a beam shutting the second "
       "teleport and, below, a banana by the partner. The hardest of the second tier: six "
       "drags, and the switch, the rock and the beam must come in that order.")
def _(M):
    M.border()
    M.wall_box(-5, -0.2, 5, 0.2)
    M.wall_box(-0.2, -6.5, 0.2, -0.2)
    M.wall_box(-0.5, 0.2, 0.5, 2.5)
    M.wall_box(-0.5, 2.5, -0.45, 3.5)
    M.wall_box(0.45, 2.5, 0.5, 3.5)
    M.wall_box(-0.5, 4.5, 0.5, 6.5)
    M.rock((0, 4.0), (0, 3.0))
    M.teleport((-3.5, -1.5), (-3.5, 1.5))
    M.monster((-2.0, 4.0), hidden=True)
    M.wall_box(2.8, 0.2, 3.2, 2.4)
    M.wall_box(2.8, 2.4, 3.8, 2.8)
    M.laser((-4.2, 5.6), (4.4, 2.6), (1.2, 0.4))
    M.teleport((4.2, 1.2), (1.5, -1.5))
    M.banana((2.5, -3.5))
    M.character((-3.5, -5))
    M.partner((3.5, -5.5))
    M.drag((-3.5, -1.5))
    M.drag((-3.5, 2.8))
    M.drag((-4.2, 5.6))
    M.drag((-2.0, 5.8), (-1.1, 4.8), (-0.65, 4.1))
    M.drag((1.5, 4.0), (4.4, 3.6), (4.4, 1.6))
    M.drag((3.4, -2.2), (3.6, -4.7))
    M.drag((3.5, -5.5))
    M.losing_drag((-3.5, -1.5))
    M.losing_drag((-3.5, 2.8))
    M.losing_drag((-2.0, 4.0))


@level("Two doors",
       "Two rocks in two thick walls, one above the other and at opposite ends: the first "
       "drag ends at the lower rock, the second crosses a room with a banana to the upper "
       "one. Opens the last tier gently: no new mechanic, but the rocks must be found and "
       "pushed in turn, and a hole lies on the short way to the first.")
def _(M):
    M.border()
    M.wall_box(-5, -2.5, -0.5, -1.5)
    M.wall_box(0.5, -1.55, 1.5, -1.5)
    M.wall_box(0.5, -2.5, 1.5, -2.45)
    M.wall_box(1.5, -2.5, 5, -1.5)
    M.rock((0, -2.0), (1.0, -2.0))
    M.wall_box(-5, 2.0, -3.5, 3.0)
    M.wall_box(-2.5, 2.95, -1.5, 3.0)
    M.wall_box(-2.5, 2.0, -1.5, 2.05)
    M.wall_box(-1.5, 2.0, 5, 3.0)
    M.rock((-3.0, 2.5), (-2.0, 2.5))
    M.hole((1.8, -3.5))
    M.banana((-1.0, 0.3))
    M.character((3.5, -5))
    M.partner((3.5, 5.0))
    M.drag((0.0, -5.0), (0.0, -2.65))
    M.drag((0.0, -0.8), (-3.0, -0.8), (-3.0, 1.8))
    M.drag((-3.0, 4.0), (2.0, 4.5))
    M.drag((3.5, 5.0))
    M.losing_drag((1.8, -3.5))


@level("Portal hopping",
       "Three teleport pairs join four sealed rooms. One pair only leads to an empty room "
       "and back; the right chain crosses the upper left, where a hidden hole lies by the "
       "way to the next end, and lands beside the partner's room with holes before it. "
       "Harder than the two doors: the way is found by trying ends.")
def _(M):
    M.border()
    M.wall_box(-5, -0.2, 5, 0.2)
    M.wall_box(-0.2, -6.5, 0.2, 6.5)
    M.teleport((-1.5, -1.5), (1.5, 1.5))
    M.teleport((-4.0, -1.5), (-4.0, 1.5))
    M.teleport((-1.5, 5.0), (1.5, -1.5))
    M.hole((-2.7, 3.5), hidden=True)
    M.hole((2.5, -3.2))
    M.hole((4.3, -3.6))
    M.character((-3.0, -5))
    M.partner((3.5, -5.5))
    M.drag((-4.0, -1.5))
    M.drag((-1.5, 2.0), (-1.5, 3.8))
    M.drag((-1.5, 5.0))
    M.drag((1.0, -3.0), (1.2, -4.8))
    M.drag((3.5, -5.5))
    M.losing_drag((-4.0, -1.5))
    M.losing_drag((-2.7, 3.5))


@level("Two beams",
       "Two lasers in a row: the first beam's switch lies in the starting room, the second "
       "one's in the middle room behind the first beam, past a monster; a banana lies on the "
       "straight way between the two gaps. Harder than the portals: two switches to find "
       "in the right order, and each beam kills.")
def _(M):
    M.border()
    M.wall_box(-5, -2.2, 2.5, -1.8)
    M.wall_box(-2.5, 1.8, 5, 2.2)
    M.laser((-4.2, -5.6), (3.75, -2.0), (2.5, 0.4))
    M.laser((4.2, 0.0), (-3.75, 2.0), (2.5, 0.4))
    M.monster((1.5, 0.0))
    M.banana((-1.0, -0.4))
    M.character((0, -5))
    M.partner((3.5, 5))
    M.drag((-4.2, -5.6))
    M.drag((3.75, -3.5), (3.75, -0.5), (4.2, 0.0))
    M.drag((4.2, 1.3), (-3.75, 1.3), (-3.75, 3.5), (2.5, 4.5))
    M.drag((3.5, 5.0))
    M.losing_drag((3.75, -3.5), (3.75, -1.0))



@level("Night watch",
       "A partner seen only late, among hidden things: four deep bays again, the partner at "
       "the top of the last, a hidden monster half-way up its bay, a hidden banana in the "
       "corridor below and a hole and a hidden hole in two of the wrong bays. Harder than "
       "the two beams: the search of the bays, and every stop in the dark asks for a new way "
       "round.")
def _(M):
    M.border()
    M.wall_box(-2.7, -3.5, -2.3, 6.5)
    M.wall_box(-0.2, -3.5, 0.2, 6.5)
    M.wall_box(2.3, -3.5, 2.7, 6.5)
    M.banana((0.0, -5.0), hidden=True)
    M.hole((-1.25, 2.0))
    M.hole((1.25, 4.5), hidden=True)
    M.monster((4.3, 1.5), hidden=True)
    M.character((-4.0, -5.5))
    M.partner((3.85, 5.5))
    M.drag((2.0, -5.5))
    M.drag((-1.0, -4.0), (1.0, -4.0), (3.2, -4.0), (3.2, 4.0))
    M.drag((3.2, 4.0))
    M.drag((3.85, 5.5))
    M.losing_drag((2.0, -5.5))
    M.losing_drag((0.0, -5.0))


@level("Rock beyond the portal",
       "The switch first, then the teleport, then the rock: the beam before the partner is "
       "switched off from the starting room, past a banana and a monster; the teleport leads "
       "to the upper left, and the rock in the thick wall opens the upper right. Harder than "
       "the watch: the first step is the one furthest from the partner.")
def _(M):
    M.border()
    M.wall_box(-5, -0.2, 5, 0.2)
    M.wall_box(-0.5, 0.2, 0.5, 2.5)
    M.wall_box(-0.5, 2.5, -0.45, 3.5)
    M.wall_box(0.45, 2.5, 0.5, 3.5)
    M.wall_box(-0.5, 4.5, 0.5, 6.5)
    M.rock((0, 4.0), (0, 3.0))
    M.wall_box(0.5, 2.8, 3.5, 3.2)
    M.laser((4.2, -5.6), (4.25, 3.0), (1.5, 0.4))
    M.teleport((-3.5, -1.5), (-3.5, 1.5))
    M.banana((2.0, -4.0))
    M.monster((1.0, -1.6))
    M.character((-3.5, -5))
    M.partner((2.0, 1.2))
    M.drag((0.0, -5.8), (4.2, -5.6))
    M.drag((4.0, -3.0), (-1.5, -3.0), (-3.5, -1.5))
    M.drag((-3.5, 4.0), (-0.65, 4.1))
    M.drag((1.5, 4.0), (4.25, 4.0), (4.25, 2.0))
    M.drag((2.0, 1.2))
    M.losing_drag((2.0, -4.0))



@level("Hidden bends",
       "The folded maze of the bananas, now dark at its bends: a hidden hole waits at each "
       "of the first two turns, a monster stands in the middle fold and a rock plugs the last "
       "gap. Harder than the rock beyond the portal: the whole way is long, and two of its "
       "turns are found only by being stopped at them.")
def _(M):
    M.border()
    M.wall_box(-5, -3.2, 3.0, -2.8)
    M.wall_box(-3.0, -0.2, 5, 0.2)
    M.wall_box(-5, 2.5, 3.0, 3.5)
    M.wall_box(3.0, 3.45, 4.0, 3.5)
    M.wall_box(3.0, 2.5, 4.0, 2.55)
    M.rock((4.5, 3.0), (3.5, 3.0))
    M.hole((4.5, -4.8), hidden=True)
    M.hole((-4.5, -1.6), hidden=True)
    M.monster((0.0, -1.2))
    M.banana((0.5, 1.8), hidden=True)
    M.character((-3.5, -5.2))
    M.partner((-3.5, 5.0))
    M.drag((3.5, -5.0), (3.5, -1.5))
    M.drag((2.5, -5.2), (3.5, -4.2), (3.5, -1.5), (1.5, -2.3), (-1.5, -2.3))
    M.drag((-3.5, -2.3), (-3.5, 1.0))
    M.drag((-3.5, -0.5), (-3.5, 0.9), (4.5, 0.9))
    M.drag((4.5, 0.9), (4.5, 2.3))
    M.drag((4.5, 4.5), (-2.0, 5.0))
    M.drag((-3.5, 5.0))
    M.losing_drag((3.5, -5.0), (3.5, -1.5))
    M.losing_drag((4.5, -4.8))


@level("Back and forth",
       "Two teleport pairs and a beam: the first pair leads to the upper right, where a "
       "hidden monster guards the switch; the second drops to the lower right, where the "
       "beam shuts the pocket the partner hides in, seen only from its mouth. A banana lies "
       "on the way there. Harder than the hidden bends: the rooms join only through the "
       "teleports, in one order.")
def _(M):
    M.border()
    M.wall_box(-5, -0.2, 5, 0.2)
    M.wall_box(-0.2, -6.5, 0.2, 6.5)
    M.teleport((-1.5, -1.5), (1.5, 1.5))
    M.monster((3.0, 3.5), hidden=True)
    M.laser((4.3, 5.8), (4.5, -3.2), (1.0, 0.4))
    M.teleport((1.5, 5.5), (1.5, -1.5))
    M.wall_box(2.5, -6.5, 2.9, -3.0)
    M.wall_box(2.9, -3.4, 4.0, -3.0)
    M.banana((3.3, -2.2))
    M.character((-3.5, -5))
    M.partner((4.0, -5.8))
    M.drag((-1.5, -1.5))
    M.drag((4.3, 1.5), (4.3, 5.8))
    M.drag((1.5, 5.5))
    M.drag((4.5, -0.8), (4.5, -3.2), (4.5, -4.5))
    M.drag((4.0, -5.8))
    M.losing_drag((-1.5, -1.5))
    M.losing_drag((1.5, 4.0))
    M.losing_drag((1.5, 5.5))
    M.losing_drag((4.5, -0.8), (4.5, -3.2))


@level("The heart of the maze",
       "Everything at once: the switch lies by the start past a monster and a banana, the "
       "teleport leads up, a rock blocks the corridor and slides into the mouth of a wrong "
       "bay, the beam shuts the last bay, whose partner is seen only from near its top, and "
       "hidden hazards fill the other bays. The hardest of all: every mechanic, in an order "
       "the player must work out.")
def _(M):
    M.border()
    M.wall_box(-5, -0.2, 5, 0.2)
    M.laser((4.3, -5.8), (3.85, 2.0), (2.3, 0.4))
    M.banana((2.0, -4.5))
    M.monster((0.0, -2.5))
    M.teleport((-4.0, -1.5), (-4.0, 1.0))
    M.wall_box(-2.7, 1.8, -2.3, 6.5)
    M.wall_box(-0.2, 1.8, 0.2, 6.5)
    M.wall_box(2.3, 1.8, 2.7, 6.5)
    M.rock((-1.25, 1.0), (-1.25, 2.4))
    M.hole((1.25, 4.0), hidden=True)
    M.monster((-3.85, 5.0), hidden=True)
    M.character((-4.0, -5.5))
    M.partner((3.85, 5.8))
    M.drag((0.0, -6.0), (4.3, -5.8))
    M.drag((3.5, -3.2), (-2.0, -4.0), (-4.0, -1.5))
    M.drag((-1.95, 1.0))
    M.drag((-1.25, 1.0), (3.85, 1.0), (3.85, 4.5))
    M.drag((3.85, 5.8))
    M.losing_drag((0.0, -2.5))


def preview(description):
    lines = [f"level {description.number:02d} {description.title}"]
    for label, drags in (("solution", description.solution), ("failure", description.failure)):
        strokes, outcome, _ = description.play(drags, label)
        for stroke in strokes:
            points = stroke["points"]
            lines.append(f"  {label}: from {points[0]} {len(points)} points, "
                         f"pressed {stroke['wait']} frames after the last")
        lines.append(f"  {label}: {outcome}")
    return "\n".join(lines)


def main():
    return build_levels(__doc__, "maze", LEVEL_DIR, LEVELS, preview)


if __name__ == "__main__":
    sys.exit(main())
