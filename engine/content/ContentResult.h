#pragma once

#include <memory>
#include <string>

namespace engine {

class Object;

// The outcome of loading a content file: on success the template's root (a detached object
// tree, shared with the loader's cache: copy it with Engine::Instantiate, never edit it); on
// failure a message naming the file, the JSON path or byte offset, and what is wrong.
struct ContentResult {
  bool ok = false;
  std::shared_ptr<Object> root;
  std::string message;

  [[nodiscard]] static ContentResult Success(std::shared_ptr<Object> root) {
    return {true, std::move(root), {}};
  }
  [[nodiscard]] static ContentResult Failure(std::string message) {
    return {false, nullptr, std::move(message)};
  }
};

}  // namespace engine
