#pragma once

#include <functional>
#include <future>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A device backend opened on a worker thread (in the browser, which has none, on the main thread
// after the first frame), so that the first frame does not wait for it (a sound device takes
// tens of milliseconds to open, and a failed open may take a hundred more).
// Until the device is open a NullAudioBackend stands in, and the first voice started waits for
// the open to finish, so no sound is lost. A device that does not open (the opener returns null)
// leaves the null backend for good, as a run without a device always had.
//
// Call FinishOpening (or destroy it) before shutting down what the opener uses, or, on the way
// out, LetOpeningFinishAlone and end the process without tearing down what the opener uses
// while OpeningsLeftAlone is not zero. Main thread only, like every backend; the opener runs on
// the worker.
class DeferredAudioBackend final : public AudioBackend {
 public:
  using Opener = std::function<std::unique_ptr<AudioBackend>()>;

  explicit DeferredAudioBackend(Opener open);
  ~DeferredAudioBackend() override;
  DeferredAudioBackend(const DeferredAudioBackend&) = delete;
  DeferredAudioBackend& operator=(const DeferredAudioBackend&) = delete;

  // Waits for the worker, then plays on the device if it opened.
  void FinishOpening();
  // For the way out, when nothing will play any more: an open still under way is not waited for
  // but left to finish on a thread of its own, which closes the device it opens at once. A
  // device that already opened is taken, and closed with this backend.
  void LetOpeningFinishAlone();
  // How many opens left alone are still running, in the whole process.
  [[nodiscard]] static int OpeningsLeftAlone();
  // Whether voices go to the device.
  [[nodiscard]] bool OnDevice() const { return _onDevice; }

  bool StartVoice(VoiceId id, const VoiceStart& start) override;
  void StopVoice(VoiceId id) override;
  [[nodiscard]] bool IsVoicePlaying(VoiceId id) const override;
  void SetVoiceVolume(VoiceId id, float volume) override;
  [[nodiscard]] float VoiceTime(VoiceId id) const override;
  void SetListenerPaused(bool paused) override;
  void Update(float realDelta) override;

 private:
  void TakeDevice();

  std::future<std::unique_ptr<AudioBackend>> _opening;
  std::unique_ptr<AudioBackend> _backend;
  bool _onDevice = false;
  bool _listenerPaused = false;
  int _updates = 0;
};

}  // namespace engine
