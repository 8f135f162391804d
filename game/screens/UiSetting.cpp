/*
 * Mirrors three stored settings in toggles. Showing the popup copies the store into the toggles,
 * and a player's change runs the other way, through the listeners added in OnStart to the matching
 * setter. No copy is kept here, so each showing reflects the current store.
 */
#include "game/screens/UiSetting.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/data/GameData.h"
#include "game/screens/UIHome.h"

namespace UiPanel {

namespace {

using Data::GameData;

// Passes false so that displaying a value does not write it back through the change listeners.
void ShowValue(const engine::Ref<engine::Toggle>& toggle, bool value) {
  if (toggle) toggle->SetIsOn(value, false);
}

}  // namespace

void UiSetting::Reflect(engine::FieldVisitor& v) {
  v.Field("uiHome", uiHome);
  v.Field("soundToggle", soundToggle);
  v.Field("musicToggle", musicToggle);
  v.Field("vibrationToggle", vibrationToggle);
  v.Field("closeButton", closeButton);
}

void UiSetting::OnShown() {
  ShowValue(soundToggle, GameData::Sound());
  ShowValue(musicToggle, GameData::Music());
  ShowValue(vibrationToggle, GameData::Vibration());
}

void UiSetting::OnStart() {
  // The listeners ignore the value they are given; each handler reads the toggle itself, so it can
  // also be called directly.
  if (soundToggle) soundToggle->onValueChanged.Add([this](bool) { OnSoundToggle(); });
  if (musicToggle) musicToggle->onValueChanged.Add([this](bool) { OnMusicToggle(); });
  if (vibrationToggle) vibrationToggle->onValueChanged.Add([this](bool) { OnVibrationToggle(); });
  if (closeButton) closeButton->onClick.Add([this] { OnCloseButton(); });
}

void UiSetting::OnSoundToggle() {
  if (soundToggle) GameData::SetSound(soundToggle->IsOn());
}

void UiSetting::OnMusicToggle() {
  if (musicToggle) GameData::SetMusic(musicToggle->IsOn());
}

void UiSetting::OnVibrationToggle() {
  if (vibrationToggle) GameData::SetVibration(vibrationToggle->IsOn());
}

void UiSetting::OnCloseButton() {
  // Switches the home screen's `anim` object back on; the popup closes even when there is none.
  if (uiHome && uiHome->anim) uiHome->anim->SetActive(true);
  GetObject().SetActive(false);
}

}  // namespace UiPanel
