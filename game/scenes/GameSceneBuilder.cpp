/*
 * Assembles the path mode's scene out of engine objects, and lends its camera, win burst,
 * coming-soon panel and play screens to the maze scene's builder. Prepare has to succeed first: it
 * loads the prefabs, and Prefab later takes them from the content cache without loading. Build
 * then goes in a fixed order, since framing the boards looks up the main camera and Attach needs
 * both the controller and the finished screens. Tags, layers and masks tie the pieces together, so
 * the drawer's wall mask finds the field edges by the layer they are given here.
 */
#include "game/scenes/GameSceneBuilder.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "game/core/ViewPortHandler.h"
#include "game/kavelo_mode/Drawer.h"
#include "game/kavelo_mode/GameController.h"
#include "game/kavelo_mode/Layers.h"
#include "game/kavelo_mode/Level.h"
#include "game/scenes/FailBuilder.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/LevelSelectBuilder.h"
#include "game/scenes/ScreenParts.h"
#include "game/scenes/UiFactory.h"
#include "game/scenes/VictoryBuilder.h"
#include "game/screens/UiFail.h"
#include "game/screens/UiGame.h"
#include "game/screens/UiLevel.h"
#include "game/screens/UiVictory.h"
#include "game/services/InAppReview.h"

namespace Scenes {

namespace {
using Controller::KaveloMode::GameController;
using Controller::KaveloMode::Layers;

constexpr engine::Color MEADOW{0.55f, 0.83f, 0.47f, 1};
constexpr engine::Color SKY{0.53f, 0.81f, 0.98f, 1};
// The meadow under the path levels: it reaches past their field on every side.
constexpr engine::Vec2 MEADOW_SIZE{13.5f, 27};

// Walls around the path levels' field close it for good, so that a view wider or taller than
// the one the levels were drawn for (a board framed between the HUD's bars) opens no way round
// the walls that run to its edges.
constexpr float FIELD_EDGE_THICKNESS = 4;

// Makes one edge wall as a child of `edges`, so `centre` is relative to that parent.
void FieldEdge(engine::Object& edges, const char* name, engine::Vec2 centre, engine::Vec2 size) {
  engine::Object* edge = edges.GetEngine()->CreateObject(name, &edges);
  edge->SetTag("Wall");
  // The drawer's wallMask is built from this same layer; on another layer the edge would be drawn
  // but missed by queries through that mask.
  edge->SetLayer(Layers::WALL);
  edge->SetLocalPosition(centre);
  auto* sprite = edge->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = "wall";
  sprite->size = size;
  // The collider takes the sprite's size, so what blocks is exactly what is seen.
  edge->AddComponent<engine::BoxCollider>()->size = size;
}

// The inner face of each wall lies on the field's border: with a thickness of 4 the left wall is
// centred 2 units outside -half.x and spans from -half.x - 4 to -half.x. Moving a centre without
// its t / 2 would eat into the field or leave a gap.
void BuildFieldEdges(engine::Engine& engine) {
  engine::Object* edges = engine.CreateObject("FieldEdges");
  const engine::Vec2 half = Controller::KaveloMode::Level::FIELD_HALF_SIZE;
  const float t = FIELD_EDGE_THICKNESS;
  // The side walls run past the field by t at both ends and so fill the corners; this is why the
  // top and bottom walls need only the field's own width.
  FieldEdge(*edges, "Left", {-half.x - t / 2, 0}, {t, 2 * (half.y + t)});
  FieldEdge(*edges, "Right", {half.x + t / 2, 0}, {t, 2 * (half.y + t)});
  FieldEdge(*edges, "Top", {0, half.y + t / 2}, {2 * half.x, t});
  FieldEdge(*edges, "Bottom", {0, -half.y - t / 2}, {2 * half.x, t});
}

// Looks the prefab up in the cache only. A new prefab used in BuildController must also join the
// list in Prepare.
engine::Ref<engine::Object> Prefab(engine::Engine& engine, const char* reference) {
  return engine::Ref<engine::Object>(engine.Assets().Content().Cached(reference));
}

GameController* BuildController(engine::Engine& engine) {
  engine::Object* object = engine.CreateObject("GameController");
  auto* controller = object->AddComponent<GameController>();
  auto* drawer = object->AddComponent<Controller::KaveloMode::Drawer>();
  drawer->lineTemplate = Prefab(engine, GameSceneBuilder::LINE_PREFAB);
  drawer->redLineTemplate = Prefab(engine, GameSceneBuilder::RED_LINE_PREFAB);
  // The three masks split what the drawer looks for by layer: characters, targets and walls. Level
  // objects must sit on the matching layer to be found.
  drawer->lMask = Layers::Mask(Layers::CHARACTER);
  drawer->targetMask = Layers::Mask(Layers::TARGET);
  drawer->wallMask = Layers::Mask(Layers::WALL);
  controller->fightAnim = Prefab(engine, GameSceneBuilder::FIGHT_PREFAB);
  controller->zapFx = Prefab(engine, GameSceneBuilder::ZAP_PREFAB);
  controller->puffFx = Prefab(engine, GameSceneBuilder::PUFF_PREFAB);
  // Unlike the prefabs above, the win burst is a real object in the scene, a child of the
  // controller's own.
  controller->fx = engine::Ref<engine::ParticleEffect>(GameSceneBuilder::BuildWinFx(*object));
  return controller;
}

}  // namespace

// Run this before FrameBoardsBetween, which finds the camera through its main tag and expects the
// ViewPortHandler on the same object.
void GameSceneBuilder::BuildCamera(engine::Engine& engine, engine::Color sky,
                                   const char* floorSprite, engine::Color floor,
                                   engine::Vec2 floorSize) {
  engine::Object* cameraObject = engine.CreateObject("Main Camera");
  cameraObject->SetTag(engine::Camera::MAIN_TAG);
  cameraObject->AddComponent<engine::Camera>()->backgroundColor = sky;
  cameraObject->AddComponent<Controller::ViewPortHandler>();
  engine::Object* ground = engine.CreateObject("Ground");
  auto* sprite = ground->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = floorSprite;
  // The path mode passes 13.5 by 27 units, which reaches 6.75 to either side of the centre and
  // 13.5 above and below it.
  sprite->size = floorSize;
  sprite->color = floor;
  // Far below the other orders, so that level sprites are drawn over the floor.
  sprite->sortingOrder = -100;
}

engine::ParticleEffect* GameSceneBuilder::BuildWinFx(engine::Object& controllerObject) {
  engine::Object* fx = controllerObject.GetEngine()->CreateObject("WinFx", &controllerObject);
  // Relative to the controller object: the burst starts 2 units above it.
  fx->SetLocalPosition({0, 2});
  auto* particles = fx->AddComponent<engine::ParticleEffect>();
  // A burst that fills the board: the moment of the win, not a sparkle.
  particles->burstCount = 150;
  particles->startSpeed = 9;
  particles->startSize = 0.32f;
  particles->duration = 2.2f;
  particles->sortingOrder = 30;
  return particles;
}

// Shown past the last level, with the start-over button.
GameSceneBuilder::ComingSoon GameSceneBuilder::BuildComingSoon(engine::Object& canvas,
                                                               const char* body) {
  engine::Panel* panel = UiFactory::Panel(canvas, "comingSoon", 1, true);
  engine::Object& root = panel->GetObject();
  UiFactory::Veil(root, "veil", {0.10f, 0.06f, 0.26f, 0.7f}, "panel");
  UiFactory::Image(root, "card", "layout_skin", {0, 80}, {880, 900});
  UiFactory::Image(root, "badge", "coming_soon", {0, 380}, {300, 300});
  // White lettering would vanish on the white card: the title takes the badge's violet.
  UiFactory::Text(root, "title", "More levels soon!", {0, 130}, {800, 140}, 84,
                  {0.36f, 0.18f, 0.70f, 1}, false);
  UiFactory::Text(root, "body", body, {0, -10}, {800, 90}, 52, UiFactory::INK, false);
  engine::Button* startOver =
      UiFactory::Button(root, "replayButton", "btn_green", {0, -220}, {560, 170}, {}, "START OVER");
  // Hidden only once its children are built. The caller receives the panel and its button, and
  // Attach hands both to the mode's controller, which decides when to show them.
  root.SetActive(false);
  return {&root, startOver};
}

void GameSceneBuilder::FrameBoardsBetween(engine::Engine& engine, engine::Object& hudCanvas) {
  engine::Camera* camera = engine::Camera::Main(engine);
  auto* fit = camera ? camera->GetObject().GetComponent<Controller::ViewPortHandler>() : nullptr;
  // With no main camera, or one without the fit component, nothing is framed and no error is
  // raised.
  if (!fit) return;
  fit->hud = engine::Ref<engine::Canvas>(hudCanvas.GetComponent<engine::Canvas>());
  // The bar sizes come from HudBuilder, which also builds the HUD, so the fit follows when they
  // change there.
  fit->topBar = HudBuilder::TOP_BAR;
  fit->bottomBar = HudBuilder::BOTTOM_BAR;
}

// Two canvases keep the layers apart: the HUD, level select and coming-soon panel at order 10, the
// victory and fail screens above them at 20. The main camera must already exist.
GameSceneBuilder::PlayScreens GameSceneBuilder::BuildPlayScreens(engine::Engine& engine,
                                                                 const char* comingSoonBody) {
  PlayScreens screens;
  engine::Object* hudCanvas = UiFactory::Canvas(engine, "HudCanvas", HUD_CANVAS_ORDER);
  screens.hud = HudBuilder::Build(*hudCanvas);
  FrameBoardsBetween(engine, *hudCanvas);
  screens.hud->uiLevel = engine::Ref<UiPanel::UiLevel>(LevelSelectBuilder::Build(*hudCanvas));
  screens.comingSoon = BuildComingSoon(*hudCanvas, comingSoonBody);
  screens.canvas = UiFactory::Canvas(engine, "ScreensCanvas", SCREENS_CANVAS_ORDER);
  screens.victory = VictoryBuilder::Build(*screens.canvas);
  screens.fail = FailBuilder::Build(*screens.canvas);
  // The result screens bring their own home and skip buttons: the HUD under them would show as
  // a second, dimmed set through their veils.
  auto* hud = hudCanvas->GetComponent<engine::Canvas>();
  ScreenParts::Covers(screens.victory->GetObject(), *hud);
  ScreenParts::Covers(screens.fail->GetObject(), *hud);
  return screens;
}

bool GameSceneBuilder::Prepare(engine::Engine& engine, std::string& error) {
  // Stops at the first prefab that is refused and passes on its message; the ones before it stay
  // loaded.
  for (const char* prefab : {LINE_PREFAB, RED_LINE_PREFAB, FIGHT_PREFAB, ZAP_PREFAB, PUFF_PREFAB}) {
    engine::AssetResult result = engine.Assets().LoadNow(prefab);
    if (!result.Succeeded()) {
      error = result.message;
      return false;
    }
  }
  return true;
}

// The camera comes first because BuildPlayScreens looks it up, and Attach comes last because it
// copies the finished screens into the controller.
void GameSceneBuilder::Build(engine::Engine& engine) {
  BuildCamera(engine, SKY, "ground", MEADOW, MEADOW_SIZE);
  BuildFieldEdges(engine);
  engine.CreateObject("InAppReview")->AddComponent<Controller::InAppReview>();
  GameController* controller = BuildController(engine);
  Attach(*controller, BuildPlayScreens(engine, "You have walked every path."));
}

}  // namespace Scenes
