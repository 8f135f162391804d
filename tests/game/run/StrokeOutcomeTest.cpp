#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/run/GameSession.h"
#include "tests/game/run/QuietRunTest.h"

namespace Run {
namespace {

using nlohmann::json;

// Points a finger covers one frame apart, through the waypoints.
json Stroke(const std::vector<std::pair<float, float>>& waypoints, float step = 0.2f) {
  json points = json::array({{waypoints[0].first, waypoints[0].second}});
  for (std::size_t i = 1; i < waypoints.size(); ++i) {
    auto [ax, ay] = waypoints[i - 1];
    auto [bx, by] = waypoints[i];
    int count = std::max(1, static_cast<int>(std::ceil(std::hypot(bx - ax, by - ay) / step)));
    for (int k = 1; k <= count; ++k) {
      float t = static_cast<float>(k) / static_cast<float>(count);
      points.push_back({ax + (bx - ax) * t, ay + (by - ay) * t});
    }
  }
  return points;
}

// Level 20: the girl walks up beside the banana below her target with her side exactly on the
// banana's edge, a graze that counts as a touch; the boy takes the level's own way.
json GrazeScript() {
  json girl = Stroke({{-3, -5}, {-2.4f, -3.5f}, {-2.4f, -0.5f}, {-3, 1}, {-3, 5}});
  json boy = Stroke({{3, -5}, {4, -1.5f}, {4, 1}, {3, 5}});
  return {{"steps",
           {{{"stroke", girl}, {"after", "LEVEL_PLAY"}, {"frame", 30}},
            {{"stroke", boy}, {"frame", 10}}}}};
}

class StrokeOutcome : public QuietRunTest {
 protected:
  // The outcome of the script on level 20, on a window of `pixels` or on the headless screen.
  std::string Outcome(const json& script, std::optional<engine::Vec2> pixels) {
    std::ofstream(_dir / "script.json") << script.dump();
    std::filesystem::remove_all(_dir / "data");
    ProgramOptions options;
    options.headless = true;
    options.frames = 1000;
    options.seed = 3;
    options.level = 20;
    options.dataDir = (_dir / "data").string();
    options.scriptFile = (_dir / "script.json").string();
    options.eventsFile = (_dir / "events.jsonl").string();
    std::string error;
    auto session = GameSession::Create(options, error);
    EXPECT_TRUE(session) << error;
    if (!session) return {};
    if (pixels) session->GetEngine().SetScreenSize(*pixels);
    while (!session->ShouldStop()) session->Frame(engine::Time::HEADLESS_DELTA_TIME);
    EXPECT_EQ(session->Finish(), 0);
    std::string outcome;
    std::ifstream in(options.eventsFile);
    for (std::string line; std::getline(in, line);) {
      json event = json::parse(line);
      if (event.contains("state")) outcome += event["state"].get<std::string>();
    }
    return outcome;
  }
};

TEST_F(StrokeOutcome, AGrazeEndsTheSameAtEveryWindowSizeAndHeadless) {
  json script = GrazeScript();
  std::string headless = Outcome(script, std::nullopt);
  ASSERT_FALSE(headless.empty()) << "the level ended";
  for (engine::Vec2 pixels : {engine::Vec2{500, 960}, engine::Vec2{540, 960},
                              engine::Vec2{600, 960}, engine::Vec2{720, 960}}) {
    EXPECT_EQ(Outcome(script, pixels), headless) << pixels.x << "x" << pixels.y;
  }
}

}  // namespace
}  // namespace Run
