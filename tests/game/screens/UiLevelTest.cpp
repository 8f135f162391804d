#include "game/screens/UiLevel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/util/TempDirectory.h"
#include "game/data/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/kavelo_mode/GameController.h"
#include "game/kavelo_mode/KaveloComponents.h"
#include "game/kavelo_mode/Level.h"
#include "game/scenes/LevelSelectBuilder.h"
#include "game/scenes/UiFactory.h"
#include "game/screens/ItemLevel.h"

namespace UiPanel {
namespace {

using Controller::LevelManager;
using Controller::ModeType;
using Controller::KaveloMode::GameController;
using Controller::KaveloMode::Level;

// A path-mode game scene with the level select: a catalogue of small level files written here
// (each root named after its level), the mode's controller showing the stored level, and the
// level select built under a canvas.
struct LevelSelect {
  static constexpr int KAVELO_LEVELS = 5;
  static constexpr int MAZE_LEVELS = 20;

  TempDirectory content;
  engine::Engine engine;
  LevelManager* catalogue = nullptr;
  GameController* controller = nullptr;
  UiLevel* uiLevel = nullptr;

  explicit LevelSelect(int storedLevel = 1) {
    Controller::KaveloMode::KaveloComponents::Register();
    engine.Assets().SetContentRoot(content.Path());
    Data::GameData::SetLevelRiru(storedLevel);
    engine::Object* object = engine.CreateObject("LevelManager");
    object->SetActive(false);
    catalogue = object->AddComponent<LevelManager>();
    for (int i = 1; i <= KAVELO_LEVELS; ++i) catalogue->levelList.push_back(WriteLevel(i));
    catalogue->levelMazeList.assign(MAZE_LEVELS, "levels/select_test/maze.json");
    object->SetActive(true);
    controller = engine.CreateObject("GameController")->AddComponent<GameController>();
    engine::Object* canvas = Scenes::UiFactory::Canvas(engine, "ScreensCanvas", 20);
    uiLevel = Scenes::LevelSelectBuilder::Build(*canvas);
    RunSeconds(0.3f);
  }

  std::string WriteLevel(int number) {
    auto root = engine::Object::CreateTemplate("Level " + std::to_string(number));
    root->AddComponent<Level>();
    std::string reference = "levels/select_test/level_" + std::to_string(number) + ".json";
    std::filesystem::create_directories((content.Path() / reference).parent_path());
    std::ofstream(content.Path() / reference) << engine.Assets().Content().Write(*root).dump();
    return reference;
  }

  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
  void Show(bool shown) {
    uiLevel->GetObject().SetActive(shown);
    engine.RunFrames(1);
  }
  [[nodiscard]] std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (const auto& item : uiLevel->itemLevelList) labels.push_back(item->levelText->Text());
    return labels;
  }
  [[nodiscard]] std::size_t ItemsUnderGrid() const {
    return uiLevel->grid->GetObject().GetComponentsInChildren<Item::ItemLevel>().size();
  }
  [[nodiscard]] std::string ShownLevel() const {
    Level* level = controller->currentLevel.Get();
    return level && level->GetObject().ActiveSelf() ? level->GetObject().Name() : "";
  }
  bool Choose(int level) {
    bool clicked = uiLevel->itemLevelList.at(static_cast<std::size_t>(level - 1))->button->Click();
    engine.RunFrames(1);
    return clicked;
  }
};

std::vector<std::string> Numbers(int count) {
  std::vector<std::string> numbers;
  for (int i = 1; i <= count; ++i) numbers.push_back(std::to_string(i));
  return numbers;
}

TEST(UiLevel, OneButtonPerLevelOfTheModeAtEveryOpening) {
  for (ModeType mode : {ModeType::Kavelo, ModeType::Labyro}) {
    SCOPED_TRACE(Controller::ModeName(mode));
    LevelSelect s;
    s.catalogue->modeType = mode;
    int count = mode == ModeType::Kavelo ? LevelSelect::KAVELO_LEVELS : LevelSelect::MAZE_LEVELS;
    for (int opening = 0; opening < 3; ++opening) {
      s.Show(true);
      EXPECT_EQ(s.Labels(), Numbers(count)) << "levels not reached yet included";
      EXPECT_EQ(s.ItemsUnderGrid(), static_cast<std::size_t>(count));
      s.Show(false);
      EXPECT_TRUE(s.uiLevel->itemLevelList.empty());
    }
    // Hidden and shown again within one frame: the old items, destroyed at its end, are gone
    // from the layout and the drawing already.
    s.Show(true);
    s.uiLevel->GetObject().SetActive(false);
    s.uiLevel->GetObject().SetActive(true);
    EXPECT_EQ(s.ItemsUnderGrid(), static_cast<std::size_t>(count));
    s.Show(false);
  }
}

// Every level of the list can be chosen, whether open or not; the one played next is marked, and
// the maze list says how many maze levels the path mode has opened.
TEST(UiLevel, EveryLevelCanBeChosenTheNextIsMarkedAndTheMazeTellsWhatIsOpen) {
  struct Case {
    ModeType mode;
    int levelRiru;
    int levelMaze;
    int next;
    const char* progress;  // nothing: the line is hidden
  } cases[] = {
      {ModeType::Labyro, 1, 1, 1, "Reach level 15 to open the maze"},
      {ModeType::Labyro, 15, 4, 4, "LEVEL 4 NEXT · 6 OF 20 OPEN"},
      {ModeType::Labyro, 20, 13, 13, "ALL 12 OPEN LEVELS WON"},
      {ModeType::Kavelo, 3, 1, 3, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Controller::ModeName(c.mode)) + " " + std::to_string(c.levelMaze));
    LevelSelect s(c.levelRiru);
    Data::GameData::SetLevelMaze(c.levelMaze);
    s.catalogue->modeType = c.mode;
    s.Show(true);
    for (const auto& item : s.uiLevel->itemLevelList) {
      SCOPED_TRACE(item->levelId);
      EXPECT_TRUE(item->button->Interactable());
      EXPECT_EQ(item->nextMark->ActiveSelf(), item->levelId == c.next);
    }
    const engine::Label* line = s.uiLevel->mazeProgress.Get();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetObject().ActiveSelf(), c.progress != nullptr);
    EXPECT_EQ(line->Text(), c.progress ? c.progress : "");
    s.Show(false);
  }
}

TEST(UiLevel, TheChosenLevelIsShownBehindTheFade) {
  LevelSelect s;
  ASSERT_EQ(s.ShownLevel(), "Level 1");
  s.Show(true);
  ASSERT_TRUE(s.Choose(3));
  EXPECT_EQ(Data::GameData::LevelRiru(), 3);
  EXPECT_FALSE(s.uiLevel->GetObject().ActiveSelf()) << "hidden at the tap";
  EXPECT_EQ(s.ShownLevel(), "Level 1") << "until the screen is covered";
  s.RunSeconds(1.5f);
  EXPECT_EQ(s.ShownLevel(), "Level 3");
  ASSERT_TRUE(s.catalogue->nextRiruLevel);
  EXPECT_EQ(s.catalogue->nextRiruLevel->GetObject().Name(), "Level 4") << "the stale one replaced";
  std::size_t copies = s.catalogue->GetObject().Children().size();
  EXPECT_EQ(copies, 2u) << "the level shown and the one preloaded, nothing else";
}

// Just after moving on, until the level after it has loaded, the catalogue's next level is
// the one about to be shown: choosing then must not destroy it under the controller.
TEST(UiLevel, AChoiceRightAfterMovingOnStillShowsTheChosenLevel) {
  LevelSelect s;
  s.Show(true);
  Data::GameData::SetLevelRiru(2);
  s.controller->LoadLevel(false);
  ASSERT_EQ(s.catalogue->nextRiruLevel, s.catalogue->currentRiruLevel);
  ASSERT_TRUE(s.Choose(4));
  s.RunSeconds(1.5f);
  EXPECT_EQ(s.ShownLevel(), "Level 4");
}

}  // namespace
}  // namespace UiPanel
