/*
 * Plays sounds through SDL_mixer, one mixer channel to a voice. TryOpen starts SDL audio and the
 * mixer and hands the spec the device really has to the constructor; conversion and time reckoning
 * rest on that spec. StartVoice fetches a device-format copy of the clip from _converted, picks an
 * idle channel and records the voice in _voices, which the other calls look up by id. Update must
 * run regularly: it counts voice times, turns a part-way start into a full loop, and drops
 * finished voices and copies of dead clips.
 */
#include "app/audio/SdlMixerBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/util/Log.h"

// Only Linux desktops sound through ALSA; a browser has its own audio.
#if __has_include(<alsa/asoundlib.h>)
#include <alsa/asoundlib.h>
#define KAVELO_QUIETS_ALSA 1
#endif

namespace App {

namespace {

constexpr Uint16 CLIP_FORMAT = AUDIO_S16SYS;

// Clamping first keeps loud samples from wrapping round: 1.5 becomes 32767, -1 becomes -32767, and
// 0.5 gives 16383.5, rounded to 16384.
Sint16 ToInt16(float sample) {
  return static_cast<Sint16>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

#ifdef KAVELO_QUIETS_ALSA
// ALSA prints its own diagnostics straight to stderr while SDL probes for a device: a dozen
// lines on every start of a machine without a sound card. What matters reaches us anyway,
// through SDL_GetError, and becomes our one line.
void IgnoreAlsaDiagnostic(const char*, int, const char*, int, const char*, ...) {}
#endif

// The chunk only borrows `bytes`, so whoever plays it must keep the buffer alive; a Voice does so
// through its `data`.
Mix_Chunk ChunkOver(Uint8* bytes, std::size_t size) {
  Mix_Chunk chunk{};
  // Not allocated by the mixer: it must never free the buffer.
  chunk.allocated = 0;
  chunk.abuf = bytes;
  chunk.alen = static_cast<Uint32>(size);
  chunk.volume = MIX_MAX_VOLUME;
  return chunk;
}

}  // namespace

// A machine without sound is no fault: the game is made to run silent, so the lines saying so
// are notes, not warnings.
std::unique_ptr<SdlMixerBackend> SdlMixerBackend::TryOpen() {
#ifdef KAVELO_QUIETS_ALSA
  // Set before SDL starts its audio, since that is when the devices are probed.
  snd_lib_error_set_handler(IgnoreAlsaDiagnostic);
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Info("audio: no audio device (", SDL_GetError(), "); the game runs silent");
    return nullptr;
  }
  if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, BUFFER_FRAMES) != 0) {
    engine::Log::Info("audio: cannot open the audio device (", Mix_GetError(),
                      "); the game runs silent");
    // Undoes the SDL_InitSubSystem above, as no backend object will exist to do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // The mixer may settle on another rate or channel count than was asked for, so the real values
  // are read back.
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(INITIAL_CHANNELS);
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(frequency, format, channels));
}

// A frame is one sample for each channel: 16-bit stereo takes 16 / 8 * 2 = 4 bytes.
SdlMixerBackend::SdlMixerBackend(int frequency, Uint16 format, int channels)
    : _frequency(frequency),
      _format(format),
      _outputChannels(channels),
      _frameBytes(static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels) {}

// The order matters: the channels are halted before the voices go, because the mixer's thread
// reads the chunks and buffers the voices own.
SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);
  _voices.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns false, with no voice recorded under `id`, when the clip is missing or empty, cannot be
// converted, finds no channel or is refused by the mixer.
bool SdlMixerBackend::StartVoice(engine::VoiceId id, const VoiceStart& start) {
  if (!start.clip || !start.clip->IsLoaded() || start.clip->SampleCount() == 0) return false;
  std::shared_ptr<Converted> data = ConvertedOf(start.clip);
  if (!data || data->bytes.empty()) return false;
  int channel = FreeChannel();
  if (channel < 0) return false;
  // A finished voice stays in the map until the next Update. Left there, a later stop or volume
  // change by its id would hit the new sound.
  ForgetVoiceOn(channel);

  // The offset is counted in whole frames, so that the rest never starts in the middle of a sample
  // or with the channels swapped. At 44100 Hz with 4-byte frames, 0.5 s is frame 22050, byte
  // 88200. A negative start counts as 0, and one past the end falls on the last frame.
  const std::size_t frames = data->bytes.size() / static_cast<std::size_t>(_frameBytes);
  const auto offsetFrames = std::min<std::size_t>(
      static_cast<std::size_t>(
          std::max(0.0, std::round(static_cast<double>(start.startTime) * _frequency))),
      frames - 1);
  const std::size_t offsetBytes = offsetFrames * static_cast<std::size_t>(_frameBytes);
  Uint8* bytes = data->bytes.data();

  // The mixer keeps a pointer to the chunk it plays. Map nodes do not move when others are added
  // or erased, so `whole` and `rest` stay where they are as long as the voice does.
  Voice& voice = _voices[id];
  voice.channel = channel;
  voice.data = data;
  voice.whole = ChunkOver(bytes, data->bytes.size());
  voice.rest = ChunkOver(bytes + offsetBytes, data->bytes.size() - offsetBytes);
  voice.loop = start.loop;
  voice.restThenLoop = start.loop && offsetFrames > 0;
  voice.ignoreListenerPause = start.ignoreListenerPause;
  voice.time = static_cast<double>(offsetFrames) / _frequency;
  voice.length = static_cast<double>(frames) / _frequency;

  // Silent until paused if it is held, so that not even one buffer of it is heard.
  Mix_Volume(channel, IsHeld(voice) ? 0 : MixerVolume(start.volume));
  Mix_Chunk* chunk = offsetFrames > 0 ? &voice.rest : &voice.whole;
  // The mixer repeats a chunk from its own start, so looping `rest` would lose the clip's
  // beginning. A 4 s loop started at 3 s plays its last second once, and KeepPlaying then loops
  // `whole`.
  int loops = start.loop && offsetFrames == 0 ? -1 : 0;
  if (Mix_PlayChannel(channel, chunk, loops) < 0) {
    _voices.erase(id);
    return false;
  }
  // Pausing has to follow Mix_PlayChannel, which starts a channel unpaused. Once paused, the
  // channel can take its real volume, ready for the resume.
  if (IsHeld(voice)) {
    Mix_Pause(channel);
    Mix_Volume(channel, MixerVolume(start.volume));
  }
  return true;
}

void SdlMixerBackend::StopVoice(engine::VoiceId id) {
  auto found = _voices.find(id);
  if (found == _voices.end()) return;
  Mix_HaltChannel(found->second.channel);
  _voices.erase(found);
}

bool SdlMixerBackend::IsVoicePlaying(engine::VoiceId id) const {
  auto found = _voices.find(id);
  if (found == _voices.end()) return false;
  // Between the end of the rest and the Update that starts the loop the channel is idle, yet the
  // voice is not over.
  return found->second.restThenLoop || Mix_Playing(found->second.channel) != 0;
}

void SdlMixerBackend::SetVoiceVolume(engine::VoiceId id, float volume) {
  auto found = _voices.find(id);
  if (found != _voices.end()) Mix_Volume(found->second.channel, MixerVolume(volume));
}

float SdlMixerBackend::VoiceTime(engine::VoiceId id) const {
  auto found = _voices.find(id);
  return found == _voices.end() ? 0.0f : static_cast<float>(found->second.time);
}

void SdlMixerBackend::SetListenerPaused(bool paused) {
  // Remembered as well as applied, so that StartVoice can hold voices begun during the pause.
  _listenerPaused = paused;
  for (auto& [id, voice] : _voices) {
    if (voice.ignoreListenerPause) continue;
    if (paused) {
      Mix_Pause(voice.channel);
    } else {
      Mix_Resume(voice.channel);
    }
  }
}

void SdlMixerBackend::Update(float realDelta) {
  for (auto it = _voices.begin(); it != _voices.end();) {
    Voice& voice = it->second;
    // Time moves on before KeepPlaying, which wraps it or sets it back to 0 in the same step.
    if (!IsHeld(voice)) voice.time += realDelta;
    it = KeepPlaying(voice) ? std::next(it) : _voices.erase(it);
  }
  ForgetDeadClips();
}

// A paused channel still counts as playing, so held voices are kept. Loop time is wrapped to the
// clip: 5.5 s into a 2 s clip reads 1.5 s.
bool SdlMixerBackend::KeepPlaying(Voice& voice) {
  if (Mix_Playing(voice.channel) != 0) {
    if (voice.loop && voice.length > 0) voice.time = std::fmod(voice.time, voice.length);
    return true;
  }
  if (!voice.restThenLoop) return false;
  voice.restThenLoop = false;
  voice.time = 0;
  return Mix_PlayChannel(voice.channel, &voice.whole, -1) >= 0;
}

std::shared_ptr<SdlMixerBackend::Converted> SdlMixerBackend::ConvertedOf(
    const std::shared_ptr<const engine::AudioClip>& clip) {
  std::shared_ptr<Converted>& entry = _converted[clip.get()];
  // The key is a bare address that a new clip may reuse after the old one dies, so the weak
  // pointer must still lead to this very clip.
  bool fresh = entry && entry->clip.lock() == clip && entry->dataVersion == clip->DataVersion();
  if (fresh) return entry;
  auto converted = std::make_shared<Converted>();
  converted->clip = clip;
  converted->dataVersion = clip->DataVersion();
  // A failed conversion is stored too, with no bytes: StartVoice then refuses the clip without
  // converting or logging again until its data version changes.
  converted->bytes = ToDeviceFormat(*clip);
  // Voices still playing the stale copy keep it alive until they end.
  entry = converted;
  return entry;
}

std::vector<Uint8> SdlMixerBackend::ToDeviceFormat(const engine::AudioClip& clip) const {
  const std::vector<float>& samples = clip.Samples();
  SDL_AudioCVT cvt;
  int built = SDL_BuildAudioCVT(&cvt, CLIP_FORMAT, 1, engine::AudioClip::SAMPLE_RATE, _format,
                                static_cast<Uint8>(_outputChannels), _frequency);
  if (built < 0) {
    engine::Log::Warning("audio: cannot convert \"", clip.Name(), "\" to the device format (",
                         SDL_GetError(), ")");
    return {};
  }
  const std::size_t pcmBytes = samples.size() * sizeof(Sint16);
  // SDL converts in place, so the buffer needs room for the largest intermediate size: 1000
  // samples are 2000 bytes, and a len_mult of 2 makes that 4000.
  std::vector<Uint8> bytes(pcmBytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    Sint16 value = ToInt16(samples[i]);
    std::memcpy(bytes.data() + i * sizeof(Sint16), &value, sizeof(Sint16));
  }
  // Zero means the device already takes this format, so the samples go out as they are.
  if (built == 0) {
    bytes.resize(pcmBytes);
    return bytes;
  }
  cvt.buf = bytes.data();
  cvt.len = static_cast<int>(pcmBytes);
  if (SDL_ConvertAudio(&cvt) != 0) {
    engine::Log::Warning("audio: cannot convert \"", clip.Name(), "\" to the device format (",
                         SDL_GetError(), ")");
    return {};
  }
  // The result may be shorter than the room set aside; the tail must not be played as sound.
  bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
  return bytes;
}

int SdlMixerBackend::FreeChannel() {
  // An argument of -1 asks for the count without changing it.
  int allocated = Mix_AllocateChannels(-1);
  for (int channel = 0; channel < allocated; ++channel) {
    if (Mix_Playing(channel) == 0) return channel;
  }
  if (allocated >= MAX_CHANNELS) return -1;
  // Doubles from 16 through 32 and 64 to 128. The old count is the index of the first new channel,
  // which is idle.
  Mix_AllocateChannels(std::min(allocated * 2, MAX_CHANNELS));
  return allocated;
}

bool SdlMixerBackend::IsHeld(const Voice& voice) const {
  return _listenerPaused && !voice.ignoreListenerPause;
}

Uint8 SdlMixerBackend::MixerVolume(float volume) {
  // Full volume is 128, so 0.5 gives 64 and the result fits a byte.
  return static_cast<Uint8>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlMixerBackend::ForgetVoiceOn(int channel) {
  std::erase_if(_voices, [channel](const auto& entry) { return entry.second.channel == channel; });
}

void SdlMixerBackend::ForgetDeadClips() {
  // This drops just the cache's reference; a voice still playing the copy holds its own.
  std::erase_if(_converted, [](const auto& entry) { return entry.second->clip.expired(); });
}

}  // namespace App
