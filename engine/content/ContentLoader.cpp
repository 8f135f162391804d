/*
 * Builds object trees from content documents and caches each root that passes its checks.
 * LoadTemplate serves a cached root or reads the file, and BuildTemplate turns a document into a
 * root through Build. While Build runs, the reader calls back into LoadDependency for nested
 * templates, which may enter BuildTemplate again, with `_building` guarding against cycles.
 * ReadWithTemplates gathers documents beforehand without using the loader's state, and Write gives
 * the writer a way to find the references of cached roots.
 */
#include "engine/content/ContentLoader.h"

#include <deque>

#include "engine/content/EngineComponents.h"
#include "engine/content/ObjectReader.h"
#include "engine/content/ObjectWriter.h"
#include "engine/core/Object.h"

namespace engine {

ContentLoader::ContentLoader(std::filesystem::path contentRoot)
    : _contentRoot(std::move(contentRoot)) {
  EngineComponents::Register();
}

void ContentLoader::SetContentRoot(std::filesystem::path contentRoot) {
  // Cache entries survive the change, but their keys include the old root, so the same reference
  // under a different root does not find them.
  _contentRoot = std::move(contentRoot);
}

void ContentLoader::AddValidator(std::string referencePrefix, Validator validator) {
  _validators.emplace_back(std::move(referencePrefix), std::move(validator));
}

std::string ContentLoader::CacheKey(std::string_view reference) const {
  // Normalising makes "a/./b.json" and "a/b.json" share one entry. It works on the text alone and
  // does not touch the disk.
  return (_contentRoot / std::string(reference)).lexically_normal().string();
}

std::shared_ptr<Object> ContentLoader::Cached(std::string_view reference) const {
  auto found = _cache.find(CacheKey(reference));
  return found == _cache.end() ? nullptr : found->second.root;
}

ContentResult ContentLoader::LoadTemplate(std::string_view reference, const Validator& validator) {
  if (std::string problem = ContentDocument::CheckReference(reference); !problem.empty()) {
    return ContentResult::Failure(std::string(reference) + ": " + problem);
  }
  if (std::shared_ptr<Object> cached = Cached(reference)) {
    // A cached root is checked again because the validator passed in may differ from one call to
    // the next.
    return Checked(reference, std::move(cached), validator);
  }
  return BuildTemplate(ContentDocument::Read(_contentRoot, reference), {}, validator);
}

ContentResult ContentLoader::BuildTemplate(const ContentDocument& document,
                                           const Documents& prefetched,
                                           const Validator& validator) {
  const std::string& reference = document.Reference();
  // The cache is consulted here too, since prefetched documents arrive without passing through
  // LoadTemplate and may already have been built as a dependency of another template.
  if (std::shared_ptr<Object> cached = Cached(reference)) {
    return Checked(reference, std::move(cached), validator);
  }
  if (!document.Ok()) return ContentResult::Failure(document.Error());
  ContentResult built = Build(document, prefetched);
  if (!built.ok) return built;
  ContentResult checked = Checked(reference, built.root, validator);
  // Only a root that passed is stored, so a rejected template is built afresh on the next request.
  if (checked.ok) _cache[CacheKey(reference)] = {reference, built.root};
  return checked;
}

ContentResult ContentLoader::Build(const ContentDocument& document, const Documents& prefetched) {
  const std::string& reference = document.Reference();
  std::string key = CacheKey(reference);
  // The key stays in the set for as long as the reader runs, nested templates included, which is
  // how LoadDependency recognises a cycle.
  _building.insert(key);
  ObjectReader reader([this, &prefetched](std::string_view dependency, std::string& reason) {
    ContentResult loaded = LoadDependency(dependency, prefetched);
    if (!loaded.ok)
      reason = "cannot load template '" + std::string(dependency) + "': " + loaded.message;
    return loaded.root;
  });
  std::shared_ptr<Object> root = reader.Read(document.Json());
  // Removed before the result is examined, so that a failed build does not make later loads look
  // like a cycle.
  _building.erase(key);
  if (!root) return ContentResult::Failure(reader.Error()->Describe(reference));
  return ContentResult::Success(std::move(root));
}

ContentResult ContentLoader::LoadDependency(std::string_view reference,
                                            const Documents& prefetched) {
  if (std::string problem = ContentDocument::CheckReference(reference); !problem.empty()) {
    return ContentResult::Failure(std::string(reference) + ": " + problem);
  }
  // If a.json uses b.json and b.json uses a.json, the second request for a.json stops here. The
  // cache could not catch it, as a.json is stored only after its build is done, and the calls
  // would recurse without end.
  if (_building.contains(CacheKey(reference))) {
    return ContentResult::Failure(std::string(reference) +
                                  ": the template refers back to itself through its templates");
  }
  // Prefetched documents are found by the exact reference text; another spelling of the same path
  // falls through to LoadTemplate.
  if (auto found = prefetched.find(reference); found != prefetched.end()) {
    return BuildTemplate(found->second, prefetched);
  }
  return LoadTemplate(reference);
}

ContentResult ContentLoader::Checked(std::string_view reference, std::shared_ptr<Object> root,
                                     const Validator& validator) const {
  std::string error;
  for (const auto& [prefix, rule] : _validators) {
    // Prefixes are compared as plain text and rules run in the order they were added, up to the
    // first that fails.
    if (reference.starts_with(prefix) && !rule(*root, error)) break;
  }
  if (error.empty() && validator) validator(*root, error);
  if (!error.empty()) return ContentResult::Failure(std::string(reference) + ": " + error);
  return ContentResult::Success(std::move(root));
}

ContentLoader::Documents ContentLoader::ReadWithTemplates(const std::filesystem::path& contentRoot,
                                                          std::string_view reference) {
  Documents documents;
  std::deque<std::string> toRead{std::string(reference)};
  while (!toRead.empty()) {
    std::string next = std::move(toRead.front());
    toRead.pop_front();
    // Two documents may queue the same template before it is read. Skipping it here also ends the
    // loop when templates refer to each other.
    if (documents.contains(next)) continue;
    ContentDocument document = ContentDocument::Read(contentRoot, next);
    for (std::string& dependency : document.TemplateReferences()) {
      if (!documents.contains(dependency)) toRead.push_back(std::move(dependency));
    }
    // Documents that could not be read are stored as well, so their error is reported when they
    // are built.
    documents.emplace(std::move(next), std::move(document));
  }
  return documents;
}

nlohmann::json ContentLoader::Write(const Object& root) const {
  ObjectWriter writer([this](const Object& object) {
    for (const auto& [key, entry] : _cache) {
      // Roots are matched by address, so a copy of a template's root, however alike, gives an
      // empty reference.
      if (entry.root.get() == &object) return entry.reference;
    }
    return std::string{};
  });
  return writer.Write(root);
}

}  // namespace engine
