/*
 * Passes the label's fields to a FieldVisitor after the base component's, with limits for font
 * size, alignment and outline width.
 */
#include "engine/ui/Label.h"

namespace engine {

void Label::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("text", text);
  v.Field("fontSize", fontSize, {1, 1000});
  v.Field("colour", colour);
  v.Field("alignment", alignment, Alignment::Right);
  v.Field("outline", outline);
  v.Field("outlineColour", outlineColour);
  v.Field("outlineWidth", outlineWidth, Range::UpTo(1000));
}

}  // namespace engine
