#pragma once

#include <string>

namespace engine {
class SkeletonAnimation;
}

namespace Data {
struct SkinInfo;
}

namespace UiPanel {

// Dressing the boy and girl figures that the result screens show in the worn skin.
class SkinModel {
 public:
  // The skeletal skin the result screens' figures wear.
  static constexpr const char* MODEL_SKIN = "blue";

  // The catalogue record of skin `id`; the default skin's (skin 0) when the catalogue has no
  // such skin, so a stale stored index still shows a figure. Null only for an empty catalogue.
  [[nodiscard]] static const Data::SkinInfo* SkinOrDefault(int id);
  // Clears the model's animation, gives it the skeleton data `dataName`, re-initialises it
  // (which starts its authored animation again), wears MODEL_SKIN with the slots in their
  // set-up colours, and poses it at once. Nothing for a null model.
  static void Dress(engine::SkeletonAnimation* model, const std::string& dataName);
  // Re-initialising may replace the renderer's material: put `shader` back (an empty one is
  // not enforced).
  static void KeepShader(engine::SkeletonAnimation* model, const std::string& shader);
};

}  // namespace UiPanel
