/*
 * Checks how the ads section of a settings file is read, first by the parser alone and then
 * through a whole game session. The parser returns either settings or an error naming the
 * offending key, and the session hands the values on to the ad manager.
 */
#include "game/services/AdsSettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/util/Log.h"
#include "game/run/GameSession.h"
#include "game/services/AdsManager.h"

namespace {

TEST(AdsSettings, TakesTheAppKeyAndRefusesAnythingElseWithoutEchoingTheKey) {
  // A wrongly typed sdkKeyIS is reported without its value, while AD_UNIT_APPOPEN quotes it: "not
  // 7".
  struct Case {
    const char* section;
    const char* error;
  } cases[] = {
      {R"({"sdkKeyIS": "k-123"})", ""},
      {R"({})", ""},
      {R"({"sdkKeyIS": 123})", "s.json: ads.sdkKeyIS: must be a string"},
      {R"({"sdkkeyIS": "k-123"})",
       "s.json: ads.sdkkeyIS: unknown key (known: sdkKeyIS, AD_UNIT_APPOPEN)"},
      {R"(["k-123"])", "s.json: ads: must be an object"},
      {R"({"AD_UNIT_APPOPEN": "ca-app-pub-1/2", "sdkKeyIS": "k-123"})", ""},
      {R"({"AD_UNIT_APPOPEN": 7})", "s.json: ads.AD_UNIT_APPOPEN: must be a string, not 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    std::string error;
    // The second argument is the prefix for messages, so a bad key reads "s.json: ads.sdkKeyIS".
    auto settings = AdsSettings::FromJson(nlohmann::json::parse(c.section), "s.json: ads", error);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(settings.has_value(), error.empty());
    EXPECT_EQ(error.find("k-123"), std::string::npos);
  }
  std::string error;
  EXPECT_EQ(AdsSettings::FromJson(nlohmann::json::object(), "s", error)->AD_UNIT_APPOPEN, "NO")
      << "without a unit the placeholder stands";
  auto read = AdsSettings::FromJson(
      nlohmann::json::parse(R"({"AD_UNIT_APPOPEN": "ca-app-pub-1/2"})"), "s", error);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->AD_UNIT_APPOPEN, "ca-app-pub-1/2");
}

TEST(AdsSettings, TheSettingsFileGivesTheAdManagerItsAppKeyAndAdUnit) {
  engine::Log::SetEnabled(false);
  // The process id keeps test runs going on side by side out of each other's files.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("kavelo-ads-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "settings.json")
      << R"({"ads": {"sdkKeyIS": "k-123", "AD_UNIT_APPOPEN": "ca-app-pub-1/2"}})";
  Run::ProgramOptions options;
  options.headless = true;
  options.dataDir = (dir / "data").string();
  options.settingsFile = (dir / "settings.json").string();
  std::string error;
  auto session = Run::GameSession::Create(options, error);
  ASSERT_TRUE(session) << error;
  // The manager is looked up after one frame at the headless step.
  session->Frame(engine::Time::HEADLESS_DELTA_TIME);
  ASSERT_NE(AdsManager::Instance(), nullptr);
  EXPECT_EQ(AdsManager::Instance()->sdkKeyIS, "k-123");
  EXPECT_EQ(AdsManager::Instance()->AD_UNIT_APPOPEN, "ca-app-pub-1/2");
  // Ends the session before its data directory is deleted.
  session.reset();
  std::filesystem::remove_all(dir);
  engine::Log::SetEnabled(true);
}

}  // namespace
