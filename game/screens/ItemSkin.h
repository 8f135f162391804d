#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Label;
class UiImage;
}  // namespace engine

namespace Item {

// One skin of the skin shop. A tap on an owned skin makes it the worn one; a tap on a locked
// skin asks for a rewarded video, and each video watched to the end counts toward the skin's
// price (stored per skin, so the count survives restarts) until the skin is owned.
//
// Looks, by the state of the skin:
//   owned and worn:  button "ribbon_blue", background "layout_skin2", icon s2, usingText;
//   owned, not worn: button "btn_yellow", background "layout_skin", icon s1, useText;
//   locked:          button "btn_green", background "layout_skin", icon s1, priceText
//                    reading "<videos watched>/<price>", refreshed after every video.
class ItemSkin : public engine::ComponentOf<ItemSkin> {
 public:
  static constexpr const char* WORN_BUTTON = "ribbon_blue";
  static constexpr const char* OWNED_BUTTON = "btn_yellow";
  static constexpr const char* LOCKED_BUTTON = "btn_green";
  static constexpr const char* WORN_BACKGROUND = "layout_skin2";
  static constexpr const char* BACKGROUND = "layout_skin";

  engine::Ref<engine::UiImage> thisImage;
  engine::Ref<engine::UiImage> skinImage;
  int skinId = 0;
  int skinPrice = 0;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Label> usingText;
  engine::Ref<engine::Label> useText;
  engine::Ref<engine::Label> priceText;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;

  // Sets the item up for skin `id` and refreshes its look.
  void InitSkin(int id, int price, std::string s1, std::string s2);

  // Rewarded videos watched toward skin `id` in the shop (0 when none is stored).
  [[nodiscard]] static int VideoCount(int id);

 private:
  static void SetVideoCount(int id, int count);
  // Counts one watched video toward skin `id`; at `price` videos the skin is owned, and the
  // victory screen stops offering it.
  static void CountVideo(int id, int price);
  [[nodiscard]] static std::string PriceLabel(int watched, int price);
  void Refresh();
  void OnButtonClick();
  [[nodiscard]] int WornSkin() const;
  static void Show(const engine::Ref<engine::Label>& label, bool shown);

  std::string _s1;
  std::string _s2;
};

}  // namespace Item
