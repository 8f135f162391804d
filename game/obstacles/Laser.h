#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kavelo_mode/DrawerType.h"

namespace Item::Obstacle {

// A laser beam with its switch. The component sits on the switch (tagged "Switch"); the beam is
// a trigger tagged "Laser". Switching off is one way.
class Laser : public engine::ComponentOf<Laser> {
 public:
  Controller::KaveloMode::DrawerType type = Controller::KaveloMode::DrawerType::Both;
  engine::Ref<engine::Object> on;
  engine::Ref<engine::Object> off;
  engine::Ref<engine::Object> laser;
  std::vector<std::string> switchSprite;
  std::vector<std::string> laserSprite;

  void Reflect(engine::FieldVisitor& v) override;

  void Active();
  void Blue() { ApplyLook(0); }
  void Red() { ApplyLook(1); }
  void Yellow() { ApplyLook(2); }

 private:
  void ApplyLook(std::size_t index);
};

}  // namespace Item::Obstacle
