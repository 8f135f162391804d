/*
 * Drives scripted input through a bare engine and checks, frame by frame, what game code sees of
 * it. Fixture owns the engine, a camera object and a PointerProbe on that object; a ScriptPlayer
 * feeds the same engine, the probe records pointer state in OnUpdate, and taps arrive through a
 * callback into `taps`. The player has to act before each engine frame, so its input is counted in
 * the frame that follows. Separate tests cover the refusals of the script parser, whose messages
 * carry a path into the JSON, and the parsing of command line options.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/run/ProgramOptions.h"
#include "game/run/ScriptPlayer.h"

namespace Run {
namespace {

// Records the pointer as the game sees it, frame by frame.
class PointerProbe : public engine::ComponentOf<PointerProbe> {
 public:
  // Readable log with coordinates rounded to whole units, for example "3:down" followed by
  // "3:1,2".
  std::vector<std::string> seen;
  // Unrounded world positions, one for each frame with the pointer held; a frame that only
  // releases adds nothing, so a stroke of three points leaves three entries.
  std::vector<engine::Vec2> held;
  void OnUpdate() override {
    auto& input = GetEngine().GetInput();
    // The result is used without a null check, so the probe relies on a main camera existing;
    // Fixture tags one before adding the probe.
    auto* camera = engine::Camera::Main(GetEngine());
    engine::Vec2 world = camera->PointerWorldPosition(input);
    if (input.PointerHeld()) held.push_back(world);
    std::string frame = std::to_string(GetEngine().GetTime().FrameCount());
    if (input.PointerPressedThisFrame()) seen.push_back(frame + ":down");
    if (input.PointerReleasedThisFrame()) seen.push_back(frame + ":up");
    // The release frame is logged as well, which shows where the pointer was lifted: "5:up" is
    // followed by "5:3,4", the last point again.
    if (input.PointerHeld() || input.PointerReleasedThisFrame()) {
      seen.push_back(frame + ":" + std::to_string(static_cast<int>(std::round(world.x))) + "," +
                     std::to_string(static_cast<int>(std::round(world.y))));
    }
  }
};

struct Fixture {
  engine::Engine engine;
  PointerProbe* probe;
  std::vector<std::string> taps;
  Fixture() {
    engine::Object* cam = engine.CreateObject("camera");
    cam->SetTag(engine::Camera::MAIN_TAG);
    cam->AddComponent<engine::Camera>()->orthographicSize = 10;
    probe = cam->AddComponent<PointerProbe>();
  }
  // Builds a player whose tap callback accepts every name except "missing", which it refuses with
  // a reason. The callback captures this Fixture, so the fixture must outlive the player.
  std::unique_ptr<ScriptPlayer> Play(const std::string& json) {
    std::string error;
    auto script = Script::Parse(json, "test.json", error);
    EXPECT_TRUE(script) << error;
    return std::make_unique<ScriptPlayer>(
        engine, *script, [this](const std::string& name, std::string& reason) {
          if (name == "missing") {
            reason = "no such button";
            return false;
          }
          // Taps fire in BeforeFrame, before the engine has advanced its counter; adding 1 names
          // the frame about to run, in step with the numbers the probe logs.
          taps.push_back(name + "@" + std::to_string(engine.GetTime().FrameCount() + 1));
          return true;
        });
  }
  // BeforeFrame must come first: input it hands over is then seen by the engine frame that
  // follows. Calls add up, so the frame count carries on from one Run to the next.
  void Run(ScriptPlayer& player, int frames) {
    for (int i = 0; i < frames; ++i) {
      player.BeforeFrame();
      engine.Frame(engine::Time::HEADLESS_DELTA_TIME);
    }
  }
};

// Two points take frames 3 and 4, and the release gets frame 5 to itself, which is also the last
// input frame.
TEST(ScriptPlayer, StrokePressesReleasesOnTheFrameAfterTheLastPoint) {
  Fixture f;
  auto player = f.Play(R"({"steps":[{"stroke":[[1,2],[3,4]], "frame": 2}]})");
  f.Run(*player, 8);
  EXPECT_EQ(f.probe->seen, (std::vector<std::string>{"3:down", "3:1,2", "4:3,4", "5:up", "5:3,4"}));
  EXPECT_TRUE(player->Finished());
  EXPECT_EQ(player->LastInputFrame(), 5u);
}

TEST(ScriptPlayer, StrokePointsReachTheGameExactlyOnEveryScreen) {
  const std::vector<engine::Vec2> points{{-2.4f, -1.3f}, {0.1f, 0.7f}, {3.333f, -4.816f}};
  for (engine::Vec2 screen : {engine::Vec2{500, 960}, engine::Vec2{600, 960},
                              engine::Vec2{720, 960}, engine::Vec2{1080, 1920}}) {
    Fixture f;
    f.engine.SetScreenSize(screen);
    Script script;
    ScriptStep stroke;
    stroke.points = points;
    script.steps = {stroke};
    // The script holds only a stroke, so an empty tap callback is enough.
    ScriptPlayer player(f.engine, script, {});
    f.Run(player, 6);
    // Compares the unrounded positions, so the trip from world to screen pixels and back must not
    // shift a point at any of these sizes.
    EXPECT_EQ(f.probe->held, points) << screen.x << "x" << screen.y;
  }
}

TEST(ScriptPlayer, AStrokeWithoutPointsPressesNothingAndTheNextStepFollows) {
  // Script files cannot hold one; steps built in code (from level files) can.
  Fixture f;
  Script script;
  ScriptStep empty;
  empty.frame = 2;
  ScriptStep next;
  next.points = {{1, 2}};
  next.frame = 1;
  script.steps = {empty, next};
  ScriptPlayer player(f.engine, script, {});
  // Nothing is logged for the empty step, yet its wait still counts: the next press lands on frame
  // 5, not on an earlier one.
  f.Run(player, 8);
  EXPECT_EQ(f.probe->seen, (std::vector<std::string>{"5:down", "5:1,2", "6:up", "6:1,2"}));
  EXPECT_TRUE(player.Finished());
  EXPECT_TRUE(player.Errors().empty());
  EXPECT_EQ(player.LastInputFrame(), 6u);
}

TEST(ScriptPlayer, AnchorsOnScenesAndEventPrefixes) {
  Fixture f;
  // An empty scene is enough, since the anchor needs only the scene's name to become active.
  f.engine.RegisterScene("game_fix", [](engine::Engine&) {});
  auto player = f.Play(R"({"steps":[
      {"tap":"playButton","after":"scene:game_fix","frame":1},
      {"tap":"nextButton","after":"LEVEL_WIN"}]})");
  f.Run(*player, 3);
  f.engine.LoadSceneAsync("game_fix");
  f.Run(*player, 5);  // activation at the end of frame 5
  player->NoteEvent("LEVEL_PLAY_0001");
  f.Run(*player, 3);
  // The anchor "LEVEL_WIN" matches by prefix. LEVEL_PLAY_0001 left the step waiting through frames
  // 9 to 11; this event lets the tap go out on frame 12.
  player->NoteEvent("LEVEL_WIN_0001");
  f.Run(*player, 2);
  EXPECT_EQ(f.taps, (std::vector<std::string>{"playButton@7", "nextButton@12"}));
  EXPECT_TRUE(player->Errors().empty());
}

TEST(ScriptPlayer, FailedTapsAndMissingAnchorsAreErrors) {
  Fixture f;
  auto player = f.Play(R"({"steps":[{"tap":"missing"},{"app":"background","after":"NEVER"}]})");
  f.Run(*player, 10);
  // The refused tap is already recorded and the second step is still waiting for its anchor; this
  // call closes the run and turns that wait into an error.
  player->ReportUnfinished();
  ASSERT_EQ(player->Errors().size(), 2u);
  EXPECT_NE(player->Errors()[0].find("cannot tap 'missing'"), std::string::npos);
  EXPECT_NE(player->Errors()[1].find("'NEVER' never came"), std::string::npos);
}

TEST(Script, RefusesMalformedStepsWithTheirPath) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // Each expected text is a fragment of the message, mostly the JSON path of the offending part;
  // the first also pins the file name in front of it.
  const Case cases[] = {
      {R"({"steps":[{"stroke":[]}]})", "test.json: /steps/0/stroke: a stroke"},
      {R"({"steps":[{"stroke":[[1]]}]})", "/steps/0/stroke/0: a point"},
      {R"({"steps":[{"tap":"a","app":"background"}]})", "/steps/0: a step does exactly one"},
      {R"({"steps":[{"app":"sideways"}]})", "/steps/0/app:"},
      {R"({"steps":[{"tap":"a","frame":-1}]})", "/steps/0/frame:"},
      {R"({"steps":[{"tap":"a","when":3}]})", "/steps/0/when: unknown key"},
      {R"({"stepz":[]})", "/steps: a script is"},
      {R"({"steps":[)", "not valid JSON at byte"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Script::Parse(c.json, "test.json", error)) << c.json;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << " gave: " << error;
  }
}

TEST(ProgramOptions, ParsesTheCommandLineAndRefusesBadValues) {
  std::string error;
  auto options =
      ProgramOptions::Parse({"--headless", "--frames", "60", "--data-dir", "/tmp/d", "--seed", "7",
                             "--level", "3", "--events", "e.jsonl", "--offline"},
                            error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->frames, 60);
  EXPECT_EQ(options->seed, 7u);
  EXPECT_EQ(options->level, 3);
  EXPECT_EQ(options->dataDir, "/tmp/d");
  EXPECT_TRUE(options->offline);
  // Covers missing values, values out of range or malformed, an unknown flag, and finally a pair
  // refused together, although --headless is accepted above.
  for (auto bad : std::vector<std::vector<std::string>>{{"--frames"},
                                                        {"--frames", "x"},
                                                        {"--level", "0"},
                                                        {"--bogus"},
                                                        {"--window", "9x9"},
                                                        {"--clock", "2024-03-09"},
                                                        {"--clock", "2024-13-09T08:30"},
                                                        {"--clock", "2024-03-09T08:30Z"},
                                                        {"--record"},
                                                        {"--headless", "--screenshot", "a.png"}}) {
    // Cleared so that a message left from the previous case cannot satisfy the check below.
    error.clear();
    EXPECT_FALSE(ProgramOptions::Parse(bad, error)) << bad[0];
    EXPECT_FALSE(error.empty());
  }
}

// The clock is local time: the calendar fields read back as they were written, whatever the
// machine's zone.
TEST(ProgramOptions, ClockIsALocalTimeToTheMinuteOrSecond) {
  std::string error;
  auto options = ProgramOptions::Parse({"--clock", "2024-03-09T08:30:15"}, error);
  ASSERT_TRUE(options && options->clock) << error;
  std::time_t seconds = std::chrono::system_clock::to_time_t(*options->clock);
  std::tm local{};
  localtime_r(&seconds, &local);
  // std::tm counts years from 1900 and months from 0, so 2024 reads as 124 and March as 2.
  EXPECT_EQ(local.tm_year, 124);
  EXPECT_EQ(local.tm_mon, 2);
  EXPECT_EQ(local.tm_mday, 9);
  EXPECT_EQ(local.tm_hour, 8);
  EXPECT_EQ(local.tm_min, 30);
  EXPECT_EQ(local.tm_sec, 15);
  auto minute = ProgramOptions::Parse({"--clock", "2024-03-09T08:30"}, error);
  ASSERT_TRUE(minute && minute->clock) << error;
  // Leaving the seconds out means second zero, so the two clocks differ by exactly the 15 written
  // in the first.
  EXPECT_EQ(*options->clock - *minute->clock, std::chrono::seconds(15));
}

}  // namespace
}  // namespace Run
