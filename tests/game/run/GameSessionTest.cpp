#include "game/run/GameSession.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Time.h"
#include "tests/game/run/QuietRunTest.h"

namespace Run {
namespace {

// How a headless run ends when no --frames says so, and what broken content does to it.
class GameSessionEnd : public QuietRunTest {
 protected:
  // Far beyond every limit a run may wait: reaching it means the run would never have ended.
  static constexpr int NEVER = 20000;

  struct Outcome {
    std::uint64_t frames = 0;
    int status = -1;
    std::string errors;
  };

  ProgramOptions Headless(const std::string& script = {}) {
    ProgramOptions options;
    options.headless = true;
    options.seed = 3;
    options.dataDir = (_dir / ("data" + std::to_string(++_runs))).string();
    if (!script.empty()) {
      options.scriptFile = (_dir / "script.json").string();
      std::ofstream(options.scriptFile) << script;
    }
    return options;
  }

  static Outcome RunToEnd(const ProgramOptions& options) {
    Outcome outcome;
    std::string error;
    auto session = GameSession::Create(options, error);
    EXPECT_TRUE(session) << error;
    if (!session) return outcome;
    while (!session->ShouldStop() && session->GetEngine().GetTime().FrameCount() < NEVER) {
      session->Frame(engine::Time::HEADLESS_DELTA_TIME);
    }
    outcome.frames = session->GetEngine().GetTime().FrameCount();
    ::testing::internal::CaptureStderr();
    outcome.status = session->Finish();
    outcome.errors = ::testing::internal::GetCapturedStderr();
    return outcome;
  }

  int _runs = 0;
};

TEST_F(GameSessionEnd, AHeadlessRunWithoutFramesEndsOnItsOwn) {
  struct Case {
    const char* script;
    std::uint64_t frames;
    int status;
  } cases[] = {
      // No script: ten seconds after the start.
      {"", 600, 0},
      {R"({"steps":[]})", 600, 0},
      // A step whose anchor never comes gives up a minute after the last input, and fails.
      {R"({"steps":[{"tap":"playButton","after":"NO_SUCH_EVENT"}]})", 3600, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Outcome outcome = RunToEnd(Headless(c.script));
    EXPECT_EQ(outcome.frames, c.frames);
    EXPECT_EQ(outcome.status, c.status);
  }
}

TEST_F(GameSessionEnd, ALevelThatFailsToLoadEndsAHeadlessRunWithStatusOne) {
  const std::filesystem::path content = _dir / "content";
  std::filesystem::copy(KAVELO_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  std::ofstream(content / "levels/kavelo/level_01.json", std::ios::trunc)
      << R"({"name": "Level", "components": [{"component": "NoSuchThing"}]})";
  ProgramOptions options = Headless();
  options.contentDir = content.string();
  options.frames = NEVER;

  Outcome outcome = RunToEnd(options);

  EXPECT_LT(outcome.frames, 600u) << "the run stops once the level has failed to load";
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.errors.find("levels/kavelo/level_01.json"), std::string::npos)
      << outcome.errors;
  EXPECT_NE(outcome.errors.find("NoSuchThing"), std::string::npos) << outcome.errors;
}

// A second copy of the game on the same data directory would mix its progress and analytics
// with the first one's: it is refused and says why; once the first has gone, the next starts.
TEST_F(GameSessionEnd, ASecondRunOnTheSameDataDirectoryIsRefused) {
  ProgramOptions options = Headless();
  std::string error;
  auto first = GameSession::Create(options, error);
  ASSERT_TRUE(first) << error;
  EXPECT_FALSE(GameSession::Create(options, error));
  EXPECT_EQ(error, "the game is already running on the data directory " + options.dataDir);

  ProgramOptions elsewhere = Headless();
  EXPECT_TRUE(GameSession::Create(elsewhere, error)) << "another data directory is free";
  first.reset();
  EXPECT_TRUE(GameSession::Create(options, error)) << error;
}

// Taps on "*" press only what a player could, so a long chain of them never fails the run, and
// the seed decides the choices: the same seed plays the same session.
TEST_F(GameSessionEnd, TapsOnAnyButtonPressWhatIsShownAndFollowTheSeed) {
  std::string steps;
  for (int i = 0; i < 40; ++i) steps += std::string(i ? "," : "") + R"({"tap":"*","frame":45})";
  const std::string script = R"({"steps":[)" + steps + "]}";
  std::vector<std::string> events;
  for (int run = 0; run < 2; ++run) {
    ProgramOptions options = Headless(script);
    options.eventsFile = (_dir / ("events" + std::to_string(run) + ".jsonl")).string();
    // Notification delays follow the clock; a fixed one keeps the two runs' files comparable.
    options.clock = std::chrono::sys_days{std::chrono::March / 9 / 2024};
    EXPECT_EQ(RunToEnd(options).status, 0);
    std::ifstream in(options.eventsFile);
    events.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_EQ(events[0], events[1]);
  EXPECT_NE(events[0].find(R"(,"screen":"UiGame"})"), std::string::npos)
      << "each tap is written with the button chosen and its screen";
  EXPECT_NE(events[0].find("LEVEL_PLAY"), events[0].rfind("LEVEL_PLAY"))
      << "the taps led somewhere: more than one level was played";
}

}  // namespace
}  // namespace Run
