#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The settings file's "adNetwork" section, for the desktop's simulated ad network:
// {"fill": 1.0, "latency": 0.5, "videoLength": 5, "autoClose": -1, "revenue": 0.0015}.
struct AdNetworkSettings {
  // Share of load requests that get a video, 0..1.
  float fill = 1.0f;
  // Seconds from a load request to its outcome, at least 0.
  float latency = 0.5f;
  // Seconds of the video's countdown, at least 0.
  float videoLength = 5.0f;
  // Seconds after the countdown at which the ad closes by itself; negative: only the close
  // button closes it (as on the phone). Scripted headless runs set it.
  float autoClose = -1.0f;
  // US dollars that each impression earned; absent, each impression draws its own.
  std::optional<double> revenue = std::nullopt;

  // `where` names the section in messages ("settings.json: adNetwork"); out-of-range values,
  // wrong types and unknown keys are refused with the key named.
  static std::optional<AdNetworkSettings> FromJson(const nlohmann::json& section,
                                                   const std::string& where, std::string& error);
};

}  // namespace platform
