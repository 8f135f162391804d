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
  // Dresses a result screen's boy and girl in skin `id` (as SkinOrDefault finds it) and returns
  // the record they wear, null when there is none.
  static const Data::SkinInfo* DressPair(engine::SkeletonAnimation* boy,
                                         engine::SkeletonAnimation* girl, int id);
  // Re-initialising may replace the renderer's material: put `shader` back (an empty one is
  // not enforced).
  static void KeepShader(engine::SkeletonAnimation* model, const std::string& shader);
  static void KeepShaders(engine::SkeletonAnimation* boy, engine::SkeletonAnimation* girl,
                          const std::string& shader);
};

}  // namespace UiPanel
