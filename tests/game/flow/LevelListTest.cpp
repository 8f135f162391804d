/*
 * Feeds JSON text to the level list parser and checks that it returns the references in file order
 * or refuses them with one exact message. Every case runs as a test of its own. A refusal names
 * the file, the JSON path of the offending entry and the reason.
 */
#include "game/flow/LevelList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseName.h"

namespace Controller {
namespace {

// A null error means the text must be accepted. The expected list is fixed in the test body, so
// each accepted case has to spell the same three references.
struct Case {
  const char* what;
  const char* text;
  // The refusal, or nothing for a list.
  const char* error;
};
// GoogleTest finds this by argument-dependent lookup and prints the description instead of the raw
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

class LevelListTest : public ::testing::TestWithParam<Case> {};

TEST_P(LevelListTest, ReadsTheListOrRefusesItWithTheEntry) {
  const Case& c = GetParam();
  std::string error;
  std::optional<LevelList> list = LevelList::Parse(c.text, "levels.json", error);
  if (!c.error) {
    ASSERT_TRUE(list) << error;
    // The second and third references show what must pass unchanged: a "." segment, and two dots
    // inside a name, which a plain search for ".." would refuse.
    EXPECT_EQ(list->levels, (std::vector<std::string>{"levels/kavelo/a.json", "levels/b/./c.json",
                                                      "levels/x..y/d.json"}));
    return;
  }
  EXPECT_FALSE(list);
  // Compared in full, so the index counts: with a repeat at entry 1 and a number at entry 2, the
  // message must name entry 1.
  EXPECT_EQ(error, c.error);
}

// The escaped case writes a slash as \/, so references are judged after JSON decoding. In the last
// case the opening takes 12 characters, the quoted reference 15 and the comma 1, which puts the
// stray bracket at byte 29.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelListTest,
    ::testing::Values(
        Case{"references in order",
             R"({"levels": ["levels/kavelo/a.json", "levels/b/./c.json", "levels/x..y/d.json"]})",
             nullptr},
        Case{"beside other members, escaped",
             R"({"title": "x", "levels": ["levels\/kavelo/a.json", "levels/b/./c.json",
                 "levels/x..y/d.json"]})",
             nullptr},
        Case{"no array", R"({"levels": {}})",
             "levels.json: /levels: a level list is an object with a non-empty array \"levels\""},
        Case{"an empty array", R"({"levels": []})",
             "levels.json: /levels: a level list is an object with a non-empty array \"levels\""},
        Case{"not a string", R"({"levels": ["levels/a.json", 3]})",
             "levels.json: /levels/1: a level is a relative reference under levels/"},
        Case{"outside levels", R"({"levels": ["prefabs/a.json"]})",
             "levels.json: /levels/0: a level is a relative reference under levels/"},
        Case{"absolute", R"({"levels": ["/levels/a.json"]})",
             "levels.json: /levels/0: a level is a relative reference under levels/"},
        Case{"climbing out in the middle", R"({"levels": ["levels/../../etc/passwd"]})",
             "levels.json: /levels/0: a level is a relative reference under levels/"},
        Case{"climbing out at the end", R"({"levels": ["levels/a/b/.."]})",
             "levels.json: /levels/0: a level is a relative reference under levels/"},
        Case{"listed twice", R"({"levels": ["levels/a.json", "levels/b.json", "levels/a.json"]})",
             "levels.json: /levels/2: 'levels/a.json' is listed twice"},
        Case{"listed twice before a number",
             R"({"levels": ["levels/a.json", "levels/a.json", 7], "x": 1})",
             "levels.json: /levels/1: 'levels/a.json' is listed twice"},
        Case{"not JSON", R"({"levels": ["levels/a.json",]})",
             "levels.json: not valid JSON at byte 29: parse error at line 1, column 29: syntax "
             "error while parsing value - unexpected ']'; expected '[', '{', or a literal"}),
    NameFromWhat());

}  // namespace
}  // namespace Controller
