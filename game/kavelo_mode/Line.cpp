/*
 * Adds a point to the path only when FarEnoughFromLast accepts it.
 */
#include "game/kavelo_mode/Line.h"

namespace Controller {

void Line::SetPosition(engine::Vec2 position) {
  if (FarEnoughFromLast(position)) AppendPoint(position);
}

}  // namespace Controller
