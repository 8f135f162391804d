#pragma once

#include "engine/core/Component.h"
#include "game/core/DontDestroy.h"

// Marks the loading screen's camera object, which must exist once and survive every scene
// change; the loading screen switches that object on and off.
class LoadingCamera : public engine::ComponentOf<LoadingCamera, Core::DontDestroy<LoadingCamera>> {
 public:
  static constexpr const char* TYPE_NAME = "LoadingCamera";
};
