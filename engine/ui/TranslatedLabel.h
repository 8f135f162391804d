#pragma once

#include <map>
#include <string>

#include "engine/ui/Label.h"

namespace engine {

// A label whose text comes from the StringTable: `key` looked up, its "{name}" parameters
// filled from SetParameter. The text is refreshed when shown and at every change of key or
// parameter. A key missing from the table shows the key itself (and is logged once).
class TranslatedLabel : public ComponentOf<TranslatedLabel, Label> {
 public:
  std::string key;

  void Reflect(FieldVisitor& v) override;
  void OnShown() override { Refresh(); }

  void SetKey(std::string newKey);
  void SetParameter(const std::string& name, std::string value);
  void SetParameter(const std::string& name, int value);
  // Re-reads the table (after a language change, say).
  void Refresh();

 private:
  std::map<std::string, std::string> _parameters;
};

}  // namespace engine
