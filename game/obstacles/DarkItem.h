#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class MeshRenderer;
class SpriteRenderer;
}  // namespace engine

namespace Item::Obstacle {

// An obstacle of the dark maze that is not drawn until the character's vision reveals it;
// once revealed it stays drawn and solid.
class DarkItem : public engine::ComponentOf<DarkItem> {
 public:
  engine::Ref<engine::SpriteRenderer> s;
  engine::Ref<engine::SpriteRenderer> child;
  engine::Ref<engine::MeshRenderer> mesh;
  std::string shader;
  engine::Ref<engine::Collider> col;

  void Reflect(engine::FieldVisitor& v) override;
  void OnUpdate() override;

  void Active();
  void ActiveCollider(bool active);
  [[nodiscard]] bool Revealed() const;
};

}  // namespace Item::Obstacle
