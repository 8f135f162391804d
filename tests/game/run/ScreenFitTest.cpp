#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TranslatedLabel.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/core/BoardBounds.h"
#include "game/data/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/kavelo_mode/GameController.h"
#include "game/maze_mode/GameController.h"
#include "game/obstacles/Fence.h"
#include "game/run/GameSession.h"
#include "game/screens/UiFail.h"
#include "game/screens/UiLevel.h"
#include "game/screens/UiSkinReward.h"
#include "game/screens/UiVictory.h"
#include "tests/game/run/QuietRunTest.h"

namespace Run {
namespace {

using engine::Vec2;

struct Shape {
  const char* name;
  Vec2 pixels;
};

// From a tablet to the tallest phone, with the in-between shapes where screens were once cut.
constexpr Shape SHAPES[] = {
    {"3:4", {720, 960}},  {"5:8", {600, 960}},   {"9:16", {540, 960}},
    {"9:20", {432, 960}}, {"9:21", {456, 1064}},
};

// Slack for rounding at the window's edges, in canvas units.
constexpr float EDGE_SLACK = 0.5f;

bool IsUnder(const engine::Object& object, const engine::Object& root) {
  for (const engine::Object* o = &object; o; o = o->Parent()) {
    if (o == &root) return true;
  }
  return false;
}

bool Draws(const engine::Object& object) {
  if (engine::Panel::AlphaOf(object) <= 0) return false;
  const auto* image = object.GetComponent<engine::UiImage>();
  const auto* label = object.GetComponent<engine::Label>();
  return (image && image->Enabled()) || (label && label->Enabled());
}

// Every UI object a player sees and every button a player can reach now, on the shown canvases.
struct Seen {
  std::vector<const engine::Object*> drawn;
  // Buttons with the part of them left visible by their panels' clipping, in canvas units.
  std::vector<std::pair<const engine::Selectable*, engine::CanvasRect>> buttons;
  std::vector<const engine::Canvas*> canvasOf;
};

Seen Look(const engine::Engine& engine) {
  Seen seen;
  for (const engine::Canvas* canvas : engine::Canvas::ShownInDrawOrder(engine)) {
    for (const engine::Object* object : canvas->DrawList()) {
      if (Draws(*object)) seen.drawn.push_back(object);
      const auto* button = object->GetComponent<engine::Selectable>();
      const auto* rect = object->GetComponent<engine::UiRect>();
      if (!button || !button->IsClickable() || !rect) continue;
      engine::CanvasRect area = rect->RectInCanvas();
      if (auto clip = engine::Panel::ClipRectOf(*object)) area = area.Intersect(*clip);
      if (area.IsEmpty()) continue;
      seen.buttons.emplace_back(button, area);
      seen.canvasOf.push_back(canvas);
    }
  }
  return seen;
}

// Names of the reachable buttons that are not wholly inside the window.
std::vector<std::string> ButtonsCutOff(const engine::Engine& engine) {
  Seen seen = Look(engine);
  std::vector<std::string> cut;
  for (std::size_t i = 0; i < seen.buttons.size(); ++i) {
    const auto& [button, area] = seen.buttons[i];
    engine::CanvasRect window = seen.canvasOf[i]->VisibleRect();
    if (area.xMin < window.xMin - EDGE_SLACK || area.xMax > window.xMax + EDGE_SLACK ||
        area.yMin < window.yMin - EDGE_SLACK || area.yMax > window.yMax + EDGE_SLACK) {
      cut.push_back(button->GetObject().Name());
    }
  }
  return cut;
}

// Names of what is drawn or reachable on the canvases and lies outside `screen`: what shows
// through a screen laid over the rest.
std::vector<std::string> ShownBesides(const engine::Engine& engine, const engine::Object& screen) {
  Seen seen = Look(engine);
  std::vector<std::string> besides;
  for (const engine::Object* object : seen.drawn) {
    if (!IsUnder(*object, screen)) besides.push_back(object->Name());
  }
  return besides;
}

// Runs the game headless on one window shape, as the program does; the checks look at the
// screens a player meets in a first and a second launch.
class ScreenFit : public QuietRunTest {
 protected:
  std::unique_ptr<GameSession> Launch(Vec2 pixels,
                                      Controller::ModeType mode = Controller::ModeType::Kavelo) {
    ProgramOptions options;
    options.mode = mode;
    options.headless = true;
    options.seed = 3;
    options.dataDir = (_dir / "data").string();
    std::string error;
    auto session = GameSession::Create(options, error);
    EXPECT_TRUE(session) << error;
    if (session) session->GetEngine().SetScreenSize(pixels);
    return session;
  }

  static void RunFrames(GameSession& session, int frames) {
    for (int i = 0; i < frames; ++i) session.Frame(engine::Time::HEADLESS_DELTA_TIME);
  }

  static void Tap(GameSession& session, const std::string& name) {
    engine::Selectable* button = session.GetEngine().Ui().FindClickable(name);
    ASSERT_TRUE(button && button->Click()) << name;
    // Past every popup's entrance.
    RunFrames(session, 40);
  }

  // A screen shown as the game shows it, through its own object, and its entrance played.
  static engine::Object& Show(GameSession& session, engine::Component* screen) {
    screen->GetObject().SetActive(true);
    RunFrames(session, 90);
    return screen->GetObject();
  }
};

TEST_F(ScreenFit, ThePlayScreensKeepEveryButtonInTheWindowAndHideWhatTheyCover) {
  for (const Shape& shape : SHAPES) {
    SCOPED_TRACE(shape.name);
    std::filesystem::remove_all(_dir / "data");
    auto session = Launch(shape.pixels);
    ASSERT_TRUE(session);
    engine::Engine& engine = session->GetEngine();
    // A first launch: the loading screen, then level 1 with its HUD.
    RunFrames(*session, 700);
    ASSERT_TRUE(engine.Ui().FindClickable("backButton")) << "the HUD is up";
    EXPECT_EQ(ButtonsCutOff(engine), std::vector<std::string>{}) << "the HUD";

    auto* fail = engine.FindComponent<UiPanel::UiFail>(/*includeInactive=*/true);
    engine::Object& failScreen = Show(*session, fail);
    EXPECT_EQ(ButtonsCutOff(engine), std::vector<std::string>{}) << "the fail screen";
    EXPECT_EQ(ShownBesides(engine, failScreen), std::vector<std::string>{}) << "the fail screen";
    failScreen.SetActive(false);

    auto* victory = engine.FindComponent<UiPanel::UiVictory>(/*includeInactive=*/true);
    engine::Object& victoryScreen = Show(*session, victory);
    EXPECT_EQ(ButtonsCutOff(engine), std::vector<std::string>{}) << "the victory screen";
    EXPECT_EQ(ShownBesides(engine, victoryScreen), std::vector<std::string>{})
        << "the victory screen";

    engine::Object& reward =
        Show(*session, engine.FindComponent<UiPanel::UiSkinReward>(/*includeInactive=*/true));
    EXPECT_EQ(ButtonsCutOff(engine), std::vector<std::string>{}) << "the skin reward";
    EXPECT_EQ(ShownBesides(engine, reward), std::vector<std::string>{}) << "the skin reward";
    EXPECT_FALSE(engine.FindObject("UiVictoryStageModels")->ActiveSelf())
        << "the victory's figures, in the world under every canvas, go with its canvas";
    victoryScreen.SetActive(false);

    engine::Object& levels =
        Show(*session, engine.FindComponent<UiPanel::UiLevel>(/*includeInactive=*/true));
    EXPECT_EQ(ButtonsCutOff(engine), std::vector<std::string>{}) << "the level select";
    EXPECT_EQ(ShownBesides(engine, levels), std::vector<std::string>{}) << "the level select";
    session->Finish();
  }
}

// A rectangle in screen pixels, y down.
struct ScreenBox {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  [[nodiscard]] bool Overlaps(const ScreenBox& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  void Add(const ScreenBox& o) {
    left = std::min(left, o.left);
    top = std::min(top, o.top);
    right = std::max(right, o.right);
    bottom = std::max(bottom, o.bottom);
  }
};

ScreenBox WorldToScreen(const engine::Camera& camera, Vec2 min, Vec2 max) {
  Vec2 a = camera.WorldToScreen(min);
  Vec2 b = camera.WorldToScreen(max);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

ScreenBox CanvasToScreen(const engine::Canvas& canvas, const engine::CanvasRect& rect) {
  Vec2 a = canvas.CanvasToScreen({rect.xMin, rect.yMax});
  Vec2 b = canvas.CanvasToScreen({rect.xMax, rect.yMin});
  return {a.x, a.y, b.x, b.y};
}

// What a player must see of the level on display, one piece per object under its root with what
// hangs under it: everything in a maze; in a path level all but the walls, which may run off the
// screen. A level's root is at the origin.
std::vector<std::pair<const engine::Object*, ScreenBox>> Pieces(const engine::Object& level,
                                                                const engine::Camera& camera,
                                                                bool withWalls) {
  std::vector<std::pair<const engine::Object*, ScreenBox>> pieces;
  for (const auto& child : level.Children()) {
    if (!withWalls && child->CompareTag("Wall")) continue;
    Core::BoardBounds shape = Core::BoardBounds::Of(*child);
    if (shape.Empty()) continue;
    // A fence is seen where it rests and where it blocks.
    if (const auto* fence = child->GetComponent<Item::Obstacle::Fence>()) {
      Core::BoardBounds now = shape;
      for (Vec2 end : {fence->position1, fence->position2}) {
        shape.Add(now.Moved(end - child->LocalPosition()));
      }
    }
    pieces.emplace_back(child.get(), WorldToScreen(camera, shape.Min(), shape.Max()));
  }
  return pieces;
}

// The HUD's buttons and level ribbon as they are on the screen now.
std::vector<std::pair<std::string, ScreenBox>> HudRows(const UiPanel::UiGame& hud) {
  std::vector<std::pair<std::string, ScreenBox>> rows;
  auto add = [&rows](const engine::Object* object) {
    if (!object || !object->ActiveInHierarchy()) return;
    const auto* rect = object->GetComponent<engine::UiRect>();
    const engine::Canvas* canvas = engine::Canvas::Of(*object);
    if (rect && canvas)
      rows.emplace_back(object->Name(), CanvasToScreen(*canvas, rect->RectInCanvas()));
  };
  for (const auto& button : {hud.backButton, hud.replayButton, hud.hintButton, hud.nextButton}) {
    if (button) add(&button->GetObject());
  }
  if (hud.levelText) add(&hud.levelText->GetObject());
  return rows;
}

// Every shipped level of one mode, shown as the game shows it and looked at on every shape, the
// screen turned from one to the next: each piece of its board is whole on the screen, clear of
// the HUD's rows, and the board is framed about as large as the band between them allows.
template <class GameController>
void LookAtEveryBoard(GameSession& session, int levelCount, void (*storeLevel)(int),
                      bool withWalls) {
  engine::Engine& engine = session.GetEngine();
  for (int level = 1; level <= levelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    storeLevel(level);
    GameController* controller = GameController::Instance();
    ASSERT_TRUE(controller);
    engine.SetScreenSize(SHAPES[0].pixels);
    controller->LoadLevel(true);
    for (int frame = 0; frame < 30; ++frame) session.Frame(engine::Time::HEADLESS_DELTA_TIME);
    ASSERT_TRUE(controller->currentLevel) << "the level is on display";
    for (const Shape& shape : SHAPES) {
      SCOPED_TRACE(shape.name);
      engine.SetScreenSize(shape.pixels);
      for (int frame = 0; frame < 2; ++frame) session.Frame(engine::Time::HEADLESS_DELTA_TIME);
      const engine::Camera* camera = engine::Camera::Main(engine);
      ASSERT_TRUE(camera && controller->uiGame);
      auto rows = HudRows(*controller->uiGame);
      float bandTop = 0;
      float bandBottom = shape.pixels.y;
      for (const auto& [name, box] : rows) {
        if (box.bottom < shape.pixels.y / 2) bandTop = std::max(bandTop, box.bottom);
        if (box.top > shape.pixels.y / 2) bandBottom = std::min(bandBottom, box.top);
      }
      auto pieces = Pieces(controller->currentLevel->GetObject(), *camera, withWalls);
      ASSERT_FALSE(pieces.empty());
      ScreenBox all = pieces.front().second;
      for (const auto& [object, box] : pieces) {
        all.Add(box);
        EXPECT_TRUE(box.left >= -0.5f && box.right <= shape.pixels.x + 0.5f && box.top >= -0.5f &&
                    box.bottom <= shape.pixels.y + 0.5f)
            << object->Name() << " is cut off by the window's edge";
        for (const auto& [name, row] : rows) {
          EXPECT_FALSE(box.Overlaps(row)) << object->Name() << " lies under " << name;
        }
      }
      float width = all.right - all.left;
      float height = all.bottom - all.top;
      // Give or take the margin round the board and the places beside the partners where the
      // characters will stand.
      EXPECT_TRUE(width >= 0.75f * shape.pixels.x || height >= 0.75f * (bandBottom - bandTop))
          << "the board is framed smaller than it fits: " << width << " x " << height << " of "
          << shape.pixels.x << " x " << (bandBottom - bandTop);
    }
  }
}

TEST_F(ScreenFit, EveryShippedBoardIsWholeBetweenTheHudsRowsAtEveryShape) {
  {
    auto session = Launch(SHAPES[0].pixels);
    ASSERT_TRUE(session);
    RunFrames(*session, 700);
    LookAtEveryBoard<Controller::KaveloMode::GameController>(
        *session, Controller::LevelManager::Instance()->LevelRiruCount(),
        Data::GameData::SetLevelRiru, false);
    session->Finish();
  }
  std::filesystem::remove_all(_dir / "data");
  auto session = Launch(SHAPES[0].pixels, Controller::ModeType::Labyro);
  ASSERT_TRUE(session);
  RunFrames(*session, 700);
  LookAtEveryBoard<Controller::MazeMode::GameController>(
      *session, Controller::LevelManager::Instance()->LevelMazeCount(),
      Data::GameData::SetLevelMaze, true);
  session->Finish();
}

TEST_F(ScreenFit, TheHomeAndItsPopupsKeepEveryButtonInTheWindowAndHideWhatTheyCover) {
  struct Popup {
    const char* opener;
    const char* object;
    const char* closer;
  };
  const Popup popups[] = {
      {"settingButton", "UiSetting", "closeButton"},
      {"skinButton", "UiSkin", "backButton"},
      {"mazeButton", "UiMazeAlert", "closeButton"},
  };
  for (const Shape& shape : SHAPES) {
    SCOPED_TRACE(shape.name);
    std::filesystem::remove_all(_dir / "data");
    {
      auto first = Launch(shape.pixels);
      ASSERT_TRUE(first);
      RunFrames(*first, 700);
      first->Finish();
    }
    auto session = Launch(shape.pixels);
    ASSERT_TRUE(session);
    engine::Engine& engine = session->GetEngine();
    RunFrames(*session, 700);
    ASSERT_TRUE(engine.Ui().FindClickable("playButton")) << "a second launch opens the home";
    EXPECT_EQ(ButtonsCutOff(engine), std::vector<std::string>{}) << "the home";
    for (const Popup& popup : popups) {
      SCOPED_TRACE(popup.object);
      Tap(*session, popup.opener);
      engine::Object* shown = engine.FindObject(popup.object);
      ASSERT_TRUE(shown && shown->ActiveInHierarchy());
      EXPECT_EQ(ButtonsCutOff(engine), std::vector<std::string>{});
      EXPECT_EQ(ShownBesides(engine, *shown), std::vector<std::string>{});
      EXPECT_FALSE(engine.FindObject("HomeModels")->ActiveSelf()) << "the couple is covered too";
      Tap(*session, popup.closer);
      EXPECT_FALSE(shown->ActiveInHierarchy()) << "closed by its own button";
      EXPECT_TRUE(engine.FindObject("HomeModels")->ActiveSelf()) << "and back";
    }
    session->Finish();
  }
}

}  // namespace
}  // namespace Run
