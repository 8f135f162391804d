/*
 * Parse and Load each obtain a document and end in FromJson, which does the checking. FromJson
 * fills a default record through Reflect, then goes over the document's members to find those
 * Reflect did not name. Reading has to come first, since it is what teaches the reader the names
 * IsField answers for.
 */
#include "game/core/StartupSettings.h"

#include "game/core/JsonDocument.h"
#include "game/core/JsonFieldReader.h"

namespace Core {

// These names are also the list of accepted switches: one left out here would be refused as
// unknown when a file sets it.
void StartupSettings::Reflect(engine::FieldVisitor& v) {
  v.Field("isTestAD", isTestAD);
  v.Field("marketing", marketing);
  v.Field("disableLog", disableLog);
  v.Field("deleteData", deleteData);
  v.Field("testNotification", testNotification);
}

std::optional<StartupSettings> StartupSettings::FromJson(const nlohmann::json& document,
                                                         const std::string& source,
                                                         std::string& error) {
  if (!document.is_object()) {
    error = source + ": /: the settings are a JSON object";
    return std::nullopt;
  }
  StartupSettings settings;
  JsonFieldReader reader(document, source, "", JsonFieldReader::Absent::KeepsDefault);
  if (!reader.Read(settings, error)) return std::nullopt;
  for (auto& [key, value] : document.items()) {
    // "ads": {} passes as a section, while a misspelt "marketting": true is refused at
    // /marketting.
    if (!reader.IsField(key) && !value.is_object()) {
      error = reader.Problem(key, "unknown setting (other features' sections are objects)");
      return std::nullopt;
    }
  }
  return settings;
}

std::optional<StartupSettings> StartupSettings::Parse(const std::string& text,
                                                      const std::string& source,
                                                      std::string& error) {
  std::optional<nlohmann::json> document = JsonDocument::Parse(text, source, error);
  if (!document) return std::nullopt;
  return FromJson(*document, source, error);
}

std::optional<StartupSettings> StartupSettings::Load(const std::filesystem::path& file,
                                                     std::string& error) {
  std::optional<nlohmann::json> document = JsonDocument::Load(file, error);
  if (!document) return std::nullopt;
  return FromJson(*document, file.string(), error);
}

}  // namespace Core
