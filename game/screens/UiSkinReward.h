#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Object;
class UiImage;
class UiTween;
}  // namespace engine

namespace UiPanel {

// The popup of the victory screen that offers the skin the path mode's victories have earned
// (the stored CurrentSkinReward): claimed for a rewarded video, or for nothing when the skin is
// marked free; or refused, after which victories no longer offer it (the skin shop still sells
// it).
class UiSkinReward : public engine::ComponentOf<UiSkinReward> {
 public:
  engine::Ref<engine::UiTween> popupScale;
  engine::Ref<engine::UiImage> skin;
  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::Button> noTksButton;
  // The video icon on the claim button, hidden for a free skin.
  engine::Ref<engine::Object> iconWatch;
  engine::Ref<engine::UiTween> ts;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnShown() override;

  void OnClaimButton();
  void OnNoTksButton();

 private:
  [[nodiscard]] static bool IsFree(int reward);
  // Owned, dealt with and worn; the popup closes.
  void Grant(int reward);
  void Close();
};

}  // namespace UiPanel
