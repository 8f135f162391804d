/*
 * Rebuilds the label's text from its key and stored parameters at each change, through
 * StringTable::Format.
 */
#include "engine/ui/TranslatedLabel.h"

#include "engine/ui/StringTable.h"

namespace engine {

void TranslatedLabel::Reflect(FieldVisitor& v) {
  Label::Reflect(v);
  v.Field("key", key);
}

void TranslatedLabel::SetKey(std::string newKey) {
  key = std::move(newKey);
  Refresh();
}

void TranslatedLabel::SetParameter(const std::string& name, std::string value) {
  _parameters[name] = std::move(value);
  // The text is rebuilt after each parameter; names not set yet show as "{name}" until their own
  // call.
  Refresh();
}

void TranslatedLabel::SetParameter(const std::string& name, int value) {
  SetParameter(name, std::to_string(value));
}

void TranslatedLabel::Refresh() {
  // Without a key the authored text stands.
  if (key.empty()) return;
  SetText(StringTable::Format(key, _parameters));
}

}  // namespace engine
