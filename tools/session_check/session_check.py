#!/usr/bin/env python3
"""Holds one run of the game to its invariants, from its events file and its data directory.

  tools/session_check/session_check.py --events FILE --data-dir DIR [--content DIR]
                                       [--before DIR] [--cut]

--before names a copy of the data directory taken before the run (so that the stored values
can be held to the ways they may move), --cut says the run may have stopped at any frame (a
kill, --frames), so that a step it began may lack its last line. Each violation is printed as
FILE:LINE: invariant: what was seen; the status is 1 when there is any, 0 otherwise.

What is checked, in the events file's order (docs/command-line.md tells its lines):
- each LEVEL_PLAY_MODE_N is followed by the level line of the level shown for it, with number N
  and the file that is the Nth of its mode's levels.json; a level line without a LEVEL_PLAY is
  a level chosen (level select, start-over), and names its list's file too;
- levels, plays and results come in their own mode's scene (path mode in game_fix, maze in maze);
- a state line comes only while a level is on display and not left, at most once per attempt;
- the HUD's buttons do nothing from a win on; level 1 and the maze have no hint;
- LEVEL_WIN follows a Win, LEVEL_FAIL a Fail, of the attempt on display, for its level, after
  the win sequence's or the fail screen's delay, and an attempt shows one result screen at most;
- once the player has left an attempt (replay, skip, another level requested, another scene, and
  in scripted runs a tap that leaves: home, a level chosen, Next), nothing more of it is
  reported;
- every level number the events name is the stored level that the run's wins, skips and choices
  give, and so is each mode's stored level after the run;
- moving on in the maze (a win's Next, a skip) and entering it from home stays within the maze
  levels opened; the home screen's maze marker is what the run's progress left it;
- stored values move only the ways the game lets them: opened maze levels never close, owned
  skins and dealt-with rewards stay so, a skin is owned only after its claim, its shop videos or
  a free reward, skin progress rises by 20 for each path-mode win, the shop's video counts rise
  only with its videos, the worn skin is owned, and once-set flags stay set.
"""
import argparse
import json
import os
import re
import sqlite3
import sys
from dataclasses import dataclass, field

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MODES = {"KAVELO": ("kavelo", "game_fix", "LEVELLOVE"), "LABYRO": ("maze", "maze", "LEVELMAZE")}
EVENT_NAME = re.compile(
    r"^(LEVEL_PLAY|LEVEL_WIN|LEVEL_FAIL|LEVEL_REPLAY|LEVEL_HINT|VIDEO_REWARD)_(KAVELO|LABYRO)"
    r"(?:_(\d+))?_(.+)$")
# Headless frames last 1/60 s: the win sequence shows the victory 2.5 s after the win, the fail
# screen comes 2.5 s after a fail (3 s after a fight).
RESULT_DELAY_FRAMES = 150
# Path levels at which storing the level raises the home screen's maze marker.
MAZE_MARKER_LEVELS = (15, 20, 25)
SKIN_PROGRESS_PER_WIN = 20
# Scripted taps (their "tap" lines) that leave the attempt on display whatever follows: home from
# the HUD or a result screen, a level chosen in the level select, Next on the victory screen.
LEAVING_TAPS = {("UiGame", "backButton"), ("UiLevel", "button"), ("UiVictory", "nextButton"),
                ("UiVictory", "backButton"), ("UiFail", "backButton")}


@dataclass
class Violation:
    line: int
    invariant: str
    message: str

    def describe(self, source):
        return f"{source}:{self.line}: {self.invariant}: {self.message}"


@dataclass
class Attempt:
    """One level on display, from its level line until the player leaves it."""
    mode: str
    level: int
    line: int
    outcome: str = None
    outcome_frame: int = 0
    left: int = 0
    result: str = None


@dataclass
class Summary:
    wins: dict = field(default_factory=lambda: {"KAVELO": 0, "LABYRO": 0})
    scenes: set = field(default_factory=set)
    screens: set = field(default_factory=set)


def logical_key(composite):
    """The logical key of a stored composite key (logical key, "_none_", package identifier)."""
    key, separator, _ = composite.rpartition("_none_")
    return key if separator else composite


def read_store(data_dir):
    """Every stored value of a data directory by its logical key; empty when there is none."""
    path = os.path.join(data_dir, "store.sqlite3")
    if not os.path.isfile(path):
        return {}
    connection = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        rows = connection.execute("SELECT key, type, value FROM kv").fetchall()
    except sqlite3.DatabaseError:
        # Killed before its table was made, or not one of our stores: the game starts such a
        # store afresh, from the defaults.
        rows = []
    finally:
        connection.close()
    # Types as the store writes them: 1 int, 2 float, 3 double, 4 string, 5 bool.
    return {logical_key(key): (bool(value) if kind == 5 else value) for key, kind, value in rows}


class Store:
    """Stored values with the game's defaults for absent keys."""

    def __init__(self, values, skin_count):
        self.values = values
        self.skin_count = skin_count

    def get(self, key, default):
        return self.values.get(key, default)

    def level(self, mode):
        return self.get(MODES[mode][2], 1)

    def owned(self, skin):
        return self.get(f"UNLOCKSKIN_{skin}", skin == 0)

    def ignored(self, skin):
        return self.get(f"SKILLPROGRESS_{skin}_IGNORED", skin in (0, 1))

    def progress(self, skin):
        return self.get(f"SKILLPROGRESS_{skin}", 0)

    def video_count(self, skin):
        return self.get(f"VIDEOSKINCOUNT_{skin}", 0)

    def rewards_done(self):
        """The victory screen's progress group is gone: every skin owned, or every one ignored."""
        skins = range(self.skin_count)
        return all(self.owned(s) for s in skins) or all(self.ignored(s) for s in skins)


class Content:
    def __init__(self, content_dir):
        self.levels = {}
        for mode, (folder, _, _) in MODES.items():
            with open(os.path.join(content_dir, "levels", folder, "levels.json")) as f:
                self.levels[mode] = json.load(f)["levels"]
        with open(os.path.join(content_dir, "skins.json")) as f:
            self.skins = json.load(f)["skinInfos"]


class SessionCheck:
    """Reads a run's events in order; finish() compares what they give with the store."""

    def __init__(self, content, before=None, cut=False):
        self.content = content
        self.before = Store(before, len(content.skins)) if before is not None else None
        self.cut = cut
        self.violations = []
        self.summary = Summary()
        self.scene = None
        self.display = None
        self.pending = None  # (mode, level, line) of a LEVEL_PLAY whose level is not shown yet
        # Modes with a level chosen (level select, start-over) that is not shown yet; known
        # from scripted runs' tap lines.
        self.choosing = set()
        # The stored level of each mode as the events give it: a set of the values it may hold
        # (a skip on the fail screen may still be waiting for its video), None while unknown.
        self.stored = {mode: ({self.before.level(mode)} if self.before else None) for mode in MODES}
        self.entered_maze_from_home = False
        self.maze_levels_needing_open = []  # (line, level): moved on to, or entered from home
        self.marker = None  # True: raised since the last maze entry; False: cleared; "maybe"
        self.skin_events = {"CLAIM_SKIN": {}, "UNLOCK_SKIN": {}}
        self.line = 0
        self.frame = 0

    def flag(self, invariant, message, line=None):
        self.violations.append(Violation(self.line if line is None else line, invariant, message))

    # --- reading ---------------------------------------------------------------------------

    def read(self, lines):
        for self.line, text in enumerate(lines, start=1):
            text = text.strip()
            if not text:
                continue
            try:
                entry = json.loads(text)
            except json.JSONDecodeError as e:
                self.flag("events-file", f"not a JSON line ({e.msg})")
                continue
            self.frame = entry.get("frame", self.frame)
            if "scene" in entry:
                self.on_scene(entry["scene"])
            elif "file" in entry and "level" in entry:
                self.on_level_shown(entry.get("mode"), entry["level"], entry["file"])
            elif "state" in entry:
                self.on_outcome(entry.get("mode"), entry["state"])
            elif "name" in entry:
                self.on_event(entry["name"])
            elif "tap" in entry:
                self.on_tap(entry["tap"], entry.get("screen"))

    def on_scene(self, scene):
        self.expect_no_pending_play("the scene changed to " + scene)
        self.summary.scenes.add(scene)
        came_from_home = self.scene == "home_fix"
        self.scene = scene
        self.display = None
        self.entered_maze_from_home = scene == "maze" and came_from_home
        if self.entered_maze_from_home:
            self.marker = False

    def on_level_shown(self, mode, level, file):
        if mode not in MODES:
            self.flag("level-line", f"unknown mode {mode!r}")
            return
        self.expect_mode_scene(mode, f"level {level} shown")
        listed = self.content.levels[mode]
        if not 1 <= level <= len(listed):
            self.flag("level-file", f"{mode} level {level} shown, but its list has {len(listed)}")
        elif file != listed[level - 1]:
            self.flag("level-file", f"{mode} level {level} shown from {file}, but the list's "
                                    f"level {level} is {listed[level - 1]}")
        if self.pending:
            play_mode, play_level, play_line = self.pending
            if (play_mode, play_level) != (mode, level):
                self.flag("play-shows-its-level", f"LEVEL_PLAY of {play_mode} {play_level} "
                                                  f"(line {play_line}) shows {mode} {level}")
        else:
            # A level chosen (the level select, a start-over): it is the stored level now.
            self.set_stored(mode, {level})
            self.note_marker_level(mode, {level})
        self.pending = None
        self.choosing.discard(mode)
        self.display = Attempt(mode, level, self.line)

    def on_tap(self, button, screen):
        self.summary.screens.add(screen)
        mode = self.scene_mode()
        # A level chosen, or the coming-soon panel's start-over (its replay button, on no screen
        # of its own), stores the level before it shows.
        chooses = (screen, button) == ("UiLevel", "button") or (
            button == "replayButton" and screen not in ("UiGame", "UiFail"))
        if chooses and mode:
            self.choosing.add(mode)
        if (screen, button) in LEAVING_TAPS and self.display and not self.display.left:
            self.display.left = self.line

    def on_outcome(self, mode, state):
        attempt = self.attempt_on_display(mode, f"state {state}")
        if not attempt:
            return
        if attempt.outcome:
            self.flag("one-outcome-per-attempt",
                      f"state {state} after {attempt.outcome} in the attempt of {mode} "
                      f"{attempt.level} (line {attempt.line})")
            return
        attempt.outcome = state
        attempt.outcome_frame = self.frame

    def on_event(self, name):
        match = EVENT_NAME.match(name)
        if not match:
            return
        action, mode, _, detail = match.groups()
        if action == "VIDEO_REWARD":
            self.on_video_reward(mode, detail)
            return
        replay_after_fail = action == "LEVEL_REPLAY" and detail.startswith("FAIL_LEVEL_")
        number = detail[len("FAIL_LEVEL_"):] if replay_after_fail else detail
        if not number.isdigit():
            self.flag("event-detail", f"{name}: no level number")
            return
        level = int(number)
        self.expect_mode_scene(mode, name)
        self.expect_stored(mode, level, name)
        if action == "LEVEL_PLAY":
            self.on_play(mode, level, name)
        elif action == "LEVEL_WIN":
            self.on_result(mode, level, name, "Win", "UiVictory")
            self.summary.wins[mode] += 1
            self.set_stored(mode, {level + 1})
            self.note_marker_level(mode, {level + 1})
        elif action == "LEVEL_FAIL":
            self.on_result(mode, level, name, "Fail", "UiFail")
        elif action == "LEVEL_REPLAY":
            if not replay_after_fail:
                self.expect_hud_usable(name)
            self.on_leave(mode, level, name)
        elif action == "LEVEL_HINT":
            self.expect_on_display(mode, level, name)
            self.expect_hud_usable(name)
            if level == 1 or mode == "LABYRO":
                self.flag("no-hint-there", f"{name}: level 1 and the maze have no hint button")

    def on_play(self, mode, level, name):
        self.expect_no_pending_play(name + " came")
        if level > len(self.content.levels[mode]):
            self.flag("play-shows-its-level", f"{name} past the list's last level")
        moved_on = self.display and self.display.mode == mode and level == self.display.level + 1
        if mode == "LABYRO" and (moved_on or self.entered_maze_from_home):
            self.maze_levels_needing_open.append((self.line, level))
        self.entered_maze_from_home = False
        self.display = None
        self.pending = (mode, level, self.line)

    def on_result(self, mode, level, name, outcome, screen):
        attempt = self.attempt_on_display(mode, name)
        if not attempt:
            return
        self.summary.screens.add(screen)
        if attempt.level != level:
            self.flag("result-of-the-level-shown",
                      f"{name} while level {attempt.level} is on display")
        if attempt.outcome != outcome:
            self.flag("result-follows-its-outcome",
                      f"{name} without a {outcome} of the attempt on display (line "
                      f"{attempt.line}; its outcome: {attempt.outcome or 'none'})")
        elif self.frame < attempt.outcome_frame + RESULT_DELAY_FRAMES:
            self.flag("result-follows-its-outcome",
                      f"{name} {self.frame - attempt.outcome_frame} frames after its {outcome}, "
                      f"before the {RESULT_DELAY_FRAMES} frames of its sequence")
        if attempt.result:
            self.flag("one-result-per-attempt", f"{name} after the {attempt.result} screen")
        attempt.result = screen

    def on_video_reward(self, mode, detail):
        for kind, events in self.skin_events.items():
            if detail.startswith(kind + "_") and detail[len(kind) + 1:].isdigit():
                skin = int(detail[len(kind) + 1:])
                events[skin] = events.get(skin, 0) + 1
                self.summary.screens.add("UiSkinReward" if kind == "CLAIM_SKIN" else "UiSkin")
                return
        if not detail.startswith("SKIP_LEVEL_") or not detail[len("SKIP_LEVEL_"):].isdigit():
            return
        level = int(detail[len("SKIP_LEVEL_"):])
        name = f"VIDEO_REWARD SKIP_LEVEL_{level}"
        self.expect_mode_scene(mode, name)
        self.expect_stored(mode, level, name)
        # The fail screen logs its skip at the press, whatever the video does; the HUD's just
        # before it stores the next level.
        on_fail_screen = self.display and self.display.result == "UiFail"
        moved = {level, level + 1} if on_fail_screen else {level + 1}
        if not on_fail_screen:
            self.expect_hud_usable(name)
        self.on_leave(mode, level, name)
        self.set_stored(mode, moved)
        self.note_marker_level(mode, moved)

    def on_leave(self, mode, level, name):
        self.expect_on_display(mode, level, name)
        if self.display and not self.display.left:
            self.display.left = self.line

    # --- expectations ----------------------------------------------------------------------

    def attempt_on_display(self, mode, what):
        attempt = self.display
        if not attempt or attempt.mode != mode:
            self.flag("outcome-of-a-level-on-display", f"{what} with no {mode} level on display")
            return None
        if attempt.left:
            self.flag("nothing-after-leaving",
                      f"{what} for the attempt of {mode} {attempt.level} (line {attempt.line}), "
                      f"left at line {attempt.left}")
            return None
        return attempt

    def expect_on_display(self, mode, level, name):
        if self.display and (self.display.mode, self.display.level) != (mode, level):
            self.flag("result-of-the-level-shown",
                      f"{name} while {self.display.mode} {self.display.level} is on display")

    def expect_hud_usable(self, name):
        if self.display and self.display.outcome == "Win" and not self.display.left:
            self.flag("hud-off-after-a-win", f"{name} pressed on the HUD after the win of line "
                                             f"{self.display.line}'s attempt")

    def scene_mode(self):
        return next((mode for mode, (_, scene, _) in MODES.items() if scene == self.scene), None)

    def expect_mode_scene(self, mode, what):
        scene = MODES[mode][1]
        if self.scene != scene:
            self.flag("mode-in-its-scene", f"{what} in scene {self.scene}, not {scene}")

    def expect_no_pending_play(self, why):
        if self.pending:
            mode, level, line = self.pending
            self.flag("play-shows-its-level",
                      f"LEVEL_PLAY of {mode} {level} never showed its level before {why}", line)
            self.pending = None

    def expect_stored(self, mode, level, name):
        known = self.stored[mode]
        if known is not None and level not in known:
            self.flag("stored-level", f"{name} names level {level}, but the run's wins, skips and "
                                      f"choices give stored level {either(known)}")
        self.set_stored(mode, {level})

    def set_stored(self, mode, values):
        self.stored[mode] = set(values)

    def note_marker_level(self, mode, levels):
        if mode != "KAVELO":
            return
        raised = [level in MAZE_MARKER_LEVELS for level in levels]
        if all(raised):
            self.marker = True
        elif any(raised) and self.marker is not True:
            self.marker = "maybe"

    # --- the store after the run -----------------------------------------------------------

    def finish(self, after_values):
        if not self.cut:
            self.expect_no_pending_play("the run ended")
        after = Store(after_values, len(self.content.skins))
        self.check_stored_levels(after)
        self.check_maze_opening(after)
        self.check_skins(after)
        self.check_flags(after)
        return self.violations

    def check_stored_levels(self, after):
        for mode in MODES:
            stored = after.level(mode)
            known = self.stored[mode]
            if stored < 1:
                self.flag("stored-level", f"stored {mode} level {stored}", 0)
            if known is None or (self.cut and mode in self.choosing):
                continue
            if self.cut:
                # Stopped mid-step: a win's or skip's level may be stored before its line was
                # written.
                known = known | {level + 1 for level in known}
            if stored not in known:
                self.flag("stored-level", f"stored {mode} level {stored} after the run, but its "
                                          f"wins, skips and choices give {either(known)}", 0)

    def check_maze_opening(self, after):
        opened = after.get("LEVELMAZECOUNT", 0)
        if self.before and opened < self.before.get("LEVELMAZECOUNT", 0):
            self.flag("maze-levels-stay-open", f"opened maze levels fell from "
                                               f"{self.before.get('LEVELMAZECOUNT', 0)} to {opened}", 0)
        for line, level in self.maze_levels_needing_open:
            if level > opened:
                self.flag("maze-within-its-opened-levels",
                          f"maze level {level} played as the next one, but {opened} are open", line)
        stored = after.get("MAZEMODEUNLOCK", False)
        if not self.cut and self.marker in (True, False) and stored != self.marker:
            why = ("path progress reached a level that opens maze levels" if self.marker else
                   "the maze was entered from home since the progress last opened levels")
            self.flag("maze-marker", f"stored maze marker {stored}, though {why}", 0)

    def check_skins(self, after):
        if not self.before:
            return
        before = self.before
        gained = 0
        # A reward is stored before its press is logged (a test video pays at once), so a run
        # stopped mid-step may hold one that its events do not show.
        unexplained = {"skins-are-earned": int(self.cut), "shop-videos-count": int(self.cut)}
        for skin, info in enumerate(self.content.skins):
            if before.owned(skin) and not after.owned(skin):
                self.flag("owned-skins-stay-owned", f"skin {skin} is no longer owned", 0)
            if before.ignored(skin) and not after.ignored(skin):
                self.flag("owned-skins-stay-owned", f"skin {skin}'s reward is offered again", 0)
            paid = self.skin_events["CLAIM_SKIN"].get(skin, 0) + \
                self.skin_events["UNLOCK_SKIN"].get(skin, 0)
            free = info.get("freeUnlock", False) and after.progress(skin) >= 100
            if after.owned(skin) and not before.owned(skin) and not paid and not free:
                self.flag_unless_stopped(unexplained, "skins-are-earned",
                                         f"skin {skin} became owned with neither its claim nor "
                                         f"its shop videos")
            rise = after.progress(skin) - before.progress(skin)
            if rise < 0:
                self.flag("skin-progress-rises", f"skin {skin}'s progress fell by {-rise}", 0)
            gained += rise
            videos = after.video_count(skin) - before.video_count(skin)
            asked = self.skin_events["UNLOCK_SKIN"].get(skin, 0)
            if videos < 0 or videos > asked + 1:
                self.flag("shop-videos-count", f"skin {skin}'s shop videos moved by {videos} with "
                          f"{asked} asked for", 0)
            elif videos > asked:
                self.flag_unless_stopped(unexplained, "shop-videos-count",
                                         f"skin {skin}'s shop videos rose by {videos} with "
                                         f"{asked} asked for")
        expected = SKIN_PROGRESS_PER_WIN * self.summary.wins["KAVELO"]
        exact = not self.cut and not after.rewards_done()
        if gained > expected or (exact and gained != expected):
            self.flag("skin-progress-rises", f"skin progress rose by {gained} in all over "
                                             f"{self.summary.wins['KAVELO']} path-mode wins", 0)
        worn = after.get("CURRENTSKIN", 0)
        if not after.owned(worn):
            self.flag("worn-skin-is-owned", f"skin {worn} is worn but not owned", 0)

    def flag_unless_stopped(self, unexplained, invariant, message):
        if unexplained[invariant]:
            unexplained[invariant] -= 1
        else:
            self.flag(invariant, message, 0)

    def check_flags(self, after):
        if not self.before:
            return
        for key, default, kept in (("OPENAPP", False, True), ("LoadLevel", False, True),
                                   ("FIRSTPLAY", True, False)):
            if self.before.get(key, default) == kept and after.get(key, default) != kept:
                self.flag("flags-stay-set", f"{key} went back to {not kept}", 0)


def either(values):
    return " or ".join(str(v) for v in sorted(values))


def check(events_file, data_dir, content_dir, before=None, cut=False):
    """The violations of one run and its summary; `before` is the store's values before it."""
    check = SessionCheck(Content(content_dir), before, cut)
    # A run killed before it opened its events file wrote nothing.
    if os.path.exists(events_file) or not cut:
        with open(events_file) as f:
            check.read(f)
    return check.finish(read_store(data_dir)), check.summary


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--events", required=True)
    parser.add_argument("--data-dir", required=True)
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    parser.add_argument("--before", help="a copy of the data directory taken before the run")
    parser.add_argument("--cut", action="store_true",
                        help="the run may have stopped at any frame (killed, --frames)")
    options = parser.parse_args()
    before = read_store(options.before) if options.before else None
    violations, summary = check(options.events, options.data_dir, options.content, before,
                                options.cut)
    for violation in violations:
        print(violation.describe(options.events))
    wins = ", ".join(f"{mode} {count}" for mode, count in summary.wins.items())
    print(f"{len(violations)} violations; wins: {wins}; scenes: {' '.join(sorted(summary.scenes))}")
    return 1 if violations else 0


if __name__ == "__main__":
    sys.exit(main())
