/*
 * Covers the string table and the labels that read it: loading, parameter substitution, fallbacks
 * and refusals. The table is reached through static calls and is shared by all labels, so a test
 * first loads or sets the entries it needs and then creates labels. Log output is captured to
 * count the messages a failure produces.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../util/LogCapture.h"
#include "../util/TempDirectory.h"
#include "engine/core/Engine.h"
#include "engine/ui/StringTable.h"
#include "engine/ui/TranslatedLabel.h"

namespace engine {
namespace {

class Strings : public ::testing::Test {
 protected:
  // The table outlives each test, so the default language is put back here to keep one test's
  // entries from leaking into the next.
  ~Strings() override { StringTable::LoadLanguage(StringTable::DEFAULT_LANGUAGE); }

  TranslatedLabel* MakeLabel(const std::string& key) {
    auto* label = engine.CreateObject("label")->AddComponent<TranslatedLabel>();
    label->SetKey(key);
    return label;
  }

  Engine engine;
};

TEST_F(Strings, ShippedEnglishTableFillsNamedParameters) {
  ASSERT_TRUE(StringTable::LoadLanguage("en"));
  TranslatedLabel* label = MakeLabel("level");
  label->SetParameter("level", 12);
  EXPECT_EQ(label->Text(), "LEVEL 12");
  // Setting the same name again replaces the value and refreshes the text, for numbers and strings
  // alike.
  label->SetParameter("level", "13");
  EXPECT_EQ(label->Text(), "LEVEL 13");
}

TEST_F(Strings, SubstitutionKeepsWhatItCannotFill) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Only a closed, known {name} is replaced, wherever it occurs; unknown names, an unclosed brace
  // and empty braces stay as written.
  const Case cases[] = {
      {"LEVEL {LEVEL_INDEX}", "LEVEL 7"},
      {"{LEVEL_INDEX}/{count} {count}", "7/3 3"},
      {"{unknown} stays", "{unknown} stays"},
      {"open { brace", "open { brace"},
      {"{}", "{}"},
      {"", ""},
  };
  const std::map<std::string, std::string> parameters{{"LEVEL_INDEX", "7"}, {"count", "3"}};
  for (const Case& c : cases) {
    EXPECT_EQ(StringTable::Substitute(c.text, parameters), c.expected) << c.text;
  }
}

TEST_F(Strings, MissingKeyShowsTheKeyAndIsLoggedOnce) {
  StringTable::SetEntries({{"title", "KAVELO"}});
  LogCapture log;
  TranslatedLabel* first = MakeLabel("no_such_key");
  TranslatedLabel* second = MakeLabel("no_such_key");
  // A parameter makes the second label build its text again, which must not add another warning
  // for the same key.
  second->SetParameter("x", 1);
  EXPECT_EQ(first->Text(), "no_such_key");
  EXPECT_EQ(second->Text(), "no_such_key");
  EXPECT_EQ(log.Count(Log::Level::Warning), 1u);
  EXPECT_EQ(MakeLabel("title")->Text(), "KAVELO");
}

TEST_F(Strings, LabelRereadsTheTableWhenShownAgain) {
  StringTable::SetEntries({{"play", "PLAY"}});
  TranslatedLabel* label = MakeLabel("play");
  label->GetObject().SetActive(false);
  // The table changes while the label is hidden, so the new text can only come from showing it
  // again.
  StringTable::SetEntries({{"play", "JOUER"}});
  label->GetObject().SetActive(true);
  EXPECT_EQ(label->Text(), "JOUER");
}

TEST_F(Strings, BadFilesAreRefusedWithTheFileAndTheReason) {
  TempDirectory dir;
  struct Case {
    const char* name;
    const char* content;
    const char* reason;
  };
  const Case cases[] = {
      {"broken.json", "{\"a\": ", "not valid JSON"},
      {"list.json", "[\"a\"]", "expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // LoadFile opens the file.
    std::ofstream(dir.Path() / c.name) << c.content;
    LogCapture log;
    EXPECT_FALSE(StringTable::LoadFile(dir.Path() / c.name));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].message.find(c.name), std::string::npos);
    EXPECT_NE(log.Lines()[0].message.find(c.reason), std::string::npos);
    // A refused file leaves no entry behind, not even the key that the broken text began with.
    EXPECT_FALSE(StringTable::Find("a").has_value());
  }

  std::ofstream(dir.Path() / "mixed.json") << R"({"ok": "fine", "n": 3})";
  LogCapture log;
  EXPECT_TRUE(StringTable::LoadFile(dir.Path() / "mixed.json"));
  EXPECT_EQ(StringTable::Find("ok"), "fine");
  // One bad entry does not refuse the file: the text beside it is loaded, and the log gives the
  // skipped one's path, "/n".
  ASSERT_EQ(log.Lines().size(), 1u) << "a non-text entry is skipped with a line naming it";
  EXPECT_NE(log.Lines()[0].message.find("/n"), std::string::npos);
}

TEST_F(Strings, LanguageCodesCannotNameOtherFiles) {
  LogCapture log;
  // A code containing path parts and a code with no table both fail, with one warning each.
  EXPECT_FALSE(StringTable::LoadLanguage("../../CMakeLists"));
  EXPECT_FALSE(StringTable::LoadLanguage("xx"));
  EXPECT_EQ(log.Count(Log::Level::Warning), 2u);
}

}  // namespace
}  // namespace engine
