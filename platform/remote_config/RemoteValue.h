#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace platform {

// A value registered as an in-app default of the remote configuration.
using RemoteValue = std::variant<std::int64_t, double, bool, std::string>;

// The text the service reports for a value: integers in decimal, booleans as "true"/"false",
// numbers in their shortest round-trip form, texts as they are.
[[nodiscard]] std::string RemoteValueText(const RemoteValue& value);
// The same for a member of a fetched JSON document; nested arrays and objects keep their JSON
// text. Null reads as no value (nothing).
[[nodiscard]] std::optional<std::string> RemoteValueText(const nlohmann::json& value);

}  // namespace platform
