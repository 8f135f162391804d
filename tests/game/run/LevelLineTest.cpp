#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/core/ModeType.h"
#include "game/run/GameSession.h"
#include "tests/game/run/QuietRunTest.h"

namespace Run {
namespace {

using nlohmann::json;

// The events file's level lines, {"frame":F,"level":N,"mode":M,"file":F}: one for each level
// put on display, naming the number it is played as and the asset actually shown.
class LevelLine : public QuietRunTest {
 protected:
  struct Launch {
    Controller::ModeType mode = Controller::ModeType::Kavelo;
    int level = 1;
    std::string settings = "{}";
    std::vector<json> steps;
  };

  // The solution of path level 1, drawn half a second after it is played.
  static std::vector<json> WinPathLevelOne() {
    std::ifstream in(std::string(KAVELO_CONTENT_DIR) + "/levels/kavelo/level_01.json");
    json document = json::parse(in);
    std::vector<json> steps;
    for (const json& component : document["components"]) {
      if (component["component"] != "Level") continue;
      for (const json& stroke : component["solution"]) {
        steps.push_back({{"stroke", stroke["points"]}, {"frame", 6}});
      }
    }
    steps.front()["after"] = "LEVEL_PLAY";
    steps.front()["frame"] = 30;
    return steps;
  }

  std::vector<json> Run(const Launch& launch) {
    std::ofstream(_dir / "script.json") << json{{"steps", launch.steps}}.dump();
    std::ofstream(_dir / "settings.json") << launch.settings;
    ProgramOptions options;
    options.headless = true;
    options.frames = 1200;
    options.seed = 3;
    options.mode = launch.mode;
    options.level = launch.level;
    options.dataDir = (_dir / ("data" + std::to_string(++_runs))).string();
    options.scriptFile = (_dir / "script.json").string();
    options.settingsFile = (_dir / "settings.json").string();
    options.eventsFile = (_dir / "events.jsonl").string();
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

  int _runs = 0;
};

// Each level line as "MODE N FILE", with "after LEVEL_PLAY_..." when the line comes 0.1 s (six
// frames) after the last level request of the run, the way a level played in turn shows.
std::vector<std::string> LevelLines(const std::vector<json>& lines) {
  std::vector<std::string> shown;
  std::string lastPlay;
  std::uint64_t lastPlayFrame = 0;
  for (const json& line : lines) {
    std::uint64_t frame = line["frame"].get<std::uint64_t>();
    if (line.contains("name") && line["name"].get<std::string>().rfind("LEVEL_PLAY", 0) == 0) {
      lastPlay = line["name"].get<std::string>();
      lastPlayFrame = frame;
    }
    if (!line.contains("level")) continue;
    std::string entry = line["mode"].get<std::string>() + " " +
                        std::to_string(line["level"].get<int>()) + " " +
                        line["file"].get<std::string>();
    if (!lastPlay.empty() && frame == lastPlayFrame + 6) entry += " after " + lastPlay;
    shown.push_back(entry);
    lastPlay.clear();
  }
  return shown;
}

TEST_F(LevelLine, NamesTheNumberAndTheAssetOfEveryLevelShown) {
  std::vector<json> winThenNext = WinPathLevelOne();
  winThenNext.push_back({{"tap", "nextButton"}, {"after", "LEVEL_WIN"}, {"frame", 60}});
  // With the presentation switch on, the HUD's replay opens the level select; a tap by name
  // finds its last item, the list's last level.
  const std::vector<json> chooseFirst = {
      {{"tap", "replayButton"}, {"after", "LEVEL_PLAY"}, {"frame", 30}},
      {{"tap", "button"}, {"frame", 20}}};
  std::ifstream list(std::string(KAVELO_CONTENT_DIR) + "/levels/kavelo/levels.json");
  const auto last = json::parse(list)["levels"].get<std::vector<std::string>>();
  struct Case {
    const char* name;
    Launch launch;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a path level won, then Next",
       {Controller::ModeType::Kavelo, 1, "{}", winThenNext},
       {"KAVELO 1 levels/kavelo/level_01.json after LEVEL_PLAY_KAVELO_100_0001",
        "KAVELO 2 levels/kavelo/level_02.json after LEVEL_PLAY_KAVELO_100_0002"}},
      {"a start in the maze",
       {Controller::ModeType::Labyro, 3, "{}", {}},
       {"LABYRO 3 levels/maze/level_03.json after LEVEL_PLAY_LABYRO_100_0003"}},
      {"a level chosen in the level select",
       {Controller::ModeType::Kavelo, 4, R"({"marketing": true})", chooseFirst},
       {"KAVELO 4 levels/kavelo/level_04.json after LEVEL_PLAY_KAVELO_100_0004",
        "KAVELO " + std::to_string(last.size()) + " " + last.back()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LevelLines(Run(c.launch)), c.expected);
  }
}

}  // namespace
}  // namespace Run
