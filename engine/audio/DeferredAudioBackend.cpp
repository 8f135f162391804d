#include "engine/audio/DeferredAudioBackend.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/audio/NullAudioBackend.h"

namespace engine {

namespace {

// The browser build has no threads (starting one throws there): the device opens on the main
// thread at the second update instead, once the first frame is on the screen; the page's audio
// context still exists long before the first touch that resumes it.
#ifdef __EMSCRIPTEN__
constexpr bool OPENS_ON_A_WORKER = false;
#else
constexpr bool OPENS_ON_A_WORKER = true;
#endif

std::atomic<int> openingsLeftAlone{0};

}  // namespace

DeferredAudioBackend::DeferredAudioBackend(Opener open)
    : _opening(std::async(OPENS_ON_A_WORKER ? std::launch::async : std::launch::deferred,
                          std::move(open))),
      _backend(std::make_unique<NullAudioBackend>()) {}

DeferredAudioBackend::~DeferredAudioBackend() {
  FinishOpening();
}

void DeferredAudioBackend::FinishOpening() {
  if (_opening.valid()) TakeDevice();
}

void DeferredAudioBackend::LetOpeningFinishAlone() {
  if (!_opening.valid()) return;
  // In the browser an opening not begun yet (a run that ended within its first frame) is never
  // begun: there is no thread to leave it to.
  if (!OPENS_ON_A_WORKER) {
    _opening = {};
    return;
  }
  if (_opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    TakeDevice();
    return;
  }
  ++openingsLeftAlone;
  std::thread([opening = std::move(_opening)]() mutable {
    // The device, if it opened, is closed as it goes.
    opening.get();
    --openingsLeftAlone;
  }).detach();
}

int DeferredAudioBackend::OpeningsLeftAlone() {
  return openingsLeftAlone.load();
}

void DeferredAudioBackend::TakeDevice() {
  std::unique_ptr<AudioBackend> device = _opening.get();
  if (!device) return;
  // The stand-in holds no voice: every voice waited for the device.
  device->SetListenerPaused(_listenerPaused);
  _backend = std::move(device);
  _onDevice = true;
}

bool DeferredAudioBackend::StartVoice(VoiceId id, const VoiceStart& start) {
  FinishOpening();
  return _backend->StartVoice(id, start);
}

void DeferredAudioBackend::StopVoice(VoiceId id) {
  _backend->StopVoice(id);
}

bool DeferredAudioBackend::IsVoicePlaying(VoiceId id) const {
  return _backend->IsVoicePlaying(id);
}

void DeferredAudioBackend::SetVoiceVolume(VoiceId id, float volume) {
  _backend->SetVoiceVolume(id, volume);
}

float DeferredAudioBackend::VoiceTime(VoiceId id) const {
  return _backend->VoiceTime(id);
}

void DeferredAudioBackend::SetListenerPaused(bool paused) {
  _listenerPaused = paused;
  _backend->SetListenerPaused(paused);
}

void DeferredAudioBackend::Update(float realDelta) {
  if (!OPENS_ON_A_WORKER && ++_updates > 1) FinishOpening();
  bool opened =
      _opening.valid() && _opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  if (opened) TakeDevice();
  _backend->Update(realDelta);
}

}  // namespace engine
