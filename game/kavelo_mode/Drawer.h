#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace Controller {
class Line;
}

namespace Controller::KaveloMode {

class Character;

// Turns the primary pointer into drawn paths: a press on a character starts its path, the drag
// extends it until it meets a wall (then a red line follows the finger), and a release on a free
// target of the right kind keeps it.
class Drawer : public engine::ComponentOf<Drawer> {
 public:
  engine::Ref<engine::Object> lineTemplate;
  engine::Ref<engine::Object> redLineTemplate;
  int lMask = 0;
  int targetMask = 0;
  int wallMask = 0;
  engine::Ref<Character> character;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  // The first collider on `mask` under the pointer (a zero-length cast), or null.
  [[nodiscard]] engine::Collider* PointQuery(int mask) const;
  // False when the press finished this frame's work.
  bool Press();
  void Drag(Character& drawn);
  void Release(Character& drawn);
  void RefusePressOnPartner() const;
  void RefuseRelease(Character& drawn, const Line& line) const;

  engine::Ref<engine::Camera> _cam;
  engine::Vec2 _mousePos;
  engine::Vec2 _direction;
  bool _mouseDown = false;
  engine::Vec2 _startRedLinePosition;
  engine::RaycastHit _hitW;
};

}  // namespace Controller::KaveloMode
