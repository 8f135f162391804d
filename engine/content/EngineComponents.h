#pragma once

namespace engine {

// Registers every engine component with the ComponentRegistry under its class name, so content
// files can name them. Idempotent; the content loader calls it before its first load.
class EngineComponents {
 public:
  static void Register();
};

}  // namespace engine
