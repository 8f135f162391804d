#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// What is wrong in a content document, and where: a JSON pointer into the document
// ("/children/2/components/0/speed") and a reason for the author.
struct ContentError {
  nlohmann::json::json_pointer path;
  std::string reason;

  // "file: /path: reason"; the document itself is shown as "/".
  [[nodiscard]] std::string Describe(std::string_view file) const {
    std::string where = path.empty() ? std::string("/") : path.to_string();
    return std::string(file) + ": " + where + ": " + reason;
  }
};

}  // namespace engine
