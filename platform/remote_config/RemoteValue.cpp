/*
 * Turns typed defaults and fetched JSON members into the same text form, so that readers need not
 * know where a value came from.
 */
#include "platform/remote_config/RemoteValue.h"

namespace platform {

std::string RemoteValueText(const RemoteValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<V, bool>) {
          return v ? "true" : "false";
        } else {
          // Integers and doubles share the JSON writer with fetched numbers: 42 gives "42" and 2.0
          // gives "2.0".
          return nlohmann::json(v).dump();
        }
      },
      value);
}

std::optional<std::string> RemoteValueText(const nlohmann::json& value) {
  if (value.is_null()) return std::nullopt;
  // dump() would put quotes around the text.
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  return value.dump();
}

}  // namespace platform
