#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {
class MeshRenderer;
class ParticleEffect;
class SkeletonAnimation;
}  // namespace engine

namespace Controller::MazeMode {

// The maze character's partner: hidden in the dark (its mesh not drawn) until the character
// sees it, then the goal whose touch wins the level.
class DrawerTarget : public engine::ComponentOf<DrawerTarget> {
 public:
  engine::Ref<engine::SkeletonAnimation> anim;
  engine::Ref<engine::MeshRenderer> mesh;
  std::string shader;
  engine::Ref<engine::ParticleEffect> fx;
  engine::Ref<engine::Object> heart;
  // Extra horizontal offset of the meeting position.
  float tmp = 1;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnUpdate() override;

  // Makes the partner visible.
  void Active();
  // Where the character stands beside the partner while skin `id` is worn.
  [[nodiscard]] engine::Vec2 Position(int id) const;
  [[nodiscard]] engine::Vec2 UiPosition(int id) const;
  void Win();
  // Dresses the partner in skin `id` (a preview of how a skin pair stands).
  void Test(int id);

 private:
  void Dress(int skin);
};

}  // namespace Controller::MazeMode
