/*
 * Steps an engine with a null audio backend frame by frame to check when sounds start, end, pause
 * and fall silent. Speaker bundles an engine, one object with an audio source and a 1.2 s clip,
 * and each test works on fresh ones. Length is counted in frames, 60 to the second, so the clip
 * lasts 72. The source reports what it believes is playing, while the backend's voice counts and
 * volumes show what is really sounding.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// 1.2 s at 60 frames per second.
constexpr int CLIP_FRAMES = 72;

// Adding 0.5 before the cast rounds to the nearest sample instead of cutting down, so a float
// product just below a whole number does not lose one. At 44100 samples per second, 1.2 s gives
// 52920 samples.
std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
  auto samples = static_cast<std::size_t>(seconds * AudioClip::SAMPLE_RATE + 0.5f);
  return std::make_shared<AudioClip>(name, std::vector<float>(samples, 0.25f));
}

// Plays a clip from inside a frame's updates, as game code does.
class PlayOnFirstUpdate : public ComponentOf<PlayOnFirstUpdate> {
 public:
  // Set after the component has been added; until then updates do nothing and leave the one-shot
  // still to be played.
  std::shared_ptr<AudioClip> clip;
  void OnUpdate() override {
    if (_done || !clip) return;
    _done = true;
    // The object must already have an AudioSource, as the result is used without a check.
    GetObject().GetComponent<AudioSource>()->PlayOneShot(clip);
  }

 private:
  bool _done = false;
};

// Member order matters: the object is created from the engine and the source from the object, so
// each must be initialised after the one it uses.
struct Speaker {
  Engine engine;
  Object* object = engine.CreateObject("speaker");
  AudioSource* source = object->AddComponent<AudioSource>();
  std::shared_ptr<AudioClip> clip = Clip("beep", 1.2f);

  // An unchecked cast, valid only while the engine's backend is a NullAudioBackend.
  NullAudioBackend& Backend() { return static_cast<NullAudioBackend&>(engine.Audio().Backend()); }
};

TEST(AudioSource, AOneShotOfOnePointTwoSecondsEndsOnePointTwoSecondsLater) {
  Speaker s;
  s.source->PlayOneShot(s.clip);
  EXPECT_EQ(s.source->OneShotsPlaying(), 1);
  EXPECT_FALSE(s.source->IsPlaying()) << "a one-shot is not the source's own clip";
  // 71 frames are about 1.183 s, just short of the end; the next frame reaches 1.2 s.
  s.engine.RunFrames(CLIP_FRAMES - 1);
  EXPECT_EQ(s.source->OneShotsPlaying(), 1);
  s.engine.RunFrames(1);
  EXPECT_EQ(s.source->OneShotsPlaying(), 0);
  EXPECT_EQ(s.Backend().VoiceCount(), 0u);
}

// The one-shot starts inside the update of frame 6. That frame does not count towards its length:
// it still plays after 71 more frames and ends with the 72nd, just as if it had been started
// between frames.
TEST(AudioSource, AOneShotStartedDuringAFrameEndsItsLengthOfFramesLater) {
  Speaker s;
  s.engine.RunFrames(5);
  s.object->AddComponent<PlayOnFirstUpdate>()->clip = s.clip;
  s.engine.RunFrames(1);
  ASSERT_EQ(s.source->OneShotsPlaying(), 1);
  s.engine.RunFrames(CLIP_FRAMES - 1);
  EXPECT_EQ(s.source->OneShotsPlaying(), 1);
  s.engine.RunFrames(1);
  EXPECT_EQ(s.source->OneShotsPlaying(), 0);
}

TEST(AudioSource, ALoopingClipKeepsPlayingAndWrapsItsTime) {
  Speaker s;
  s.source->SetClip(s.clip);
  s.source->loop = true;
  s.source->Play();
  // 246 frames are 4.1 s. Three full passes take 3.6 s, which leaves the fourth pass at 0.5 s.
  s.engine.RunFrames(CLIP_FRAMES * 3 + 30);
  EXPECT_TRUE(s.source->IsPlaying());
  EXPECT_NEAR(s.source->Time(), 0.5f, 1e-4f);
}

TEST(AudioSource, APlayedClipEndsAndReadsStoppedWithItsTimeBackAtZero) {
  Speaker s;
  s.source->SetClip(s.clip);
  s.source->Play();
  s.engine.RunFrames(30);
  EXPECT_NEAR(s.source->Time(), 0.5f, 1e-4f);
  s.engine.RunFrames(CLIP_FRAMES - 30);
  EXPECT_FALSE(s.source->IsPlaying());
  EXPECT_EQ(s.source->Time(), 0.0f);
}

// Every way of taking a source out of play silences its clip and its one-shots at once.
TEST(AudioSource, DisablingDeactivatingStoppingOrDestroyingSilencesEverything) {
  struct Case {
    const char* name;
    void (*silence)(Speaker&);
  };
  const Case cases[] = {
      {"disable", [](Speaker& s) { s.source->SetEnabled(false); }},
      {"deactivate object", [](Speaker& s) { s.object->SetActive(false); }},
      {"stop", [](Speaker& s) { s.source->Stop(); }},
      {"destroy", [](Speaker& s) { s.object->Destroy(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new speaker for each case, so voices left from an earlier case cannot affect the counts.
    Speaker s;
    s.source->SetClip(s.clip);
    s.source->loop = true;
    s.source->Play();
    // The clip loops and the chime lasts 2 s, so neither can end by itself within the few frames
    // run here. A count of zero must come from the silencing call.
    s.source->PlayOneShot(Clip("chime", 2));
    s.engine.RunFrames(2);
    ASSERT_EQ(s.Backend().VoiceCount(), 2u);
    c.silence(s);
    s.engine.RunFrames(1);
    EXPECT_EQ(s.Backend().VoiceCount(), 0u);
  }
}

// Play calls made while the source is disabled are dropped, not queued, so enabling it starts
// nothing until Play is called again.
TEST(AudioSource, ADisabledSourcePlaysNothingAndEnablingDoesNotResume) {
  Speaker s;
  s.source->SetClip(s.clip);
  s.source->loop = true;
  s.source->Play();
  s.source->SetEnabled(false);
  s.source->Play();
  s.source->PlayOneShot(s.clip);
  EXPECT_EQ(s.Backend().VoiceCount(), 0u);
  s.source->SetEnabled(true);
  EXPECT_FALSE(s.source->IsPlaying());
  s.source->Play();
  EXPECT_TRUE(s.source->IsPlaying());
}

TEST(AudioSource, PlayOnAwakeStartsTheClipEachTimeTheSourceIsShown) {
  Speaker s;
  s.engine.Audio().AddClip(s.clip);
  Object* other = s.engine.CreateObject("radio");
  // Hidden first, so that the clip name and playOnAwake are in place before the source becomes
  // active for the first time.
  other->SetActive(false);
  auto* radio = other->AddComponent<AudioSource>();
  radio->clip = "beep";
  radio->playOnAwake = true;
  EXPECT_FALSE(radio->IsPlaying());
  other->SetActive(true);
  EXPECT_TRUE(radio->IsPlaying());
  // Disabling stops the sound; with playOnAwake set, enabling starts it again, unlike in the test
  // above.
  radio->SetEnabled(false);
  radio->SetEnabled(true);
  EXPECT_TRUE(radio->IsPlaying());
}

// The name is looked up when the clip is asked for, so it may be set before the library has that
// clip. A clip given through SetClip takes precedence, and setting null falls back to the name.
TEST(AudioSource, TheClipComesFromTheLibraryByNameUnlessOneIsSet) {
  Speaker s;
  s.source->clip = "beep";
  EXPECT_EQ(s.source->Clip(), nullptr);
  s.source->Play();
  EXPECT_FALSE(s.source->IsPlaying()) << "no clip: nothing to play, nothing breaks";
  s.engine.Audio().AddClip(s.clip);
  EXPECT_EQ(s.source->Clip(), s.clip);
  auto own = Clip("own", 0.5f);
  s.source->SetClip(own);
  EXPECT_EQ(s.source->Clip(), own);
  s.source->SetClip(nullptr);
  EXPECT_EQ(s.source->Clip(), s.clip);
}

TEST(AudioSource, PlayRestartsAndSetTimeMovesThePlayingClip) {
  Speaker s;
  s.source->SetClip(s.clip);
  // Set while stopped, the time becomes the starting point of the next Play: 0.6 s plus 6 frames
  // of 1/60 s gives 0.7 s. Play on a source that is already playing starts again from zero
  // instead.
  s.source->SetTime(0.6f);
  s.source->Play();
  s.engine.RunFrames(6);
  EXPECT_NEAR(s.source->Time(), 0.7f, 1e-4f);
  s.source->SetTime(0.2f);
  EXPECT_NEAR(s.source->Time(), 0.2f, 1e-4f);
  s.source->Play();
  EXPECT_EQ(s.source->Time(), 0.0f);
  EXPECT_EQ(s.Backend().VoiceCount(), 1u) << "a restart replaces the voice";
}

TEST(AudioSource, TheListenerPauseHoldsAllButIgnoringSources) {
  Speaker s;
  Object* menuObject = s.engine.CreateObject("menu");
  auto* menu = menuObject->AddComponent<AudioSource>();
  menu->ignoreListenerPause = true;
  s.source->SetClip(s.clip);
  menu->SetClip(s.clip);
  s.source->Play();
  menu->Play();
  s.engine.Audio().SetListenerPaused(true);
  // 82 frames exceed the clip's 72, so the menu's sound ends while the held one has not moved and
  // still needs its full 72 frames after the pause.
  s.engine.RunFrames(CLIP_FRAMES + 10);
  EXPECT_TRUE(s.source->IsPlaying()) << "held, not ended";
  EXPECT_EQ(s.source->Time(), 0.0f);
  EXPECT_FALSE(menu->IsPlaying());
  s.engine.Audio().SetListenerPaused(false);
  s.engine.RunFrames(CLIP_FRAMES);
  EXPECT_FALSE(s.source->IsPlaying());
}

TEST(AudioSource, VolumeReachesPlayingSoundsAndOneShotsScaleIt) {
  Speaker s;
  s.source->SetClip(s.clip);
  s.source->volume = 0.5f;
  s.source->Play();
  s.source->PlayOneShot(s.clip, 0.5f);
  NullAudioBackend& backend = s.Backend();
  // Voices are numbered from 1 in the order they were started: the clip is 1 and the one-shot is
  // 2. The one-shot's own scale multiplies the source volume, 0.5 * 0.5 = 0.25, and it still
  // applies after the change to 0.8, giving 0.4.
  EXPECT_FLOAT_EQ(backend.VoiceVolume(1), 0.5f);
  EXPECT_FLOAT_EQ(backend.VoiceVolume(2), 0.25f);
  s.source->SetVolume(0.8f);
  EXPECT_FLOAT_EQ(backend.VoiceVolume(1), 0.8f);
  EXPECT_FLOAT_EQ(backend.VoiceVolume(2), 0.4f);
}

TEST(AudioSource, ACopyKeepsTheAuthoredFieldsButPlaysNothing) {
  Speaker s;
  s.source->SetClip(s.clip);
  s.source->loop = true;
  s.source->volume = 0.3f;
  s.source->Play();
  Object* copy = s.engine.Instantiate(*s.object);
  auto* copied = copy->GetComponent<AudioSource>();
  EXPECT_FALSE(copied->IsPlaying());
  EXPECT_TRUE(copied->loop);
  EXPECT_FLOAT_EQ(copied->volume, 0.3f);
  // This clip was never added to the library, so the copy can have it only from the source it was
  // made from.
  EXPECT_EQ(copied->Clip(), s.clip);
  EXPECT_TRUE(s.source->IsPlaying());
}

TEST(AudioSource, ATemplateSourceOutsideTheWorldIsQuiet) {
  Engine engine;
  auto tmpl = Object::CreateTemplate("player");
  auto* source = tmpl->AddComponent<AudioSource>();
  source->SetClip(Clip("beep", 1));
  source->Play();
  source->PlayOneShot(source->Clip());
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->OneShotsPlaying(), 0);
}

TEST(AudioSystem, ReplacingTheBackendDropsItsVoicesAndKeepsThePause) {
  Speaker s;
  s.source->SetClip(s.clip);
  s.source->Play();
  s.engine.Audio().SetListenerPaused(true);
  // Passing null still leaves a NullAudioBackend in place, which the cast in Backend() relies on
  // below.
  s.engine.Audio().SetBackend(nullptr);
  EXPECT_FALSE(s.source->IsPlaying());
  s.source->Play();
  // The new voice starts out held, so the listener pause outlives the backend it was set on.
  EXPECT_EQ(s.Backend().HeldVoiceCount(), 1u);
}

TEST(AudioClip, AnUnloadedClipKeepsItsLengthAndReloadsTheSameSamplesWhenPlayed) {
  Speaker s;
  std::vector<float> samples(441, 0.5f);
  int loads = 0;
  // The third argument rebuilds the samples on demand. It captures local variables by reference,
  // so they must exist whenever the clip reloads.
  auto clip = std::make_shared<AudioClip>("reloadable", samples, [&] {
    ++loads;
    return samples;
  });
  EXPECT_TRUE(clip->UnloadAudioData());
  EXPECT_FALSE(clip->IsLoaded());
  EXPECT_TRUE(clip->Samples().empty());
  // 441 samples at 44100 per second are 0.01 s, still reported although the sample data is gone.
  EXPECT_FLOAT_EQ(clip->Length(), 0.01f);
  s.source->PlayOneShot(clip);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(clip->Samples(), samples);
  EXPECT_EQ(s.source->OneShotsPlaying(), 1);

  // Made without a reload function, so unloading is refused and the samples stay.
  auto fixed = Clip("fixed", 0.01f);
  EXPECT_FALSE(fixed->UnloadAudioData()) << "nothing could rebuild it";
  EXPECT_TRUE(fixed->IsLoaded());
}

}  // namespace
}  // namespace engine
