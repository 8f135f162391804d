/*
 * Checks that the settings popup mirrors the stored settings and that each toggle stores its own
 * and acts at once. The popup is opened from the home screen, toggled step by step, then closed
 * and opened again after a change made behind its back.
 */
#include <gtest/gtest.h>

#include "engine/ui/Toggle.h"
#include "game/screens/UiSetting.h"
#include "tests/game/screens/UIHomeFixture.h"

namespace UiPanel::Testing {
namespace {

using Data::GameData;

TEST(UiSetting, TogglesShowAndStoreTheSettings) {
  UIHomeFixture home;
  // One setting differs from the others, so a popup that showed every toggle as on would fail.
  GameData::SetSound(false);
  home.Open();
  EXPECT_TRUE(home.MusicPlaying()) << "the home screen starts the music";
  ASSERT_TRUE(home.Tap("settingButton"));
  UiSetting& setting = *home.Home().setting;
  EXPECT_FALSE(setting.soundToggle->IsOn());
  EXPECT_TRUE(setting.musicToggle->IsOn());
  EXPECT_TRUE(setting.vibrationToggle->IsOn());

  struct Step {
    const char* toggle;
    // The steps build on each other: each row is the whole stored state after its tap.
    bool sound;
    bool music;
    bool vibration;
    bool musicPlaying;
  } steps[] = {
      {"musicToggle", false, false, true, false},  // silenced at once
      {"musicToggle", false, true, true, true},    // and started again at once
      {"vibrationToggle", false, true, false, true},
      {"soundToggle", true, true, false, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.toggle);
    ASSERT_TRUE(home.Tap(step.toggle));
    EXPECT_EQ(GameData::Sound(), step.sound);
    EXPECT_EQ(GameData::Music(), step.music);
    EXPECT_EQ(GameData::Vibration(), step.vibration);
    EXPECT_EQ(home.MusicPlaying(), step.musicPlaying);
  }

  // Reopened, the popup shows what is stored, without storing it again.
  ASSERT_TRUE(home.Tap("closeButton"));
  // Stored directly while the popup is closed, so only reading the store again on opening can show
  // it.
  GameData::SetMusic(false);
  ASSERT_TRUE(home.Tap("settingButton"));
  EXPECT_FALSE(setting.musicToggle->IsOn());
  EXPECT_FALSE(setting.vibrationToggle->IsOn());
  EXPECT_TRUE(setting.soundToggle->IsOn());
}

}  // namespace
}  // namespace UiPanel::Testing
