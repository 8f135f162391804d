#pragma once

namespace Data {

// The logical names of the stored values. Each constant holds its own name as text, so a key
// reads the same in code and in the store ("MUSIC" is stored under "MUSIC_none_<package>").
class StringHelper {
 public:
  static constexpr const char* MUSIC = "MUSIC";
  static constexpr const char* SOUND = "SOUND";
  static constexpr const char* VIBRATION = "VIBRATION";
  static constexpr const char* LEVELLOVE = "LEVELLOVE";
  static constexpr const char* LEVELMAZE = "LEVELMAZE";
  static constexpr const char* LEVELMAZECOUNT = "LEVELMAZECOUNT";
  static constexpr const char* UNLOCKSKIN = "UNLOCKSKIN";
  static constexpr const char* CURRENTSKIN = "CURRENTSKIN";
  static constexpr const char* CURRENTSKINREWARD = "CURRENTSKINREWARD";
  static constexpr const char* VIDEOSKINCOUNT = "VIDEOSKINCOUNT";
  static constexpr const char* SKILLPROGRESS = "SKILLPROGRESS";
  static constexpr const char* VERSION = "VERSION";
  static constexpr const char* FIRSTPLAY = "FIRSTPLAY";
  static constexpr const char* NEWINSTALL = "NEWINSTALL";
  static constexpr const char* OPENAPP = "OPENAPP";
  static constexpr const char* MAZEMODEUNLOCK = "MAZEMODEUNLOCK";
};

}  // namespace Data
