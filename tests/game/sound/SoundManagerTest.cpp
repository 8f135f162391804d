/*
 * Checks the pool of effect players, the looping music and the shipped sound files. A SoundWorld
 * fills the audio library with generated clips, builds the manager and runs one frame so that the
 * pool exists. Effects are requested from inside a frame's updates, and players are then counted
 * by their active objects and by the voices of the silent backend. Clip lengths are known, so the
 * frame in which a player becomes free can be checked exactly. The final test loads the real files
 * instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "game/data/GameData.h"
#include "game/sound/Sound.h"
#include "game/sound/SoundContent.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundPool.h"

namespace SoundManager {
namespace {

using Data::GameData;

// 1.2 s at 60 frames per second.
constexpr int CLIP_FRAMES = 72;

std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds) {
  // The cast cuts off the fraction, so adding a half first rounds to the nearest sample. A product
  // that lands just below a whole number would otherwise lose one.
  auto samples = static_cast<std::size_t>(seconds * engine::AudioClip::SAMPLE_RATE + 0.5f);
  return std::make_shared<engine::AudioClip>(name, std::vector<float>(samples, 0.25f));
}

// Plays effects from inside a frame's updates, as the game's controllers do.
class EffectCaller : public engine::ComponentOf<EffectCaller> {
 public:
  std::vector<SoundData> queued;
  void OnUpdate() override {
    for (SoundData id : queued) Sound::PlaySound(id, false, false);
    // The queue is emptied after one pass, so each request plays once however many frames follow.
    queued.clear();
  }
};

// A sound manager as the first scene places it, with clips of known lengths in the library
// (1.2 s for Win1, 2 s for the rest) and a 4 s music loop.
struct SoundWorld {
  engine::Engine engine;
  SoundManager* manager = nullptr;
  EffectCaller* caller = nullptr;

  // The pool settings are assigned after Build but before the first frame, because the pool is
  // filled when the manager starts. The clips go into the library before either step.
  explicit SoundWorld(int amount = 3, bool shouldExpand = true) {
    engine::AudioSystem& audio = engine.Audio();
    for (const auto& [id, name] : SoundContent::EFFECT_CLIPS) {
      audio.AddClip(Clip(std::string(name), id == SoundData::Win1 ? 1.2f : 2.0f));
    }
    audio.AddClip(Clip(SoundContent::MUSIC_CLIP, 4));
    manager = SoundContent::Build(engine);
    manager->amount = amount;
    manager->shouldExpand = shouldExpand;
    caller = engine.CreateObject("caller")->AddComponent<EffectCaller>();
    engine.RunFrames(1);
  }

  // Requests the effects in one frame's updates.
  void Play(std::vector<SoundData> ids) {
    caller->queued = std::move(ids);
    engine.RunFrames(1);
  }
  [[nodiscard]] int Busy() const {
    int busy = 0;
    // A player is busy while its object is active. The handle is tested first, so an empty one
    // counts as zero.
    for (auto& player : manager->soundPools) busy += player && player->GetObject().ActiveSelf();
    return busy;
  }
  [[nodiscard]] std::size_t Voices() {
    // The cast is not checked at run time, so it holds only as long as the engine runs on the
    // NullAudioBackend.
    return static_cast<engine::NullAudioBackend&>(engine.Audio().Backend()).VoiceCount();
  }
  [[nodiscard]] engine::AudioSource& Music() const { return *manager->music; }
};

TEST(SoundManager, StartFillsThePoolWithFreePlayersUnderTheManager) {
  SoundWorld w(3);
  ASSERT_EQ(w.manager->soundPools.size(), 3u);
  for (auto& player : w.manager->soundPools) {
    ASSERT_TRUE(player);
    EXPECT_EQ(player->GetObject().Parent(), &w.manager->GetObject());
    EXPECT_FALSE(player->GetObject().ActiveSelf());
  }
  // The manager outlives a scene change, and its players go with it as its children.
  EXPECT_TRUE(w.manager->GetObject().IsSurvivor());
  EXPECT_EQ(SoundManager::Instance(), w.manager);
}

// Three effects take the three free players and the fourth finds none, so the pool grows to four.
// After 121 frames even the 2 s clips are over and the players are all free, but they stay in the
// pool for later use.
TEST(SoundManager, FourEffectsWithinOneClipGrowThePoolByOne) {
  SoundWorld w(3, true);
  w.Play({SoundData::Win1, SoundData::Fx, SoundData::Hole, SoundData::Fight});
  EXPECT_EQ(w.manager->soundPools.size(), 4u);
  EXPECT_EQ(w.Busy(), 4);
  EXPECT_EQ(w.Voices(), 4u);
  w.engine.RunFrames(2 * 60 + 1);
  EXPECT_EQ(w.Busy(), 0);
  EXPECT_EQ(w.manager->soundPools.size(), 4u) << "the pool never shrinks";
}

// With growth off, a request that finds no free player is lost, and the three sounds already
// playing are not cut short.
TEST(SoundManager, WithoutGrowthTheFourthEffectIsDropped) {
  SoundWorld w(3, false);
  w.Play({SoundData::Win1, SoundData::Fx, SoundData::Hole, SoundData::Fight});
  EXPECT_EQ(w.manager->soundPools.size(), 3u);
  EXPECT_EQ(w.Busy(), 3);
  EXPECT_EQ(w.Voices(), 3u) << "the fourth is not heard";
}

TEST(SoundManager, APlayerIsFreeOneClipLengthLaterAndIsTakenFirstAgain) {
  SoundWorld w(3);
  w.Play({SoundData::Win1});
  SoundPool* first = w.manager->soundPools[0].Get();
  EXPECT_TRUE(first->GetObject().ActiveSelf());
  EXPECT_EQ(first->clip, w.engine.Audio().FindClip("win1"));
  // The 1.2 s clip lasts 72 frames, counted from the one that started it. After 71 more frames the
  // player is still active, and the next one frees it, clears its clip and ends its voice.
  w.engine.RunFrames(CLIP_FRAMES - 1);
  EXPECT_TRUE(first->GetObject().ActiveSelf()) << "busy until its clip has played";
  EXPECT_EQ(w.Voices(), 1u);
  w.engine.RunFrames(1);
  EXPECT_FALSE(first->GetObject().ActiveSelf());
  EXPECT_EQ(first->clip, nullptr);
  EXPECT_EQ(w.Voices(), 0u);
  // The search for a free player starts at the front of the pool, so the first one is reused
  // although two others have never played.
  w.Play({SoundData::Banana});
  EXPECT_TRUE(first->GetObject().ActiveSelf());
  EXPECT_EQ(first->clip, w.engine.Audio().FindClip("banana"));
  EXPECT_EQ(w.Busy(), 1);
}

TEST(SoundManager, TwoEffectsInOneFramePlayOnTwoPlayers) {
  SoundWorld w(3);
  w.Play({SoundData::Win1, SoundData::Fx});
  EXPECT_EQ(w.Busy(), 2);
  EXPECT_EQ(w.manager->soundPools[0]->clip, w.engine.Audio().FindClip("win1"));
  EXPECT_EQ(w.manager->soundPools[1]->clip, w.engine.Audio().FindClip("fx"));
}

// Switching the setting off stops the request before a player is taken, so nothing stays blocked.
// No restart is needed to hear effects again.
TEST(SoundManager, WithTheSoundSettingOffNoPlayerIsTaken) {
  SoundWorld w(3);
  GameData::SetSound(false);
  w.Play({SoundData::Win1, SoundData::Laser});
  EXPECT_EQ(w.Busy(), 0);
  EXPECT_EQ(w.Voices(), 0u);
  GameData::SetSound(true);
  w.Play({SoundData::Laser});
  EXPECT_EQ(w.Busy(), 1) << "the setting is read at every call";
}

// The two requests cover both ways to have no clip: an id with no row, and a row whose name the
// library doesn't know. With a pool of one that may grow, a player wrongly taken by the first
// could show up as a second player.
TEST(SoundManager, AnIdWithoutAClipPlaysNothingAndLeavesNoPlayerBusy) {
  SoundWorld w(1, true);
  w.manager->soundSources.erase(w.manager->soundSources.begin() + 4);  // Hole
  w.manager->soundSources[0].audioClip = "not in the library";         // Click
  w.Play({SoundData::Hole, SoundData::Click});
  EXPECT_EQ(w.Busy(), 0);
  EXPECT_EQ(w.manager->soundPools.size(), 1u);
}

// Looking up an id stops at the first match, so the row inserted in front hides the one Build
// added for Fence.
TEST(SoundManager, TheFirstRowOfAnIdWins) {
  SoundWorld w(3);
  w.manager->soundSources.insert(w.manager->soundSources.begin(), {SoundData::Fence, "laser"});
  w.Play({SoundData::Fence});
  EXPECT_EQ(w.manager->soundPools[0]->clip, w.engine.Audio().FindClip("laser"));
}

// The last argument of PlayOneShot asks for the clip's data to be unloaded when its player is
// released, and the middle one lets the sound ignore a listener pause. The first play uses the
// samples passed in, so the loader runs once, for the second play. That play doesn't ask for
// unloading, and the data stays.
TEST(SoundManager, ReleasingAPlayerCanUnloadItsClip) {
  SoundWorld w(1);
  int loads = 0;
  auto clip =
      std::make_shared<engine::AudioClip>("reloadable", std::vector<float>(4410, 0.5f), [&loads] {
        ++loads;
        return std::vector<float>(4410, 0.5f);
      });
  w.manager->PlayOneShot(clip, false, true);
  w.engine.RunFrames(7);
  EXPECT_FALSE(clip->IsLoaded());
  w.manager->PlayOneShot(clip, true, false);
  EXPECT_EQ(loads, 1) << "playing it again reloads it";
  EXPECT_TRUE(w.manager->soundPools[0]->audioSource->ignoreListenerPause);
  w.engine.RunFrames(7);
  EXPECT_TRUE(clip->IsLoaded());
}

// The music source exists after the first frame but stays silent until something calls CheckMusic.
TEST(SoundManager, StartingDoesNotCheckTheMusic) {
  SoundWorld w;
  EXPECT_FALSE(w.Music().IsPlaying());
}

TEST(SoundManager, MusicFollowsTheMusicSetting) {
  SoundWorld w;
  w.manager->CheckMusic();
  ASSERT_TRUE(w.Music().IsPlaying());
  // Five seconds run past the end of the 4 s clip, so a source that didn't loop would have
  // stopped.
  w.engine.RunFrames(5 * 60);
  EXPECT_TRUE(w.Music().IsPlaying()) << "it loops";

  // The setting notifies the manager directly, so the change shows with no frame run and no
  // further CheckMusic call.
  GameData::SetMusic(false);
  EXPECT_FALSE(w.Music().Enabled());
  EXPECT_FALSE(w.Music().IsPlaying()) << "silenced at once";
  EXPECT_EQ(w.Voices(), 0u);

  GameData::SetMusic(true);
  EXPECT_TRUE(w.Music().Enabled());
  EXPECT_TRUE(w.Music().IsPlaying());
}

// Calling it again must be harmless, since a restart would throw the music back from about one
// second to its beginning.
TEST(SoundManager, CheckingPlayingMusicLeavesItAlone) {
  SoundWorld w;
  w.manager->CheckMusic();
  w.engine.RunFrames(60);
  float time = w.Music().Time();
  w.manager->CheckMusic();
  EXPECT_FLOAT_EQ(w.Music().Time(), time) << "not restarted";
}

// Both the direct call and the setting's notification have to cope with the empty source.
TEST(SoundManager, WithoutAMusicSourceCheckMusicDoesNothing) {
  SoundWorld w;
  w.manager->music.Reset();
  w.manager->CheckMusic();
  GameData::SetMusic(false);
  GameData::SetMusic(true);
  EXPECT_EQ(w.Voices(), 0u);
}

TEST(SoundManager, ADestroyedManagerNoLongerFollowsTheSetting) {
  // The event is shared by the whole process and outlives each engine, so the test compares
  // against the count found at the start instead of assuming zero.
  std::size_t listeners = GameData::OnMusicChanged.Count();
  {
    SoundWorld w;
    EXPECT_EQ(GameData::OnMusicChanged.Count(), listeners + 1);
    // The listener is gone by the end of the next frame. The block after this one covers the other
    // way out, where the manager disappears with its engine and is never destroyed explicitly.
    w.manager->GetObject().Destroy();
    w.engine.RunFrames(1);
    EXPECT_EQ(GameData::OnMusicChanged.Count(), listeners);
  }
  { SoundWorld gone; }
  engine::Engine next;
  GameData::SetMusic(false);
  SUCCEED() << "a manager gone with its engine is not called";
}

// A second Build returns the existing manager. The search for components confirms that no second
// one is left behind, even after a frame.
TEST(SoundManager, ASecondBuildKeepsTheFirstManager) {
  SoundWorld w;
  EXPECT_EQ(SoundContent::Build(w.engine), w.manager);
  w.engine.RunFrames(1);
  EXPECT_EQ(w.engine.FindComponents<SoundManager>(true).size(), 1u);
}

TEST(SoundContent, TheShippedSoundsDefineEveryEffectTheMusicAndTheOtherSources) {
  engine::Engine engine;
  std::string error;
  ASSERT_TRUE(engine.Audio().LoadClips(SoundContent::SOUNDS_FILE, error)) << error;
  std::vector<std::string> names{
      SoundContent::MUSIC_CLIP, "draw", "walk", "victory", "fail_1", "fail_2"};
  for (const auto& [id, name] : SoundContent::EFFECT_CLIPS) names.emplace_back(name);
  for (const std::string& name : names) {
    std::shared_ptr<engine::AudioClip> clip = engine.Audio().FindClip(name);
    ASSERT_NE(clip, nullptr) << name;
    clip->LoadAudioData();
    // The largest absolute sample shows that the clip can be heard. A file that loads but holds
    // silence would fail here.
    float peak = 0;
    for (float sample : clip->Samples()) peak = std::max(peak, std::abs(sample));
    EXPECT_GT(peak, 0.1f) << name;
  }
  // The music loop has to last 8 to 16 s, while effects stay within 1.5 s. A player is held for
  // the length of its clip, so long effects would keep the pool busy.
  float music = engine.Audio().FindClip(SoundContent::MUSIC_CLIP)->Length();
  EXPECT_GE(music, 8.0f);
  EXPECT_LE(music, 16.0f);
  for (const auto& [id, name] : SoundContent::EFFECT_CLIPS) {
    EXPECT_LE(engine.Audio().FindClip(name)->Length(), 1.5f) << name << " is an effect";
  }
}

}  // namespace
}  // namespace SoundManager
