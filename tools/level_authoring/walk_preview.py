"""A quick preview of a description's walks, for the author: where each character is at each
frame of the simultaneous walk, whether two of them would meet (a fight), how close each
solution route passes the still hazards, and when it crosses a fence line.

It is an aid while authoring, not the proof: tools/level_check replays the strokes through the
game itself. The preview uses the same facts: every walk starts on one frame, lasts the
character's baseRange at constant speed along its points, and an arrived character stands
1.1 units left of its target (the default skin's `dis`).
"""

import math

from level_objects import (BANANA_BOX, FRAME_SECONDS, HIT_BOX, HOLE_RADIUS, MONSTER_RADIUS,
                           distance)

ARRIVAL_OFFSET = 1.1
RESOLUTION = 0.01
# Shapes that touch already meet, and polygons carry a thin skin: count near misses as contacts.
CONTACT_MARGIN = 0.05


def walk_points(start, stroke):
    """The points the character walks: from where it stands through every accepted drag point
    (the press point is drawn but not walked)."""
    points = [start]
    last = stroke[0]
    for p in stroke[1:]:
        if distance(last, p) >= RESOLUTION:
            points.append(p)
            last = p
    return points


def position_at(points, fraction):
    lengths = [distance(a, b) for a, b in zip(points, points[1:])]
    total = sum(lengths)
    if total == 0:
        return points[-1]
    goal = min(max(fraction, 0.0), 1.0) * total
    for (a, b), length in zip(zip(points, points[1:]), lengths):
        if goal <= length and length > 0:
            t = goal / length
            return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
        goal -= length
    return points[-1]


def boxes_meet(a, b, size_a, size_b):
    return (abs(a[0] - b[0]) <= (size_a[0] + size_b[0]) / 2 + CONTACT_MARGIN and
            abs(a[1] - b[1]) <= (size_a[1] + size_b[1]) / 2 + CONTACT_MARGIN)


def box_meets_circle(centre, size, circle, radius):
    dx = max(abs(circle[0] - centre[0]) - size[0] / 2, 0.0)
    dy = max(abs(circle[1] - centre[1]) - size[1] / 2, 0.0)
    return math.hypot(dx, dy) <= radius + CONTACT_MARGIN


class Preview:
    def __init__(self, description, routes, frames_before_strokes, frames_between_strokes):
        self.description = description
        self.routes = routes
        starts = {c[0]: (c[2], c[3]) for c in description.characters}
        self.walks = {}
        for r in routes:
            start, base_range = starts[r.character]
            self.walks[r.character] = (walk_points(start, r.stroke()), base_range)
        frames = frames_before_strokes + sum(r.frames() for r in routes) + \
            frames_between_strokes * (len(routes) - 1)
        self.walk_start = frames * FRAME_SECONDS

    def where(self, name, walk_time):
        points, base_range = self.walks[name]
        if walk_time >= base_range:
            arrived = points[-1]
            return (arrived[0] - ARRIVAL_OFFSET, arrived[1]), True
        return position_at(points, walk_time / base_range), False

    def duration(self):
        return max(base_range for _, base_range in self.walks.values())

    def fights(self):
        """The first moment two characters' hit boxes meet while one of them still walks."""
        names = list(self.walks)
        frames = int(self.duration() / FRAME_SECONDS) + 2
        for frame in range(frames):
            t = frame * FRAME_SECONDS
            placed = {n: self.where(n, t) for n in names}
            for i, a in enumerate(names):
                for b in names[i + 1:]:
                    (pa, done_a), (pb, done_b) = placed[a], placed[b]
                    if done_a and done_b:
                        continue
                    if boxes_meet(pa, pb, HIT_BOX, HIT_BOX):
                        return f"{a} and {b} meet {t:.2f}s into the walk near " \
                               f"({pa[0]:.1f}, {pa[1]:.1f})"
        return None

    def hazard_touches(self, hazards):
        """Still hazards (kind, centre, size or radius) that a walking character touches."""
        found = []
        for name, (points, base_range) in self.walks.items():
            steps = int(base_range / FRAME_SECONDS * 4) + 1
            for i in range(steps + 1):
                p = position_at(points, i / steps)
                for kind, centre, shape in hazards:
                    hit = (boxes_meet(p, centre, HIT_BOX, shape) if isinstance(shape, list)
                           else box_meets_circle(p, HIT_BOX, centre, shape))
                    if hit:
                        found.append(f"{name} touches the {kind} at {centre}")
                        break
                else:
                    continue
                break
        return found

    def crossing_times(self, line_y=None, line_x=None):
        """Seconds since the level was shown at which each character's centre crosses a line."""
        times = {}
        for name, (points, base_range) in self.walks.items():
            steps = int(base_range / FRAME_SECONDS * 4) + 1
            previous = None
            for i in range(steps + 1):
                p = position_at(points, i / steps)
                value = p[1] - line_y if line_y is not None else p[0] - line_x
                if previous is not None and (previous < 0) != (value < 0):
                    times.setdefault(name, []).append(
                        round(self.walk_start + i / steps * base_range, 2))
                previous = value
        return times


def still_hazards(description):
    hazards = []
    for child in description.children:
        tag = child.get("tag")
        centre = child.get("position", [0, 0])
        if tag == "Banana":
            hazards.append(("banana", centre, list(BANANA_BOX)))
        elif tag == "Hole":
            hazards.append(("hole", centre, HOLE_RADIUS))
        elif tag == "Monster":
            hazards.append(("monster", centre, MONSTER_RADIUS))
    return hazards
