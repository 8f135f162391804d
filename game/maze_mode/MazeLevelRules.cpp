/*
 * Checks a maze level against the rules that play relies on and refuses it at the first one
 * broken. Check finds the Level and the one CharacterScanner, then runs the part checks in a fixed
 * order. The tag, mask and obstacle rules are mostly predicates handed to NoneBreaks, which walks
 * the whole tree and names the first object that breaks one. A refusal fills `error` with the
 * place and the rule, and its result becomes the result of the check.
 */
#include "game/maze_mode/MazeLevelRules.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/core/ContentPointer.h"
#include "game/core/TutorialHands.h"
#include "game/maze_mode/CharacterScanner.h"
#include "game/maze_mode/DrawerTarget.h"
#include "game/maze_mode/HitChecker.h"
#include "game/maze_mode/Level.h"
#include "game/maze_mode/MazeLine.h"
#include "game/maze_mode/Scanner.h"
#include "game/obstacles/DarkItem.h"
#include "game/obstacles/Laser.h"
#include "game/obstacles/Teleport.h"

namespace Controller::MazeMode {

namespace {

using Core::ContentPointer;

// Layer numbers are bit positions: layer 3 is the bit of value 8, so a mask of 12 selects it and a
// mask of 4 does not.
bool OnMask(const engine::Object& object, int mask) {
  return (mask & (1 << object.Layer())) != 0;
}

// Every object of the tree, the root first.
void Visit(const engine::Object& object, const std::function<void(const engine::Object&)>& see) {
  see(object);
  for (const auto& child : object.Children()) Visit(*child, see);
}

// The first object for which `broken` holds, refused with `rule`.
bool NoneBreaks(const engine::Object& root, std::string& error, const std::string& rule,
                const std::function<bool(const engine::Object&)>& broken) {
  const engine::Object* found = nullptr;
  Visit(root, [&](const engine::Object& o) {
    // The walk itself cannot stop early, so `found` guards it: after the first hit `broken` is not
    // called again, and the earliest object, parents before children, is the one named.
    if (!found && broken(o)) found = &o;
  });
  return !found || ContentPointer::Refuse(error, ContentPointer::Where(*found, root), rule);
}

bool HasCollider(const engine::Object& object) {
  return object.GetComponent<engine::Collider>() != nullptr;
}

bool CheckCharacter(const engine::Object& root, const CharacterScanner& c, std::string& error) {
  std::string where = ContentPointer::Where(c.GetObject(), root);
  if (!c.scanner || !c.lineTemplate || !c.linePoint) {
    return ContentPointer::Refuse(error, where,
                                  "the character needs its scanner, lineTemplate and linePoint");
  }
  // Written as a negation so that NaN is refused too. OnPointerRelease divides by this value.
  if (!(c.velocity > 0)) return ContentPointer::Refuse(error, where, "velocity must be above 0");
  auto* handler = c.GetObject().GetComponent<HitChecker>();
  auto* collider = c.GetObject().GetComponent<engine::Collider>();
  // The handler has to point back at this very character, and both handler and collider are looked
  // up on the character's own object.
  if (!handler || handler->c.Get() != &c || !collider || !collider->isTrigger) {
    return ContentPointer::Refuse(
        error, where, "the character needs a HitChecker for it on its own trigger collider");
  }
  // The index goes into the reported place: a bad third entry is named activeBoxWhenRun/2.
  for (std::size_t i = 0; i < c.activeBoxWhenRun.size(); ++i) {
    if (!c.activeBoxWhenRun[i] || !c.activeBoxWhenRun[i]->col) {
      return ContentPointer::Refuse(error, where + ": activeBoxWhenRun/" + std::to_string(i),
                                    "a hidden obstacle with its collider");
    }
  }
  return true;
}

// The tag decides what is examined: a Laser or Teleport on an object without the tag is passed
// over, while a tagged object lacking the component is refused.
bool CheckTags(const engine::Object& root, std::string& error) {
  return NoneBreaks(root, error, "a switch needs a Laser with its beam",
                    [](const engine::Object& o) {
                      auto* laser = o.GetComponent<Item::Obstacle::Laser>();
                      return o.CompareTag("Switch") && (!laser || !laser->laser);
                    }) &&
         NoneBreaks(root, error, "a teleport needs a Teleport with its pair and collider",
                    [](const engine::Object& o) {
                      auto* end = o.GetComponent<Item::Obstacle::Teleport>();
                      return o.CompareTag("Teleport") && (!end || !end->other || !end->col);
                    }) &&
         NoneBreaks(root, error, "a banana or a hole needs its figure",
                    [](const engine::Object& o) {
                      return (o.CompareTag("Banana") || o.CompareTag("Hole")) &&
                             !o.GetComponentInChildren<engine::SkeletonAnimation>(true);
                    });
}

// The line keeps clear of walls and rocks by its masks alone: they must select exactly the
// colliders tagged so.
bool CheckLineMasks(const engine::Object& root, const MazeLine& line, std::string& error) {
  // The comparison fails in both directions. With a wallMask of 8, a collider tagged Wall on layer
  // 4 is refused because the mask misses it, and an untagged one on layer 3 because the mask
  // catches it. Objects without a collider are passed over.
  auto selectsExactly = [&](int mask, const char* tag, const std::string& rule) {
    return NoneBreaks(root, error, rule, [mask, tag](const engine::Object& o) {
      return HasCollider(o) && OnMask(o, mask) != o.CompareTag(tag);
    });
  };
  return selectsExactly(line.wallMask, "Wall",
                        "the line's wallMask must select exactly the colliders tagged Wall") &&
         selectsExactly(line.rockMask, "Rock",
                        "the line's rockMask must select exactly the colliders tagged Rock");
}

bool CheckScanner(const engine::Object& root, const Scanner& scanner, const CharacterScanner& c,
                  std::string& error) {
  // One object with the collider, the layer, the component and the tag together is enough; a
  // DrawerTarget lacking the tag does not count.
  bool partnerSeen = false;
  Visit(root, [&](const engine::Object& o) {
    if (HasCollider(o) && OnMask(o, scanner.targetMask) && o.GetComponent<DrawerTarget>()) {
      partnerSeen = partnerSeen || o.CompareTag("DrawerTarget");
    }
  });
  if (!partnerSeen) {
    return ContentPointer::Refuse(
        error, ContentPointer::Where(scanner.GetObject(), root),
        "the level needs a partner tagged DrawerTarget on the scanner's targetMask");
  }
  auto switched = [&c](const Item::Obstacle::DarkItem* item) {
    return std::any_of(c.activeBoxWhenRun.begin(), c.activeBoxWhenRun.end(),
                       [item](const auto& listed) { return listed.Get() == item; });
  };
  // A stray collider on targetMask would reach OnTargetSeen as a null partner, which clears the
  // event and uses up the one sighting. A DarkItem left out of activeBoxWhenRun would not be
  // switched by SwitchHiddenColliders around the drag.
  return NoneBreaks(root, error, "only a partner may be on the scanner's targetMask",
                    [&](const engine::Object& o) {
                      return HasCollider(o) && OnMask(o, scanner.targetMask) &&
                             !o.GetComponent<DrawerTarget>();
                    }) &&
         NoneBreaks(root, error, "only a hidden obstacle may be on the scanner's obstaclesMask",
                    [&](const engine::Object& o) {
                      return HasCollider(o) && OnMask(o, scanner.obstaclesMask) &&
                             !o.GetComponent<Item::Obstacle::DarkItem>();
                    }) &&
         NoneBreaks(root, error, "a hidden obstacle must be in the character's activeBoxWhenRun",
                    [&](const engine::Object& o) {
                      auto* item = o.GetComponent<Item::Obstacle::DarkItem>();
                      return item && !switched(item);
                    });
}

// `solution` must hold strokes while `failure` may be empty, but a stroke listed in either needs a
// point. An empty second failure stroke is reported at failure/1/points.
bool CheckStrokes(const engine::Object& root, const Level& level, std::string& error) {
  if (level.solution.empty()) {
    return ContentPointer::Refuse(error, ContentPointer::RootField(root, level, "solution"),
                                  "a maze level needs the strokes that win it");
  }
  for (const auto& [field, strokes] :
       {std::pair{"solution", &level.solution}, std::pair{"failure", &level.failure}}) {
    for (std::size_t i = 0; i < strokes->size(); ++i) {
      if (!(*strokes)[i].points.empty()) continue;
      std::string where = std::string(field) + "/" + std::to_string(i) + "/points";
      return ContentPointer::Refuse(error, ContentPointer::RootField(root, level, where),
                                    "a stroke needs at least one point");
    }
  }
  return true;
}

}  // namespace

bool MazeLevelRules::Check(const engine::Object& root, std::string& error) {
  const Level* level = root.GetComponent<Level>();
  if (!level) return ContentPointer::Refuse(error, "/", "a maze level's root carries a Level");
  auto characters = root.GetComponentsInChildren<CharacterScanner>(true);
  if (characters.size() != 1) {
    return ContentPointer::Refuse(error, "/", "a maze level has exactly one CharacterScanner");
  }
  const CharacterScanner& c = *characters.front();
  // The order carries a precondition: CheckCharacter proves that `lineTemplate` and `scanner` are
  // set, and && stops the chain before they are dereferenced when it fails.
  return CheckCharacter(root, c, error) && CheckTags(root, error) &&
         CheckLineMasks(root, *c.lineTemplate, error) && CheckScanner(root, *c.scanner, c, error) &&
         Core::TutorialHands::Check(root, *level, error) && CheckStrokes(root, *level, error);
}

}  // namespace Controller::MazeMode
