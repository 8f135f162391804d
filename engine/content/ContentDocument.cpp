/*
 * Reads a content file into JSON and lists the templates it names. Read checks the reference,
 * loads the text and hands it to Parse, and each failure ends up as text in the returned
 * document's error rather than as an exception thrown here. TemplateReferences then walks the
 * parsed tree.
 */
#include "engine/content/ContentDocument.h"

#include <set>

#include "engine/util/JsonText.h"
#include "engine/util/TextFile.h"

namespace engine {

namespace {

using nlohmann::json;

// The object must hold nothing else: one with "template" and a second field is walked as ordinary
// content.
bool IsTemplateReference(const json& value) {
  return value.is_object() && value.size() == 1 && value.contains("template") &&
         value["template"].is_string();
}

// Walks with a stack of its own: a hostile file may nest far deeper than the call stack allows.
std::vector<std::string> CollectTemplates(const json& document) {
  std::set<std::string> seen;
  std::vector<std::string> found;
  // The pointers lead into `document`, which stays unchanged during the walk.
  std::vector<const json*> toVisit{&document};
  while (!toVisit.empty()) {
    const json& value = *toVisit.back();
    toVisit.pop_back();
    if (IsTemplateReference(value)) {
      const std::string& reference = value["template"].get_ref<const std::string&>();
      // The set drops repeats while the vector keeps the order of first appearance.
      if (seen.insert(reference).second) found.push_back(reference);
      continue;
    }
    if (!value.is_structured()) continue;
    // Pushed in reverse so that templates are listed in document order.
    for (auto element = value.crbegin(); element != value.crend(); ++element) {
      toVisit.push_back(&*element);
    }
  }
  return found;
}

}  // namespace

std::string ContentDocument::CheckReference(std::string_view reference) {
  if (reference.empty()) return "empty reference";
  // File APIs that take C strings stop at a NUL, so the file opened could differ from the one
  // named.
  if (reference.find('\0') != std::string_view::npos) return "reference holds a NUL byte";
  std::filesystem::path path{std::string(reference)};
  // On Windows neither "C:file" nor "/file" counts as absolute, so the root name and the leading
  // slash are tested separately.
  if (path.is_absolute() || path.has_root_name() || reference.front() == '/') {
    return "reference must be relative to the content root";
  }
  for (const auto& part : path) {
    // Whole parts are compared, so "a..b" passes, while "a/../b" is refused although it would stay
    // inside the root.
    if (part == "..") return "reference must not climb out of the content root";
  }
  return {};
}

ContentDocument ContentDocument::Read(const std::filesystem::path& contentRoot,
                                      std::string_view reference) {
  ContentDocument document;
  document._reference = std::string(reference);
  if (std::string problem = CheckReference(reference); !problem.empty()) {
    document._error = document._reference + ": " + problem;
    return document;
  }
  std::string error;
  std::optional<std::string> text = TextFile::Read(contentRoot / document._reference, error);
  if (!text) {
    document._error = document._reference + ": " + error;
    return document;
  }
  return Parse(document._reference, *text);
}

ContentDocument ContentDocument::Parse(std::string reference, std::string_view text) {
  ContentDocument document;
  document._reference = std::move(reference);
  JsonText::Failure failure;
  if (std::optional<json> parsed = JsonText::Parse<json>(text, failure)) {
    document._json = std::move(*parsed);
  } else {
    // The JSON stays null on failure, so TemplateReferences gives an empty list for such a
    // document.
    document._error = document._reference + ": malformed JSON at byte " +
                      std::to_string(failure.byte) + ": " + failure.reason;
  }
  return document;
}

std::vector<std::string> ContentDocument::TemplateReferences() const {
  return CollectTemplates(_json);
}

}  // namespace engine
