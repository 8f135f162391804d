/*
 * Checks an audio backend that opens its device through an opener function while the caller goes
 * on running frames. The tests decide when the open goes through: the opener blocks on a future
 * until the test sets the matching promise, then returns a silent device or null. From there they
 * follow what was asked of the backend before the open, what becomes of a voice with or without a
 * device, and who closes the device when the backend goes first. A static count of openings left
 * alone links the last two tests, so it has to be back at zero between them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A device whose open goes through only when the test lets it (or fails, when it opens none).
struct SlowDevice {
  bool opens = true;
  std::promise<void> gate;
  NullAudioBackend* device = nullptr;

  DeferredAudioBackend::Opener Opener() {
    // A promise hands out its future once, so a second call to Opener() on the same object would
    // throw. Sharing the future keeps the lambda copyable. The lambda holds `this`, so the struct
    // has to outlive the opener's run.
    return [this, released = gate.get_future().share()]() -> std::unique_ptr<AudioBackend> {
      released.wait();
      if (!opens) return nullptr;
      auto opened = std::make_unique<NullAudioBackend>();
      // Ownership leaves with the return value, so this pointer is good only as long as the
      // backend keeps the device. Read it after OnDevice() has become true.
      device = opened.get();
      return opened;
    };
  }
};

// A silent device that says when it is closed.
class ClosingDevice final : public AudioBackend {
 public:
  explicit ClosingDevice(std::atomic<bool>& closed) : _closed(closed) {}
  ~ClosingDevice() override { _closed = true; }
  bool StartVoice(VoiceId, const VoiceStart&) override { return false; }
  void StopVoice(VoiceId) override {}
  [[nodiscard]] bool IsVoicePlaying(VoiceId) const override { return false; }
  void SetVoiceVolume(VoiceId, float) override {}
  [[nodiscard]] float VoiceTime(VoiceId) const override { return 0; }
  void SetListenerPaused(bool) override {}
  void Update(float) override {}

 private:
  std::atomic<bool>& _closed;
};

// A closing device whose open goes through only when the test lets it.
struct SlowClosingDevice {
  std::promise<void> gate;
  // Atomic because the device may be destroyed on another thread than the one that reads the flag.
  std::atomic<bool> closed{false};

  DeferredAudioBackend::Opener Opener() {
    return [this, released = gate.get_future().share()]() -> std::unique_ptr<AudioBackend> {
      released.wait();
      return std::make_unique<ClosingDevice>(closed);
    };
  }
};

AudioBackend::VoiceStart OneSecond() {
  // SAMPLE_RATE samples make one second of sound, which is 60 steps of FRAME.
  return {std::make_shared<AudioClip>("beep", std::vector<float>(AudioClip::SAMPLE_RATE, 0.25f))};
}

TEST(DeferredAudioBackend, FramesRunWhileTheDeviceOpensAndTheFirstVoiceWaitsForIt) {
  SlowDevice slow;
  DeferredAudioBackend backend(slow.Opener());
  backend.SetListenerPaused(true);
  for (int frame = 0; frame < 3; ++frame) backend.Update(FRAME);
  EXPECT_FALSE(backend.OnDevice()) << "the open is still held back";

  // The gate has to be set before StartVoice: that call waits for the open, and this same thread
  // is the one that releases it.
  slow.gate.set_value();
  ASSERT_TRUE(backend.StartVoice(1, OneSecond()));
  EXPECT_TRUE(backend.OnDevice());
  ASSERT_NE(slow.device, nullptr);
  EXPECT_EQ(slow.device->VoiceCount(), 1u) << "the voice plays on the device";
  EXPECT_EQ(slow.device->HeldVoiceCount(), 1u) << "the pause set before the open holds it";
  backend.SetListenerPaused(false);
  EXPECT_EQ(slow.device->HeldVoiceCount(), 0u);
}

TEST(DeferredAudioBackend, WithoutADeviceItKeepsTimeAsTheNullBackend) {
  SlowDevice slow;
  slow.opens = false;
  DeferredAudioBackend backend(slow.Opener());
  slow.gate.set_value();
  ASSERT_TRUE(backend.StartVoice(1, OneSecond()));
  EXPECT_FALSE(backend.OnDevice());
  // 59 frames come to 59/60 s, about 0.983, just short of the clip's end; the 60th reaches it. The
  // time is compared with a tolerance because the frame steps are added up in floating point.
  for (int frame = 0; frame < 59; ++frame) backend.Update(FRAME);
  EXPECT_TRUE(backend.IsVoicePlaying(1));
  EXPECT_NEAR(backend.VoiceTime(1), 59 * FRAME, 1e-4);
  backend.Update(FRAME);
  EXPECT_FALSE(backend.IsVoicePlaying(1)) << "a one-second clip ends after 60 frames";
}

TEST(DeferredAudioBackend, FinishingWaitsForTheOpenAndMovesToTheDevice) {
  SlowDevice slow;
  DeferredAudioBackend backend(slow.Opener());
  slow.gate.set_value();
  backend.FinishOpening();
  EXPECT_TRUE(backend.OnDevice());
  backend.FinishOpening();
  EXPECT_TRUE(backend.OnDevice()) << "a second call changes nothing";
}

// The way out does not wait for a device still opening (a slow or absent one takes a hundred
// milliseconds): it is left to open, and closed as soon as it has.
TEST(DeferredAudioBackend, LeftAloneAnOpenUnderWayIsNotWaitedForAndItsDeviceIsClosed) {
  SlowClosingDevice slow;
  {
    DeferredAudioBackend backend(slow.Opener());
    backend.LetOpeningFinishAlone();
    EXPECT_EQ(DeferredAudioBackend::OpeningsLeftAlone(), 1);
    EXPECT_FALSE(backend.OnDevice());
  }
  EXPECT_EQ(DeferredAudioBackend::OpeningsLeftAlone(), 1) << "gone without waiting for the open";
  // The loop below does more than wait for the close: it keeps `slow` alive until the opener that
  // refers to it has run, and brings the static count back to 0 for the next test.
  slow.gate.set_value();
  while (DeferredAudioBackend::OpeningsLeftAlone() > 0) std::this_thread::yield();
  EXPECT_TRUE(slow.closed);
}

TEST(DeferredAudioBackend, AnOpenedDeviceIsClosedWithTheBackendOnTheWayOut) {
  SlowClosingDevice slow;
  slow.gate.set_value();
  {
    DeferredAudioBackend backend(slow.Opener());
    while (!backend.OnDevice()) backend.Update(FRAME);
    // The device has already been taken over in an Update, so there is no opening to leave behind
    // and the count stays 0; the device then goes with the backend at the end of the block.
    backend.LetOpeningFinishAlone();
    EXPECT_EQ(DeferredAudioBackend::OpeningsLeftAlone(), 0);
  }
  EXPECT_TRUE(slow.closed);
}

}  // namespace
}  // namespace engine
