/*
 * Feeds small JSON texts to the FromJson readers of the platform settings and checks both the
 * values they yield and the way they refuse. A reader gets the parsed JSON, a label or file path
 * that begins its messages, and an error string to fill, and its result tests false when the input
 * is refused. The section readers are called directly with a ready label, while PlatformSettings
 * gets a file path and must build the same kind of label from it. The tests share no state, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AppOpenNetworkSettings.h"
#include "platform/core/PlatformSettings.h"
#include "platform/remote_config/RemoteConfigSettings.h"

namespace platform {
namespace {

// The table covers acceptance and messages; the part after it checks that accepted numbers land in
// the right fields. The limits themselves are accepted for fill at 0, and values just past a
// limit, such as 601 seconds against 600, are refused.
TEST(AdNetworkSettings, ReadsValuesAndRefusesBadOnesNamingFileAndKey) {
  struct Case {
    const char* json;
    // A part is enough to match, so some rows pin the whole message and others only the key path.
    const char* errorPart;  // null: accepted
  } cases[] = {
      {R"({})", nullptr},
      {R"({"fill":0.25,"latency":2,"videoLength":3,"autoClose":0.5})", nullptr},
      {R"({"fill":0,"latency":0,"videoLength":0})", nullptr},
      {R"({"fill":1.5})", "s.json: adNetwork.fill: must be a number from 0 to 1"},
      {R"({"fill":-0.1})", "adNetwork.fill"},
      {R"({"latency":-1})", "s.json: adNetwork.latency: must be a number of seconds from 0 to 600"},
      {R"({"latency":1e308})",
       "s.json: adNetwork.latency: must be a number of seconds from 0 to 600"},
      {R"({"videoLength":601})", "adNetwork.videoLength"},
      {R"({"autoClose":-1e30})", "adNetwork.autoClose"},
      {R"({"revenue":1e300})", "adNetwork.revenue"},
      {R"({"videoLength":-5})", "adNetwork.videoLength"},
      {R"({"fill":"full"})", "adNetwork.fill"},
      {R"({"fil":1})", "adNetwork.fil: unknown key"},
      {R"([1])", "s.json: adNetwork: must be an object"},
  };
  for (const Case& c : cases) {
    // Adds the row's JSON to failures in this pass of the loop, since the line number alone would
    // not tell the rows apart.
    SCOPED_TRACE(c.json);
    std::string error;
    auto settings =
        AdNetworkSettings::FromJson(nlohmann::json::parse(c.json), "s.json: adNetwork", error);
    if (!c.errorPart) {
      // Prints the reader's own message if a row that should be accepted is refused.
      EXPECT_TRUE(settings) << error;
    } else {
      EXPECT_FALSE(settings);
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
  }
  // A fresh string, because the one in the loop ended with its pass.
  std::string error;
  auto read = AdNetworkSettings::FromJson(
      nlohmann::json::parse(R"({"fill":0.25,"latency":2,"videoLength":3})"), "x", error);
  // Stops the test here on a refusal, as the lines below dereference the result.
  ASSERT_TRUE(read);
  EXPECT_FLOAT_EQ(read->fill, 0.25f);
  EXPECT_FLOAT_EQ(read->latency, 2.0f);
  EXPECT_FLOAT_EQ(read->videoLength, 3.0f);
  // autoClose was left out of the JSON, so this reads the default, and a negative number stands
  // for no automatic closing.
  EXPECT_LT(read->autoClose, 0) << "by default only the close button closes an ad";
}

// One good source, then a wrong type and an unknown key. The same error string serves all three
// calls, and the exact comparison after the second call also shows that nothing is left in front
// of the new message.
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

TEST(PlatformSettings, ReadsItsSectionsFromTheSettingsFile) {
  // Expected values come from a default-built object, not from literals, so a changed default
  // needs no change in the table.
  const AdNetworkSettings defaultAds;
  struct Case {
    const char* what;
    const char* json;
    // Never opened by the test: the path starts the error messages and gives the folder for
    // relative sources. For example, "../values.json" in /cfg/sub/settings.json must become
    // /cfg/values.json.
    const char* file;
    const char* errorPart;  // null: accepted
    const char* source;     // remoteConfig.source when accepted
    float fill;             // adNetwork.fill when accepted
  } cases[] = {
      {"no sections", R"({"isTestAD": true})", "/cfg/settings.json", nullptr, "", defaultAds.fill},
      {"not an object", R"([1])", "/cfg/settings.json", nullptr, "", defaultAds.fill},
      {"a bad ad network value", R"({"adNetwork": {"latency": -1}})", "/cfg/settings.json",
       "/cfg/settings.json: adNetwork.latency", "", 0},
      {"a bad remote source", R"({"remoteConfig": {"source": 7}})", "/cfg/settings.json",
       "/cfg/settings.json: remoteConfig.source", "", 0},
      {"a relative source", R"({"remoteConfig": {"source": "remote/values.json"}})",
       "/cfg/settings.json", nullptr, "/cfg/remote/values.json", defaultAds.fill},
      {"a relative source going up", R"({"remoteConfig": {"source": "../values.json"}})",
       "/cfg/sub/settings.json", nullptr, "/cfg/values.json", defaultAds.fill},
      {"an absolute source", R"({"remoteConfig": {"source": "/srv/values.json"}})",
       "/cfg/settings.json", nullptr, "/srv/values.json", defaultAds.fill},
      {"an http source", R"({"remoteConfig": {"source": "http://127.0.0.1:8080/r.json"}})",
       "/cfg/settings.json", nullptr, "http://127.0.0.1:8080/r.json", defaultAds.fill},
      {"the ad network alone", R"({"adNetwork": {"fill": 0.5}})", "/cfg/settings.json", nullptr, "",
       0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    // A root that is not an object, such as [1], is accepted here and gives the defaults, whereas
    // a section reader refuses the same value.
    auto settings = PlatformSettings::FromJson(nlohmann::json::parse(c.json), c.file, error);
    if (c.errorPart) {
      EXPECT_FALSE(settings);
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
      // A refused row has no settings to look at, so the checks below must be skipped.
      continue;
    }
    // ASSERT leaves the whole test, not just this row, so rows after a failure here do not run.
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->remoteConfig.source, c.source);
    EXPECT_FLOAT_EQ(settings->adNetwork.fill, c.fill);
    // No accepted row sets these three, so they must keep their defaults even when adNetwork is
    // present with only a fill.
    EXPECT_FLOAT_EQ(settings->adNetwork.latency, defaultAds.latency);
    EXPECT_FLOAT_EQ(settings->adNetwork.videoLength, defaultAds.videoLength);
    EXPECT_FLOAT_EQ(settings->adNetwork.autoClose, defaultAds.autoClose);
  }
}

TEST(AdNetworkSettings, ARevenueGivenIsEveryImpressionsAndAbsentDrawsOne) {
  std::string error;
  auto given = AdNetworkSettings::FromJson(nlohmann::json::parse(R"({"revenue": 0.0015})"),
                                           "s.json: adNetwork", error);
  ASSERT_TRUE(given) << error;
  // The comparison is exact on purpose: 0.0015 stored as a float and widened again would no longer
  // equal the double.
  EXPECT_EQ(given->revenue, 0.0015) << "kept in double precision";
  // An explicit empty object, because a default-made nlohmann::json is null, which is a different
  // type of value.
  auto absent = AdNetworkSettings::FromJson(nlohmann::json::object(), "s.json: adNetwork", error);
  ASSERT_TRUE(absent);
  // Absence must stay distinguishable from a given revenue of 0, so the field itself is empty.
  EXPECT_FALSE(absent->revenue);
  EXPECT_FALSE(AdNetworkSettings::FromJson(nlohmann::json::parse(R"({"revenue": -1})"),
                                           "s.json: adNetwork", error));
  EXPECT_EQ(error,
            "s.json: adNetwork.revenue: must be a number of US dollars from 0 to 1000, not -1");
}

// paidMicros is tried with a fraction, one above its limit, a negative, and 18446744073709551615,
// the largest unsigned 64-bit number, which would turn into -1 if it were cast to a signed one
// before the range check.
TEST(AppOpenNetworkSettings, ReadsValuesAndRefusesBadOnesNamingFileAndKey) {
  struct Case {
    const char* json;
    const char* error;  // null: accepted
  } cases[] = {
      {R"({})", nullptr},
      {R"({"fill":0.5,"latency":0,"failToPresent":1,"paidMicros":1234567,"currency":"EUR"})",
       nullptr},
      {R"({"fill":2})", "s.json: appOpenNetwork.fill: must be a number from 0 to 1, not 2"},
      {R"({"latency":-0.5})", "s.json: appOpenNetwork.latency: must be a number of seconds"},
      {R"({"failToPresent":"sometimes"})", "s.json: appOpenNetwork.failToPresent: must be"},
      {R"({"paidMicros":1.5})",
       "s.json: appOpenNetwork.paidMicros: must be a whole number from 0 to 1000000000 (a "
       "thousand in the currency), not 1.5"},
      {R"({"paidMicros":1000000001})", "appOpenNetwork.paidMicros"},
      {R"({"latency":1e308})", "appOpenNetwork.latency"},
      {R"({"paidMicros":-3})", "appOpenNetwork.paidMicros"},
      {R"({"paidMicros":18446744073709551615})", "appOpenNetwork.paidMicros"},
      {R"({"currency":"eur"})", "s.json: appOpenNetwork.currency: must be a currency code"},
      {R"({"currency":"EURO"})", "appOpenNetwork.currency"},
      {R"({"currency":978})", "appOpenNetwork.currency"},
      {R"({"fil":1})",
       "s.json: appOpenNetwork.fil: unknown key (known: fill, latency, failToPresent, "
       "paidMicros, currency)"},
      {R"("all")", "s.json: appOpenNetwork: must be an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    auto settings = AppOpenNetworkSettings::FromJson(nlohmann::json::parse(c.json),
                                                     "s.json: appOpenNetwork", error);
    if (!c.error) {
      EXPECT_TRUE(settings) << error;
    } else {
      EXPECT_FALSE(settings);
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  std::string error;
  // latency is left out here, so the same call checks four values read and one default kept.
  auto read = AppOpenNetworkSettings::FromJson(
      nlohmann::json::parse(R"({"fill":0.5,"failToPresent":0.25,"paidMicros":1234567,
                                "currency":"EUR"})"),
      "x", error);
  ASSERT_TRUE(read) << error;
  EXPECT_FLOAT_EQ(read->fill, 0.5f);
  EXPECT_FLOAT_EQ(read->failToPresent, 0.25f);
  EXPECT_EQ(read->paidMicros, 1234567);
  EXPECT_EQ(read->currency, "EUR");
  EXPECT_FLOAT_EQ(read->latency, AppOpenNetworkSettings{}.latency);
  // The same currency rule reached through the whole file: the message must carry the file path
  // and the section name, which PlatformSettings has to put together itself.
  std::string sectionError;
  EXPECT_FALSE(PlatformSettings::FromJson(
      nlohmann::json::parse(R"({"appOpenNetwork": {"currency": "usd"}})"), "/cfg/s.json",
      sectionError));
  EXPECT_NE(sectionError.find("/cfg/s.json: appOpenNetwork.currency"), std::string::npos);
}

}  // namespace
}  // namespace platform
