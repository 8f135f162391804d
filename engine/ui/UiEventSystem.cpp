#include "engine/ui/UiEventSystem.h"

namespace engine {

bool UiEventSystem::HandlePointer() {
  return false;
}

}  // namespace engine
