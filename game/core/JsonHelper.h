#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/JsonText.h"
#include "engine/util/Log.h"

namespace Core {

// Reads and writes lists of plain records as {"Items": [...]} (or one record as
// {"Items": {...}}). T is any type nlohmann can convert: give a record to_json and from_json
// (NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE is enough). Text that is not valid JSON, lacks "Items"
// or does not match T reads as nothing, with a log line; nothing throws out of here.
class JsonHelper {
 public:
  static constexpr const char* ITEMS_KEY = "Items";

  template <class T>
  static std::optional<std::vector<T>> FromJson(const std::string& json) {
    return Read<Wrapper<T>, std::vector<T>>(json, true);
  }

  template <class T>
  static std::optional<T> FromJsonBase(const std::string& json) {
    return Read<WrapperBase<T>, T>(json, false);
  }

  // Compact text (no indentation) of {"Items": [the records in order]}.
  template <class T>
  static std::string ToJson(const std::vector<T>& array) {
    Wrapper<T> wrapper{array};
    return nlohmann::json(wrapper).dump();
  }

 private:
  template <class T>
  struct Wrapper {
    std::vector<T> Items;
    friend void to_json(nlohmann::json& j, const Wrapper& w) {
      j = nlohmann::json::object();
      j[ITEMS_KEY] = w.Items;
    }
    friend void from_json(const nlohmann::json& j, Wrapper& w) { j.at(ITEMS_KEY).get_to(w.Items); }
  };

  template <class T>
  struct WrapperBase {
    T Items;
    friend void from_json(const nlohmann::json& j, WrapperBase& w) {
      j.at(ITEMS_KEY).get_to(w.Items);
    }
  };

  template <class W, class Result>
  static std::optional<Result> Read(const std::string& text, bool itemsIsArray) {
    std::string error;
    std::optional<nlohmann::json> document = engine::JsonText::Parse(text, error);
    if (!document) {
      engine::Log::Warning("json: ", error);
      return std::nullopt;
    }
    auto items = document->find(ITEMS_KEY);
    bool shaped = document->is_object() && items != document->end() &&
                  (itemsIsArray ? items->is_array() : items->is_object());
    if (!shaped) {
      engine::Log::Warning("json: expected an object whose \"Items\" is an ",
                           itemsIsArray ? "array" : "object");
      return std::nullopt;
    }
    try {
      return document->get<W>().Items;
    } catch (const nlohmann::json::exception& e) {
      engine::Log::Warning("json: /", ITEMS_KEY, ": ", e.what());
      return std::nullopt;
    }
  }
};

}  // namespace Core
