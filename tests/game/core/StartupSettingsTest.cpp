/*
 * Checks that startup switches are read from JSON text and from files, and that bad input is
 * refused with a message. Parse takes the text and the name to quote in messages, while Load takes
 * a path. Both report failure through a result that tests false and a reason left in the caller's
 * string.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/util/TempDirectory.h"
#include "game/core/StartupSettings.h"

namespace Core {
namespace {

TEST(StartupSettings, ReadsTheSwitchesAndKeepsDefaultsForAbsentOnes) {
  std::string error;
  auto all = StartupSettings::Parse(R"({"isTestAD": true, "marketing": true, "disableLog": true,
      "deleteData": true, "testNotification": true})",
                                    "settings.json", error);
  ASSERT_TRUE(all) << error;
  EXPECT_TRUE(all->isTestAD && all->marketing && all->disableLog && all->deleteData &&
              all->testNotification);

  // The unknown key ads is accepted while its value is an object; the next test shows the same key
  // refused when it holds an array.
  auto some = StartupSettings::Parse(R"({"marketing": true, "ads": {"fill": 0.5}})", "s", error);
  ASSERT_TRUE(some) << error;
  EXPECT_TRUE(some->marketing);
  EXPECT_FALSE(some->isTestAD || some->disableLog || some->deleteData || some->testNotification);
}

TEST(StartupSettings, ARefusedFileNamesTheFileKeyAndReason) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"isTestAD": "yes"})", "settings.json: /isTestAD: expected true or false"},
      {R"({"deleteData": 1})", "settings.json: /deleteData: expected true or false"},
      {R"({"disablelog": true})", "settings.json: /disablelog: unknown setting"},
      {R"({"ads": [1]})", "settings.json: /ads: unknown setting"},
      {R"([true])", "settings.json: /: the settings are a JSON object"},
      {R"({"isTestAD": tru})", "settings.json: not valid JSON at byte"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(StartupSettings::Parse(text, "settings.json", error));
    // With position 0, rfind can match only at the start, so this is a prefix test; the byte
    // number in the JSON syntax message stays unchecked.
    EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
  }
}

TEST(StartupSettings, LoadsAFile) {
  TempDirectory dir;
  std::string path = (dir.Path() / "settings.json").string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load opens it.
  std::ofstream(path) << R"({"testNotification": true})";
  std::string error;
  auto settings = StartupSettings::Load(path, error);
  ASSERT_TRUE(settings) << error;
  EXPECT_TRUE(settings->testNotification);

  EXPECT_FALSE(StartupSettings::Load(dir.Path() / "absent.json", error));
  EXPECT_EQ(error, (dir.Path() / "absent.json").string() +
                       ": cannot be opened (No such file or directory)");
}

}  // namespace
}  // namespace Core
