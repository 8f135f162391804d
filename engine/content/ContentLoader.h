#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/ContentDocument.h"
#include "engine/content/ContentResult.h"

namespace engine {

class Object;

// Turns content files in the object-tree format (docs/content-format.md) into templates, and
// keeps every template it built: a second load of a reference is served from the cache. Files
// are named by references relative to the content root. Main thread only, except the static
// ReadWithTemplates. Never throws; every refusal names the file, the JSON path and the reason.
class ContentLoader {
 public:
  // Game-level rules for a kind of content, run on a freshly loaded template. Returns false and
  // sets `error` (a reason; the loader prefixes the file) to refuse the template.
  using Validator = std::function<bool(const Object& root, std::string& error)>;
  // Documents already read (by the worker thread), keyed by reference.
  using Documents = std::map<std::string, ContentDocument, std::less<>>;

  explicit ContentLoader(std::filesystem::path contentRoot = KAVELO_CONTENT_DIR);

  // Later loads read below `contentRoot`. Templates already built stay cached under their file.
  void SetContentRoot(std::filesystem::path contentRoot);
  [[nodiscard]] const std::filesystem::path& ContentRoot() const { return _contentRoot; }

  // Every template whose reference starts with `referencePrefix` (e.g. "levels/") must also
  // pass `validator`, whoever loads it.
  void AddValidator(std::string referencePrefix, Validator validator);

  // Loads `reference` (from the cache when built before) and checks it with the validators
  // registered for its prefix, then with `validator` if given.
  ContentResult LoadTemplate(std::string_view reference, const Validator& validator = {});
  // The main-thread half of a load: builds `document` into a template, taking the templates it
  // references from the cache, then from `prefetched`, then from disk. Caches the result.
  ContentResult BuildTemplate(const ContentDocument& document, const Documents& prefetched = {},
                              const Validator& validator = {});
  // The worker-thread half: reads `reference` and, transitively, every template it names.
  [[nodiscard]] static Documents ReadWithTemplates(const std::filesystem::path& contentRoot,
                                                   std::string_view reference);

  // The cached template of `reference`, or null.
  [[nodiscard]] std::shared_ptr<Object> Cached(std::string_view reference) const;

  // `root` in the object-tree format. References to objects outside the tree are written as
  // {"template": ...} when they point at a cached template's root, else as null.
  [[nodiscard]] nlohmann::json Write(const Object& root) const;

 private:
  [[nodiscard]] std::string CacheKey(std::string_view reference) const;
  ContentResult Build(const ContentDocument& document, const Documents& prefetched);
  ContentResult LoadDependency(std::string_view reference, const Documents& prefetched);
  // `root` if it passes the validators for `reference` and `validator`, else the refusal.
  [[nodiscard]] ContentResult Checked(std::string_view reference, std::shared_ptr<Object> root,
                                      const Validator& validator) const;

  struct CacheEntry {
    std::string reference;
    std::shared_ptr<Object> root;
  };

  std::filesystem::path _contentRoot;
  // Keyed by the file's normalised path, so equal files under two spellings share an entry.
  std::map<std::string, CacheEntry, std::less<>> _cache;
  // Files being built now, to refuse templates that contain themselves.
  std::vector<std::pair<std::string, Validator>> _validators;
  std::set<std::string, std::less<>> _building;
};

}  // namespace engine
