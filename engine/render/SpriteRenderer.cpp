/*
 * Passes a sprite's fields to the visitor after the base renderer's, and sets its opacity without
 * touching the tint's other channels.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"

namespace engine {

void SpriteRenderer::Reflect(FieldVisitor& v) {
  Renderer::Reflect(v);
  v.Field("sprite", sprite);
  v.Field("color", color);
  v.Field("flipX", flipX);
  v.Field("size", size, Range::UpTo());
}

void SpriteRenderer::SetAlpha(float alpha) {
  color.a = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace engine
