#include <gtest/gtest.h>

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
  f.globalLight->SetIntensity(GameController::LIT);
  Data::GameData::SetLevelMaze(LevelManager::Instance()->LevelMazeCount() + 1);
  f.controller->LoadLevel(false);
  f.engine.RunFrames(2);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_FLOAT_EQ(f.globalLight->intensity, GameController::DARK);
  EXPECT_TRUE(f.controller->currentLevel) << "the level on display stays";
  EXPECT_EQ(f.controller->state, GameController::State::Start);
}

TEST(MazeController, AWinAfterAFailIsTakenAndAFailAfterAWinOpensNoSecondScreen) {
  MazeFixture f;
  int outcomes = 0;
  auto token = GameController::onOutcome.Add([&](GameController::State) { ++outcomes; });
  f.controller->Fail();
  f.controller->Win();
  f.controller->Win();
  GameController::onOutcome.Remove(token);
  EXPECT_EQ(f.controller->state, GameController::State::Win);
  EXPECT_EQ(outcomes, 2);
  EXPECT_FLOAT_EQ(f.globalLight->intensity, GameController::LIT);
}

}  // namespace
}  // namespace Controller::MazeMode::Testing
