/*
 * Holds one language's texts in a single shared state and fills in their parameters. Loading by
 * language or by file ends in Install, on success and on failure, which swaps the whole table at
 * once. Lookups first call EnsureLoaded, so the default language is read when a text is first
 * needed. Format joins Find and Substitute.
 */
#include "engine/ui/StringTable.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/util/JsonText.h"
#include "engine/util/Log.h"
#include "engine/util/TextFile.h"

namespace engine {

namespace {

// Languages name a file under content/strings; anything but a plain code could walk out of it.
bool IsPlainLanguageCode(const std::string& language) {
  return !language.empty() && language.size() <= 16 &&
         std::all_of(language.begin(), language.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
         });
}

std::filesystem::path StringsDirectory() {
  return std::filesystem::path(KAVELO_CONTENT_DIR) / "strings";
}

}  // namespace

StringTable::State& StringTable::Current() {
  static State state;
  return state;
}

void StringTable::Install(std::string language, std::map<std::string, std::string> entries) {
  State& state = Current();
  // Set even for an empty table after a failed load, so later lookups do not read the bad file
  // again.
  state.loaded = true;
  state.language = std::move(language);
  state.entries = std::move(entries);
  // The new table may lack other keys, so each missing key can be logged afresh.
  state.reportedMissing.clear();
}

bool StringTable::LoadLanguage(const std::string& language) {
  if (!IsPlainLanguageCode(language)) {
    Log::Warning("strings: refusing language code \"", language,
                 "\": letters, digits, - and _ only");
    Install(language, {});
    return false;
  }
  bool loaded = LoadFile(StringsDirectory() / (language + ".json"));
  Current().language = language;
  return loaded;
}

bool StringTable::LoadFile(const std::filesystem::path& file) {
  // The file name without its extension becomes the language: fr.json gives "fr".
  std::string language = file.stem().string();
  std::string error;
  std::optional<std::string> text = TextFile::Read(file, error);
  if (!text) {
    Log::Warning("strings: ", error);
    Install(language, {});
    return false;
  }
  std::optional<nlohmann::json> parsed = JsonText::Parse(*text, error);
  if (!parsed) {
    Log::Warning("strings: ", file.string(), ": ", error);
    Install(language, {});
    return false;
  }
  const nlohmann::json& document = *parsed;
  if (!document.is_object()) {
    Log::Warning("strings: ", file.string(), ": /: expected an object of key -> text");
    Install(language, {});
    return false;
  }
  std::map<std::string, std::string> entries;
  for (const auto& [key, value] : document.items()) {
    if (!value.is_string()) {
      Log::Warning("strings: ", file.string(), ": /", key, ": expected a string, entry skipped");
      // One bad value costs only its own entry; the load still succeeds with the rest.
      continue;
    }
    entries.emplace(key, value.get<std::string>());
  }
  Install(language, std::move(entries));
  return true;
}

void StringTable::SetEntries(std::map<std::string, std::string> entries) {
  // Install also marks the table loaded, so entries set before the first lookup are not replaced
  // by the default language's file.
  Install(Current().language, std::move(entries));
}

const std::string& StringTable::Language() {
  EnsureLoaded();
  return Current().language;
}

void StringTable::EnsureLoaded() {
  if (!Current().loaded) LoadLanguage(Current().language);
}

std::optional<std::string> StringTable::Find(const std::string& key) {
  EnsureLoaded();
  State& state = Current();
  auto found = state.entries.find(key);
  if (found != state.entries.end()) return found->second;
  // The second member of insert's result is true only when the key was not yet in the set, which
  // limits the warning to the first miss.
  if (state.reportedMissing.insert(key).second) {
    Log::Warning("strings: no text for key \"", key, "\" in language ", state.language);
  }
  return std::nullopt;
}

std::string StringTable::Format(const std::string& key,
                                const std::map<std::string, std::string>& parameters) {
  std::optional<std::string> text = Find(key);
  return text ? Substitute(*text, parameters) : key;
}

std::string StringTable::Substitute(const std::string& text,
                                    const std::map<std::string, std::string>& parameters) {
  std::string result;
  result.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t open = text.find('{', at);
    // Without an opening brace the search is skipped, because npos + 1 would wrap to 0 and search
    // from the start.
    std::size_t close = open == std::string::npos ? open : text.find('}', open + 1);
    // An unclosed brace ends the loop, and the text from there on is copied as written.
    if (close == std::string::npos) break;
    result.append(text, at, open - at);
    // In "Hi {name}!" open is 3 and close is 8, so the name is the 4 characters from 4.
    auto parameter = parameters.find(text.substr(open + 1, close - open - 1));
    if (parameter != parameters.end()) {
      result += parameter->second;
    } else {
      result.append(text, open, close - open + 1);
    }
    // Scanning goes on in the source text, so braces inside an inserted value are not expanded
    // again.
    at = close + 1;
  }
  result.append(text, std::min(at, text.size()));
  return result;
}

}  // namespace engine
