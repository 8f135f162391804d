#include "game/screens/UiVictory.h"

#include <algorithm>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTween.h"
#include "game/data/GameData.h"
#include "game/data/SkinData.h"
#include "game/data/StringHelper.h"
#include "game/flow/Loading.h"
#include "game/screens/PlayMode.h"
#include "game/screens/SkinModel.h"
#include "game/screens/UiMazeAlert.h"
#include "game/screens/UiSkinReward.h"
#include "game/services/AdsManager.h"
#include "game/services/HandleAnalytics.h"
#include "game/services/InAppReview.h"

namespace UiPanel {

namespace {
using Analytics = PluginManager::HandleAnalytics;

using Data::GameData;

void PlayForward(const engine::Ref<engine::UiTween>& tween) {
  if (tween) tween->PlayForward();
}

void Reset(const engine::Ref<engine::UiTween>& tween) {
  if (tween) tween->ResetToBeginning();
}

}  // namespace

void UiVictory::Reflect(engine::FieldVisitor& v) {
  v.Field("logo", logo);
  v.Field("nextButton", nextButton);
  v.Field("backButton", backButton);
  v.Field("backButtonScale", backButtonScale);
  v.Field("nextButtonTa", nextButtonTa);
  v.Field("skinProgress", skinProgress);
  v.Field("boySkinAnim", boySkinAnim);
  v.Field("girlSkinAnim", girlSkinAnim);
  v.Field("skinFill", skinFill);
  v.Field("skinReward", skinReward);
  v.Field("uiSkinReward", uiSkinReward);
  v.Field("uiMazeAlert", uiMazeAlert);
  v.Field("win", win);
  v.Field("shader", shader);
}

void UiVictory::OnStart() {
  engine::Ref<UiVictory> self(this);
  if (nextButton) {
    nextButton->onClick.Add([self] {
      if (self) self->OnNextButton();
    });
  }
  if (backButton) {
    backButton->onClick.Add([self] {
      if (self) self->OnBackButton();
    });
  }
}

int UiVictory::P() const {
  return GameData::GetDataInt(GameData::SkinKey(Data::StringHelper::SKILLPROGRESS, _currentSkin));
}

void UiVictory::SetP(int percent) const {
  GameData::SetDataInt(GameData::SkinKey(Data::StringHelper::SKILLPROGRESS, _currentSkin), percent);
}

bool UiVictory::AllSkinUnlocked() {
  const Data::SkinData& skins = Data::SkinData::Shared();
  return skins.AllSkinUnlocked() || skins.AllSkinIgnored();
}

void UiVictory::OnShown() {
  _leaving = false;
  UpdateSkin(GameData::CurrentSkin());
  if (win) win->Play();
  CountWin();
  PlayForward(logo);
  if (PlayMode::IsMaze()) {
    // Maze wins never fill the bar: an empty bar beside a skin would promise what they do not
    // give.
    HideSkinProgress();
  } else {
    CheckSkin();
  }
  PlayForward(nextButtonTa);
  PlayForward(backButtonScale);
  AskForReview();
}

void UiVictory::OnHidden() {
  if (win) win->Stop();
}

void UiVictory::OnUpdate() {
  SkinModel::KeepShaders(boySkinAnim.Get(), girlSkinAnim.Get(), shader);
}

void UiVictory::UpdateSkin(int id) {
  const Data::SkinInfo* skin = SkinModel::DressPair(boySkinAnim.Get(), girlSkinAnim.Get(), id);
  if (!skin || !boySkinAnim || !girlSkinAnim) return;
  engine::Vec2 girl = girlSkinAnim->GetObject().LocalPosition();
  boySkinAnim->GetObject().SetLocalPosition({girl.x - skin->uiDis.x, girl.y + skin->uiDis.y});
}

// The event carries the level just won; the stored number then names the next level, which
// the catalogue has already preloaded. The progress is committed first: a run killed in
// between then loses the event, never the win.
void UiVictory::CountWin() {
  int level = PlayMode::StoredLevel();
  PlayMode::SetStoredLevel(level + 1);
  PlayMode::LogEvent(Analytics::LEVEL_WIN, Analytics::LevelNumber(level));
}

// Victories offer the first skins of the catalogue, in order: the first one neither owned nor
// already offered (progress at 100 or more) is the one being earned. When every unowned skin on
// offer was offered before, yet not every reward was dealt with, the last of them stays the one
// shown: its full bar fills on and its popup opens again.
void UiVictory::CheckSkin() {
  if (AllSkinUnlocked()) {
    HideSkinProgress();
    return;
  }
  // A catalogue shorter than the skins on offer is searched only as far as it goes.
  int searched =
      std::min(SKINS_ON_OFFER, static_cast<int>(Data::SkinData::Shared().skinInfos.size()));
  for (int id = 0; id < searched; ++id) {
    if (GameData::GetUnlockSkin(id)) continue;
    _currentSkin = id;
    if (P() < PROGRESS_FULL) {
      GameData::SetCurrentSkinReward(id);
      break;
    }
  }
  if (skinFill) skinFill->SetFillAmount(static_cast<float>(P()) / PROGRESS_FULL);
  if (skinReward) {
    if (const Data::SkinInfo* reward = SkinModel::SkinOrDefault(GameData::CurrentSkinReward())) {
      skinReward->SetSprite(reward->s1);
    }
    skinReward->SetNativeSize();
    skinReward->GetObject().SetLocalScale({REWARD_ICON_SCALE, REWARD_ICON_SCALE});
  }
  Invoke(&UiVictory::FillSkin, FILL_DELAY);
}

void UiVictory::HideSkinProgress() {
  if (skinProgress) skinProgress->SetActive(false);
}

void UiVictory::FillSkin() {
  SetP(P() + PROGRESS_PER_WIN);
  if (!skinFill) {
    OnFillFinished();
    return;
  }
  float to = static_cast<float>(P()) / PROGRESS_FULL;
  engine::UiTween& tween =
      engine::UiTween::Begin(skinFill->GetObject(), engine::UiTween::Kind::Fill, FILL_SECONDS, to);
  // The fill tween is reused from one showing to the next: listen to it once.
  if (_fillTween.Get() != &tween) {
    _fillTween = engine::Ref<engine::UiTween>(&tween);
    engine::Ref<UiVictory> self(this);
    tween.onFinished.Add([self] {
      if (self) self->OnFillFinished();
    });
  }
}

void UiVictory::OnFillFinished() {
  if (P() >= PROGRESS_FULL && uiSkinReward) uiSkinReward->GetObject().SetActive(true);
}

// The list names the level numbers that ask; the path mode's stored number is tested in both
// modes.
void UiVictory::AskForReview() const {
  AdsManager* ads = AdsManager::Instance();
  Controller::InAppReview* review = Controller::InAppReview::Instance();
  if (!ads || !review) return;
  const std::vector<int>& levels = ads->SettingShowRate;
  if (std::find(levels.begin(), levels.end(), GameData::LevelRiru()) != levels.end()) {
    review->Review();
  }
}

void UiVictory::ResetEntrance() {
  Reset(nextButtonTa);
  Reset(backButtonScale);
  Reset(logo);
}

void UiVictory::OnNextButton() {
  if (_leaving) return;
  if (PlayMode::ShowMazeAlertIfClosed(GameData::LevelMaze(), uiMazeAlert)) return;
  _leaving = true;
  PlayMode::LeaveAttempt();
  engine::Ref<UiVictory> self(this);
  Controller::Loading::Instance()->LoadActiveScene([self] {
    PlayMode::LoadLevel(false);
    if (!self) return;
    self->ResetEntrance();
    self->GetObject().SetActive(false);
  });
}

void UiVictory::OnBackButton() {
  if (_leaving) return;
  _leaving = true;
  ResetEntrance();
  PlayMode::LeaveToHome();
}

}  // namespace UiPanel
