/*
 * Validates a loaded path level and stops at the first broken rule, whose place and reason go into
 * `error`. Check first makes sure the root has a Level, since the character, tutorial and stroke
 * checks read its lists. Those checks then run in a fixed order joined by &&, so a later one
 * neither runs nor overwrites the message once an earlier one has failed.
 */
#include "game/kavelo_mode/LevelRules.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/ContentPointer.h"
#include "game/core/TutorialHands.h"
#include "game/kavelo_mode/Character.h"
#include "game/kavelo_mode/DrawerTarget.h"
#include "game/kavelo_mode/Level.h"
#include "game/kavelo_mode/Line.h"
#include "game/obstacles/Laser.h"

namespace Controller::KaveloMode {

namespace {

using Core::ContentPointer;

bool CheckCharacters(const engine::Object& root, const Level& level, std::string& error) {
  auto characters = root.GetComponentsInChildren<Character>(true);
  auto targets = root.GetComponentsInChildren<DrawerTarget>(true);
  for (Character* character : characters) {
    std::string where = ContentPointer::Where(character->GetObject(), root);
    bool listed = std::any_of(level.cList.begin(), level.cList.end(),
                              [&](const engine::Ref<Character>& c) { return c == character; });
    if (!listed)
      return ContentPointer::Refuse(error, where, "a character must be in the level's cList");
    // The same match as in Drawer::Release: a Boy character needs a Boy or Both target, while a
    // Both character can only end on a Both target.
    bool reachable = std::any_of(targets.begin(), targets.end(), [&](DrawerTarget* t) {
      return t->type == character->type || t->type == DrawerType::Both;
    });
    if (!reachable)
      return ContentPointer::Refuse(error, where, "a character needs a target of its kind");
    // Drawer::Release switches from rayBox to hitBox when a path is accepted, so a character has
    // to bring both.
    if (!character->rayBox || !character->hitBox) {
      return ContentPointer::Refuse(error, where,
                                    "a character needs its rayBox and hitBox colliders");
    }
  }
  // The loop above starts from the characters found in the tree, so it cannot notice an empty
  // reference in cList. Such an entry would keep Level::CheckDrawer from ever starting the walk.
  for (std::size_t i = 0; i < level.cList.size(); ++i) {
    if (!level.cList[i]) {
      return ContentPointer::Refuse(
          error, ContentPointer::RootField(root, level, "cList/" + std::to_string(i)),
          "cList names an object that is not a character");
    }
  }
  return true;
}

bool CheckSwitches(const engine::Object& root, std::string& error) {
  bool ok = true;
  // The lambda receives itself as `self` so that it can recurse through the children. `ok` is
  // shared by the whole walk: once it is false, the remaining objects return at once and the first
  // error is kept.
  auto visit = [&](const engine::Object& object, auto&& self) -> void {
    if (!ok) return;
    if (object.CompareTag("Switch")) {
      auto* laser = object.GetComponent<Item::Obstacle::Laser>();
      if (!laser || !laser->laser) {
        ok = ContentPointer::Refuse(error, ContentPointer::Where(object, root),
                                    "a switch needs a Laser with its beam");
        return;
      }
    }
    for (auto& child : object.Children()) self(*child, self);
  };
  visit(root, visit);
  return ok;
}

bool CheckStrokes(const engine::Object& root, const Level& level, std::string& error) {
  // An empty solution passes. With two characters, two strokes pass as well, but one or three are
  // refused.
  if (!level.solution.empty() && level.solution.size() != level.cList.size()) {
    return ContentPointer::Refuse(error, ContentPointer::RootField(root, level, "solution"),
                                  "the solution has one stroke per character");
  }
  // Collects the stroke lists with their field names so that one loop can check them all. The
  // pointers refer to vectors inside `level`, so they stay valid while `lists` grows.
  std::vector<std::pair<std::string, const std::vector<Stroke>*>> lists = {
      {"solution", &level.solution}, {"failure", &level.failure}};
  for (std::size_t i = 0; i < level.failures.size(); ++i) {
    std::string field = "failures/" + std::to_string(i) + "/strokes";
    // Unlike `solution` and `failure`, which may be left empty, a set listed in `failures` must
    // contain a stroke.
    if (level.failures[i].strokes.empty()) {
      return ContentPointer::Refuse(error, ContentPointer::RootField(root, level, field),
                                    "a failing attempt needs at least one stroke");
    }
    lists.emplace_back(field, &level.failures[i].strokes);
  }
  for (const auto& [field, strokes] : lists) {
    for (std::size_t i = 0; i < strokes->size(); ++i) {
      if ((*strokes)[i].points.empty()) {
        // Builds the path down to the faulty stroke, such as "failures/1/strokes/0/points" for the
        // first stroke of the second set.
        std::string where = field + "/" + std::to_string(i) + "/points";
        return ContentPointer::Refuse(error, ContentPointer::RootField(root, level, where),
                                      "a stroke needs at least one point");
      }
    }
  }
  return true;
}

}  // namespace

bool LevelRules::Check(const engine::Object& root, std::string& error) {
  const Level* level = root.GetComponent<Level>();
  if (!level) return ContentPointer::Refuse(error, "/", "a path level's root carries a Level");
  return CheckCharacters(root, *level, error) && CheckSwitches(root, error) &&
         Core::TutorialHands::Check(root, *level, error) && CheckStrokes(root, *level, error);
}

}  // namespace Controller::KaveloMode
