#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The settings file's "appOpenNetwork" section, for the desktop's simulated app-open ads:
// {"fill": 1.0, "latency": 0.5, "failToPresent": 0, "paidMicros": 8000, "currency": "USD"}.
struct AppOpenNetworkSettings {
  // Share of load requests that get an ad, 0..1.
  float fill = 1.0f;
  // Seconds from a load request to its outcome, at least 0.
  float latency = 0.5f;
  // Chance, 0..1, that a shown ad fails to present instead.
  float failToPresent = 0.0f;
  // What each shown ad is paid, in millionths of `currency`.
  std::int64_t paidMicros = 8000;
  // An ISO 4217 code: three capital letters.
  std::string currency = "USD";

  // `where` names the section in messages ("settings.json: appOpenNetwork"); out-of-range
  // values, wrong types and unknown keys are refused with the key named.
  static std::optional<AppOpenNetworkSettings> FromJson(const nlohmann::json& section,
                                                        const std::string& where,
                                                        std::string& error);
};

}  // namespace platform
