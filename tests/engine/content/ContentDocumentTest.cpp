/*
 * Checks the step that turns a content file or text into a JSON document: which references may
 * name a file, how failures are reported, and which templates a document mentions. Read takes a
 * root and a reference and goes to disk, while Parse takes the text directly and uses the
 * reference as the label in messages. Bad input is not expected to throw; it gives a document
 * whose Ok is false and whose Error tells what went wrong.
 */
#include "engine/content/ContentDocument.h"

#include <gtest/gtest.h>

#include "ContentFiles.h"
#include "engine/util/JsonText.h"

namespace {

using engine::ContentDocument;
using engine::JsonText;

TEST(ContentDocumentTest, ReferencesStayInsideTheContentRoot) {
  struct Case {
    const char* reference;
    bool accepted;
  };
  const Case cases[] = {
      {"levels/kavelo/level_01.json", true},
      {"a.json", true},
      {"", false},
      {"/etc/passwd", false},
      {"../a.json", false},
      {"levels/../../a.json", false},
      {"levels/..", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    // CheckReference returns the reason for a refusal, so an empty string means accepted.
    EXPECT_EQ(ContentDocument::CheckReference(c.reference).empty(), c.accepted);
  }
}

TEST(ContentDocumentTest, RefusesToReadOutsideTheRoot) {
  ContentFiles files;
  files.Write("inside/a.json", "{}");
  // The reference resolves to the file just written, so the refusal comes from the leading ".."
  // and not from a missing file.
  ContentDocument document = ContentDocument::Read(files.Root() / "inside", "../inside/a.json");
  EXPECT_FALSE(document.Ok());
  EXPECT_NE(document.Error().find("climb out"), std::string::npos) << document.Error();
}

TEST(ContentDocumentTest, NamesAnUnreadableFileByItsPath) {
  ContentFiles files;
  files.Write("levels/a.json", "{}");
  ContentDocument missing = ContentDocument::Read(files.Root(), "levels/none.json");
  EXPECT_FALSE(missing.Ok());
  EXPECT_EQ(missing.Error(), "levels/none.json: " + files.PathOf("levels/none.json").string() +
                                 ": cannot be opened (No such file or directory)");
  ContentDocument directory = ContentDocument::Read(files.Root(), "levels");
  EXPECT_FALSE(directory.Ok());
  EXPECT_EQ(directory.Error(),
            "levels: " + files.PathOf("levels").string() + ": is a directory, not a file");
}

TEST(ContentDocumentTest, LocatesSyntaxErrorsByByte) {
  struct Case {
    const char* text;
    const char* start;
  };
  // Offsets count from 1. In the second text the newline after tru is byte 13, the first byte that
  // cannot continue the word true; empty text fails at byte 1.
  const Case cases[] = {
      {"[1,]", "a.json: malformed JSON at byte 4: "},
      {"{\n  \"a\": tru\n}", "a.json: malformed JSON at byte 13: "},
      {"", "a.json: malformed JSON at byte 1: "},
      {"{} x", "a.json: malformed JSON at byte 4: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ContentDocument document = ContentDocument::Parse("a.json", c.text);
    EXPECT_FALSE(document.Ok());
    EXPECT_EQ(document.Error().rfind(c.start, 0), 0u) << document.Error();
    // The JSON library begins its exception texts with this marker, which must not reach the
    // message.
    EXPECT_EQ(document.Error().find("json.exception"), std::string::npos) << document.Error();
  }
}

TEST(ContentDocumentTest, ListsEachTemplateItNamesOnce) {
  ContentDocument document = ContentDocument::Parse("a.json", R"({
    "name": "a",
    "components": [{"component": "X", "line": {"template": "t/line.json"},
                    "list": [{"template": "t/hand.json"}, {"template": "t/line.json"}],
                    "record": {"inner": {"template": "t/deep.json"}},
                    "notATemplate": {"template": 3}}]
  })");
  ASSERT_TRUE(document.Ok()) << document.Error();
  // t/line.json appears twice but is listed at its first position only, and the template whose
  // value is 3 is left out because it is not a string.
  EXPECT_EQ(document.TemplateReferences(),
            (std::vector<std::string>{"t/line.json", "t/hand.json", "t/deep.json"}));
}

TEST(ContentDocumentTest, ListsTemplatesOfVeryDeepDocuments) {
  // The object inside the brackets is the last level, so MAX_DEPTH - 1 arrays give the deepest
  // document that is still accepted.
  constexpr std::size_t DEPTH = JsonText::MAX_DEPTH - 1;
  std::string text =
      std::string(DEPTH, '[') + R"({"template": "t/deep.json"})" + std::string(DEPTH, ']');
  ContentDocument document = ContentDocument::Parse("a.json", text);
  ASSERT_TRUE(document.Ok()) << document.Error();
  EXPECT_EQ(document.TemplateReferences(), std::vector<std::string>{"t/deep.json"});
}

// Deeper than that, no walker (nor the library's own copy and dump) gets to see it.
TEST(ContentDocumentTest, RefusesDocumentsNestedThousandsDeep) {
  constexpr int DEPTH = 100000;
  std::string text =
      std::string(DEPTH, '[') + R"({"template": "t/deep.json"})" + std::string(DEPTH, ']');
  ContentDocument document = ContentDocument::Parse("a.json", text);
  // The 257th bracket is the first one past the limit of 256, so it is the byte reported, though
  // thousands more follow.
  EXPECT_EQ(document.Error(), "a.json: malformed JSON at byte 257: nested deeper than 256 levels");
}

}  // namespace
