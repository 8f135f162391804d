#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/SkeletonData.h"
#include "engine/math/Color.h"

namespace engine {

// The posable instance of a SkeletonData: the skin worn, the colour drawn for each slot, the
// horizontal scale (-1 faces left, 1 faces right) and the pose the animation state applied last
// (an animation name and the time into it; an empty name is the set-up pose).
class Skeleton {
 public:
  Skeleton() = default;
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  [[nodiscard]] const SkeletonData* Data() const { return _data.get(); }
  [[nodiscard]] bool HasData() const { return _data != nullptr; }

  // Wears skin `name`; "" and "default" mean the data's default skin. The slots take the
  // skin's colours at once. An unknown skin is logged and leaves the skin unchanged (false).
  bool SetSkin(std::string_view name);
  [[nodiscard]] const std::string& SkinName() const;

  [[nodiscard]] float ScaleX() const { return _scaleX; }
  void SetScaleX(float scaleX) { _scaleX = scaleX; }

  // Slot colours, in the data's slot order. A slot may be tinted away from its skin colour
  // (SetSlotColor) until the slots go back to the set-up pose.
  [[nodiscard]] const std::vector<Color>& SlotColors() const { return _slotColors; }
  // The drawn colour of `slot`; white for an unknown slot.
  [[nodiscard]] Color SlotColor(std::string_view slot) const;
  void SetSlotColor(std::string_view slot, Color color);

  // Bones and slots to the set-up pose: no animation pose, slots in the skin's colours.
  void SetToSetupPose();
  // Slots only: every slot back to the worn skin's colour.
  void SetSlotsToSetupPose();

  [[nodiscard]] const std::string& PoseAnimation() const { return _poseAnimation; }
  [[nodiscard]] float PoseTime() const { return _poseTime; }
  // Called by AnimationState::Apply.
  void SetPose(const std::string& animation, float time);

 private:
  [[nodiscard]] const SkeletonSkin* Skin() const;

  std::shared_ptr<const SkeletonData> _data;
  std::size_t _skinIndex = 0;
  float _scaleX = 1;
  std::vector<Color> _slotColors;
  std::string _poseAnimation;
  float _poseTime = 0;
};

}  // namespace engine
