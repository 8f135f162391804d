/*
 * Reads the app-open network's JSON section into settings through one table of keys, each with its
 * description and checked store, and yields either the settings or nothing.
 */
#include "platform/ads/AppOpenNetworkSettings.h"

#include <algorithm>

#include "platform/core/SettingsSection.h"

namespace platform {

namespace {
// Checks the form only: "USD" and "ABC" pass, "usd" and "EURO" do not.
bool IsCurrencyCode(const std::string& text) {
  return text.size() == 3 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}
}  // namespace

std::optional<AppOpenNetworkSettings> AppOpenNetworkSettings::FromJson(
    const nlohmann::json& section, const std::string& where, std::string& error) {
  using Section = SettingsSection;
  AppOpenNetworkSettings s;
  // A numeric range is written twice, in the description and in the limits beside it, so a change
  // must touch both.
  if (!Section::Read(
          section, where,
          {{"fill", "a number from 0 to 1", Section::Number(s.fill, 0, 1)},
           {"latency", "a number of seconds from 0 to 600", Section::Number(s.latency, 0, 600)},
           {"failToPresent", "a number from 0 to 1", Section::Number(s.failToPresent, 0, 1)},
           {"paidMicros", "a whole number from 0 to 1000000000 (a thousand in the currency)",
            Section::Integer(s.paidMicros, 0, 1000000000)},
           {"currency", "a currency code of three capital letters (\"EUR\")",
            Section::Text(s.currency, IsCurrencyCode)}},
          error)) {
    return std::nullopt;
  }
  return s;
}

}  // namespace platform
