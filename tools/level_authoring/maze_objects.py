"""Builds one maze level file (an object tree) from a compact description, and walks its drags.

A description places the character, its partner, walls and obstacles by position and size, and
lists the drags a player makes, each as a few waypoints from wherever the character stands at
that moment. Where that is depends on the walk before: a walk ends at its last point, or where
the character's sight first fell on its partner or on a hidden obstacle (the walk stops there),
or on the far end of a teleport. So this module plays the drags the way the game does, frame by
frame, and writes each stroke starting where the character really stands, pressed only once
the character is ready again (`wait`). tools/level_check then replays the written strokes
through the game itself: that is the proof, this is the author's means of writing them.

The walk as the game plays it: a drag is one point a frame; the line keeps the points that stay
`LINE_WALL_CLEARANCE` from walls and `LINE_ROCK_CLEARANCE` from rocks and whose straight step
from the last kept point crosses neither; on release the character walks from where it stands
through the kept points, at constant speed, in max(1, round-half-even(points / velocity))
seconds, the start point counted. Its scanner sees the partner, and unrevealed hidden obstacles,
whose colliders come within `SIGHT_RADIUS` with no wall on the straight line between; a
sighting stops the walk on the next frame and the character is ready again once its 0.5 s
"detect" animation has played.
"""

import math

from level_objects import (BANANA_BOX, BOTH, CHARACTER_LAYER, FIELD, FRAME_SECONDS, HOLE_RADIUS,
                           MONSTER_RADIUS, OBSTACLE_LAYER, PRESS_BOX, SWITCH_BOX, TARGET_LAYER,
                           WALL_LAYER, densify, distance, figure, laser_objects, point, ref,
                           segment_hits_box, sprite)
from walk_preview import box_meets_circle, boxes_meet

ROCK_LAYER = 12
# How far a sliding rock's sides may press into a wall before the game stops it (Rock).
ROCK_WALL_SLACK = 0.02
HIDDEN_LAYER = 13


def boxes_meet_exactly(a, b, size_a, size_b):
    return (abs(a[0] - b[0]) <= (size_a[0] + size_b[0]) / 2 and
            abs(a[1] - b[1]) <= (size_a[1] + size_b[1]) / 2)


def mask(layer):
    return 1 << layer


LINE_TEMPLATE = "prefabs/maze/line.json"
# The line template's clearances (prefabs/maze/line.json: r and r2).
LINE_WALL_CLEARANCE = 0.3
LINE_ROCK_CLEARANCE = 0.12
# Drawn points keep this much more, so that rounding never decides whether one is kept.
CLEARANCE_MARGIN = 0.03

CHARACTER_BOX = [0.7, 0.9]
PARTNER_BOX = [0.8, 1.0]
TELEPORT_RADIUS = 0.4
ROCK_BOX = [0.9, 0.9]
SIGHT_RADIUS = 2.2
LIGHT_RADIUS = 2.8
# The vision cone is only drawn: a faint wedge reaching past the light the way the character
# faces. Sight itself stays the scanner's all-round SIGHT_RADIUS.
CONE_RADIUS = 4.2
CONE_ANGLE = 64
CONE_INTENSITY = 0.35
VELOCITY = 20
FLIP_BONUS = 0.1

DETECT_FRAMES = 30
ROCK_SLIDE_SECONDS = 0.5
ROCK_SLIDE_FRAMES = 30
# Frames a stroke waits beyond the moment the character is ready again.
READY_MARGIN = 15
# The first stroke is pressed this long after the level is shown.
FIRST_WAIT = 40
# A hazard the solution walks past keeps at least this far from the character's box; the game's
# physics steps at 50 Hz against 60 Hz frames, so contacts are judged with room to spare.
NEAR_MISS = 0.1

TELEPORT_TINTS = ["#7FE3FF", "#FF9CF2", "#B6FF8A"]


class Shape:
    """A collider: an axis-aligned box (size) or a circle (radius) at a centre."""

    def __init__(self, centre, size=None, radius=None):
        self.centre = point(centre)
        self.size = point(size) if size else None
        self.radius = radius

    def touches_character(self, position, grow=0.0):
        if self.size:
            return boxes_meet(position, self.centre, CHARACTER_BOX,
                              [self.size[0] + 2 * grow, self.size[1] + 2 * grow])
        return box_meets_circle(position, CHARACTER_BOX, self.centre, self.radius + grow)

    def distance_from(self, p):
        if self.size:
            dx = max(abs(p[0] - self.centre[0]) - self.size[0] / 2, 0.0)
            dy = max(abs(p[1] - self.centre[1]) - self.size[1] / 2, 0.0)
            return math.hypot(dx, dy)
        return max(distance(p, self.centre) - self.radius, 0.0)


class Thing:
    """A level object the walk can meet: its tag, name, collider and what it does."""

    def __init__(self, tag, name, shape, hidden=False):
        self.tag = tag
        self.name = name
        self.shape = shape
        self.hidden = hidden


class WalkState:
    def __init__(self, description):
        self.position = description.start
        self.partner_seen = False
        self.revealed = set()
        self.lasers_off = set()
        self.rocks = {name: Shape(c, ROCK_BOX) for name, (c, _) in description.rocks.items()}
        self.rocks_moved = set()
        self.teleports_off = False
        self.outcome = None
        # Frame of the walk on which a rock began its slide, if one did.
        self.frame = 0
        self.rock_slid_at = None


class MazeDescription:
    def __init__(self, number, title, note):
        self.number = number
        self.title = title
        self.note = note
        self.start = None
        self.partner_at = None
        self.children = []
        self.walls = []  # Shapes
        self.things = []  # Things the walk can touch or see
        self.rocks = {}  # name -> (centre, slid-to)
        self.teleports = {}  # name -> other end's name
        self.hidden = []  # names of hidden obstacles
        self.solution = []  # drags: lists of waypoints
        self.failure = []
        self._counts = {}

    def _indexed(self, base):
        count = self._counts.get(base, 0)
        self._counts[base] = count + 1
        return f"{base}{count}"

    # --- the pair ---
    def character(self, position):
        self.start = point(position)

    def partner(self, position):
        self.partner_at = point(position)
        self.things.append(Thing("DrawerTarget", "Partner", Shape(position, PARTNER_BOX)))
        body = figure("partner_base", 2)
        body["components"][0]["loop"] = True
        # Not drawn until the character sees it.
        body["components"][1]["enabled"] = False
        self.children.append({
            "name": "Partner", "tag": "DrawerTarget", "layer": TARGET_LAYER,
            "position": point(position),
            "components": [
                {"component": "BoxCollider", "isTrigger": True, "size": PARTNER_BOX},
                # With no extra offset the character meets the partner on its left, as the skins'
                # spacing sets it, instead of on top of it.
                {"component": "MazeDrawerTarget", "anim": ref("Partner/Figure"),
                 "mesh": ref("Partner/Figure"), "heart": ref("Partner/Heart"), "tmp": 0}],
            "children": [
                body,
                sprite("Heart", "heart", [0.6, 0.6], 5, position=[0, 1.2], active=False)]})

    # --- walls ---
    def wall_box(self, x0, y0, x1, y1):
        """A wall between two corners."""
        centre = [(x0 + x1) / 2, (y0 + y1) / 2]
        size = [abs(x1 - x0), abs(y1 - y0)]
        name = self._indexed("Wall")
        self.walls.append(Shape(centre, size))
        self.children.append({
            "name": name, "tag": "Wall", "layer": WALL_LAYER, "position": point(centre),
            "components": [
                {"component": "SpriteRenderer", "sprite": "maze_wall", "size": point(size)},
                {"component": "BoxCollider", "size": point(size)}]})
        return name

    def border(self):
        """The maze's outer walls, just outside the play field."""
        x0, x1, y0, y1 = FIELD
        self.wall_box(x0 - 0.4, y0 - 0.4, x0, y1 + 0.4)
        self.wall_box(x1, y0 - 0.4, x1 + 0.4, y1 + 0.4)
        self.wall_box(x0, y0 - 0.4, x1, y0)
        self.wall_box(x0, y1, x1, y1 + 0.4)

    # --- devices ---
    def rock(self, centre, slides_to):
        """A rock that slides to `slides_to` when the walking character touches it."""
        name = self._indexed("Rock")
        self.rocks[name] = (point(centre), point(slides_to))
        self.children.append({
            "name": name, "tag": "Rock", "layer": ROCK_LAYER, "position": point(centre),
            "components": [
                {"component": "BoxCollider", "size": ROCK_BOX},
                {"component": "SpriteRenderer", "sprite": "rock", "size": ROCK_BOX,
                 "sortingOrder": 1},
                {"component": "Rock", "tween": ref(name), "wallMask": mask(WALL_LAYER)},
                {"component": "UiTween", "kind": 2, "toVector": point(slides_to),
                 "duration": ROCK_SLIDE_SECONDS, "ease": 2}]})
        return name

    def teleport(self, a, b, hint=False):
        """A teleport pair: touching either end puts the character on the other."""
        pair = self._indexed("Teleport")
        tint = TELEPORT_TINTS[int(pair[len("Teleport"):]) % len(TELEPORT_TINTS)]
        ends = [f"{pair}A", f"{pair}B"]
        tut = None
        if hint:
            tut = f"{pair}Hint"
            self.children.append(sprite(tut, "hand", [0.9, 0.9], 20, position=[a[0], a[1] - 0.8]))
        for name, other, at in ((ends[0], ends[1], a), (ends[1], ends[0], b)):
            self.teleports[name] = other
            self.things.append(Thing("Teleport", name, Shape(at, radius=TELEPORT_RADIUS)))
            end = {"component": "Teleport", "other": ref(other), "col": ref(name)}
            if tut:
                end["tut"] = ref(tut)
            self.children.append({
                "name": name, "tag": "Teleport", "layer": OBSTACLE_LAYER, "position": point(at),
                "components": [
                    end,
                    {"component": "CircleCollider", "isTrigger": True,
                     "radius": TELEPORT_RADIUS},
                    {"component": "SpriteRenderer", "sprite": "teleport", "size": [0.9, 0.9],
                     "color": tint}]})
        return ends

    def laser(self, switch_position, beam_centre, beam_size):
        """A beam that burns, switched off for good when the character touches its switch."""
        switch = self._indexed("Switch")
        beam = switch.replace("Switch", "Beam")
        self.things.append(Thing("Laser", beam, Shape(beam_centre, beam_size)))
        self.things.append(Thing("Switch", switch, Shape(switch_position, SWITCH_BOX)))
        # Any touch turns a maze laser off: its switch is the "both" kind.
        self.children.extend(laser_objects(switch, BOTH, switch_position, beam_centre, beam_size))
        return switch

    # --- hazards, in plain sight or hidden until seen ---
    def _hazard(self, tag, position, collider, shape, skeleton, order, hidden,
                extra=lambda name: []):
        name = self._indexed(("Hidden" if hidden else "") + tag)
        body = figure(skeleton, order)
        body["components"][0]["loop"] = True
        components = extra(name)
        if hidden:
            # Not drawn, and solid only while the character walks, until its sight falls on it.
            body["components"][1]["enabled"] = False
            components.append({"component": "DarkItem", "mesh": ref(f"{name}/Figure"),
                               "col": ref(name)})
            self.hidden.append(name)
        self.things.append(Thing(tag, name, shape, hidden))
        self.children.append({
            "name": name, "tag": tag, "layer": HIDDEN_LAYER if hidden else OBSTACLE_LAYER,
            "position": point(position), "components": components + [collider],
            "children": [body]})
        return name

    def monster(self, position, hidden=False):
        """A monster that stands still (maze monsters never chase)."""
        return self._hazard(
            "Monster", position,
            {"component": "CircleCollider", "isTrigger": True, "radius": MONSTER_RADIUS},
            Shape(position, radius=MONSTER_RADIUS), "monster", 3, hidden,
            lambda name: [{"component": "Monster", "anim": ref(f"{name}/Figure"), "speed": 0}])

    def banana(self, position, hidden=False):
        return self._hazard(
            "Banana", position, {"component": "BoxCollider", "isTrigger": True,
                                 "size": BANANA_BOX},
            Shape(position, BANANA_BOX), "banana", 1, hidden)

    def hole(self, position, hidden=False):
        return self._hazard(
            "Hole", position, {"component": "CircleCollider", "isTrigger": True,
                               "radius": HOLE_RADIUS},
            Shape(position, radius=HOLE_RADIUS), "hole", 0, hidden)

    # --- drags ---
    def drag(self, *waypoints):
        """The next winning drag: from where the character stands through `waypoints`."""
        self.solution.append([point(p) for p in waypoints])

    def losing_drag(self, *waypoints):
        """The next drag of the sequence that must lose the level, from a fresh start."""
        self.failure.append([point(p) for p in waypoints])

    # --- the walk, as the game plays it ---
    def _sight_blocked(self, a, b):
        return any(segment_hits_box(a, b, w.centre, w.size) for w in self.walls)

    def _clear_point(self, p, state):
        walls = min((w.distance_from(p) for w in self.walls), default=9)
        rocks = min((r.distance_from(p) for r in state.rocks.values()), default=9)
        return walls, rocks

    def _step_blocked(self, a, b, state):
        shapes = self.walls + list(state.rocks.values())
        return any(segment_hits_box(a, b, s.centre, s.size) for s in shapes)

    def _active(self, thing, state):
        if thing.tag == "Laser":
            return thing.name not in state.lasers_off
        if thing.tag == "Teleport":
            return not state.teleports_off
        return True

    def _sees(self, thing, position):
        return (thing.shape.distance_from(position) <= SIGHT_RADIUS and
                not self._sight_blocked(position, thing.shape.centre))

    def _look(self, state, position):
        """Sightings from `position`; true when one stops the walk."""
        seen = False
        for thing in self.things:
            if thing.tag == "DrawerTarget" and not state.partner_seen:
                if self._sees(thing, position):
                    state.partner_seen = True
                    seen = True
            elif thing.hidden and thing.name not in state.revealed:
                if self._sees(thing, position):
                    state.revealed.add(thing.name)
                    seen = True
        return seen

    def _line(self, stroke, state, errors, where):
        """The points the line keeps of a stroke, the start point included."""
        kept = []
        for i, p in enumerate([state.position] + stroke[1:]):
            walls, rocks = self._clear_point(p, state)
            need = 0 if i == 0 else CLEARANCE_MARGIN
            if walls < LINE_WALL_CLEARANCE + need or rocks < LINE_ROCK_CLEARANCE + need:
                errors.append(f"{where}: point {p} is too close to a wall or rock")
                continue
            if kept and (distance(kept[-1], p) < 0.01 or self._step_blocked(kept[-1], p, state)):
                errors.append(f"{where}: the step to {p} is blocked")
                continue
            kept.append(p)
        return kept

    def _touch(self, thing, state):
        """What touching `thing` does; true when the walk stops."""
        tag = thing.tag
        if tag == "DrawerTarget":
            state.outcome = "win"
        elif tag == "Teleport":
            state.teleports_off = True
            other = self.teleports[thing.name]
            state.position = next(t.shape.centre for t in self.things if t.name == other)
        elif tag == "Switch":
            state.lasers_off.add(thing.name.replace("Switch", "Beam"))
            return False
        else:
            state.outcome = "lose"
        return True

    def walk(self, waypoints, state, errors, where):
        """Plays one drag from where the character stands; returns the stroke and the frames
        from its release until the character is ready again."""
        for p in waypoints:
            if not (FIELD[0] <= p[0] <= FIELD[1] and FIELD[2] <= p[1] <= FIELD[3]):
                errors.append(f"{where}: {p} is off the field")
        stroke = densify([state.position] + waypoints)
        line = self._line(stroke, state, errors, where)
        if len(line) < 2:
            errors.append(f"{where}: the drag keeps no point")
            return stroke, 0
        # Python rounds halves to even, as the game does.
        seconds = max(1, round(len(line) / VELOCITY))
        frames = round(seconds / FRAME_SECONDS)
        total = sum(distance(a, b) for a, b in zip(line, line[1:]))
        touching = {t.name for t in self.things if self._active(t, state)
                    and t.shape.touches_character(state.position)}
        noticed = None
        # Frame k of the walk: contacts at the position of the frame before, then the
        # character stops if its sight fell on something, then it looks, then it moves on.
        state.rock_slid_at = None
        for k in range(frames + 1):
            state.frame = k
            here = _at(line, k / frames * total)
            state.position = here
            stopped_by = self._contacts(here, state, touching, errors, where) if k > 0 else None
            if stopped_by:
                # Through a teleport the character looks round where it lands, in that frame.
                if stopped_by == "Teleport" and self._look(state, state.position):
                    return stroke, k + DETECT_FRAMES
                return stroke, k
            if noticed is not None:
                return stroke, noticed + DETECT_FRAMES
            if self._look(state, here):
                noticed = k
        state.position = line[-1]
        state.teleports_off = False
        if state.rock_slid_at is not None:
            # The next drag waits for the rock to finish its slide.
            return stroke, max(frames, state.rock_slid_at + ROCK_SLIDE_FRAMES)
        return stroke, frames

    def _contacts(self, here, state, touching, errors, where):
        for thing in self.things:
            if not self._active(thing, state):
                continue
            inside = thing.shape.touches_character(here)
            if inside and thing.name not in touching:
                touching.add(thing.name)
                state.position = here
                if self._touch(thing, state):
                    return thing.tag
            elif not inside and thing.shape.touches_character(here, NEAR_MISS) and \
                    thing.tag not in ("DrawerTarget", "Switch", "Teleport"):
                errors.append(f"{where}: passes {thing.name} too closely at {point(here)}")
        for name, shape in list(state.rocks.items()):
            if name in state.rocks_moved or not shape.touches_character(here):
                continue
            state.rocks_moved.add(name)
            state.rocks[name] = Shape(self.rocks[name][1], ROCK_BOX)
            state.rock_slid_at = state.frame
        return None

    def play(self, drags, label):
        """Strokes with their waits for `drags` from a fresh start; the outcome; errors."""
        errors = []
        state = WalkState(self)
        strokes = []
        wait = FIRST_WAIT
        if self._look(state, state.position):
            errors.append(f"{label}: something is in sight from the start")
        for i, waypoints in enumerate(drags):
            where = f"{label} drag {i + 1}"
            if state.outcome:
                errors.append(f"{where}: the level is already decided")
                break
            stroke, ready = self.walk(waypoints, state, errors, where)
            strokes.append({"points": stroke, "wait": wait})
            wait = ready + READY_MARGIN
        return strokes, state.outcome, errors

    def check(self):
        errors = []
        for p in [self.start, self.partner_at]:
            if not (FIELD[0] <= p[0] <= FIELD[1] and FIELD[2] <= p[1] <= FIELD[3]):
                errors.append(f"{p} off the field")
        _, outcome, found = self.play(self.solution, "solution")
        errors += found
        if outcome != "win":
            errors.append(f"solution: ends in {outcome or 'nothing'}, not a win")
        if self.failure:
            _, outcome, found = self.play(self.failure, "failure")
            errors += [e for e in found if "too closely" not in e]
            if outcome != "lose":
                errors.append(f"failure: ends in {outcome or 'nothing'}, not a loss")
        if self.straight_drags_win():
            errors.append("straight drags at the partner win it")
        errors += self._rocks_blocked()
        return errors

    def _rocks_blocked(self):
        """Rocks whose slide runs into a wall: the game stops them there."""
        errors = []
        inner = [ROCK_BOX[0] - 2 * ROCK_WALL_SLACK, ROCK_BOX[1] - 2 * ROCK_WALL_SLACK]
        for name, (start, end) in self.rocks.items():
            steps = max(1, math.ceil(distance(start, end) / 0.02))
            for i in range(1, steps + 1):
                t = i / steps
                at = (start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)
                if any(boxes_meet_exactly(at, w.centre, inner, w.size) for w in self.walls):
                    errors.append(f"{name}: its slide to {end} runs into a wall at {point(at)}")
                    break
        return errors

    def straight_drags_win(self, tries=3):
        """Whether dragging straight at the partner, again from wherever the character stops,
        wins the level."""
        state = WalkState(self)
        for _ in range(tries):
            self.walk([self.partner_at], state, [], "straight")
            if state.outcome:
                break
        return state.outcome == "win"

    # --- output ---
    def document(self):
        solution, _, _ = self.play(self.solution, "solution")
        failure, _, _ = self.play(self.failure, "failure")
        scanner = {"component": "Scanner", "r": SIGHT_RADIUS, "viewAngle": 360,
                   "targetMask": mask(TARGET_LAYER), "wallMask": mask(WALL_LAYER),
                   "obstaclesMask": mask(HIDDEN_LAYER)}
        body = figure("character_base", 2)
        body["components"][0]["loop"] = True
        character = {
            "name": "Character", "layer": CHARACTER_LAYER, "position": self.start,
            "components": [
                {"component": "BoxCollider", "isTrigger": True, "size": CHARACTER_BOX},
                {"component": "CharacterScanner", "scanner": ref("Character/Scanner"),
                 "lineTemplate": {"template": LINE_TEMPLATE},
                 "linePoint": ref("Character/LinePoint"), "velocity": VELOCITY,
                 "flipBonus": FLIP_BONUS, "light": ref("Character/Light"),
                 "cone": ref("Character/Light/Cone"),
                 "activeBoxWhenRun": [ref(name) for name in self.hidden],
                 "anim": ref("Character/Figure"), "dt": ref("Partner")},
                {"component": "HitChecker", "c": ref("Character")}],
            "children": [
                body,
                {"name": "Scanner", "components": [scanner]},
                {"name": "Light", "components": [
                    {"component": "PointLight2D", "radius": LIGHT_RADIUS, "intensity": 1}],
                 "children": [{"name": "Cone", "components": [
                     {"component": "PointLight2D", "radius": CONE_RADIUS,
                      "intensity": CONE_INTENSITY, "coneAngle": CONE_ANGLE,
                      "coneDirection": [1, 0]}]}]},
                {"name": "LinePoint"},
                {"name": "Press", "layer": CHARACTER_LAYER, "components": [
                    {"component": "BoxCollider", "isTrigger": True, "size": PRESS_BOX}]}]}
        level = {"component": "MazeLevel", "solution": solution}
        if failure:
            level["failure"] = failure
        return {"name": "Level", "position": [0, 0], "components": [level],
                "children": [character] + self.children}


def _at(line, along):
    """The point `along` units down the polyline."""
    for a, b in zip(line, line[1:]):
        length = distance(a, b)
        if along <= length:
            t = along / length
            return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
        along -= length
    return line[-1]
