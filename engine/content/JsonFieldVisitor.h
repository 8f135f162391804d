#pragma once

#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

// Walks a component's reflected fields in step with its JSON description: nested records and
// record lists descend into the matching JSON objects, each field's JSON value is found by
// name. Subclasses act on the values. The first problem found is kept; after it the walk
// touches nothing more.
class JsonFieldVisitor : public FieldVisitor {
 public:
  void BeginRecord(std::string_view name) override;
  void EndRecord() override;
  void Records(std::string_view name, RecordListSlot& records) override;

  // Ends the walk of the outermost description; call after Reflect.
  void Finish();
  [[nodiscard]] bool Failed() const { return _error.has_value(); }
  [[nodiscard]] const std::optional<ContentError>& Error() const { return _error; }

 protected:
  using Pointer = nlohmann::json::json_pointer;

  // `fields` is the JSON object describing the component at `path`; `handledKeys` are keys of
  // it that belong to the caller, not to a field.
  JsonFieldVisitor(const nlohmann::json& fields, Pointer path,
                   std::initializer_list<std::string_view> handledKeys);

  // The JSON value of field `name` in the current description, noted as used, and its path;
  // null when absent, or when the walk has already failed.
  const nlohmann::json* Take(std::string_view name, Pointer& path);
  void Fail(Pointer path, std::string reason);

  // A list of `count` records is about to be visited.
  virtual void PrepareRecords(RecordListSlot&, std::size_t) {}

  struct Scope {
    const nlohmann::json* fields = nullptr;
    Pointer path;
    std::set<std::string, std::less<>> used;
  };
  // The description `scope` is done with.
  virtual void LeaveScope(const Scope&) {}

 private:
  void Enter(const nlohmann::json* fields, Pointer path);
  void Leave();

  std::vector<Scope> _scopes;
  std::optional<ContentError> _error;
};

}  // namespace engine
