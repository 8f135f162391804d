/*
 * Looks up which asset a level copy came from, through the component attached to the copy.
 */
#include "game/flow/LevelSource.h"

#include "engine/core/Object.h"

namespace Controller {

std::string LevelSource::FileOf(const engine::Object& level) {
  const LevelSource* source = level.GetComponent<LevelSource>();
  return source ? source->file : std::string();
}

}  // namespace Controller
