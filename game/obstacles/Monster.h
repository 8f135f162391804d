#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SkeletonAnimation;
}

namespace Controller::KaveloMode {
class Character;
}

namespace Item::Obstacle {

// A monster that, `delay` seconds into the walk, chases one of the level's characters at
// `speed` units per second, and freezes once the attempt is won or lost.
class Monster : public engine::ComponentOf<Monster> {
 public:
  engine::Ref<engine::SkeletonAnimation> anim;
  float delay = 0;
  float speed = 0;
  bool move = false;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnUpdate() override;
  void Stop();

  [[nodiscard]] float Timer() const { return _timer; }
  [[nodiscard]] Controller::KaveloMode::Character* Chased() const { return _character.Get(); }

 private:
  void Play(const char* name);

  float _timer = 0;
  engine::Ref<Controller::KaveloMode::Character> _character;
};

}  // namespace Item::Obstacle
