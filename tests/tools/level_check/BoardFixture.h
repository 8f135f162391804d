#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "game/kavelo_mode/Character.h"
#include "game/kavelo_mode/DrawerTarget.h"
#include "game/kavelo_mode/Level.h"
#include "game/obstacles/Laser.h"

namespace Tools::Testing {

using Controller::KaveloMode::DrawerType;

// A path level's template built in code: the characters, partners and obstacles a test adds,
// as the content loader would build them from a level file.
class BoardFixture {
 public:
  std::shared_ptr<engine::Object> root = engine::Object::CreateTemplate("Level");
  Controller::KaveloMode::Level* level = root->AddComponent<Controller::KaveloMode::Level>();

  engine::Object& Add(const std::string& name, engine::Vec2 position, const std::string& tag = "") {
    auto child = engine::Object::CreateTemplate(name);
    child->SetParent(root.get());  // the parent keeps it
    engine::Object* object = child.get();
    object->SetLocalPosition(position);
    if (!tag.empty()) object->SetTag(tag);
    return *object;
  }
  void AddCharacter(const std::string& name, DrawerType kind, engine::Vec2 position) {
    auto* character = Add(name, position).AddComponent<Controller::KaveloMode::Character>();
    character->type = kind;
    level->cList.emplace_back(character);
  }
  void AddPartner(DrawerType kind, engine::Vec2 position) {
    Add("Target", position, "DrawerTarget")
        .AddComponent<Controller::KaveloMode::DrawerTarget>()
        ->type = kind;
  }
  void AddBox(const std::string& name, const std::string& tag, engine::Vec2 centre,
              engine::Vec2 size) {
    Add(name, centre, tag).AddComponent<engine::BoxCollider>()->size = size;
  }
  // A beam across `centre` and the switch of `kind` that puts it out.
  void AddLaser(DrawerType kind, engine::Vec2 switchAt, engine::Vec2 centre, engine::Vec2 size) {
    AddBox("Beam0", "Laser", centre, size);
    engine::Object& beam = *root->FindChild("Beam0");
    auto* laser = Add("Switch0", switchAt, "Switch").AddComponent<Item::Obstacle::Laser>();
    laser->type = kind;
    laser->laser = engine::Ref<engine::Object>(&beam);
  }
};

}  // namespace Tools::Testing
