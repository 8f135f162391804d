#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {

// Drives any float through a getter and a setter, from the getter's value at the first advance
// to `to`. Link it to an object (SetLink) when the setter touches one: the tween then ends
// silently once that object is destroyed. Unlinked, it runs until it ends or is killed.
class FloatTween final : public Tween {
 public:
  using Getter = std::function<float()>;
  using Setter = std::function<void(float)>;

  FloatTween(Getter getter, Setter setter, float to, float duration);

  FloatTween& SetLink(Object& object);

 protected:
  [[nodiscard]] bool TargetAlive() const override;
  void Begin() override;
  bool Apply(float eased) override;

 private:
  Getter _getter;
  Setter _setter;
  float _from = 0;
  float _to;
  bool _linked = false;
  Ref<Object> _link;
};

}  // namespace engine
