#pragma once

#include <memory>
#include <string>

namespace engine {

class Object;

enum class AssetStatus { Success, Failed };

// A finished asset load, as handed to its completion callback on the main thread.
struct AssetResult {
  AssetStatus status = AssetStatus::Failed;
  // The content-relative reference that was asked for.
  std::string reference;
  // The loaded template (null on failure). Shared with the loader's cache: copy it with
  // Engine::Instantiate, never edit it.
  std::shared_ptr<Object> asset;
  // Empty on success; otherwise names the file and the JSON path or byte offset at fault.
  std::string message;

  [[nodiscard]] bool Succeeded() const { return status == AssetStatus::Success; }
};

}  // namespace engine
