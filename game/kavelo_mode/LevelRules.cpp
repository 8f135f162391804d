#include "game/kavelo_mode/LevelRules.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "game/kavelo_mode/Character.h"
#include "game/kavelo_mode/DrawerTarget.h"
#include "game/kavelo_mode/Level.h"
#include "game/kavelo_mode/Line.h"
#include "game/obstacles/Laser.h"

namespace Controller::KaveloMode {

namespace {

std::string PathOf(const engine::Object& object, const engine::Object& root) {
  std::string path = object.PathFrom(root);
  return path.empty() ? "/" : path;
}

bool Refuse(std::string& error, const std::string& where, const std::string& rule) {
  error = where + ": " + rule;
  return false;
}

bool CheckCharacters(const engine::Object& root, const Level& level, std::string& error) {
  auto characters = root.GetComponentsInChildren<Character>(true);
  auto targets = root.GetComponentsInChildren<DrawerTarget>(true);
  for (Character* character : characters) {
    std::string where = PathOf(character->GetObject(), root);
    bool listed = std::any_of(level.cList.begin(), level.cList.end(),
                              [&](const engine::Ref<Character>& c) { return c == character; });
    if (!listed) return Refuse(error, where, "a character must be in the level's cList");
    bool reachable = std::any_of(targets.begin(), targets.end(), [&](DrawerTarget* t) {
      return t->type == character->type || t->type == DrawerType::Both;
    });
    if (!reachable) return Refuse(error, where, "a character needs a target of its kind");
    if (!character->rayBox || !character->hitBox) {
      return Refuse(error, where, "a character needs its rayBox and hitBox colliders");
    }
  }
  for (const auto& listed : level.cList) {
    if (!listed) return Refuse(error, "/", "cList names an object that is not a character");
  }
  return true;
}

bool CheckSwitches(const engine::Object& root, std::string& error) {
  bool ok = true;
  auto visit = [&](const engine::Object& object, auto&& self) -> void {
    if (!ok) return;
    if (object.CompareTag("Switch")) {
      auto* laser = object.GetComponent<Item::Obstacle::Laser>();
      if (!laser || !laser->laser) {
        ok = Refuse(error, PathOf(object, root), "a switch needs a Laser with its beam");
        return;
      }
    }
    for (auto& child : object.Children()) self(*child, self);
  };
  visit(root, visit);
  return ok;
}

bool CheckHints(const engine::Object& root, const Level& level, std::string& error) {
  for (std::size_t i = 0; i < level.hintLineList.size(); ++i) {
    const Line* line = level.hintLineList[i].Get();
    std::string where = "hintLineList/" + std::to_string(i);
    if (!line) return Refuse(error, where, "a hint line must be a Line of the level");
    if (line->path.empty()) {
      return Refuse(error, PathOf(line->GetObject(), root), "a hint line needs hand points");
    }
  }
  if (level.levelTut && level.hands.size() < level.hintLineList.size()) {
    return Refuse(error, "/", "a tutorial level needs a hand for every hint line");
  }
  return true;
}

}  // namespace

bool LevelRules::Check(const engine::Object& root, std::string& error) {
  const Level* level = root.GetComponent<Level>();
  if (!level) return Refuse(error, "/", "a path level's root carries a Level");
  if (!CheckCharacters(root, *level, error)) return false;
  if (!CheckSwitches(root, error)) return false;
  if (!CheckHints(root, *level, error)) return false;
  if (!level->solution.empty() && level->solution.size() != level->cList.size()) {
    return Refuse(error, "/", "the solution has one stroke per character");
  }
  return true;
}

}  // namespace Controller::KaveloMode
