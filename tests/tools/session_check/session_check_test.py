#!/usr/bin/env python3
"""The session checker: small events files that each break one invariant, and real runs of the
game that keep them all.

  session_check_test.py --kavelo BIN --solution-script BIN --content DIR
"""
import argparse
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "tools", "session_check"))
import session_check  # noqa: E402

OPTIONS = None
IDENTIFIER = "com.kavelo.game"


def write_store(data_dir, values):
    """A data directory whose store holds `values` (logical key -> int, bool or string)."""
    os.makedirs(data_dir, exist_ok=True)
    connection = sqlite3.connect(os.path.join(data_dir, "store.sqlite3"))
    connection.execute("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                       "value) WITHOUT ROWID")
    for key, value in values.items():
        kind = 5 if isinstance(value, bool) else 4 if isinstance(value, str) else 1
        connection.execute("INSERT INTO kv VALUES (?, ?, ?)",
                           (f"{key}_none_{IDENTIFIER}", kind, int(value) if kind == 5 else value))
    connection.commit()
    connection.close()


def path_file(level):
    return f"levels/kavelo/level_{level:02d}.json"


def maze_file(level):
    return f"levels/maze/level_{level:02d}.json"


class Story:
    """Builds an events file line by line, each `gap` frames after the one before."""

    def __init__(self):
        self.lines = []
        self.frame = 0

    def add(self, fields, gap):
        self.frame += gap
        self.lines.append(json.dumps({"frame": self.frame, **fields}))
        return self

    def scene(self, name, gap=10):
        return self.add({"scene": name}, gap)

    def event(self, name, gap=10):
        return self.add({"name": name, "params": {}}, gap)

    def shown(self, mode, level, file, gap=6):
        return self.add({"level": level, "mode": mode, "file": file}, gap)

    def outcome(self, state, mode="KAVELO", gap=100):
        return self.add({"state": state, "mode": mode}, gap)

    def play(self, level, file=None, mode="KAVELO"):
        self.event(f"LEVEL_PLAY_{mode}_{level:04d}")
        return self.shown(mode, level, file or (path_file if mode == "KAVELO" else maze_file)(level))

    def win(self, level, mode="KAVELO"):
        return self.outcome("Win", mode).event(f"LEVEL_WIN_{mode}_{level:04d}", 150)

    def text(self):
        return "\n".join(self.lines) + "\n"


def first_launch():
    return Story().scene("first", 0).scene("game_fix")


class FixtureTest(unittest.TestCase):
    """Each story breaks one invariant, and the checker names that one alone."""

    def check(self, story, after, before=None, cut=False):
        with tempfile.TemporaryDirectory() as work:
            events = os.path.join(work, "events.jsonl")
            with open(events, "w") as f:
                f.write(story.text())
            write_store(os.path.join(work, "data"), after)
            violations, _ = session_check.check(events, os.path.join(work, "data"),
                                                OPTIONS.content, before, cut)
        return violations

    def test_a_clean_session_keeps_every_invariant(self):
        story = first_launch().play(1).win(1).event("LEVEL_PLAY_KAVELO_0002").shown(
            "KAVELO", 2, path_file(2)).outcome("Fail").event("LEVEL_FAIL_KAVELO_0002", 150).event(
            "LEVEL_REPLAY_KAVELO_FAIL_LEVEL_0002").play(2)
        after = {"LEVELLOVE": 2, "SKILLPROGRESS_1": 20}
        self.assertEqual(self.check(story, after, before={}), [])

    def test_each_broken_invariant_is_named_with_its_line(self):
        won_one = first_launch().play(1).win(1)
        cases = [
            ("level-file", 4, "the board of level 2 shown as level 3",
             first_launch().play(3, path_file(2)), {"LEVELLOVE": 3}, None),
            ("play-shows-its-level", 4, "LEVEL_PLAY of level 2 shows level 3",
             first_launch().event("LEVEL_PLAY_KAVELO_0002").shown("KAVELO", 3, path_file(3)),
             {"LEVELLOVE": 2}, None),
            ("play-shows-its-level", 3, "a level requested that never shows (an empty board)",
             first_launch().event("LEVEL_PLAY_KAVELO_0001").event("LEVEL_REPLAY_KAVELO_0001")
             .play(1), {}, None),
            ("outcome-of-a-level-on-display", 4, "an outcome before the level shows",
             first_launch().event("LEVEL_PLAY_KAVELO_0001").outcome("Fail", gap=2)
             .shown("KAVELO", 1, path_file(1)), {}, None),
            ("one-outcome-per-attempt", 6, "a fail after the win",
             first_launch().play(1).outcome("Win").outcome("Fail"), {}, None),
            ("result-follows-its-outcome", 5, "a victory with no win",
             first_launch().play(1).event("LEVEL_WIN_KAVELO_0001", 200), {"LEVELLOVE": 2}, None),
            ("result-follows-its-outcome", 6, "a victory before the win sequence's end",
             first_launch().play(1).outcome("Win").event("LEVEL_WIN_KAVELO_0001", 100),
             {"LEVELLOVE": 2}, None),
            ("nothing-after-leaving", 6, "a win in the fade of a replay",
             first_launch().play(1).event("LEVEL_REPLAY_KAVELO_0001").outcome("Win", gap=10),
             {}, None),
            ("nothing-after-leaving", 7, "a fail screen after the player went home",
             first_launch().play(1).outcome("Fail").add(
                 {"tap": "backButton", "screen": "UiGame"}, 10).event(
                 "LEVEL_FAIL_KAVELO_0001", 140), {}, None),
            ("hud-off-after-a-win", 6, "the HUD's replay pressed after the win",
             first_launch().play(1).outcome("Win").event("LEVEL_REPLAY_KAVELO_0001"), {}, None),
            ("hud-off-after-a-win", 6, "the HUD's skip rewarded after the win",
             first_launch().play(1).outcome("Win").event("VIDEO_REWARD_KAVELO_SKIP_LEVEL_0001"),
             {"LEVELLOVE": 2}, None),
            ("no-hint-there", 5, "a hint on level 1",
             first_launch().play(1).event("LEVEL_HINT_KAVELO_0001"), {}, None),
            ("one-result-per-attempt", 7, "a second victory for one win, raising the level twice",
             won_one.event("LEVEL_WIN_KAVELO_0001", 10), {"LEVELLOVE": 2}, None),
            ("stored-level", 7, "a level played past the next one",
             first_launch().play(1).win(1).event("LEVEL_PLAY_KAVELO_0003").shown(
                 "KAVELO", 3, path_file(3)), {"LEVELLOVE": 3}, None),
            ("mode-in-its-scene", 3, "a maze level shown in the path scene",
             first_launch().shown("LABYRO", 1, maze_file(1)), {}, None),
            ("stored-level", 0, "progress the run's wins do not give",
             first_launch().play(1).win(1), {"LEVELLOVE": 4}, None),
            ("maze-within-its-opened-levels", 6, "a skip past the last open maze level",
             Story().scene("first", 0).scene("maze").play(6, mode="LABYRO")
             .event("VIDEO_REWARD_LABYRO_SKIP_LEVEL_0006").play(7, mode="LABYRO"),
             {"LEVELMAZE": 7, "LEVELMAZECOUNT": 6}, None),
            ("maze-marker", 0, "path level 15 stored without the maze marker",
             first_launch().play(14).win(14), {"LEVELLOVE": 15, "SKILLPROGRESS_1": 20},
             {"LEVELLOVE": 14}),
            ("skins-are-earned", 0, "a skin owned with neither claim nor shop",
             first_launch().play(1), {"UNLOCKSKIN_3": True}, {}),
            ("skin-progress-rises", 0, "two wins' progress for one",
             first_launch().play(1).win(1), {"LEVELLOVE": 2, "SKILLPROGRESS_1": 40}, {}),
            ("maze-levels-stay-open", 0, "opened maze levels closed again",
             first_launch(), {"LEVELMAZECOUNT": 6}, {"LEVELMAZECOUNT": 12}),
        ]
        for invariant, line, what, story, after, before in cases:
            with self.subTest(what):
                violations = self.check(story, after, before)
                found = [(v.invariant, v.line) for v in violations]
                # A victory counted twice names a level the first one moved past, too.
                also = [("stored-level", line)] if invariant == "one-result-per-attempt" else []
                self.assertEqual(sorted(found), sorted([(invariant, line)] + also),
                                 [v.message for v in violations])

    def test_a_store_killed_before_its_table_reads_as_defaults(self):
        with tempfile.TemporaryDirectory() as work:
            sqlite3.connect(os.path.join(work, "store.sqlite3")).close()
            self.assertEqual(session_check.read_store(work), {})

    def test_a_cut_run_may_end_mid_step(self):
        # Killed after the win's progress was stored, before its line was written; and a
        # level requested in the last frames of a run ended by --frames. But never a win
        # written without its progress.
        won = first_launch().play(1).outcome("Win")
        self.assertEqual([v.invariant for v in self.check(won, {"LEVELLOVE": 2})],
                         ["stored-level"])
        self.assertEqual(self.check(won, {"LEVELLOVE": 2}, cut=True), [])
        # A test video pays before its press is logged: one reward the events do not show.
        home = Story().scene("first", 0).scene("home_fix")
        self.assertEqual([v.invariant for v in self.check(home, {"VIDEOSKINCOUNT_3": 1}, {})],
                         ["shop-videos-count"])
        self.assertEqual(self.check(home, {"VIDEOSKINCOUNT_3": 1}, {}, cut=True), [])
        # A win logged, and the run killed before its progress was stored.
        logged = first_launch().play(1).win(1)
        self.assertEqual([v.invariant for v in self.check(logged, {"LEVELLOVE": 1}, cut=True)],
                         ["stored-level"])
        requested = first_launch().event("LEVEL_PLAY_KAVELO_0001")
        self.assertEqual([v.invariant for v in self.check(requested, {})],
                         ["play-shows-its-level"])
        self.assertEqual(self.check(requested, {}, cut=True), [])


class RealRunTest(unittest.TestCase):
    """Whole runs of the game that the checker passes, launch after launch on one data
    directory."""

    def run_game(self, work, name, steps, *args, settings=None):
        script = os.path.join(work, name + ".json")
        with open(script, "w") as f:
            json.dump({"steps": steps}, f)
        command = [OPTIONS.kavelo, "--headless", "--seed", "3", "--clock", "2024-03-09T08:30",
                   "--data-dir", os.path.join(work, "data"), "--script", script,
                   "--events", os.path.join(work, name + ".jsonl"), *args]
        if settings:
            with open(os.path.join(work, name + "-settings.json"), "w") as f:
                json.dump(settings, f)
            command += ["--settings", os.path.join(work, name + "-settings.json")]
        done = subprocess.run(command, capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr[-2000:])

    def solution(self, work, mode, level, *extra):
        out = os.path.join(work, f"{mode}{level}{''.join(extra)}.json")
        source = os.path.join(OPTIONS.content, "levels", mode, f"level_{level:02d}.json")
        subprocess.run([OPTIONS.solution_script, source, out, "--frame", "30", *extra],
                       check=True, stdout=subprocess.DEVNULL)
        with open(out) as f:
            return json.load(f)["steps"]

    def expect_clean(self, work, name, before):
        violations, summary = session_check.check(
            os.path.join(work, name + ".jsonl"), os.path.join(work, "data"), OPTIONS.content,
            before)
        self.assertEqual([v.describe(name) for v in violations], [])
        return summary

    def test_launches_on_one_data_directory_keep_every_invariant(self):
        with tempfile.TemporaryDirectory() as work:
            data = os.path.join(work, "data")
            steps = (self.solution(work, "kavelo", 1) +
                     [{"tap": "nextButton", "after": "LEVEL_WIN", "frame": 60}] +
                     # Past the fade that lifts off the next level, or the press is dropped.
                     self.solution(work, "kavelo", 2, "--strokes", "failure", "--frame", "75") +
                     [{"tap": "replayButton", "after": "LEVEL_FAIL", "frame": 60},
                      {"tap": "nextButton", "after": "LEVEL_PLAY", "frame": 60}])
            self.run_game(work, "wins-fails-skips", steps, settings={"isTestAD": True})
            summary = self.expect_clean(work, "wins-fails-skips", {})
            self.assertEqual(summary.wins["KAVELO"], 1)

            before = session_check.read_store(data)
            steps = ([{"tap": "playButton", "after": "scene:home_fix", "frame": 30}] +
                     self.solution(work, "kavelo", 3, "--frame", "75") +
                     [{"tap": "backButton", "after": "LEVEL_WIN", "frame": 60}])
            self.run_game(work, "home-and-back", steps)
            self.assertEqual(self.expect_clean(work, "home-and-back", before).wins["KAVELO"], 1)

            before = session_check.read_store(data)
            # With the presentation switch on, the HUD's replay opens the level select.
            choose = [{"tap": "playButton", "after": "scene:home_fix", "frame": 30},
                      {"tap": "replayButton", "after": "LEVEL_PLAY", "frame": 30},
                      {"tap": "button", "frame": 20}]
            self.run_game(work, "level-select", choose, settings={"marketing": True})
            self.expect_clean(work, "level-select", before)

            before = session_check.read_store(data)
            self.run_game(work, "maze", self.solution(work, "maze", 1), "--mode", "maze",
                          "--level", "1")
            summary = self.expect_clean(work, "maze", None)
            self.assertEqual(summary.wins["LABYRO"], 1)


def main():
    global OPTIONS
    parser = argparse.ArgumentParser()
    parser.add_argument("--kavelo", required=True)
    parser.add_argument("--solution-script", required=True)
    parser.add_argument("--content", required=True)
    OPTIONS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)


if __name__ == "__main__":
    main()
