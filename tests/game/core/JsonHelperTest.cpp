/*
 * Checks the helper that wraps lists and single records in an object under the key "Items" and
 * reads them back. Text it refuses gives an empty result and one warning, which the tests count
 * through a LogCapture.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/util/LogCapture.h"
#include "game/core/JsonHelper.h"

namespace Core {
namespace {

struct Entry {
  std::string name;
  int count = 0;
  float weight = 0;
  bool operator==(const Entry&) const = default;
};
// Generates the conversions to and from JSON. This form of the macro demands every named field,
// which is why an entry without its weight is refused below.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Entry, name, count, weight)

TEST(JsonHelper, WritesCompactItemsAndReadsThemBack) {
  const std::vector<Entry> entries = {{"a", 1, 0.5f}, {"b", 2, 0.25f}};
  std::string text = JsonHelper::ToJson(entries);
  // The library keeps object keys sorted, so count comes before name. The weights 0.5 and 0.25 are
  // exact in binary and print without rounding.
  EXPECT_EQ(
      text,
      R"({"Items":[{"count":1,"name":"a","weight":0.5},{"count":2,"name":"b","weight":0.25}]})");
  EXPECT_EQ(JsonHelper::FromJson<Entry>(text), entries);
  EXPECT_EQ(JsonHelper::ToJson(std::vector<Entry>{}), R"({"Items":[]})");
  EXPECT_EQ(JsonHelper::FromJson<Entry>(R"({"Items":[]})"), std::vector<Entry>{});
  EXPECT_EQ(JsonHelper::FromJson<int>(JsonHelper::ToJson(std::vector<int>{3, 1, 2})),
            (std::vector<int>{3, 1, 2}));
}

TEST(JsonHelper, ReadsOneRecord) {
  auto entry =
      JsonHelper::FromJsonBase<Entry>(R"({"Items": {"name": "c", "count": 3, "weight": 1}})");
  EXPECT_EQ(entry, (Entry{"c", 3, 1}));
}

TEST(JsonHelper, RefusedTextReadsAsNothingWithALogLine) {
  // In turn: no JSON at all, no object at the top, the key in the wrong case, Items not a list, a
  // missing field, and a field of the wrong type.
  const char* lists[] = {
      "not json",
      "[1, 2]",
      R"({"items": []})",
      R"({"Items": {}})",
      R"({"Items": [{"name": "a", "count": 1}]})",
      R"({"Items": [{"name": 1, "count": 1, "weight": 1}]})",
  };
  for (const char* text : lists) {
    SCOPED_TRACE(text);
    // A new capture for each text, so that the count of one belongs to that text alone.
    LogCapture log;
    EXPECT_FALSE(JsonHelper::FromJson<Entry>(text));
    EXPECT_EQ(log.Count(engine::Log::Level::Warning), 1u);
  }
  LogCapture log;
  EXPECT_FALSE(JsonHelper::FromJsonBase<Entry>(R"({"Items": []})"));
  EXPECT_FALSE(JsonHelper::FromJsonBase<Entry>(R"({"Items": {"name": "a"}})"));
  EXPECT_EQ(log.Count(engine::Log::Level::Warning), 2u);
}

}  // namespace
}  // namespace Core
