#include <gtest/gtest.h>

#include <string>

#include "platform/ads/AdNetworkSettings.h"
#include "platform/remote_config/RemoteConfigSettings.h"

namespace platform {
namespace {

TEST(AdNetworkSettings, ReadsValuesAndRefusesBadOnesNamingFileAndKey) {
  struct Case {
    const char* json;
    const char* errorPart;  // null: accepted
  } cases[] = {
      {R"({})", nullptr},
      {R"({"fill":0.25,"latency":2,"videoLength":3,"autoClose":0.5})", nullptr},
      {R"({"fill":0,"latency":0,"videoLength":0})", nullptr},
      {R"({"fill":1.5})", "s.json: adNetwork.fill: must be a number from 0 to 1"},
      {R"({"fill":-0.1})", "adNetwork.fill"},
      {R"({"latency":-1})", "s.json: adNetwork.latency: must be a number of seconds, at least 0"},
      {R"({"videoLength":-5})", "adNetwork.videoLength"},
      {R"({"fill":"full"})", "adNetwork.fill"},
      {R"({"fil":1})", "adNetwork.fil: unknown key"},
      {R"([1])", "s.json: adNetwork: must be an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    auto settings =
        AdNetworkSettings::FromJson(nlohmann::json::parse(c.json), "s.json: adNetwork", error);
    if (!c.errorPart) {
      EXPECT_TRUE(settings) << error;
    } else {
      EXPECT_FALSE(settings);
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
  }
  std::string error;
  auto read = AdNetworkSettings::FromJson(
      nlohmann::json::parse(R"({"fill":0.25,"latency":2,"videoLength":3})"), "x", error);
  ASSERT_TRUE(read);
  EXPECT_FLOAT_EQ(read->fill, 0.25f);
  EXPECT_FLOAT_EQ(read->latency, 2.0f);
  EXPECT_FLOAT_EQ(read->videoLength, 3.0f);
  EXPECT_LT(read->autoClose, 0) << "by default only the close button closes an ad";
}

TEST(RemoteConfigSettings, SourceMustBeAText) {
  std::string error;
  auto ok = RemoteConfigSettings::FromJson(nlohmann::json::parse(R"({"source":"http://h/c"})"),
                                           "s.json: remoteConfig", error);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->source, "http://h/c");
  EXPECT_FALSE(RemoteConfigSettings::FromJson(nlohmann::json::parse(R"({"source":3})"),
                                              "s.json: remoteConfig", error));
  EXPECT_EQ(error,
            "s.json: remoteConfig.source: must be a text (a file path or an http:// address)");
  EXPECT_FALSE(RemoteConfigSettings::FromJson(nlohmann::json::parse(R"({"url":"x"})"),
                                              "s.json: remoteConfig", error));
  EXPECT_NE(error.find("remoteConfig.url: unknown key"), std::string::npos);
}

}  // namespace
}  // namespace platform
