/*
 * Builds a small maze scene in code and drives it the way a player would, through queued pointer
 * events and counted frames. The constructor sets up the camera, light, controller, line template,
 * level and character in that order, since later steps use the earlier ones; tests then add
 * blocks, hazards and partners under the same level. The layer numbers tie it together, as an
 * object is found by the line, the scanner or a rock only if its layer is in their mask. Time
 * passes only when a helper runs frames, at 60 to the second.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/GlobalLight2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiTween.h"
#include "game/maze_mode/CharacterScanner.h"
#include "game/maze_mode/DrawerTarget.h"
#include "game/maze_mode/GameController.h"
#include "game/maze_mode/HitChecker.h"
#include "game/maze_mode/Level.h"
#include "game/maze_mode/MazeLine.h"
#include "game/maze_mode/Scanner.h"
#include "game/obstacles/DarkItem.h"
#include "game/obstacles/Laser.h"
#include "game/obstacles/Rock.h"
#include "game/obstacles/Teleport.h"
#include "game/screens/UiFail.h"

namespace Controller::MazeMode::Testing {

// A maze scene built in code: camera, dimmed global light, the maze controller, and one level
// with the character (scanner, light, contact handler) and whatever walls, rocks, devices and
// hazards the test adds. Drags are replayed through the real pointer, one point a frame.
class MazeFixture {
 public:
  // Layers are bit positions for Mask, so Mask(WALL) is 1 << 10 = 1024. They have to stay
  // different from one another, and below 31 to fit the int.
  static constexpr int CHARACTER = 8;
  static constexpr int TARGET = 9;
  static constexpr int WALL = 10;
  static constexpr int OBSTACLE = 11;
  static constexpr int ROCK = 12;
  static constexpr int DARK = 13;
  static constexpr int Mask(int layer) { return 1 << layer; }

  // Declared before the other members, so it is destroyed after them, including the line template.
  engine::Engine engine;
  engine::Camera* camera = nullptr;
  engine::GlobalLight2D* globalLight = nullptr;
  // The plain pointers do not own anything. Once the controller reloads or releases the level, the
  // level, character and scanner may be used only until that frame ends.
  GameController* controller = nullptr;
  Level* level = nullptr;
  CharacterScanner* character = nullptr;
  Scanner* scanner = nullptr;
  // Holds the template for the fixture's lifetime; the character gets just a Ref to the MazeLine
  // on it.
  std::shared_ptr<engine::Object> lineTemplate;

  // The character stands at `at` and sees `sight` units around it.
  explicit MazeFixture(engine::Vec2 at = {0, -4}, float sight = 2) {
    engine::Object* cam = engine.CreateObject("Main Camera");
    cam->SetTag(engine::Camera::MAIN_TAG);
    camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 10;
    globalLight = engine.CreateObject("Global Light")->AddComponent<engine::GlobalLight2D>();
    engine::Object* game = engine.CreateObject("GameController");
    controller = game->AddComponent<GameController>();
    controller->mainCam = engine::Ref<engine::Camera>(camera);
    controller->globalLight = engine::Ref<engine::GlobalLight2D>(globalLight);
    // Has to come before AddCharacter, which takes the MazeLine from this template.
    lineTemplate = MakeLineTemplate();
    engine::Object* root = engine.CreateObject("Level");
    level = root->AddComponent<Level>();
    AddCharacter(at, sight);
    // Whatever a test adds comes after this frame, which is why several tests run another one
    // before they check or press.
    engine.RunFrames(1);
    controller->currentLevel = engine::Ref<Level>(level);
  }

  // A hidden stand-in for the fail screen: its object shows when the controller opens it (the
  // screen itself stays disabled, it needs the whole game around it).
  engine::Object* AddFailScreen() {
    engine::Object* screen = engine.CreateObject("UiFail");
    screen->SetActive(false);
    auto* fail = screen->AddComponent<UiPanel::UiFail>();
    fail->SetEnabled(false);
    controller->fail = engine::Ref<UiPanel::UiFail>(fail);
    return screen;
  }

  std::shared_ptr<engine::Object> MakeLineTemplate() {
    auto line = engine::Object::CreateTemplate("MazeLine");
    auto* renderer = line->AddComponent<engine::LineRenderer>();
    auto* component = line->AddComponent<MazeLine>();
    component->line = engine::Ref<engine::LineRenderer>(renderer);
    // These masks must name the layers that AddWall and AddRock use, or the line would no longer
    // match the blocks it is meant to notice.
    component->wallMask = Mask(WALL);
    component->rockMask = Mask(ROCK);
    component->r = 0.3f;
    component->r2 = 0.1f;
    return line;
  }

  void AddCharacter(engine::Vec2 at, float sight) {
    engine::Object* object = engine.CreateObject("Character", &level->GetObject());
    object->SetPosition(at);
    object->SetLayer(CHARACTER);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // The tests work out contact points from half of this size, 0.3 to the side and 0.4 up and
    // down, so changing it shifts their expected positions.
    box->size = {0.6f, 0.8f};
    character = object->AddComponent<CharacterScanner>();
    character->lineTemplate = engine::Ref<MazeLine>(lineTemplate->GetComponent<MazeLine>());
    // Drawn points per second of walking: 21 points take 2.1 s, rounded to 2. Short lines still
    // take the minimum of 1 s.
    character->velocity = 10;
    object->AddComponent<HitChecker>()->c = engine::Ref<CharacterScanner>(character);
    engine::Object* figure = engine.CreateObject("Figure", object);
    character->anim =
        engine::Ref<engine::SkeletonAnimation>(figure->AddComponent<engine::SkeletonAnimation>());
    character->anim->skeletonDataName = "character_base";
    figure->AddComponent<engine::MeshRenderer>();
    engine::Object* eyes = engine.CreateObject("Scanner", object);
    scanner = eyes->AddComponent<Scanner>();
    scanner->r = sight;
    scanner->viewAngle = 360;
    // Partners are on TARGET and hidden hazards on DARK. An ordinary hazard on OBSTACLE is in none
    // of the three masks, so the scanner does not pick it up and the character can walk into it.
    scanner->targetMask = Mask(TARGET);
    scanner->wallMask = Mask(WALL);
    scanner->obstaclesMask = Mask(DARK);
    character->scanner = engine::Ref<Scanner>(scanner);
    engine::Object* light = engine.CreateObject("Light", object);
    character->light =
        engine::Ref<engine::PointLight2D>(light->AddComponent<engine::PointLight2D>());
    // Placed under the light's object and not directly under the character, so it goes dark
    // together with the light.
    auto* cone = engine.CreateObject("Cone", light)->AddComponent<engine::PointLight2D>();
    cone->coneAngle = 60;
    character->cone = engine::Ref<engine::PointLight2D>(cone);
    character->linePoint = engine::Ref<engine::Object>(engine.CreateObject("LinePoint", object));
  }

  // The tag also serves as the object's name, and the level is its parent, so the block goes when
  // the level does. Blocks are solid unless the caller asks for a trigger.
  engine::Object* AddBlock(const std::string& tag, engine::Vec2 at, engine::Vec2 size, int layer,
                           bool trigger = false) {
    engine::Object* object = engine.CreateObject(tag, &level->GetObject());
    object->SetPosition(at);
    object->SetLayer(layer);
    object->SetTag(tag);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return object;
  }

  engine::Object* AddWall(engine::Vec2 at, engine::Vec2 size) {
    return AddBlock("Wall", at, size, WALL);
  }

  DrawerTarget* AddPartner(engine::Vec2 at) {
    engine::Object* object = AddBlock("DrawerTarget", at, {0.8f, 1.0f}, TARGET, true);
    auto* partner = object->AddComponent<DrawerTarget>();
    auto* mesh = object->AddComponent<engine::MeshRenderer>();
    // Starts out hidden, so a test can tell from the enabled mesh that the partner has been seen.
    mesh->SetEnabled(false);
    partner->mesh = engine::Ref<engine::MeshRenderer>(mesh);
    return partner;
  }

  Item::Obstacle::Rock* AddRock(engine::Vec2 at, engine::Vec2 slideTo) {
    engine::Object* object = AddBlock("Rock", at, {1, 1}, ROCK);
    auto* tween = object->AddComponent<engine::UiTween>();
    tween->kind = engine::UiTween::Kind::Position;
    // An end position and not an offset: a rock at x 0.7 sent to x 3 comes to rest at 3 if nothing
    // is in its way.
    tween->toVector = slideTo;
    tween->duration = 0.5f;
    auto* rock = object->AddComponent<Item::Obstacle::Rock>();
    rock->tween = engine::Ref<engine::UiTween>(tween);
    rock->wallMask = Mask(WALL);
    return rock;
  }

  // Two ends at `a` and `b`, each a trigger that sends the character to the other.
  std::pair<Item::Obstacle::Teleport*, Item::Obstacle::Teleport*> AddTeleports(engine::Vec2 a,
                                                                               engine::Vec2 b) {
    auto end = [this](engine::Vec2 at) {
      engine::Object* object = AddBlock("Teleport", at, {0.6f, 0.6f}, OBSTACLE, true);
      auto* teleport = object->AddComponent<Item::Obstacle::Teleport>();
      teleport->col = engine::Ref<engine::Collider>(object->GetComponent<engine::Collider>());
      return teleport;
    };
    Item::Obstacle::Teleport* first = end(a);
    Item::Obstacle::Teleport* second = end(b);
    // The links are set once both ends exist, because each refers to the other.
    first->other = engine::Ref<Item::Obstacle::Teleport>(second);
    second->other = engine::Ref<Item::Obstacle::Teleport>(first);
    return {first, second};
  }

  // A switch at `at` and the beam it turns off.
  Item::Obstacle::Laser* AddSwitch(engine::Vec2 at, engine::Object& beam) {
    engine::Object* object = AddBlock("Switch", at, {0.6f, 0.6f}, OBSTACLE, true);
    auto* laser = object->AddComponent<Item::Obstacle::Laser>();
    // Keeps a Ref to the caller's object, so the beam has to be created first.
    laser->laser = engine::Ref<engine::Object>(&beam);
    return laser;
  }

  // A hazard whose tag says what touching it does; bananas and holes get their figure.
  engine::Object* AddHazard(const std::string& tag, engine::Vec2 at, int layer = OBSTACLE) {
    engine::Object* object = AddBlock(tag, at, {0.6f, 0.6f}, layer, true);
    if (tag == "Banana" || tag == "Hole") {
      engine::Object* figure = engine.CreateObject("Figure", object);
      figure->AddComponent<engine::SkeletonAnimation>()->skeletonDataName =
          tag == "Banana" ? "banana" : "hole";
    }
    return object;
  }

  // A hidden hazard: not drawn, its collider switched by the character until it is seen.
  Item::Obstacle::DarkItem* AddDarkHazard(const std::string& tag, engine::Vec2 at) {
    // Built as an ordinary hazard but on the DARK layer, which is the one the scanner's obstacle
    // mask looks for.
    engine::Object* object = AddHazard(tag, at, DARK);
    auto* item = object->AddComponent<Item::Obstacle::DarkItem>();
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->SetEnabled(false);
    item->s = engine::Ref<engine::SpriteRenderer>(sprite);
    item->col = engine::Ref<engine::Collider>(object->GetComponent<engine::Collider>());
    // Puts the item on the character's list of things to switch off at a press and on again at the
    // release; without this entry its collider would not follow the drag.
    character->activeBoxWhenRun.emplace_back(item);
    return item;
  }

  void Press(engine::Vec2 at) { Pointer(engine::Input::PointerEvent::Down, at); }
  void Move(engine::Vec2 at) { Pointer(engine::Input::PointerEvent::Move, at); }
  void Release(engine::Vec2 at) { Pointer(engine::Input::PointerEvent::Up, at); }

  void Pointer(engine::Input::PointerEvent event, engine::Vec2 at) {
    // Tests think in world units while the input takes screen positions, so the point goes through
    // the camera first. The frame run afterwards delivers the event, so each call costs one frame.
    engine.GetInput().QueuePointer(event, camera->WorldToScreen(at));
    engine.RunFrames(1);
  }

  // Presses at the first point, moves one point per frame, releases on the frame after.
  void Drag(const std::vector<engine::Vec2>& points) {
    // Needs at least one point, as the release uses the last one. N points take N + 1 frames, and
    // a single point is a press and release on the spot.
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (i == 0) {
        Press(points[0]);
      } else {
        Move(points[i]);
      }
    }
    Release(points.back());
  }

  // Points from `from` to `to` spaced about `step` apart (both ends included).
  static std::vector<engine::Vec2> Straight(engine::Vec2 from, engine::Vec2 to, float step = 0.2f) {
    std::vector<engine::Vec2> points;
    // The count is cut down to a whole number, so the real spacing may be a little over `step`:
    // 1.5 units at 0.2 give 7 pieces of about 0.214, or 8 points. The minimum of 1 avoids a
    // division by zero when both ends are the same, which yields that point twice.
    int count = std::max(1, static_cast<int>(engine::Vec2::Distance(from, to) / step));
    for (int i = 0; i <= count; ++i) {
      points.push_back(engine::Vec2::Lerp(from, to, static_cast<float>(i) / count));
    }
    return points;
  }

  // Adding 0.5 before the cut rounds to the nearest frame, so 0.55 s runs 33 frames.
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }

  [[nodiscard]] engine::Vec2 CharacterAt() const { return character->GetObject().Position(); }
};

}  // namespace Controller::MazeMode::Testing
