/*
 * Draws the farewell of a refused path by copying the given line's points and look into a new
 * object, whose own per-frame update then holds, thins and finally destroys it.
 */
#include "game/core/RefusedLine.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"

namespace Core {

void RefusedLine::Show(const engine::LineRenderer& drawn, engine::Object* parent) {
  if (drawn.PositionCount() < 2) return;
  engine::Object* object = drawn.GetEngine().CreateObject("RefusedLine", parent);
  auto* line = object->AddComponent<engine::LineRenderer>();
  for (int i = 0; i < drawn.PositionCount(); ++i) line->AddPosition(drawn.WorldPosition(i));
  line->width = drawn.width;
  line->sortingOrder = drawn.sortingOrder;
  line->outlineWidth = drawn.outlineWidth;
  line->outlineColor = drawn.outlineColor;
  line->startColor = FLASH_COLOR;
  line->endColor = FLASH_COLOR;
  auto* flash = object->AddComponent<RefusedLine>();
  flash->_line = engine::Ref<engine::LineRenderer>(line);
  // OnUpdate overwrites the copy's widths, so the starting ones are kept here; scaling the current
  // width instead would shrink it faster every frame.
  flash->_width = drawn.width;
  flash->_outlineWidth = drawn.outlineWidth;
}

void RefusedLine::OnUpdate() {
  _elapsed += GetEngine().GetTime().DeltaTime();
  if (!_line || _elapsed >= FADE_SECONDS) {
    GetObject().Destroy();
    return;
  }
  // Stays 1 through the flash, as the clamp lifts the negative ratio to 0; at 0.31 s it is 1 -
  // 0.19 / 0.38 = 0.5.
  float left =
      1 - std::clamp((_elapsed - FLASH_SECONDS) / (FADE_SECONDS - FLASH_SECONDS), 0.0f, 1.0f);
  _line->width = _width * left;
  _line->outlineWidth = _outlineWidth * left;
}

}  // namespace Core
