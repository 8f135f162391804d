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
  struct Case {
    const char* section;
    const char* error;
  } cases[] = {
      {R"({"sdkKeyIS": "k-123"})", ""},
      {R"({})", ""},
      {R"({"sdkKeyIS": 123})", "s.json: ads.sdkKeyIS: must be a string"},
      {R"({"sdkkeyIS": "k-123"})", "s.json: ads.sdkkeyIS: unknown key (known: sdkKeyIS)"},
      {R"(["k-123"])", "s.json: ads: must be an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    std::string error;
    auto settings = AdsSettings::FromJson(nlohmann::json::parse(c.section), "s.json: ads", error);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(settings.has_value(), error.empty());
    EXPECT_EQ(error.find("k-123"), std::string::npos);
  }
}

TEST(AdsSettings, TheSettingsFileGivesTheAdManagerItsAppKey) {
  engine::Log::SetEnabled(false);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("kavelo-ads-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "settings.json") << R"({"ads": {"sdkKeyIS": "k-123"}})";
  Run::ProgramOptions options;
  options.headless = true;
  options.dataDir = (dir / "data").string();
  options.settingsFile = (dir / "settings.json").string();
  std::string error;
  auto session = Run::GameSession::Create(options, error);
  ASSERT_TRUE(session) << error;
  session->Frame(engine::Time::HEADLESS_DELTA_TIME);
  ASSERT_NE(AdsManager::Instance(), nullptr);
  EXPECT_EQ(AdsManager::Instance()->sdkKeyIS, "k-123");
  session.reset();
  std::filesystem::remove_all(dir);
  engine::Log::SetEnabled(true);
}

}  // namespace
