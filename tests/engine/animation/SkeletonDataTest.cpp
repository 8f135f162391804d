/*
 * Checks the reading of skeleton JSON at three levels: `SkeletonData` turns one document into
 * slots, skins, animations and attachments, `SkeletonDataLibrary` finds documents by name and
 * caches them, and the game's own set is then loaded through a library. The parser cases run on
 * text in memory, while the library cases use fixture files or a temporary copy. A failure gives a
 * null pointer at both levels; the parser hands its reason back in a string, and the library keeps
 * it for `ErrorFor`. Tests that make a library fail hold a `LogCapture`, since such a failure is
 * logged as a warning.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../util/LogCapture.h"
#include "../util/TempDirectory.h"
#include "engine/animation/SkeletonDataLibrary.h"

namespace engine {
namespace {

// Adjacent string literals are joined at compile time, so `KAVELO_TEST_DIR` has to be defined as a
// quoted literal, not as a path object or a variable.
const std::filesystem::path FIXTURES = KAVELO_TEST_DIR "/engine/animation/skeletons";

TEST(SkeletonDataTest, ReadsSlotsSkinsAndAnimationsInFileOrder) {
  std::string error;
  auto data = SkeletonData::Load(FIXTURES / "figure.json", error);
  ASSERT_NE(data, nullptr) << error;
  EXPECT_EQ(data->Name(), "figure");
  EXPECT_EQ(data->Shape(), "boy");
  EXPECT_EQ(data->Slots(), (std::vector<std::string>{"body", "head"}));
  ASSERT_EQ(data->Skins().size(), 3u);
  // "red" comes first although "plain" is the default, so the default is taken from the document
  // here and not from the order.
  EXPECT_EQ(data->Skins()[0].name, "red");
  EXPECT_EQ(data->DefaultSkin().name, "plain");
  // `slotColors` runs parallel to `Slots()`: index 0 is "body" and index 1 is "head".
  EXPECT_EQ(data->FindSkin("red")->slotColors[0], (Color{1, 0, 0, 1}));
  // An alpha byte of 128 gives 128 / 255 = 0.50196. The tolerance is tight enough to reject a
  // rounded 0.5.
  EXPECT_NEAR(data->FindSkin("plain")->slotColors[1].a, 128 / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(data->FindAnimation("detect")->duration, 0.5f);
  EXPECT_EQ(data->FindAnimation("jump"), nullptr);
  EXPECT_EQ(data->SlotIndex("head"), 1);
  EXPECT_EQ(data->SlotIndex("tail"), -1);
  ASSERT_EQ(data->Attachments().size(), 2u);
  // "hat" is not among the slots "body" and "head", so an attachment's slot need not be one that
  // the skins colour.
  EXPECT_EQ(data->Attachments()[0].slot, "hat");
  EXPECT_EQ(data->FindAttachment("hat")->name, "cap");
  EXPECT_EQ(data->FindAttachment("hat")->color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(data->FindAttachment("hair")->name, "") << "a colour alone";
  EXPECT_EQ(data->FindAttachment("eyes"), nullptr);

  auto other = SkeletonData::Load(FIXTURES / "other.json", error);
  ASSERT_NE(other, nullptr) << error;
  EXPECT_EQ(other->DefaultSkin().name, "yellow") << "without defaultSkin, the first skin";
}

TEST(SkeletonDataTest, RefusesMalformedDocumentsNamingThePathAndReason) {
  const std::string slots = R"("slots": ["body"], )";
  const std::string skins = R"("skins": {"a": {"body": "#112233"}}, )";
  // The first two fragments end in a comma and this one does not, so it goes last, or is followed
  // by text that brings its own comma, as `, "shape": 3` does.
  const std::string animations = R"("animations": {"idle": {"duration": 1}})";
  struct Case {
    std::string text;
    std::string message;
  };
  // Each document departs from a valid one in a single respect, so that the expected reason is the
  // one reported. Paths are built from keys and zero-based indices: the second "body" in the list
  // of slots is /slots/1.
  const Case cases[] = {
      {"{ not json", "f.json: /: not valid JSON"},
      {"[1, 2]", "f.json: /: expected an object"},
      {"{" + skins + animations + "}", "f.json: /slots: expected a non-empty list"},
      {R"({"slots": ["body", "body"], )" + skins + animations + "}", "/slots/1: slot \"body\""},
      {"{" + slots + animations + "}", "f.json: /skins: expected a non-empty object"},
      {"{" + slots + R"("skins": {"a": {}}, )" + animations + "}",
       "f.json: /skins/a/body: missing colour"},
      {"{" + slots + R"("skins": {"a": {"body": "red"}}, )" + animations + "}",
       "f.json: /skins/a/body: expected \"#rrggbb\""},
      {"{" + slots + R"("skins": {"a": {"body": "#112233", "tail": "#000000"}}, )" + animations +
           "}",
       "f.json: /skins/a/tail: no such slot"},
      {"{" + slots + skins + R"("animations": {"idle": {"duration": 0}}})",
       "f.json: /animations/idle/duration: must be above 0"},
      {"{" + slots + skins + R"("animations": {"idle": 1}})",
       "f.json: /animations/idle/duration: expected a duration"},
      {"{" + slots + skins + animations + R"(, "defaultSkin": "b"})",
       "f.json: /defaultSkin: no skin \"b\""},
      {"{" + slots + skins + animations + R"(, "shape": 3})", "f.json: /shape: expected a string"},
      {"{" + slots + skins + animations + R"(, "attachments": []})",
       "f.json: /attachments: expected an object"},
      {"{" + slots + skins + animations + R"(, "attachments": {"hat": {"name": "cap"}}})",
       "f.json: /attachments/hat/color: expected \"#rrggbb\""},
      {"{" + slots + skins + animations +
           R"(, "attachments": {"hat": {"name": "", "color": "#000000"}}})",
       "f.json: /attachments/hat/name: expected a name"},
      {"{" + slots + skins + animations +
           R"(, "attachments": {"hat": {"color": "#000000", "size": 2}}})",
       "f.json: /attachments/hat/size: unknown key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    // "f" and "f.json" are only labels here: the text is already in memory, and the second one has
    // to come back at the head of the message.
    EXPECT_EQ(SkeletonData::Parse(c.text, "f", "f.json", error), nullptr);
    // The expected text may stand anywhere in the error, which lets a case give just the path and
    // the start of the reason.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(SkeletonDataLibraryTest, LoadsOnceAndKeepsTheData) {
  TempDirectory dir;
  std::filesystem::copy_file(FIXTURES / "figure.json", dir.Path() / "figure.json");
  SkeletonDataLibrary library(dir.Path());
  auto first = library.Get("figure");
  ASSERT_NE(first, nullptr);
  // With the file gone, a second read from disk could not succeed, so getting the same pointer
  // again proves that the cache answered.
  std::filesystem::remove(dir.Path() / "figure.json");
  EXPECT_EQ(library.Get("figure"), first) << "served from the cache";

  // The directory is the same one as before; the call alone must empty the cache, after which the
  // missing file makes `Get` fail.
  library.SetDirectory(dir.Path());
  LogCapture log;
  EXPECT_EQ(library.Get("figure"), nullptr) << "a new directory forgets the cache";
}

TEST(SkeletonDataLibraryTest, ReportsABadFileOnceWithFileAndPath) {
  SkeletonDataLibrary library(FIXTURES);
  LogCapture log;
  EXPECT_EQ(library.Get("broken"), nullptr);
  EXPECT_EQ(library.Get("broken"), nullptr);
  // Counted before "missing" is requested, so the two requests for "broken" are the only ones that
  // can have logged. A failure is therefore remembered as well as a success.
  ASSERT_EQ(log.Count(Log::Level::Warning), 1u);
  const std::string& message = log.Lines()[0].message;
  EXPECT_NE(message.find((FIXTURES / "broken.json").string()), std::string::npos) << message;
  EXPECT_NE(message.find("/skins/x/a"), std::string::npos) << message;
  // The log line may carry a lead-in before the file's path; from the path onwards it must equal
  // the stored error.
  EXPECT_EQ(library.ErrorFor("broken"), message.substr(message.find(FIXTURES.string())));

  EXPECT_EQ(library.Get("missing"), nullptr);
  EXPECT_NE(library.ErrorFor("missing").find("cannot be opened"), std::string::npos);
  EXPECT_EQ(library.ErrorFor("figure"), "");
}

// Seen from the "none" directory, "../figure" names the fixture figure.json one level up. Asking
// for "not a skeleton name" in the error shows that the name itself was refused, not that a file
// failed to open.
TEST(SkeletonDataLibraryTest, OnlyReadsPlainNamesInsideItsDirectory) {
  SkeletonDataLibrary library(FIXTURES / "none");
  LogCapture log;
  for (const char* name : {"../figure", "/etc/passwd", ".hidden", "a\\b", ""}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(library.Get(name), nullptr);
    EXPECT_NE(library.ErrorFor(name).find("not a skeleton name"), std::string::npos);
  }
}

// The figures the game asks for by name must all be present and complete.
TEST(ShippedSkeletons, EveryFigureHasItsSkinsAndAnimations) {
  SkeletonDataLibrary library;
  std::vector<std::string> figures{"character_base", "partner_base"};
  // Eleven numbers with two names each, plus the two base figures, make 24 names.
  for (int skin = 1; skin <= 11; ++skin) {
    figures.push_back("skin_" + std::to_string(skin));
    figures.push_back("partner_" + std::to_string(skin));
  }
  for (const std::string& name : figures) {
    SCOPED_TRACE(name);
    auto data = library.Get(name);
    ASSERT_NE(data, nullptr) << library.ErrorFor(name);
    for (const char* skin : {"default", "red", "blue", "rainbow"}) {
      EXPECT_NE(data->FindSkin(skin), nullptr) << skin;
    }
    for (const char* animation : {"idle", "run", "win", "die", "lose", "detect"}) {
      EXPECT_NE(data->FindAnimation(animation), nullptr) << animation;
    }
  }
  struct Prop {
    const char* name;
    std::vector<std::string> animations;
  };
  const Prop props[] = {{"banana", {"idle", "truot"}},
                        {"hole", {"idle", "truot"}},
                        {"monster", {"idle", "run", "attack"}},
                        {"fight", {"fight"}}};
  for (const Prop& prop : props) {
    SCOPED_TRACE(prop.name);
    auto data = library.Get(prop.name);
    ASSERT_NE(data, nullptr) << library.ErrorFor(prop.name);
    for (const std::string& animation : prop.animations) {
      EXPECT_NE(data->FindAnimation(animation), nullptr) << animation;
    }
  }
  // Counts every entry of the directory and loads it by its stem, so skin_1.json is requested as
  // "skin_1". The total must be the 24 figures plus the 4 props, 28 in all: a new skeleton file
  // fails the test until its name is added to one of the lists above.
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(library.Directory())) {
    ++files;
    EXPECT_NE(library.Get(entry.path().stem().string()), nullptr) << entry.path();
  }
  EXPECT_EQ(files, figures.size() + std::size(props));
}

}  // namespace
}  // namespace engine
