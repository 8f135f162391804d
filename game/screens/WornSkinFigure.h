#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SkeletonAnimation;
}

namespace Item {

// A figure of the home screen in the worn skin: the boy, or his partner, dressed afresh each
// time it is shown, so that a skin chosen in the shop is worn when the shop closes. A stored
// skin the catalogue does not have shows the default skin.
class WornSkinFigure : public engine::ComponentOf<WornSkinFigure> {
 public:
  engine::Ref<engine::SkeletonAnimation> anim;
  // The partner's look (the skin's girl data) rather than the boy's.
  bool partner = false;

  void Reflect(engine::FieldVisitor& v) override;
  void OnShown() override;
};

}  // namespace Item
