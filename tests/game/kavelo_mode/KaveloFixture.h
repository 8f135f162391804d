/*
 * Builds a small playable scene without level files and turns lists of points into pointer input.
 * The constructor sets up the camera, the controller with its drawer, the line templates and an
 * empty level, then runs one frame. Tests fill the level through the Add helpers and draw with
 * Stroke, usually along points from Straight. The helpers all work on the level pointer, so a test
 * may point it at another level, but must do so before adding objects.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/kavelo_mode/Character.h"
#include "game/kavelo_mode/Drawer.h"
#include "game/kavelo_mode/DrawerTarget.h"
#include "game/kavelo_mode/GameController.h"
#include "game/kavelo_mode/Layers.h"
#include "game/kavelo_mode/Level.h"
#include "game/kavelo_mode/Line.h"

namespace Controller::KaveloMode::Testing {

// A path-mode scene built in code: camera, controller with its drawer, and one level whose
// characters, targets and walls the test adds. Strokes are replayed through the real pointer.
class KaveloFixture {
 public:
  engine::Engine engine;
  engine::Camera* camera = nullptr;
  GameController* controller = nullptr;
  Drawer* drawer = nullptr;
  Level* level = nullptr;
  // Held here for as long as the fixture lives; the drawer is given references made from the raw
  // pointers.
  std::shared_ptr<engine::Object> lineTemplate;
  std::shared_ptr<engine::Object> redLineTemplate;

  KaveloFixture() {
    engine::Object* cam = engine.CreateObject("Main Camera");
    cam->SetTag(engine::Camera::MAIN_TAG);
    camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 10;
    lineTemplate = MakeLineTemplate("Line");
    redLineTemplate = MakeLineTemplate("RedLine");
    engine::Object* game = engine.CreateObject("GameController");
    controller = game->AddComponent<GameController>();
    drawer = game->AddComponent<Drawer>();
    drawer->lineTemplate = engine::Ref<engine::Object>(lineTemplate.get());
    drawer->redLineTemplate = engine::Ref<engine::Object>(redLineTemplate.get());
    // These have to match the layers that AddCharacter, AddTarget and AddBlock give their objects,
    // or the drawer's masks would leave those objects out.
    drawer->lMask = Layers::Mask(Layers::CHARACTER);
    drawer->targetMask = Layers::Mask(Layers::TARGET);
    drawer->wallMask = Layers::Mask(Layers::WALL);
    engine::Object* root = engine.CreateObject("Level");
    level = root->AddComponent<Level>();
    // The controller gets its level after this frame, so the components' first frame is over
    // before a test adds anything.
    engine.RunFrames(1);
    controller->currentLevel = engine::Ref<Level>(level);
  }

  static std::shared_ptr<engine::Object> MakeLineTemplate(const std::string& name) {
    auto line = engine::Object::CreateTemplate(name);
    // Added before the Line so that the Line's reference has a renderer to point to.
    auto* renderer = line->AddComponent<engine::LineRenderer>();
    auto* component = line->AddComponent<Line>();
    component->line = engine::Ref<engine::LineRenderer>(renderer);
    return line;
  }

  // Any type but Boy is named Girl, Both included. The order of calls is the order in cList, so
  // the first character added is cList[0].
  Character* AddCharacter(DrawerType type, engine::Vec2 at) {
    engine::Object* object =
        engine.CreateObject(type == DrawerType::Boy ? "Boy" : "Girl", &level->GetObject());
    object->SetPosition(at);
    object->SetLayer(Layers::CHARACTER);
    auto* character = object->AddComponent<Character>();
    character->type = type;
    // Both boxes sit on the same object. rayBox starts enabled and hitBox disabled, the state of a
    // character without a path.
    auto* rayBox = object->AddComponent<engine::BoxCollider>();
    rayBox->isTrigger = true;
    auto* hitBox = object->AddComponent<engine::BoxCollider>();
    hitBox->isTrigger = true;
    hitBox->size = {0.5f, 0.5f};
    hitBox->SetEnabled(false);
    character->rayBox = engine::Ref<engine::BoxCollider>(rayBox);
    character->hitBox = engine::Ref<engine::BoxCollider>(hitBox);
    level->cList.push_back(engine::Ref<Character>(character));
    return character;
  }

  // Unlike a character, a target isn't entered in any list of the level here; it only hangs under
  // it.
  DrawerTarget* AddTarget(DrawerType type, engine::Vec2 at) {
    engine::Object* object = engine.CreateObject("Target", &level->GetObject());
    object->SetPosition(at);
    object->SetLayer(Layers::TARGET);
    object->SetTag("DrawerTarget");
    auto* target = object->AddComponent<DrawerTarget>();
    target->type = type;
    auto* col = object->AddComponent<engine::BoxCollider>();
    col->isTrigger = true;
    target->col = engine::Ref<engine::Collider>(col);
    return target;
  }

  // The tag also serves as the object's name. The collider isn't made a trigger here, unlike those
  // of characters and targets.
  engine::Object* AddBlock(const std::string& tag, engine::Vec2 at, engine::Vec2 size,
                           int layer = Layers::WALL) {
    engine::Object* object = engine.CreateObject(tag, &level->GetObject());
    object->SetPosition(at);
    object->SetLayer(layer);
    object->SetTag(tag);
    object->AddComponent<engine::BoxCollider>()->size = size;
    return object;
  }

  // Presses at the first point, moves one point per frame, releases on the frame after.
  void Stroke(const std::vector<engine::Vec2>& points) {
    // Takes one frame per point and one for the release, so 25 points take 26 frames. The list
    // must not be empty, as the release reads its last point; a single point gives a press and
    // release on the spot.
    auto& input = engine.GetInput();
    for (std::size_t i = 0; i < points.size(); ++i) {
      input.QueuePointer(
          i == 0 ? engine::Input::PointerEvent::Down : engine::Input::PointerEvent::Move,
          camera->WorldToScreen(points[i]));
      engine.RunFrames(1);
    }
    input.QueuePointer(engine::Input::PointerEvent::Up, camera->WorldToScreen(points.back()));
    engine.RunFrames(1);
  }

  // Points from `from` to `to` spaced `step` apart (both ends included).
  static std::vector<engine::Vec2> Straight(engine::Vec2 from, engine::Vec2 to,
                                            float step = 0.25f) {
    std::vector<engine::Vec2> points;
    float length = engine::Vec2::Distance(from, to);
    // Rounds the number of steps down, so the real spacing can be a little wider than asked: a
    // length of 7.21 at 0.25 gives 28 steps of about 0.26. At least one step keeps the division
    // below valid when both ends are equal; the result is then that point twice.
    int count = std::max(1, static_cast<int>(length / step));
    for (int i = 0; i <= count; ++i) {
      // The cast avoids whole-number division, which would give 0 for each point but the last.
      points.push_back(engine::Vec2::Lerp(from, to, static_cast<float>(i) / count));
    }
    return points;
  }

  // Counts Line components whatever they are for. The red line's template carries one too, so a
  // red line left under the level would be counted.
  [[nodiscard]] int LineCount() const {
    return static_cast<int>(level->GetObject().GetComponentsInChildren<Line>().size());
  }
};

}  // namespace Controller::KaveloMode::Testing
