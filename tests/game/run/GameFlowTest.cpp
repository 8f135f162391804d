#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/content/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/util/Log.h"
#include "game/kavelo_mode/KaveloComponents.h"
#include "game/kavelo_mode/Level.h"
#include "game/run/GameSession.h"
#include "tests/game/run/QuietRunTest.h"

namespace Run {
namespace {

using nlohmann::json;

// Whole runs of the game as the program makes them (fresh data directory, events file,
// scripted input), read back from the events file.
class GameFlow : public QuietRunTest {
 protected:
  // The solution (or failure) strokes of a shipped level, as script steps.
  static std::vector<json> Strokes(int level, const char* which) {
    // Level numbers are padded to two digits: level 1 is read from level_01.json, level 12 from
    // level_12.json.
    std::ifstream in(std::string(KAVELO_CONTENT_DIR) + "/levels/kavelo/level_" +
                     (level < 10 ? "0" : "") + std::to_string(level) + ".json");
    json document = json::parse(in);
    std::vector<json> steps;
    for (const json& component : document["components"]) {
      // A level without strokes of this kind yields an empty list and no error, so a caller that
      // depends on them has to check.
      if (component["component"] != "Level" || !component.contains(which)) continue;
      for (const json& stroke : component[which]) {
        steps.push_back({{"stroke", stroke["points"]}, {"frame", 6}});
      }
    }
    return steps;
  }

  // The same, the first stroke drawn once the level is shown and the fade that brought it has
  // lifted (it covers the board a second after its LEVEL_PLAY, and takes no strokes).
  static std::vector<json> StrokesOnceShown(int level, const char* which) {
    std::vector<json> steps = Strokes(level, which);
    if (steps.empty()) return steps;
    steps.front()["after"] = "LEVEL_PLAY";
    steps.front()["frame"] = 75;
    return steps;
  }

  // Runs the program headless with `steps`; returns the events file's lines.
  // `level` is --level: the path-mode level to start at.
  std::vector<json> Run(const std::vector<json>& steps, int frames, bool testAds = false,
                        std::optional<int> level = std::nullopt) {
    json script = {{"steps", steps}};
    std::ofstream(_dir / "script.json") << script.dump();
    ProgramOptions options;
    options.headless = true;
    options.frames = frames;
    options.seed = 3;
    options.level = level;
    options.dataDir = (_dir / "data").string();
    options.scriptFile = (_dir / "script.json").string();
    // The script file is overwritten by each run, but the events file gets a new number, so no run
    // reads the lines of an earlier one.
    options.eventsFile = (_dir / ("events" + std::to_string(++_runs) + ".jsonl")).string();
    // The tests that skip a level ask for this: their scripts tap nextButton with no step that
    // closes a video, and still expect the VIDEO_REWARD event.
    if (testAds) {
      std::ofstream(_dir / "settings.json") << R"({"isTestAD": true})";
      options.settingsFile = (_dir / "settings.json").string();
    }
    std::string error;
    auto session = GameSession::Create(options, error);
    EXPECT_TRUE(session) << error;
    if (!session) return {};
    while (!session->ShouldStop()) session->Frame(engine::Time::HEADLESS_DELTA_TIME);
    EXPECT_EQ(session->Finish(), 0) << "every scripted step was played";
    std::vector<json> lines;
    std::ifstream in(options.eventsFile);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
  }

  // Names of the analytics events, scenes ("scene:NAME") and outcomes ("state:Win"), in order.
  static std::vector<std::string> Story(const std::vector<json>& lines) {
    std::vector<std::string> story;
    for (const json& line : lines) {
      // The checks are independent, not alternatives: a line carrying several of these members
      // adds one entry for each, in this order.
      if (line.contains("name")) story.push_back(line["name"].get<std::string>());
      if (line.contains("scene")) story.push_back("scene:" + line["scene"].get<std::string>());
      if (line.contains("state")) story.push_back("state:" + line["state"].get<std::string>());
    }
    return story;
  }

  // The first "LEVEL_PLAY" event of a story; empty when there is none.
  static std::string FirstPlay(const std::vector<std::string>& story) {
    // rfind with position 0 can match only at the start, so this is a prefix test.
    auto at = std::find_if(story.begin(), story.end(),
                           [](const std::string& s) { return s.rfind("LEVEL_PLAY", 0) == 0; });
    return at == story.end() ? std::string() : *at;
  }

  static void ExpectInOrder(const std::vector<std::string>& story,
                            const std::vector<std::string>& expected) {
    // Looks for a subsequence: each search starts after the previous match, and other entries may
    // lie between. A wanted text may be just part of an entry.
    auto at = story.begin();
    for (const std::string& wanted : expected) {
      at = std::find_if(at, story.end(), [&](const std::string& s) {
        return s.rfind(wanted, 0) == 0 || s.find(wanted) != std::string::npos;
      });
      ASSERT_NE(at, story.end()) << "missing, in order: " << wanted;
      // Moving past the match stops one entry from serving twice. Where LEVEL_PLAY_KAVELO_100_0001
      // is expected before and after a replay, two separate entries are needed.
      ++at;
    }
  }

  int _runs = 0;
};

TEST_F(GameFlow, AFirstLaunchOpensLevelOneAndItsSolutionWinsIt) {
  std::vector<json> steps = StrokesOnceShown(1, "solution");
  auto story = Story(Run(steps, 1500));
  ExpectInOrder(story, {"scene:first", "scene:game_fix", "LEVEL_PLAY_KAVELO_100_0001", "state:Win",
                        "LEVEL_WIN_KAVELO_100_0001"});
}

TEST_F(GameFlow, FromAWinThroughAFailToASkip) {
  std::vector<json> steps = StrokesOnceShown(1, "solution");
  steps.push_back({{"tap", "nextButton"}, {"after", "LEVEL_WIN"}, {"frame", 60}});
  std::vector<json> losing = StrokesOnceShown(2, "failure");
  // Without strokes that lose, LEVEL_FAIL would never come and the replay tap waiting for it could
  // not be played.
  ASSERT_FALSE(losing.empty()) << "level 2 carries strokes that lose it";
  steps.insert(steps.end(), losing.begin(), losing.end());
  steps.push_back({{"tap", "replayButton"}, {"after", "LEVEL_FAIL"}, {"frame", 60}});
  // Steps are played in order, so this waits for the level start that follows the replay. Tapped
  // while the level is undecided, nextButton skips it: a video reward is recorded, then level 3
  // starts.
  steps.push_back({{"tap", "nextButton"}, {"after", "LEVEL_PLAY"}, {"frame", 60}});
  std::vector<json> lines = Run(steps, 4000, true);
  auto story = Story(lines);
  ExpectInOrder(story, {"LEVEL_PLAY_KAVELO_100_0001", "state:Win", "LEVEL_WIN_KAVELO_100_0001",
                        "LEVEL_PLAY_KAVELO_100_0002", "state:Fail", "LEVEL_FAIL_KAVELO_100_0002",
                        "LEVEL_REPLAY_KAVELO_100_FAIL_LEVEL_0002", "LEVEL_PLAY_KAVELO_100_0002",
                        "VIDEO_REWARD_KAVELO_100_SKIP_LEVEL_0002", "LEVEL_PLAY_KAVELO_100_0003"});
  std::vector<std::string> outcomes;
  for (const json& line : lines) {
    if (!line.contains("state")) continue;
    outcomes.push_back(line["state"].get<std::string>());
    EXPECT_EQ(line.value("mode", ""), "KAVELO") << line.dump();
  }
  // The whole list is compared, so the replayed attempt at level 2, left by the skip, must add no
  // third outcome.
  EXPECT_EQ(outcomes, (std::vector<std::string>{"Win", "Fail"}));
}

// Level 1 left while its characters still walk: hiding its tutorial hands completes every
// tween, their walks too, and no arrival of the level left may win the attempt after it.
TEST_F(GameFlow, LeavingALevelWhileItsCharactersWalkDecidesNothing) {
  struct Case {
    const char* button;
    std::vector<std::string> then;
  };
  const Case cases[] = {
      {"replayButton", {"LEVEL_REPLAY_KAVELO_100_0001", "LEVEL_PLAY_KAVELO_100_0001"}},
      {"nextButton", {"VIDEO_REWARD_KAVELO_100_SKIP_LEVEL_0001", "LEVEL_PLAY_KAVELO_100_0002"}},
      {"backButton", {"scene:home_fix"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // With stored progress the next case would open on the home scene, and its strokes would wait
    // for a level start that nobody triggers.
    std::filesystem::remove_all(_dir / "data");
    std::vector<json> steps = StrokesOnceShown(1, "solution");
    // One frame after the last stroke is too soon for the walks to have ended, which is the moment
    // this test is about.
    steps.push_back({{"tap", c.button}, {"frame", 1}});
    auto story = Story(Run(steps, 1500, true));
    std::vector<std::string> expected = {"LEVEL_PLAY_KAVELO_100_0001"};
    expected.insert(expected.end(), c.then.begin(), c.then.end());
    ExpectInOrder(story, expected);
    // ExpectInOrder lets unexpected entries pass between the expected ones, so the absence of a
    // win needs its own pass over the whole story.
    for (const std::string& entry : story) {
      EXPECT_NE(entry, "state:Win");
      EXPECT_NE(entry.rfind("LEVEL_WIN", 0), 0u) << entry;
    }
  }
}

TEST_F(GameFlow, TheLevelOptionOnAFreshInstallStartsThatLevel) {
  auto story = Story(Run({}, 900, false, 5));
  ExpectInOrder(story, {"scene:first", "scene:game_fix"});
  // Compares the first level start itself, because an in-order search would also accept level 5
  // after some other level had been started.
  EXPECT_EQ(FirstPlay(story), "LEVEL_PLAY_KAVELO_100_0005");
}

TEST_F(GameFlow, ASecondLaunchOpensTheHomeAndPlayStartsTheStoredLevel) {
  // The first launch wins level 1, so the stored level is 2 and not the default.
  ExpectInOrder(Story(Run(StrokesOnceShown(1, "solution"), 1500)), {"LEVEL_WIN_KAVELO_100_0001"});
  // This run reuses the first one's data directory, and its only step waits for the home scene, so
  // the run fails if the launch goes straight into a level.
  auto story =
      Story(Run({{{"tap", "playButton"}, {"after", "scene:home_fix"}, {"frame", 30}}}, 1400));
  ExpectInOrder(story, {"scene:home_fix", "scene:game_fix", "LEVEL_PLAY_KAVELO_100_0002"});
  EXPECT_EQ(FirstPlay(story), "LEVEL_PLAY_KAVELO_100_0002") << "the stored level, first of all";
}

}  // namespace
}  // namespace Run
