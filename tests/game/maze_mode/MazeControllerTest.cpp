/*
 * Calls the controller directly to check which reports it accepts: loading past the last maze
 * level, fails, fights and wins in different orders, and a contact from a level already left. No
 * character has to walk here; the fixture supplies the scene, and the onOutcome listeners count
 * what the controller lets through.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/data/GameData.h"
#include "game/flow/LevelManager.h"
#include "tests/game/maze_mode/MazeFixture.h"

namespace Controller::MazeMode::Testing {
namespace {

TEST(MazeController, PastTheLastMazeLevelShowsComingSoonInTheDarkAndKeepsTheLevel) {
  MazeFixture f;
  engine::Object* panel = f.engine.CreateObject("comingSoon");
  panel->SetActive(false);
  f.controller->comingSoon = engine::Ref<engine::Object>(panel);
  // Set to lit beforehand, so the dark value below shows that LoadLevel changed it.
  f.globalLight->SetIntensity(GameController::LIT);
  // Maze levels count from 1, so the number of levels plus one is the first that does not exist.
  Data::GameData::SetLevelMaze(LevelManager::Instance()->LevelMazeCount() + 1);
  f.controller->LoadLevel(false);
  f.engine.RunFrames(2);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_FLOAT_EQ(f.globalLight->intensity, GameController::DARK);
  EXPECT_TRUE(f.controller->currentLevel) << "the level on display stays";
  EXPECT_EQ(f.controller->state, GameController::State::Start);
}

TEST(MazeController, AWinAfterAFailIsTakenAndAFailAfterAWinOpensNoSecondScreen) {
  using Report = std::function<void(GameController&)>;
  const Report fail = [](GameController& c) { c.Fail(); };
  const Report fight = [](GameController& c) { c.Fight({0, 0}); };
  const Report win = [](GameController& c) { c.Win(); };
  struct Case {
    const char* order;
    std::vector<Report> reports;
    // How often onOutcome fires. The first case expects 2, one for the fail and one for the first
    // win; the repeated win adds nothing.
    int outcomes;
  };
  const Case cases[] = {{"a fail, then a win", {fail, win, win}, 2},
                        {"a win, then a fail", {win, fail}, 1},
                        {"a win, then a fight", {win, fight}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    MazeFixture f;
    engine::Object* failScreen = f.AddFailScreen();
    int outcomes = 0;
    auto token = GameController::onOutcome.Add([&](GameController::State) { ++outcomes; });
    // The reports follow each other with no frame in between, so a win arrives while the fail
    // screen is still waiting for its delay.
    for (const Report& report : c.reports) report(*f.controller);
    // The fail screen opens after a delay, so its absence means something only once time has
    // passed.
    f.RunSeconds(4);
    GameController::onOutcome.Remove(token);
    EXPECT_EQ(f.controller->state, GameController::State::Win);
    EXPECT_EQ(outcomes, c.outcomes);
    EXPECT_FLOAT_EQ(f.globalLight->intensity, GameController::LIT);
    EXPECT_FALSE(failScreen->ActiveSelf()) << "the win's screen is the only one";
  }
}

// The level left is destroyed only at the end of the frame, while its walk may still run: a
// contact it reports until then decides nothing for the attempt that replaces it.
TEST(MazeController, ALevelLeftReportsNoOutcome) {
  struct Case {
    const char* how;
    std::function<void(GameController&)> leave;
  };
  const Case cases[] = {{"reloaded", [](GameController& c) { c.LoadLevel(true); }},
                        {"released", [](GameController& c) { c.ReleaseLevel(); }}};
  for (const Case& c : cases) {
    MazeFixture f;
    // One maze level to play, so that a reload does not stop at the coming-soon panel.
    LevelManager::Instance()->levelMazeList = {"levels/maze_test/absent.json"};
    Data::GameData::SetLevelMaze(1);
    DrawerTarget* partner = f.AddPartner({0, -2});
    f.engine.RunFrames(1);
    int outcomes = 0;
    auto token = GameController::onOutcome.Add([&](GameController::State) { ++outcomes; });
    c.leave(*f.controller);
    // The contact is reported by hand because no frame may run after leaving: the character and
    // the partner exist only until the frame ends. In an attempt still being played, touching the
    // partner would win.
    f.character->GetObject().GetComponent<HitChecker>()->OnTriggerEnter(
        *partner->GetObject().GetComponent<engine::BoxCollider>());
    GameController::onOutcome.Remove(token);
    EXPECT_EQ(outcomes, 0) << c.how;
    EXPECT_EQ(f.controller->state, GameController::State::Start) << c.how;
  }
}

}  // namespace
}  // namespace Controller::MazeMode::Testing
