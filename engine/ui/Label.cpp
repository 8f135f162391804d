/*
 * Passes the label's fields to a FieldVisitor, after those of the Component base.
 */
#include "engine/ui/Label.h"

namespace engine {

void Label::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("text", text);
  v.Field("fontSize", fontSize);
  v.Field("colour", colour);
  v.Field("alignment", alignment);
  v.Field("outline", outline);
  v.Field("outlineColour", outlineColour);
  v.Field("outlineWidth", outlineWidth);
}

}  // namespace engine
