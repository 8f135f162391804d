/*
 * Holds a path level's progress and measures what the camera has to frame. CheckDrawer is the
 * turning point: Drawer calls it after each accepted path, and it sets `execute` when the last
 * character has one, or reports the win when all have arrived. The tutorial shown at start stays
 * until Drawer hides it on the first press that begins a path.
 */
#include "game/kavelo_mode/Level.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "game/core/TutorialHands.h"
#include "game/data/GameData.h"
#include "game/kavelo_mode/Character.h"
#include "game/kavelo_mode/DrawerTarget.h"
#include "game/kavelo_mode/GameController.h"
#include "game/kavelo_mode/Line.h"
#include "game/obstacles/Fence.h"

namespace Controller::KaveloMode {

void Level::Reflect(engine::FieldVisitor& v) {
  v.Field("execute", execute);
  v.Field("cList", cList);
  v.Field("levelTut", levelTut);
  v.Field("hintLineList", hintLineList);
  v.Field("hands", hands);
  v.Field("siblingIndex", siblingIndex);
  v.Field("hintList", hintList);
  v.Field("hintLineTemplate", hintLineTemplate);
  v.Field("solution", solution);
  v.Field("failure", failure);
  v.Field("failures", failures);
}

void Level::OnStart() {
  if (levelTut) ShowTut();
}

Character* Level::RandomCharacter() const {
  if (cList.empty()) return nullptr;
  int index = GetEngine().GetRandom().Range(0, static_cast<int>(cList.size()));
  return cList[static_cast<std::size_t>(index)].Get();
}

void Level::CheckDrawer() {
  auto all = [this](auto predicate) {
    // A null entry fails the test, so it would hold back both the start and the win; LevelRules
    // refuses such a list.
    return std::all_of(cList.begin(), cList.end(),
                       [&](const engine::Ref<Character>& c) { return c && predicate(*c); });
  };
  if (all([](const Character& c) { return c.Hit(); })) execute = true;
  if (all([](const Character& c) { return c.Done(); })) {
    if (GameController* controller = GameController::Instance()) controller->Win();
  }
}

void Level::ShowHint(bool show) {
  for (auto& line : hintLineList) {
    if (line) line->GetObject().SetActive(show);
  }
}

void Level::ShowTut() {
  Core::TutorialHands::Show(hintLineList, hands);
}

void Level::HideAllHand() {
  Core::TutorialHands::Hide(hintLineList, hands);
}

Core::BoardBounds Level::Board() const {
  Core::BoardBounds board = Core::BoardBounds::Of(GetObject(), "Wall");
  int skin = Data::GameData::CurrentSkin();
  for (const DrawerTarget* target : GetObject().GetComponentsInChildren<DrawerTarget>(true)) {
    // An arriving character stands beside its partner, as large as the partner.
    Core::BoardBounds partner = Core::BoardBounds::Of(target->GetObject());
    // StandingPoint minus Position is (-dis, 0), so a partner spanning x 1 to 2 with a dis of 0.8
    // also adds 0.2 to 1.2. StandingPoint is used because Position would hide the marker.
    board.Add(partner.Moved(target->StandingPoint(skin) - target->GetObject().Position()));
  }
  for (const Item::Obstacle::Fence* fence :
       GetObject().GetComponentsInChildren<Item::Obstacle::Fence>(true)) {
    // Seen where it rests and where it blocks, wherever it is in its cycle now.
    const engine::Object& object = fence->GetObject();
    Core::BoardBounds now = Core::BoardBounds::Of(object);
    for (engine::Vec2 local : {fence->position1, fence->position2}) {
      // Shifts the present bounds by the way to each end: a fence now at local (0, 1) with ends
      // (0, 1) and (0, 3) is added unmoved and 2 higher.
      board.Add(now.Moved(local - object.LocalPosition()));
    }
  }
  return board;
}

Core::BoardBounds Level::Field() {
  Core::BoardBounds field;
  // Two opposite corners span the whole field, 11.2 wide and 21 high.
  field.Add(-FIELD_HALF_SIZE);
  field.Add(FIELD_HALF_SIZE);
  return field;
}

}  // namespace Controller::KaveloMode
