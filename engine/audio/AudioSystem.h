#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class Engine;

// The engine's sound: the backend that voices go to (a NullAudioBackend until the app sets a
// device backend), the clip library that sources find clips in by name, and the listener pause.
//
// The backend's time advances once per frame by the frame's real length, at the first of: the
// frame loop's audio step (Update), or the first voice started in the frame. So a voice started
// at any moment of frame N counts its time from frame N on, and a one-shot of 1.2 s started in
// frame N ends in frame N + 72 at 60 frames per second. Main thread only.
class AudioSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The frame loop's audio step.
  void Update(float realDelta);

  [[nodiscard]] AudioBackend& Backend() { return *_backend; }
  // Set it at start-up, before anything plays: voices of the old backend are dropped with it,
  // and sources that were playing read as stopped. Null puts a NullAudioBackend back.
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  // Adds a clip, replacing one of the same name.
  void AddClip(std::shared_ptr<AudioClip> clip);
  // Null when the library has no clip of that name.
  [[nodiscard]] std::shared_ptr<AudioClip> FindClip(std::string_view name) const;
  [[nodiscard]] std::size_t ClipCount() const { return _clips.size(); }
  // Synthesises every clip defined in `file` (see ClipDefinitionReader) into the library.
  // False, adding nothing, with "file: JSON path: reason" in `error`, when the file is refused.
  bool LoadClips(const std::filesystem::path& file, std::string& error);

  // While paused, every voice holds except those started with ignoreListenerPause.
  void SetListenerPaused(bool paused);
  [[nodiscard]] bool ListenerPaused() const { return _listenerPaused; }

  // Starts a voice on the backend, loading the clip's samples first if they were unloaded.
  // 0 when nothing sounds (no clip, or the backend refused it).
  [[nodiscard]] VoiceId StartVoice(const std::shared_ptr<AudioClip>& clip,
                                   AudioBackend::VoiceStart start);

 private:
  // Advances the backend by this frame's length unless it already was this frame.
  void AdvanceOncePerFrame(float realDelta);

  Engine& _engine;
  std::unique_ptr<AudioBackend> _backend;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> _clips;
  bool _listenerPaused = false;
  VoiceId _lastVoice = 0;
  std::uint64_t _advancedFrame = 0;
};

}  // namespace engine
