/*
 * Follows the skin catalogue from JSON text to its use: text is parsed into a catalogue or refused
 * with a message in an error string, and lookups and ownership questions are then asked of the
 * result. Field refusals start from one valid skin and break a single field, so the message can be
 * tied to that edit. The ownership tests use blank skins, because only the number of skins matters
 * there, and set the unlocked and ignored marks through GameData, outside the catalogue object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "game/data/GameData.h"
#include "game/data/SkinData.h"

namespace Data {
namespace {

using nlohmann::json;

// The base that the refusal cases edit, and the source of the values ReadsEveryField expects back.
// Its numbers all differ, so two fields read into each other's place would show.
json ValidSkin() {
  return json::parse(R"({"freeUnlock": false, "price": 2, "s1": "skin_icon_4",
    "s2": "skin_icon_4_on", "boyDataAsset": "skin_4", "girlDataAsset": "partner_4",
    "dis": 1.1, "mazeDisBonus": 0.2, "uiDis": [1.6, 0.1]})");
}

// Skips the parser, so it can also build an empty catalogue, which Parse refuses. The count must
// not be negative, since the cast would turn it into a huge size.
SkinData Catalogue(int skins) {
  SkinData data;
  data.skinInfos.resize(static_cast<std::size_t>(skins));
  return data;
}

TEST(SkinData, TheShippedCatalogueLoads) {
  std::string error;
  auto catalogue = SkinData::Load(SkinData::DefaultFile(), error);
  ASSERT_TRUE(catalogue) << error;
  const auto& skins = catalogue->skinInfos;
  // Fatal, because the fixed indexes below, up to 3, would read past the end of a shorter list.
  ASSERT_GE(skins.size(), 12u) << "the victory screen assumes at least 12 skins";
  EXPECT_EQ(skins[0].price, 0);
  EXPECT_EQ(skins[0].boyDataAsset, "character_base");
  EXPECT_EQ(skins[0].girlDataAsset, "partner_base");
  EXPECT_TRUE(skins[1].freeUnlock);
  EXPECT_EQ(skins[3].boyDataAsset, "skin_3");
  EXPECT_EQ(skins[3].girlDataAsset, "partner_3");
  EXPECT_EQ(skins[0].s1, "skin_icon_0");
  EXPECT_EQ(skins[0].s2, "skin_icon_0_on");
  // Starts at 1 because skin 0 costs nothing; each later skin must cost from 1 to 3.
  for (std::size_t i = 1; i < skins.size(); ++i) {
    EXPECT_GE(skins[i].price, 1) << "skin " << i;
    EXPECT_LE(skins[i].price, 3) << "skin " << i;
  }
}

TEST(SkinData, EveryShippedSkinNamesShippedSkeletons) {
  const std::filesystem::path skeletons = std::filesystem::path(KAVELO_CONTENT_DIR) / "skeletons";
  for (const SkinInfo& skin : SkinData::Shared().skinInfos) {
    // The braced list holds copies of both names and lives until the loop ends, so the reference
    // stays valid.
    for (const std::string& name : {skin.boyDataAsset, skin.girlDataAsset}) {
      EXPECT_TRUE(std::filesystem::exists(skeletons / (name + ".json"))) << name;
    }
  }
}

TEST(SkinData, SafeInfoIsNullOutsideTheCatalogue) {
  SkinData data = Catalogue(12);
  // Comparing addresses shows that the result points into the list and is not a copy. With 12
  // skins, 0 and 11 are the last valid indexes on either side, and 12 and -1 the first invalid
  // ones.
  EXPECT_EQ(data.SafeInfo(0), &data.skinInfos[0]);
  EXPECT_EQ(data.SafeInfo(11), &data.skinInfos[11]);
  EXPECT_EQ(data.SafeInfo(12), nullptr);
  EXPECT_EQ(data.SafeInfo(-1), nullptr);
}

TEST(SkinData, AllSkinUnlockedOnlyOnceEverySkinIsOwned) {
  engine::Engine engine;
  SkinData data = Catalogue(12);
  // With no skins there is none left to own, so the empty catalogue counts as fully unlocked.
  EXPECT_TRUE(Catalogue(0).AllSkinUnlocked());
  EXPECT_FALSE(data.AllSkinUnlocked()) << "only skin 0 is owned on a fresh install";
  // Unlocks skins 1 to 10, which with skin 0 makes 11 of 12, so a single missing skin must still
  // give false.
  for (int skin = 1; skin < 11; ++skin) GameData::SetUnlockSkill(skin);
  EXPECT_FALSE(data.AllSkinUnlocked());
  GameData::SetUnlockSkill(11);
  EXPECT_TRUE(data.AllSkinUnlocked());
}

TEST(SkinData, AllSkinIgnoredOnlyOnceEveryRewardIsDealtWith) {
  engine::Engine engine;
  SkinData data = Catalogue(12);
  EXPECT_TRUE(Catalogue(0).AllSkinIgnored());
  EXPECT_TRUE(Catalogue(2).AllSkinIgnored()) << "skins 0 and 1 start dealt with";
  for (int skin = 2; skin < 11; ++skin) GameData::SetSkinIgnored(skin);
  EXPECT_FALSE(data.AllSkinIgnored());
  GameData::SetSkinIgnored(11);
  EXPECT_TRUE(data.AllSkinIgnored());
}

TEST(SkinData, ARefusedCatalogueNamesTheFilePathAndReason) {
  // Places the edited skin behind an intact one, so the expected path /skinInfos/1 also proves
  // that the right index is reported.
  auto withSkin = [](const std::function<void(json&)>& edit) {
    json skin = ValidSkin();
    edit(skin);
    return json{{"skinInfos", json::array({ValidSkin(), skin})}}.dump();
  };
  // Each pair holds the input and a fragment the message must contain; some fragments stop early
  // and leave the rest of the wording open. The input with both an empty list and an extra key
  // expects the key to be named, so unknown keys are reported ahead of the empty list. The value
  // 1e300 is valid JSON and a finite double but does not fit a float, hence the refusal as not
  // finite.
  const std::pair<std::string, std::string> cases[] = {
      {"{\"skinInfos\": [", "skins.json: not valid JSON at byte"},
      {"[]", "skins.json: /skinInfos: the catalogue is an object"},
      {R"({"skinInfos": {}})", "skins.json: /skinInfos: the catalogue is an object"},
      {R"({"skinInfos": []})", "skins.json: /skinInfos: the catalogue needs at least skin 0"},
      {R"({"skinInfos": [], "extra": 1})", "skins.json: /extra: unknown key"},
      {R"({"skinInfos": [3]})", "skins.json: /skinInfos/0: a skin is an object"},
      {withSkin([](json& s) { s.erase("price"); }), "/skinInfos/1/price: missing"},
      {withSkin([](json& s) { s["price"] = -1; }),
       "/skinInfos/1/price: expected a number from 0 to 1000"},
      {withSkin([](json& s) { s["price"] = 1.5; }), "/skinInfos/1/price: expected a whole number"},
      {withSkin([](json& s) { s["price"] = 1e12; }), "/skinInfos/1/price: expected a whole"},
      {withSkin([](json& s) { s["freeUnlock"] = 1; }), "/skinInfos/1/freeUnlock: expected true"},
      {withSkin([](json& s) { s["dis"] = "far"; }), "/skinInfos/1/dis: expected a finite number"},
      {withSkin([](json& s) { s["dis"] = 1e300; }), "/skinInfos/1/dis: expected a finite number"},
      {withSkin([](json& s) { s["s1"] = 4; }), "/skinInfos/1/s1: expected a string"},
      {withSkin([](json& s) { s["s2"] = ""; }), "/skinInfos/1/s2: must not be empty"},
      {withSkin([](json& s) { s["boyDataAsset"] = ""; }), "/skinInfos/1/boyDataAsset: must not"},
      {withSkin([](json& s) { s["uiDis"] = {1}; }), "/skinInfos/1/uiDis: expected [x, y]"},
      {withSkin([](json& s) {
         // Two elements, so the length is right and only the type of the second is wrong. The JSON
         // library makes an array of this list because its elements are not key and value pairs.
         s["uiDis"] = {1, "a"};
       }),
       "/skinInfos/1/uiDis: expected [x, y]"},
      {withSkin([](json& s) { s["colour"] = "red"; }), "/skinInfos/1/colour: unknown key"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(SkinData::Parse(text, "skins.json", error));
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

TEST(SkinData, AMissingFileIsReportedNotFatal) {
  std::string error;
  EXPECT_FALSE(SkinData::Load("/nonexistent/skins.json", error));
  // The match is exact and includes the system's own text for a missing file.
  EXPECT_EQ(error, "/nonexistent/skins.json: cannot be opened (No such file or directory)");
  // A failed LoadShared must leave the shared catalogue untouched, which is why Shared() is asked
  // only afterwards.
  EXPECT_FALSE(SkinData::LoadShared("/nonexistent/skins.json", error));
  EXPECT_FALSE(SkinData::Shared().skinInfos.empty()) << "the shipped catalogue stays in use";
}

TEST(SkinData, ReadsEveryField) {
  std::string error;
  auto data = SkinData::Parse(json{{"skinInfos", json::array({ValidSkin()})}}.dump(), "t", error);
  ASSERT_TRUE(data) << error;
  const SkinInfo& skin = data->skinInfos[0];
  EXPECT_FALSE(skin.freeUnlock);
  EXPECT_EQ(skin.price, 2);
  EXPECT_EQ(skin.s1, "skin_icon_4");
  EXPECT_EQ(skin.s2, "skin_icon_4_on");
  EXPECT_EQ(skin.boyDataAsset, "skin_4");
  EXPECT_EQ(skin.girlDataAsset, "partner_4");
  EXPECT_FLOAT_EQ(skin.dis, 1.1f);
  EXPECT_FLOAT_EQ(skin.mazeDisBonus, 0.2f);
  // Compared exactly, unlike the two floats above, so each coordinate must come out as the same
  // float as its literal.
  EXPECT_EQ(skin.uiDis, (engine::Vec2{1.6f, 0.1f}));
}

}  // namespace
}  // namespace Data
