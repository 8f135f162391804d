#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace platform {

// Builds the simple UI of the platform's own screens (the simulated ad, the rating dialog) with
// the engine's UI toolkit. Positions and sizes are in canvas units (1080 x 1920, origin at the
// centre, y up). Objects are named so that scripts can tap their buttons.
class OverlayUi {
 public:
  // A surviving root with a canvas drawn above the game's (sortingOrder).
  static engine::Object& Canvas(engine::Engine& engine, const std::string& name, int sortingOrder);
  // A coloured rectangle; with `blocksPointer`, presses on it reach nothing below.
  static engine::Object& Box(engine::Object& parent, const std::string& name, engine::Vec2 position,
                             engine::Vec2 size, engine::Color colour, bool blocksPointer = false);
  static engine::Label& Text(engine::Object& parent, const std::string& name, engine::Vec2 position,
                             engine::Vec2 size, const std::string& text, int fontSize);
  static engine::Button& TextButton(engine::Object& parent, const std::string& name,
                                    engine::Vec2 position, engine::Vec2 size, engine::Color colour,
                                    const std::string& text, int fontSize);
};

}  // namespace platform
