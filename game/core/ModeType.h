#pragma once

#include <string>

namespace Controller {

// The mode being played; held by the level catalogue, never stored (every launch starts in
// Kavelo). Its upper-cased name is part of every analytics event name.
enum class ModeType { Kavelo = 0, Labyro = 1 };

[[nodiscard]] inline std::string ModeName(ModeType mode) {
  return mode == ModeType::Kavelo ? "Kavelo" : "Labyro";
}

}  // namespace Controller
