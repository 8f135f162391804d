/*
 * Offers one skin and settles the offer. The skin id comes from the store each time it is needed,
 * and a claim ends in Grant either at once, for a free skin, or after a watched video. Granting
 * and refusing both mark the skin as ignored and end in Close, whereas an unfinished video leaves
 * the popup open for another try.
 */
#include "game/screens/UiSkinReward.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTween.h"
#include "game/data/GameData.h"
#include "game/data/SkinData.h"
#include "game/screens/PlayMode.h"
#include "game/screens/SkinModel.h"
#include "game/services/AdsManager.h"
#include "game/services/HandleAnalytics.h"

namespace UiPanel {

namespace {
using Analytics = PluginManager::HandleAnalytics;
using Data::GameData;
}  // namespace

void UiSkinReward::Reflect(engine::FieldVisitor& v) {
  v.Field("popupScale", popupScale);
  v.Field("skin", skin);
  v.Field("claimButton", claimButton);
  v.Field("noTksButton", noTksButton);
  v.Field("iconWatch", iconWatch);
  v.Field("ts", ts);
}

void UiSkinReward::OnStart() {
  engine::Ref<UiSkinReward> self(this);
  if (claimButton) {
    claimButton->onClick.Add([self] {
      if (self) self->OnClaimButton();
    });
  }
  if (noTksButton) {
    noTksButton->onClick.Add([self] {
      if (self) self->OnNoTksButton();
    });
  }
}

// Only a skin of the catalogue can be free; anything else would need a video.
bool UiSkinReward::IsFree(int reward) {
  const Data::SkinInfo* info = Data::SkinData::Shared().SafeInfo(reward);
  return info && info->freeUnlock;
}

void UiSkinReward::OnShown() {
  if (popupScale) popupScale->PlayForward();
  int reward = GameData::CurrentSkinReward();
  // An id outside the catalogue is not free, so the icon shows for it too.
  if (iconWatch) iconWatch->SetActive(!IsFree(reward));
  if (skin) {
    if (const Data::SkinInfo* info = SkinModel::SkinOrDefault(reward)) skin->SetSprite(info->s2);
    // Follows SetSprite because the native size is that of the sprite now set.
    skin->SetNativeSize();
  }
  if (ts) ts->PlayForward();
}

void UiSkinReward::OnClaimButton() {
  int reward = GameData::CurrentSkinReward();
  if (IsFree(reward)) {
    Grant(reward);
    return;
  }
  if (AdsManager* ads = AdsManager::Instance()) {
    engine::Ref<UiSkinReward> self(this);
    // The id is captured at the press, so the skin granted is the one claimed even if the stored
    // reward changes during the video.
    ads->ShowVideoReward([self, reward](bool watched) {
      if (watched && self) self->Grant(reward);
    });
  }
  // Reached only by claims that need a video, and logged without waiting for its result.
  PlayMode::LogEvent(Analytics::VIDEO_REWARD, "CLAIM_SKIN_" + std::to_string(reward));
}

// The characters pick the worn skin up when their next level starts; the victory screen's
// figures keep theirs.
void UiSkinReward::Grant(int reward) {
  // Groups the three writes, so that owning, settling and wearing the skin are stored as one
  // change.
  GameData::Transaction([reward] {
    GameData::SetUnlockSkill(reward);
    GameData::SetSkinIgnored(reward);
    GameData::SetCurrentSkin(reward);
  });
  Close();
}

void UiSkinReward::OnNoTksButton() {
  GameData::SetSkinIgnored(GameData::CurrentSkinReward());
  Close();
}

// Both tweens are rewound so that the next OnShown plays them from the start.
void UiSkinReward::Close() {
  if (popupScale) popupScale->ResetToBeginning();
  GetObject().SetActive(false);
  if (ts) ts->ResetToBeginning();
}

}  // namespace UiPanel
