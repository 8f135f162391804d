/*
 * Passes the base component's fields, then draw order and material, to a visitor.
 */
#include "engine/render/Renderer.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void Renderer::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("sortingOrder", sortingOrder);
  v.Field("material", material);
}

}  // namespace engine
