"""Builds one path-mode level file (an object tree) from a compact description.

A description names the characters, targets, walls and obstacles by position and size, and the
route each character's finger takes (a few waypoints). From the routes this module writes the
level's hint lines, the hand paths of a tutorial, and the `solution` strokes that level_check
replays: the waypoints filled in with points a finger would cover in one frame each.

Coordinates are world units; the camera shows x -5.5..5.5, and the HUD leaves y -6.5..6.5 free.
"""

import argparse
import json
import math
import os
import re
import sys

CHARACTER_LAYER = 8
TARGET_LAYER = 9
WALL_LAYER = 10
OBSTACLE_LAYER = 11

GIRL, BOY, BOTH = 0, 1, 2
KIND_NAMES = {GIRL: "Girl", BOY: "Boy", BOTH: "Both"}
# Hint lines remember their colour through their sorting order.
HINT_ORDER = {GIRL: -4, BOY: -5}
KIND_TINT = {GIRL: "#DA6758", BOY: "#618CDE", BOTH: "#F2C230"}
# The ghost of a fence about to come out.
FENCE_TELL_TINT = "#FF4A2E"
# Lasers and their switches are painted in colours of their own, far from the path colours.
LASER_LOOK = {GIRL: "girl", BOY: "boy", BOTH: "both"}

HIT_BOX = [0.6, 0.9]
# A press anywhere on the drawn figure (hair and buns included) takes.
PRESS_BOX = [1.1, 1.5]
# A release anywhere on the partner's figure or on the ring drawn at its feet takes: the box
# spans both (the ring is MARKER_SIZE at MARKER_OFFSET).
MARKER_SIZE = [1.2, 0.6]
MARKER_OFFSET = [0, -0.7]
TARGET_BOX = [1.2, 1.75]
TARGET_OFFSET = [0, -0.125]
SWITCH_BOX = [0.7, 0.7]
# The housings at both ends of a beam, and the height of the halo that flickers around it.
EMITTER_SIZE = [0.45, 0.75]
GLOW_HEIGHT = 1.1
BANANA_BOX = [0.6, 0.5]
HOLE_RADIUS = 0.45
MONSTER_RADIUS = 0.45

# Distance a finger covers between two frames of a solution stroke.
STROKE_STEP = 0.2
FRAME_SECONDS = 1.0 / 60.0
FIELD = (-5.0, 5.0, -6.5, 6.5)


def point(p):
    # Adding 0.0 turns a rounded -0.0 into 0.0.
    return [round(float(p[0]), 3) + 0.0, round(float(p[1]), 3) + 0.0]


def distance(a, b):
    return math.hypot(b[0] - a[0], b[1] - a[1])


def densify(waypoints, step=STROKE_STEP):
    """The waypoints joined by straight runs of points at most `step` apart."""
    points = [point(waypoints[0])]
    for a, b in zip(waypoints, waypoints[1:]):
        count = max(1, math.ceil(distance(a, b) / step))
        for i in range(1, count + 1):
            t = i / count
            points.append(point((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)))
    return points


def segment_hits_box(a, b, centre, size, margin=0.0):
    """Whether the segment a-b meets the axis-aligned box (grown by `margin`)."""
    half_x = size[0] / 2 + margin
    half_y = size[1] / 2 + margin
    lo = [centre[0] - half_x, centre[1] - half_y]
    hi = [centre[0] + half_x, centre[1] + half_y]
    t0, t1 = 0.0, 1.0
    for axis in (0, 1):
        d = b[axis] - a[axis]
        if abs(d) < 1e-9:
            if a[axis] < lo[axis] or a[axis] > hi[axis]:
                return False
            continue
        ta = (lo[axis] - a[axis]) / d
        tb = (hi[axis] - a[axis]) / d
        if ta > tb:
            ta, tb = tb, ta
        t0, t1 = max(t0, ta), min(t1, tb)
        if t0 > t1:
            return False
    return True


def ref(path):
    return {"ref": path}


def sprite(name, sprite_name, size, order=0, position=None, active=True, color=None,
           flip_x=False, enabled=True):
    renderer = {"component": "SpriteRenderer", "sprite": sprite_name, "size": point(size),
                "sortingOrder": order}
    if color:
        renderer["color"] = color
    if not enabled:
        renderer["enabled"] = False
    if flip_x:
        renderer["flipX"] = True
    obj = {"name": name}
    if not active:
        obj["active"] = False
    if position:
        obj["position"] = point(position)
    obj["components"] = [renderer]
    return obj


def figure(skeleton, order, animation="idle"):
    return {"name": "Figure", "components": [
        {"component": "SkeletonAnimation", "skeletonDataName": skeleton,
         "animationName": animation},
        {"component": "MeshRenderer", "sortingOrder": order}]}


class Route:
    """One character's finger route: waypoints from the character to its target."""

    def __init__(self, character, waypoints, hold_start=0, hold_end=0):
        self.character = character
        self.waypoints = [point(p) for p in waypoints]
        self.hold_start = hold_start
        self.hold_end = hold_end

    def stroke(self):
        points = densify(self.waypoints)
        return [points[0]] * self.hold_start + points + [points[-1]] * self.hold_end

    def frames(self):
        """Frames the stroke takes: one per point, then the release."""
        return len(self.stroke()) + 1


class LevelDescription:
    def __init__(self, number, title, tutorial=False, walk_time=1.0):
        self.number = number
        self.title = title
        self.tutorial = tutorial
        # Seconds every character takes to walk its whole path, unless it is given its own.
        self.walk_time = walk_time
        self.characters = []  # (name, kind, position, base_range)
        self.children = []
        self.solution = []
        self.failure = []
        # Further attempts that must lose, each a list of routes, one per character.
        self.failures = []
        self.walls = []  # (centre, size)
        self._counts = {}

    # --- naming ---
    def _name(self, base):
        count = self._counts.get(base, 0)
        self._counts[base] = count + 1
        return base if count == 0 else f"{base}{count + 1}"

    def _indexed(self, base):
        count = self._counts.get(base, 0)
        self._counts[base] = count + 1
        return f"{base}{count}"

    # --- characters and targets ---
    def character(self, kind, position, base_range=None):
        base_range = self.walk_time if base_range is None else base_range
        name = self._name(KIND_NAMES[kind])
        self.characters.append((name, kind, point(position), base_range))
        self.children.append({
            "name": name, "layer": CHARACTER_LAYER, "position": point(position),
            "components": [
                {"component": "Character", "type": kind, "anim": ref(f"{name}/Figure"),
                 "baseDataAsset": "character_base", "rayBox": ref(f"{name}/Press"),
                 "hitBox": ref(name), "audioSource": ref(name), "baseRange": base_range},
                {"component": "BoxCollider", "isTrigger": True, "size": HIT_BOX,
                 "enabled": False},
                {"component": "AudioSource", "clip": "walk", "loop": True, "enabled": False}],
            "children": [
                {"name": "Press", "layer": CHARACTER_LAYER, "components": [
                    {"component": "BoxCollider", "isTrigger": True, "size": PRESS_BOX}]},
                figure("character_base", 2)]})
        return name

    def girl(self, position, base_range=None):
        return self.character(GIRL, position, base_range)

    def boy(self, position, base_range=None):
        return self.character(BOY, position, base_range)

    def target(self, kind, position):
        name = self._name(KIND_NAMES[kind] + "Target")
        self.children.append({
            "name": name, "tag": "DrawerTarget", "layer": TARGET_LAYER,
            "position": point(position),
            "components": [
                {"component": "DrawerTarget", "type": kind, "anim": ref(f"{name}/Figure"),
                 "s": ref(f"{name}/Marker"), "col": ref(name), "fx": ref(f"{name}/Fx"),
                 "heart": ref(f"{name}/Heart")},
                {"component": "BoxCollider", "isTrigger": True, "size": TARGET_BOX,
                 "offset": TARGET_OFFSET}],
            "children": [
                figure("partner_base", 2),
                sprite("Marker", "target_marker", MARKER_SIZE, 1, position=MARKER_OFFSET,
                       color=KIND_TINT[kind]),
                sprite("Heart", "heart", [0.6, 0.6], 5, position=[0, 1.2], active=False),
                {"name": "Fx", "components": [{"component": "ParticleEffect"}]}]})
        return name

    # --- walls ---
    def wall(self, centre, size):
        name = self._indexed("Wall")
        self.walls.append((point(centre), point(size)))
        self.children.append({
            "name": name, "tag": "Wall", "layer": WALL_LAYER, "position": point(centre),
            "components": [
                {"component": "SpriteRenderer", "sprite": "wall", "size": point(size)},
                {"component": "BoxCollider", "size": point(size)}]})
        return name

    def wall_box(self, x0, y0, x1, y1):
        """A wall between two corners."""
        return self.wall([(x0 + x1) / 2, (y0 + y1) / 2], [abs(x1 - x0), abs(y1 - y0)])

    # --- obstacles ---
    def monster(self, position, delay=0.0, speed=0.0, move=False):
        name = self._indexed("Monster")
        self.children.append({
            "name": name, "tag": "Monster", "layer": OBSTACLE_LAYER, "position": point(position),
            "components": [
                {"component": "Monster", "anim": ref(f"{name}/Figure"), "delay": delay,
                 "speed": speed, "move": move},
                {"component": "CircleCollider", "isTrigger": True, "radius": MONSTER_RADIUS}],
            "children": [figure("monster", 3)]})
        return name

    def laser(self, kind, switch_position, beam_centre, beam_size):
        """A beam between two emitters, turned off by a switch of `kind`."""
        switch = self._indexed("Switch")
        self.children.extend(laser_objects(switch, kind, switch_position, beam_centre, beam_size))
        return switch

    def fence(self, rest, out, size, time_delay=5.0):
        """A fence resting at `rest` (under a wall, drawn below it) that slides out to `out`,
        with its tell: a ghost at `out` that rises before each move out."""
        name = self._indexed("Fence")
        self.children.append({
            "name": name, "tag": "Fence", "layer": OBSTACLE_LAYER, "position": point(rest),
            "components": [
                {"component": "Fence", "box": ref(name), "position1": point(rest),
                 "position2": point(out), "timeDelay": time_delay, "tell": ref(f"{name}Tell")},
                {"component": "BoxCollider", "isTrigger": True, "size": point(size),
                 "enabled": False},
                {"component": "SpriteRenderer", "sprite": "fence", "size": point(size),
                 "sortingOrder": -1}]})
        self.children.append(sprite(f"{name}Tell", "fence", size, -1, position=out,
                                    color=FENCE_TELL_TINT, enabled=False))
        return name

    def banana(self, position):
        name = self._indexed("Banana")
        self.children.append({
            "name": name, "tag": "Banana", "layer": OBSTACLE_LAYER, "position": point(position),
            "components": [{"component": "BoxCollider", "isTrigger": True, "size": BANANA_BOX}],
            "children": [figure("banana", 1)]})
        return name

    def hole(self, position):
        name = self._indexed("Hole")
        self.children.append({
            "name": name, "tag": "Hole", "layer": OBSTACLE_LAYER, "position": point(position),
            "components": [{"component": "CircleCollider", "isTrigger": True,
                            "radius": HOLE_RADIUS}],
            "children": [figure("hole", 0)]})
        return name

    # --- strokes ---
    def route(self, character, waypoints, hold_start=0, hold_end=0):
        """The winning route of `character`, in the order the player draws them."""
        self.solution.append(Route(character, waypoints, hold_start, hold_end))

    def losing_route(self, character, waypoints, hold_start=0, hold_end=0):
        """A route of the strokes that must lose the level."""
        self.failure.append(Route(character, waypoints, hold_start, hold_end))

    def losing_attempt(self, changes, hold_end=None):
        """One more attempt that must lose: the solution's routes, with the characters named in
        `changes` taking the waypoints given instead (and `hold_end`, a dict, their holds)."""
        hold_end = hold_end or {}
        attempt = []
        for route in self.solution:
            if route.character in changes:
                route = Route(route.character, changes[route.character],
                              hold_end=hold_end.get(route.character, 0))
            attempt.append(route)
        self.failures.append(attempt)

    # --- checks made while authoring ---
    def check(self):
        errors = []
        names = [c[0] for c in self.characters]
        attempts = [("solution", self.solution), ("failure", self.failure)] + [
            (f"failures/{i}", routes) for i, routes in enumerate(self.failures)]
        for label, routes in attempts:
            if not routes:
                continue
            if sorted(r.character for r in routes) != sorted(names):
                errors.append(f"{label}: one route per character")
            for r in routes:
                start = dict((c[0], c[2]) for c in self.characters)[r.character]
                if distance(start, r.waypoints[0]) > 0.3:
                    errors.append(f"{label}: {r.character} route starts off the character")
                for a, b in zip(r.waypoints, r.waypoints[1:]):
                    for centre, size in self.walls:
                        if segment_hits_box(a, b, centre, size):
                            errors.append(f"{label}: {r.character} {a}->{b} crosses a wall")
                for p in r.waypoints:
                    if not (FIELD[0] <= p[0] <= FIELD[1] and FIELD[2] <= p[1] <= FIELD[3]):
                        errors.append(f"{label}: {r.character} point {p} off the field")
        if self.number > 1 and not self.solution:
            errors.append("no solution")
        return errors

    # --- output ---
    def _hint(self, index, route):
        kind = dict((c[0], c[1]) for c in self.characters)[route.character]
        name = f"Hint{index}"
        return {
            "name": name, "active": False,
            "components": [
                {"component": "LineRenderer", "points": route.waypoints, "width": 0.2,
                 "sortingOrder": HINT_ORDER[kind]},
                {"component": "Line", "line": ref(name), "hintLine": True,
                 "path": route.waypoints}]}

    def document(self):
        # The solution is replayed in cList order: one stroke per character.
        order = [c[0] for c in self.characters]
        solution = sorted(self.solution, key=lambda r: order.index(r.character))
        failure = sorted(self.failure, key=lambda r: order.index(r.character))
        hints = [self._hint(i, r) for i, r in enumerate(solution)]
        hands = []
        if self.tutorial:
            hands = [sprite(f"Hand{i}", "hand", [0.9, 0.9], 20, active=False,
                            color=[1, 1, 1, 0]) for i in range(len(hints))]
        level = {
            "component": "Level",
            "cList": [ref(name) for name in order],
            "levelTut": self.tutorial,
            "hintLineList": [ref(h["name"]) for h in hints],
            "hands": [ref(h["name"]) for h in hands],
            "solution": [{"points": r.stroke()} for r in solution],
        }
        if failure:
            level["failure"] = [{"points": r.stroke()} for r in failure]
        if self.failures:
            level["failures"] = [
                {"strokes": [{"points": r.stroke()}
                             for r in sorted(routes, key=lambda r: order.index(r.character))]}
                for routes in self.failures]
        return {"name": "Level", "position": [0, 0], "components": [level],
                "children": self.children + hints + hands}


def laser_objects(switch, kind, switch_position, beam_centre, beam_size):
    """The beam object and its switch's, named after `switch`: the beam runs between two emitters
    (one taller than wide is laid along its length and turned upright), and touching the switch
    of `kind` turns it off."""
    width, height = beam_size
    upright = height > width
    length, thickness = (height, width) if upright else (width, height)
    look = LASER_LOOK[kind]
    beam = switch.replace("Switch", "Beam")
    emitter_x = length / 2 - EMITTER_SIZE[0] / 2
    beam_object = {
        "name": beam, "tag": "Laser", "layer": OBSTACLE_LAYER, "position": point(beam_centre)}
    if upright:
        beam_object["rotation"] = 90
    beam_object["components"] = [
        {"component": "SpriteRenderer", "sprite": f"laser_beam_{look}",
         "size": point([length, thickness]), "sortingOrder": 1},
        {"component": "LaserFlicker", "glow": ref(f"{beam}/Glow")},
        {"component": "BoxCollider", "isTrigger": True, "size": point([length, thickness])}]
    beam_object["children"] = [
        sprite("Glow", f"laser_glow_{look}", [length, GLOW_HEIGHT], 0),
        sprite("EmitterLeft", f"laser_emitter_{look}", EMITTER_SIZE, 3, position=[-emitter_x, 0]),
        sprite("EmitterRight", f"laser_emitter_{look}", EMITTER_SIZE, 3, position=[emitter_x, 0],
               flip_x=True)]
    switch_object = {
        "name": switch, "tag": "Switch", "layer": OBSTACLE_LAYER,
        "position": point(switch_position),
        "components": [
            {"component": "Laser", "type": kind, "on": ref(f"{switch}/On"),
             "off": ref(f"{switch}/Off"), "laser": ref(beam)},
            {"component": "BoxCollider", "isTrigger": True, "size": SWITCH_BOX}],
        "children": [
            sprite("On", f"switch_{look}", [1.0, 1.0], 1),
            sprite("Off", "switch_off", [1.0, 1.0], 1, active=False)]}
    return [beam_object, switch_object]


def build_levels(doc, mode, level_dir, levels, preview, checks=lambda description: []):
    """The command line of a mode's level builder: writes every description of `levels` as
    level_NN.json and the list levels.json under `level_dir`, prints each level's faults (its own
    check, then `checks`) and, with --preview, `preview(description)`. Returns the exit status."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--preview", action="store_true", help="print how each level plays")
    args = parser.parse_args()
    failed = False
    os.makedirs(level_dir, exist_ok=True)
    references = []
    for description in levels:
        for error in description.check() + checks(description):
            print(f"level {description.number:02d}: {error}", file=sys.stderr)
            failed = True
        if args.preview:
            print(preview(description))
        file_name = f"level_{description.number:02d}.json"
        with open(os.path.join(level_dir, file_name), "w", encoding="utf-8") as out:
            out.write(format_json(description.document()) + "\n")
        references.append(f"levels/{mode}/{file_name}")
    with open(os.path.join(level_dir, "levels.json"), "w", encoding="utf-8") as out:
        out.write(format_json({"levels": references}, width=0) + "\n")
    # A level taken out of the list leaves no file behind to be mistaken for a shipped one.
    written = {os.path.basename(r) for r in references}
    for name in os.listdir(level_dir):
        if re.fullmatch(r"level_\d+\.json", name) and name not in written:
            os.remove(os.path.join(level_dir, name))
    return 1 if failed else 0


def _is_scalar(value):
    return not isinstance(value, (dict, list))


def _inline(value):
    return json.dumps(value, separators=(", ", ": "))


def format_json(value, indent=0, width=100):
    """JSON laid out for reading and diffing: objects one key a line, except small ones and
    lists of numbers or points, which stay on one line (point lists wrap)."""
    pad = "  " * indent
    inner = "  " * (indent + 1)
    if isinstance(value, list):
        if not value:
            return "[]"
        if all(_is_scalar(v) or (isinstance(v, list) and all(_is_scalar(x) for x in v))
               for v in value):
            items = [_inline(v) for v in value]
            one_line = "[" + ", ".join(items) + "]"
            if len(pad) + len(one_line) <= width:
                return one_line
            lines, line = [], ""
            for item in items:
                if line and len(inner) + len(line) + len(item) + 2 > width:
                    lines.append(line.rstrip())
                    line = ""
                line += item + ", "
            lines.append(line.rstrip(", "))
            return "[\n" + ",\n".join(inner + l.rstrip(",") for l in lines) + "\n" + pad + "]"
        return "[\n" + ",\n".join(inner + format_json(v, indent + 1, width) for v in value) + \
            "\n" + pad + "]"
    if isinstance(value, dict):
        one_line = _inline(value)
        if len(pad) + len(one_line) <= width and all(
                _is_scalar(v) or (isinstance(v, (list, dict)) and len(_inline(v)) < 40)
                for v in value.values()):
            return one_line
        body = ",\n".join(f"{inner}{json.dumps(k)}: {format_json(v, indent + 1, width)}"
                          for k, v in value.items())
        return "{\n" + body + "\n" + pad + "}"
    return _inline(value)

