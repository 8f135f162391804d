/*
 * Turns a laser off by swapping which of its switch and beam objects are active, and dresses those
 * objects in one of several sprite sets chosen by index.
 */
#include "game/obstacles/Laser.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace Item::Obstacle {

void Laser::Reflect(engine::FieldVisitor& v) {
  v.Field("type", type, Controller::KaveloMode::DrawerType::Both);
  v.Field("on", on);
  v.Field("off", off);
  v.Field("laser", laser);
  v.Field("switchSprite", switchSprite);
  v.Field("laserSprite", laserSprite);
}

void Laser::Active() {
  if (on) on->SetActive(false);
  if (off) off->SetActive(true);
  if (laser) laser->SetActive(false);
}

void Laser::ApplyLook(std::size_t index) {
  auto setSprite = [](const engine::Ref<engine::Object>& object, const std::string& sprite) {
    if (!object) return;
    if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
  };
  // Both switch objects take the same sprite. An index past the end of a list leaves the current
  // sprites alone, so a list may be shorter than three.
  if (index < switchSprite.size()) {
    setSprite(on, switchSprite[index]);
    setSprite(off, switchSprite[index]);
  }
  if (index < laserSprite.size()) setSprite(laser, laserSprite[index]);
}

}  // namespace Item::Obstacle
