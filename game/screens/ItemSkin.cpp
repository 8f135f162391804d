/*
 * Keeps one shop entry in step with the saved skin data. InitSkin hands over the id, price and two
 * icon names, and Refresh then rebuilds the whole look from what is stored, keeping no state of
 * its own. A tap either wears the skin and has the shop set itself up again, or asks for a video
 * whose reward goes through CountVideo into GameData before Refresh reads it back.
 */
#include "game/screens/ItemSkin.h"

#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/data/GameData.h"
#include "game/data/StringHelper.h"
#include "game/screens/PlayMode.h"
#include "game/screens/UiSkin.h"
#include "game/services/AdsManager.h"
#include "game/services/HandleAnalytics.h"

namespace Item {

namespace {

using Data::GameData;

std::string VideoCountKey(int id) {
  return GameData::SkinKey(Data::StringHelper::VIDEOSKINCOUNT, id);
}

}  // namespace

void ItemSkin::Reflect(engine::FieldVisitor& v) {
  v.Field("thisImage", thisImage);
  v.Field("skinImage", skinImage);
  v.Field("skinId", skinId, engine::Range::UpTo(1000));
  v.Field("skinPrice", skinPrice, engine::Range::UpTo(1000));
  v.Field("button", button);
  v.Field("usingText", usingText);
  v.Field("useText", useText);
  v.Field("priceText", priceText);
}

void ItemSkin::OnStart() {
  if (button) button->onClick.Add([this] { OnButtonClick(); });
}

int ItemSkin::VideoCount(int id) {
  return GameData::GetDataInt(VideoCountKey(id), 0);
}

void ItemSkin::SetVideoCount(int id, int count) {
  GameData::SetDataInt(VideoCountKey(id), count);
}

void ItemSkin::InitSkin(int id, int price, std::string s1, std::string s2) {
  skinId = id;
  skinPrice = price;
  _s1 = std::move(s1);
  _s2 = std::move(s2);
  Refresh();
}

void ItemSkin::Refresh() {
  // Ownership comes from storage, but the worn skin comes from the open shop when there is one.
  bool worn = skinId == WornSkin();
  bool owned = GameData::GetUnlockSkin(skinId);
  if (skinImage) {
    skinImage->SetSprite(worn ? _s2 : _s1);
    skinImage->SetNativeSize();
  }
  if (button) {
    // Ownership is tested first, so a locked skin shows the locked sprite even if it counts as
    // worn.
    const char* sprite = !owned ? LOCKED_BUTTON : worn ? WORN_BUTTON : OWNED_BUTTON;
    // The three states share one sprite, so hovering or pressing never brings back the look of an
    // earlier state.
    button->normalSprite = sprite;
    button->hoverSprite = sprite;
    button->pressedSprite = sprite;
    button->ApplyVisual();
  }
  Show(priceText, !owned);
  if (priceText) priceText->SetText(PriceLabel(VideoCount(skinId), skinPrice));
  Show(usingText, owned && worn);
  Show(useText, owned && !worn);
  if (thisImage) thisImage->SetSprite(worn ? WORN_BACKGROUND : BACKGROUND);
}

void ItemSkin::Show(const engine::Ref<engine::Label>& label, bool shown) {
  if (label) label->GetObject().SetActive(shown);
}

int ItemSkin::WornSkin() const {
  UiPanel::UiSkin* shop = UiPanel::UiSkin::Instance();
  return shop ? shop->WornSkin() : GameData::CurrentSkin();
}

void ItemSkin::OnButtonClick() {
  if (GameData::GetUnlockSkin(skinId)) {
    GameData::SetCurrentSkin(skinId);
    if (UiPanel::UiSkin* shop = UiPanel::UiSkin::Instance()) shop->InitSkin();
    return;
  }
  // The reward is stored even if the shop is gone by the time the video ends; only the
  // refresh needs the item.
  engine::Ref<ItemSkin> self(this);
  // Copied now because the callback may run after this item is gone.
  int id = skinId;
  int price = skinPrice;
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->ShowVideoReward([self, id, price](bool earned) {
      if (!earned) return;
      CountVideo(id, price);
      if (self) self->Refresh();
    });
  }
  UiPanel::PlayMode::LogEvent(PluginManager::HandleAnalytics::VIDEO_REWARD,
                              "UNLOCK_SKIN_" + std::to_string(id));
}

std::string ItemSkin::PriceLabel(int watched, int price) {
  return std::to_string(watched) + "/" + std::to_string(price);
}

void ItemSkin::CountVideo(int id, int price) {
  // With a price of 3 and 1 stored, this video makes 2 and only the count is saved; the next makes
  // 3 and unlocks. A price of 1 or less unlocks at the first video.
  int count = VideoCount(id) + 1;
  if (count < price) {
    SetVideoCount(id, count);
    return;
  }
  // Grouped because a full count without the unlock would leave a locked skin reading "3/3".
  GameData::Transaction([id, count] {
    SetVideoCount(id, count);
    GameData::SetUnlockSkill(id);
    GameData::SetSkinIgnored(id);
  });
}

}  // namespace Item
