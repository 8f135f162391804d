#include "game/kavelo_mode/Level.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "game/core/TutorialHands.h"
#include "game/kavelo_mode/Character.h"
#include "game/kavelo_mode/GameController.h"
#include "game/kavelo_mode/Line.h"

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

}  // namespace Controller::KaveloMode
