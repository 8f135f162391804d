/*
 * Turns a DrawerType into one look, so that figures, rings and badges of a kind match. Colour and
 * Kind are the two mappings; Dress, Mark and Badge apply them to a skeleton, an existing sprite
 * and a newly created object.
 */
#include "game/kavelo_mode/TeamLook.h"

#include <initializer_list>

#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/LineBase.h"

namespace Controller::KaveloMode {

engine::Color TeamLook::Colour(DrawerType type) {
  switch (type) {
    case DrawerType::Girl:
      return Core::LineBase::GIRL_COLOR;
    case DrawerType::Boy:
      return Core::LineBase::BOY_COLOR;
    case DrawerType::Both:
      break;
  }
  return BOTH_COLOR;
}

// The result is the suffix of the sprite names built in Mark and Badge, as in "team_ring_girl", so
// changing a word here requires renamed art.
std::string TeamLook::Kind(DrawerType type) {
  switch (type) {
    case DrawerType::Girl:
      return "girl";
    case DrawerType::Boy:
      return "boy";
    case DrawerType::Both:
      break;
  }
  return "both";
}

void TeamLook::Dress(engine::Skeleton& skeleton, DrawerType type) {
  const engine::SkeletonData* data = skeleton.Data();
  if (!data) return;
  // The outfit's slot, by the names skins give it.
  for (const char* slot : {"body", "shirt", "outfit"}) {
    // The first name found wins: a skeleton with both "shirt" and "outfit" gets only "shirt"
    // painted, and one with none of the names keeps its colours.
    if (data->SlotIndex(slot) < 0) continue;
    skeleton.SetSlotColor(slot, Colour(type));
    return;
  }
}

void TeamLook::Mark(engine::SpriteRenderer& ring, DrawerType type) {
  ring.sprite = "team_ring_" + Kind(type);
  ring.color = Colour(type);
}

engine::Object* TeamLook::Badge(engine::Object& owner, DrawerType type) {
  // Each call creates another child of `owner`, so it is meant to be called once per figure;
  // DrawerTarget keeps the result to hide it on a win.
  engine::Object* badge = owner.GetEngine()->CreateObject("TeamBadge", &owner);
  badge->SetLocalPosition(BADGE_POSITION);
  auto* sprite = badge->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = "team_badge_" + Kind(type);
  sprite->size = {BADGE_SIZE, BADGE_SIZE};
  sprite->color = Colour(type);
  sprite->sortingOrder = BADGE_ORDER;
  return badge;
}

}  // namespace Controller::KaveloMode
