#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class LineRenderer;
class Object;
}  // namespace engine

namespace Core {

// The last look of a path the game refused: a copy of its drawing flashes red, then thins away
// to nothing (solid all the while: a see-through line would show its joints) and goes. The
// path itself is gone already; the copy is only drawn and takes part in nothing.
class RefusedLine : public engine::ComponentOf<RefusedLine> {
 public:
  static constexpr engine::Color FLASH_COLOR{0.94f, 0.16f, 0.24f, 1};
  static constexpr float FLASH_SECONDS = 0.12f;
  static constexpr float FADE_SECONDS = 0.5f;

  // Shows the flash of `drawn` as a child of `parent` (the level, so it goes with it). A
  // drawing of fewer than two points shows nothing.
  static void Show(const engine::LineRenderer& drawn, engine::Object* parent);

  void OnUpdate() override;

 private:
  engine::Ref<engine::LineRenderer> _line;
  float _width = 0;
  float _outlineWidth = 0;
  float _elapsed = 0;
};

}  // namespace Core
