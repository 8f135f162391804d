#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// Reads a small document from a file path or an http:// address. Blocking: call it from a
// worker thread.
class DocumentSource {
 public:
  static constexpr std::size_t MAX_DOCUMENT_BYTES = 64 * 1024;
  static constexpr std::chrono::milliseconds TIMEOUT{5000};

  // The document's text, or nothing (with the reason in `error`) when it cannot be read or is
  // larger than MAX_DOCUMENT_BYTES.
  static std::optional<std::string> Read(const std::string& source, std::string& error);
};

}  // namespace platform
