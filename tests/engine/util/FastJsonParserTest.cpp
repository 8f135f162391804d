/*
 * Holds the fast parser to the library's results. For text it accepts, the tree it builds must
 * match nlohmann's own in shape, number types and values; for text it leaves alone, the result
 * must be empty, with no reason given. Both nlohmann::json, which sorts its keys, and
 * ordered_json, which keeps them in file order, are covered because the parser is a template over
 * the document type.
 */
#include "engine/util/FastJsonParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/util/JsonText.h"

namespace engine {
namespace {

// Same shape, same types (a whole number is signed, unsigned or a double) and same values.
template <class Json>
bool SameTree(const Json& a, const Json& b) {
  // The library's == calls 1 and 1.0 equal, so a number built with the wrong type would slip
  // through without this check.
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    // Both iterators step together, so equal sizes must be known first or `left` could run past
    // its end. With ordered_json the walk compares key order too.
    if (a.size() != b.size()) return false;
    auto left = a.begin();
    for (auto right = b.begin(); right != b.end(); ++left, ++right) {
      if (left.key() != right.key() || !SameTree(left.value(), right.value())) return false;
    }
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!SameTree(a[i], b[i])) return false;
    }
    return true;
  }
  return a == b;
}

template <class Json>
void ExpectTheLibrarysDocument(const std::string& text) {
  std::optional<Json> fast = FastJsonParser<Json>::Parse(text, JsonText::MAX_DEPTH);
  // ASSERT leaves only this helper, so the caller still goes on to its next text.
  ASSERT_TRUE(fast) << text;
  Json library = Json::parse(text);
  EXPECT_TRUE(SameTree(*fast, library))
      << text << "\n  fast: " << fast->dump() << "\n  library: " << library.dump();
}

// What content holds, and the corners of the grammar that the library reads in its own way.
TEST(FastJsonParser, BuildsTheLibrarysDocument) {
  // Many of the numbers sit at the edges of the types: 18446744073709551615 fills an unsigned
  // 64-bit integer, -9223372036854775808 is the lowest signed one, 1e22 is the last power of ten
  // that a double holds exactly, and 1e-400 is too small for a double and reads as zero.
  const std::vector<std::string> texts = {
      R"({"name": "wall", "position": [-4.5, 3.6], "size": {"x": 0.8, "y": 0.3}})",
      R"([0, -0, 7, -7, 18446744073709551615, -9223372036854775808, 0.0, -0.0, 1e5, 1E-5,
          2.5e+3, 0.1, 0.3, -0.45, 123.456, 0.000123, 100.5, 1.50, 1e22, 1e23, 1e-22, 1e-23,
          999999999999999.9, 123456789012345.6, 0.1234567890123456789, 123456789.123456789,
          4.35, 8.3e-3, 0e500, -0.0e-7, 1.7976931348623157e308, 5e-324, 1e-400])",
      R"(["", "plain", "\"\\\/\b\f\n\r\t", "\u0041\u00e9\u20ac\ud83d\ude00", "\u0000",
          "caf\u00e9 caf)"
      "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"
      R"("])",
      R"({"b": 1, "a": 2, "c": {"z": [], "y": {}}})",
      " \t\r\n[true, false, null]\n ",
      "3",
      R"("just a string")",
      std::string(JsonText::MAX_DEPTH, '[') + std::string(JsonText::MAX_DEPTH, ']'),
  };
  for (const std::string& text : texts) {
    ExpectTheLibrarysDocument<nlohmann::json>(text);
    ExpectTheLibrarysDocument<nlohmann::ordered_json>(text);
  }
}

// Every file the game ships, its many decimals above all.
TEST(FastJsonParser, ReadsTheShippedContentAsTheLibraryDoes) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(KAVELO_CONTENT_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream file(entry.path());
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().string());
    ExpectTheLibrarysDocument<nlohmann::json>(text);
    ++files;
  }
  // Without a lower bound the test would pass on an empty directory, having compared nothing.
  EXPECT_GT(files, 50);
}

// Faults, and what the library reads by rules of its own, are the library's to read or refuse:
// the parser says only that it has no document.
TEST(FastJsonParser, LeavesToTheLibraryWhatItDoesNotAccept) {
  // Some of these the library does read: it skips a leading byte order mark, takes a repeated key,
  // and turns an integer one past the 64-bit range into a double. The text with a zero byte is
  // given its length, since the literal alone would end at that byte.
  const std::vector<std::string> texts = {
      "",
      "   ",
      "\xef\xbb\xbf{}",
      R"({"a": 1, "a": 2})",
      "[1e400]",
      "[-1e400]",
      "[18446744073709551616]",
      "[-9223372036854775809]",
      "[01]",
      "[1.]",
      "[.5]",
      "[-]",
      "[1e]",
      "[+1]",
      "[1,]",
      "{\"a\" 1}",
      "{\"a\": 1,}",
      "[tru]",
      "[nulll]",
      "{} {}",
      "[\"unterminated]",
      "[\"tab\tinside\"]",
      "[\"\\x\"]",
      "[\"\\u12\"]",
      "[\"\\ud83d\"]",
      "[\"\\ude00\"]",
      "[\"\xc3\"]",
      "[\"\xc0\xaf\"]",
      "[\"\xed\xa0\x80\"]",
      "[\"\xf4\x90\x80\x80\"]",
      "[\"\xff\"]",
      std::string("[\0]", 3),
      std::string(JsonText::MAX_DEPTH + 1, '[') + std::string(JsonText::MAX_DEPTH + 1, ']'),
  };
  for (const std::string& text : texts) {
    EXPECT_FALSE(FastJsonParser<nlohmann::json>::Parse(text, JsonText::MAX_DEPTH)) << text;
    EXPECT_FALSE(FastJsonParser<nlohmann::ordered_json>::Parse(text, JsonText::MAX_DEPTH)) << text;
  }
}

TEST(FastJsonParser, KeepsTheFilesOrderWhereTheDocumentDoes) {
  auto document =
      FastJsonParser<nlohmann::ordered_json>::Parse(R"({"b": 1, "a": 2})", JsonText::MAX_DEPTH);
  ASSERT_TRUE(document);
  EXPECT_EQ(document->dump(), R"({"b":1,"a":2})");
}

}  // namespace
}  // namespace engine
