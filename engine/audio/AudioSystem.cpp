/*
 * Owns the backend, the clip library and the listener pause, and gives out voice ids. Both the
 * frame loop's Update and StartVoice go through AdvanceOncePerFrame, so backend time moves on
 * before a new voice begins, whichever comes first in the frame.
 */
#include "engine/audio/AudioSystem.h"

#include <vector>

#include "engine/audio/ClipDefinitionReader.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine)
    : _engine(engine), _backend(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::Update(float realDelta) {
  AdvanceOncePerFrame(realDelta);
}

void AudioSystem::AdvanceOncePerFrame(float realDelta) {
  std::uint64_t frame = _engine.GetTime().FrameCount();
  // The first call in a frame wins: if a voice started in frame 10 has advanced the backend,
  // Update in frame 10 does nothing. A backend swapped in after that gets its first Update in
  // frame 11.
  if (frame == _advancedFrame) return;
  _advancedFrame = frame;
  _backend->Update(realDelta);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  _backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  // A new backend has not heard of a pause set earlier, so it is passed on here.
  _backend->SetListenerPaused(_listenerPaused);
}

void AudioSystem::AddClip(std::shared_ptr<AudioClip> clip) {
  if (!clip) return;
  std::string name = clip->Name();
  _clips[std::move(name)] = std::move(clip);
}

std::shared_ptr<AudioClip> AudioSystem::FindClip(std::string_view name) const {
  auto found = _clips.find(name);
  return found == _clips.end() ? nullptr : found->second;
}

bool AudioSystem::LoadClips(const std::filesystem::path& file, std::string& error) {
  std::vector<ClipDefinition> definitions;
  // The whole file is read before the first AddClip, so a refused file leaves the library
  // unchanged.
  if (!ClipDefinitionReader::Read(file, definitions, error)) return false;
  for (ClipDefinition& definition : definitions) {
    AddClip(ClipSynth::Synthesise(std::move(definition)));
  }
  return true;
}

void AudioSystem::SetListenerPaused(bool paused) {
  _listenerPaused = paused;
  _backend->SetListenerPaused(paused);
}

VoiceId AudioSystem::StartVoice(const std::shared_ptr<AudioClip>& clip,
                                AudioBackend::VoiceStart start) {
  if (!clip) return 0;
  // Bring the backend up to this frame first, so the new voice's time starts now.
  AdvanceOncePerFrame(_engine.GetTime().UnscaledDeltaTime());
  clip->LoadAudioData();
  start.clip = clip;
  VoiceId id = ++_lastVoice;
  return _backend->StartVoice(id, start) ? id : 0;
}

}  // namespace engine
