/*
 * Checks which texts become a document and, for the refused ones, the exact message: the byte,
 * counted from 1, then the reason. A second suite breaks settings text at or after a secret,
 * compares only the position, then searches the whole message for pieces of the secret. The last
 * test copies and writes a document of the greatest allowed depth.
 */
#include "engine/util/JsonText.h"

#include <gtest/gtest.h>

#include <string>

#include "CaseName.h"

namespace engine {
namespace {

std::string Nested(std::size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

struct Case {
  const char* what;
  std::string text;
  // The refusal, or nothing when the text is a document.
  const char* error;
};
// GoogleTest finds this through the type's namespace and shows a failing case by it, so it has to
// stay beside Case.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

class JsonTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(JsonTextTest, ParsesOrRefusesWithTheByteAndTheReason) {
  const Case& c = GetParam();
  std::string error;
  std::optional<nlohmann::json> document = JsonText::Parse(c.text, error);
  if (!c.error) {
    EXPECT_TRUE(document) << error;
    return;
  }
  EXPECT_FALSE(document);
  EXPECT_EQ(error, c.error);
}

// The bytes follow from the text. In the never-closed case {"a": is 5 bytes and its brace is
// already one level, so the 256th [ is the first one too deep, at 5 + 256 = 261. In the objects
// case each level is 5 bytes and the 257th brace is at 256 * 5 + 1 = 1281.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonTextTest,
    ::testing::Values(
        Case{"an object", R"({"a": [1, {"b": null}]})", nullptr},
        Case{"nested as deep as allowed", Nested(JsonText::MAX_DEPTH), nullptr},
        Case{"brackets inside strings do not nest", R"(["[[[[", "\"{{{{"])", nullptr},
        Case{"nested one too deep", Nested(JsonText::MAX_DEPTH + 1),
             "not valid JSON at byte 257: nested deeper than 256 levels"},
        Case{"nested thousands deep, never closed", R"({"a":)" + std::string(100000, '['),
             "not valid JSON at byte 261: nested deeper than 256 levels"},
        Case{"objects nested too deep",
             [] {
               std::string text;
               for (int i = 0; i < 1000; ++i) text += R"({"k":)";
               return text;
             }(),
             "not valid JSON at byte 1281: nested deeper than 256 levels"},
        Case{"a number too large for a double", R"({"fill": 1e400})",
             "not valid JSON at byte 14: number overflow"},
        Case{"a syntax error", R"({"a": tru})",
             "not valid JSON at byte 10: parse error at line 1, column 10: syntax error while "
             "parsing value - invalid literal"},
        Case{"nothing", "",
             "not valid JSON at byte 1: parse error at line 1, column 1: syntax error while "
             "parsing value - unexpected end of input; expected '[', '{', or a literal"}),
    NameFromWhat());

// A settings file broken inside or just after a secret: the refusal says where and why, and
// quotes nothing of what it read.
class JsonTextSecretTest : public ::testing::TestWithParam<Case> {};

constexpr const char* SECRET = "Q7ZX9WK4VJ2M";

TEST_P(JsonTextSecretTest, RefusalQuotesNothingOfTheText) {
  const Case& c = GetParam();
  std::string error;
  EXPECT_FALSE(JsonText::Parse(c.text, error));
  // Only the part before the first colon is compared, the position; the reason is left to the
  // search below.
  EXPECT_EQ(error.substr(0, error.find(':')), c.error);
  const std::string secret = SECRET;
  // Slides a window of three characters over the secret, 10 windows for its 12, so a quoted
  // fragment is caught as well as the whole.
  for (std::size_t at = 0; at + 3 <= secret.size(); ++at) {
    EXPECT_EQ(error.find(secret.substr(at, 3)), std::string::npos) << error;
  }
}

// The opening text is 22 bytes with the string left open, so the secret takes bytes 23 to 34 and
// whatever follows it starts at 35. A case that wants the string and both objects closed has to do
// it itself.
std::string InKey(const std::string& broken) {
  return R"({"ads": {"sdkKeyIS": ")" + broken;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonTextSecretTest,
    ::testing::Values(
        Case{"unterminated", InKey(SECRET), "not valid JSON at byte 35"},
        Case{"a control character", InKey(SECRET + std::string("\t\"}}")),
             "not valid JSON at byte 35"},
        Case{"a bad escape", InKey(SECRET + std::string("\\q\"}}")), "not valid JSON at byte 36"},
        Case{"a bad unicode escape", InKey(SECRET + std::string("\\u12G4\"}}")),
             "not valid JSON at byte 39"},
        Case{"bad UTF-8", InKey(SECRET + std::string("\xC3\x28\"}}")), "not valid JSON at byte 36"},
        Case{"a lone surrogate", InKey(SECRET + std::string("\\uD800x\"}}")),
             "not valid JSON at byte 41"},
        Case{"trailing text", InKey(SECRET + std::string("\"}}") + SECRET),
             "not valid JSON at byte 38"},
        Case{"text after the value", InKey(SECRET + std::string("\"") + SECRET + "}}"),
             "not valid JSON at byte 36"},
        Case{"the app token unterminated",
             std::string(R"({"attribution": {"appToken": ")") + SECRET,
             "not valid JSON at byte 43"}),
    NameFromWhat());

// The bound is what keeps a walker that recurses (a dump, a copy, a reader) within the stack.
TEST(JsonText, WhatItAcceptsCanBeCopiedAndWritten) {
  std::string error;
  auto document = JsonText::Parse(Nested(JsonText::MAX_DEPTH), error);
  ASSERT_TRUE(document) << error;
  nlohmann::json copy = *document;
  EXPECT_EQ(copy.dump(), Nested(JsonText::MAX_DEPTH));
}

}  // namespace
}  // namespace engine
