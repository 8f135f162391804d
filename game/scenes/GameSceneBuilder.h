#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Button;
class ParticleEffect;
}  // namespace engine

namespace UiPanel {
class UiFail;
class UiGame;
class UiVictory;
}  // namespace UiPanel

namespace Scenes {

// The path mode's scene "game_fix": camera, drawer and controller, the HUD, the level select,
// the victory and fail screens and the coming-soon panel.
class GameSceneBuilder {
 public:
  static constexpr const char* LINE_PREFAB = "prefabs/kavelo/line.json";
  static constexpr const char* RED_LINE_PREFAB = "prefabs/kavelo/red_line.json";
  static constexpr const char* FIGHT_PREFAB = "prefabs/kavelo/fight.json";
  static constexpr const char* ZAP_PREFAB = "prefabs/kavelo/zap.json";
  static constexpr const char* PUFF_PREFAB = "prefabs/kavelo/puff.json";

  // Loads the prefabs the scene needs; false (with the reason) when one is refused.
  static bool Prepare(engine::Engine& engine, std::string& error);
  static void Build(engine::Engine& engine);

  // What both game scenes share, for the maze scene's builder too.
  struct ComingSoon {
    engine::Object* panel = nullptr;
    engine::Button* replayButton = nullptr;
  };
  // The HUD with the level select and the coming-soon panel, and over them the victory and
  // fail screens.
  struct PlayScreens {
    UiPanel::UiGame* hud = nullptr;
    ComingSoon comingSoon;
    engine::Object* canvas = nullptr;
    UiPanel::UiVictory* victory = nullptr;
    UiPanel::UiFail* fail = nullptr;
  };
  static constexpr int HUD_CANVAS_ORDER = 10;
  static constexpr int SCREENS_CANVAS_ORDER = 20;

  // The camera and, under the level, `floorSprite` tinted `floor`, `floorSize` world units
  // centred on the origin: larger than any view of a level's board.
  static void BuildCamera(engine::Engine& engine, engine::Color sky, const char* floorSprite,
                          engine::Color floor, engine::Vec2 floorSize);
  static engine::ParticleEffect* BuildWinFx(engine::Object& controllerObject);
  static ComingSoon BuildComingSoon(engine::Object& canvas, const char* body);
  static PlayScreens BuildPlayScreens(engine::Engine& engine, const char* comingSoonBody);
  // The main camera's fit frames each level's board between the bars of the HUD on `hudCanvas`.
  static void FrameBoardsBetween(engine::Engine& engine, engine::Object& hudCanvas);
  // Hands a mode's controller the screens it opens.
  template <class Controller>
  static void Attach(Controller& controller, const PlayScreens& screens) {
    controller.uiGame = engine::Ref<UiPanel::UiGame>(screens.hud);
    controller.comingSoon = engine::Ref<engine::Object>(screens.comingSoon.panel);
    controller.replayButton = engine::Ref<engine::Button>(screens.comingSoon.replayButton);
    controller.victory = engine::Ref<UiPanel::UiVictory>(screens.victory);
    controller.fail = engine::Ref<UiPanel::UiFail>(screens.fail);
  }
};

}  // namespace Scenes
