#pragma once

#include <map>
#include <string>
#include <vector>

namespace platform {

// The targeting sent with an ad load. A default-constructed request is the SDK's default
// request: no keywords, no extras.
struct AdRequest {
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;

  [[nodiscard]] bool IsDefault() const { return keywords.empty() && extras.empty(); }
};

}  // namespace platform
