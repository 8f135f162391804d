#pragma once

#include <string>
#include <variant>

namespace platform {

// One named parameter of an analytics event; its value is a text or a number.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;

  friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

}  // namespace platform
