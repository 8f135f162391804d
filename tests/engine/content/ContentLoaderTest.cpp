/*
 * Exercises the way from a JSON document to a tree of template objects and back. LoadTemplate
 * reads a file below the content root or returns the cached tree, BuildTemplate starts from a
 * document already parsed, and Write turns a tree into JSON again. References are written as paths
 * and become pointers to objects, components or other templates. A failure comes back in the
 * result as a message, with no root. The fixture registers the sample components and writes two
 * files before each test.
 */
#include "engine/content/ContentLoader.h"

#include <gtest/gtest.h>

#include "ContentFiles.h"
#include "SampleComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ObjectReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace {

using engine::ContentDocument;
using engine::ContentLoader;
using engine::ContentResult;
using engine::Object;
using nlohmann::json;
using sample::EveryKind;
using sample::Partner;

constexpr const char* PARTNER_TEMPLATE = R"({
  "name": "partner",
  "components": [{"component": "SamplePartner", "id": 42}]
})";

// Every object key and every kind of field, written the way the writer writes them, so that
// reading and writing back must give the same document.
constexpr const char* LEVEL = R"({
  "name": "level",
  "tag": "Level",
  "layer": 3,
  "position": [1.5, -2],
  "rotation": 90,
  "scale": [2, 0.5],
  "components": [{
    "component": "SampleEveryKind",
    "flag": true,
    "count": -12,
    "speed": 2.5,
    "label": "hello",
    "offset": [0.25, -0.75],
    "tint": [0.5, 0.25, 1, 0.75],
    "ids": [1, 2, 3],
    "weights": [0.5, 1.5],
    "names": ["a", "b"],
    "points": [[0, 0], [1, 2]],
    "mood": 2,
    "range": {"min": -1, "max": 4},
    "waypoints": [
      {"point": [1, 1], "wait": 0.5, "marker": {"ref": "walls/wall"}},
      {"point": [2, 2], "wait": 0, "marker": null}
    ],
    "target": {"ref": "walls"},
    "partner": {"ref": "girl"},
    "hands": [{"ref": "hand"}, {"ref": ""}],
    "prefab": {"template": "templates/partner.json"},
    "prefabPartner": {"template": "templates/partner.json"}
  }],
  "children": [
    {"name": "girl", "components": [{"component": "SamplePartner", "id": 7}]},
    {"name": "walls", "active": false, "children": [{"name": "wall", "layer": 8}]},
    {"name": "hand", "components": [{"component": "SamplePartner", "enabled": false, "id": 0}]}
  ]
})";

// GoogleTest makes a new fixture for each test, so files, loader and cache start afresh; the
// component registrations outlive a test, and repeating them in SetUp is accepted.
class ContentLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sample::RegisterSampleComponents();
    files.Write("templates/partner.json", PARTNER_TEMPLATE);
    files.Write("levels/level.json", LEVEL);
  }

  // Built templates are cached by reference: a document that must be built anew needs a name
  // of its own.
  ContentResult Build(std::string_view text, std::string reference = "doc.json") {
    return loader.BuildTemplate(ContentDocument::Parse(std::move(reference), text));
  }

  ContentFiles files;
  // Members are initialised in the order they are declared, so files has to stay above loader,
  // which takes its root from it.
  ContentLoader loader{files.Root()};
};

TEST_F(ContentLoaderTest, ReadsEveryKindOfValue) {
  ContentResult result = loader.LoadTemplate("levels/level.json");
  ASSERT_TRUE(result.ok) << result.message;
  const Object& root = *result.root;
  EXPECT_EQ(root.Tag(), "Level");
  EXPECT_EQ(root.Layer(), 3);
  EXPECT_EQ(root.LocalPosition(), (engine::Vec2{1.5f, -2}));
  EXPECT_EQ(root.LocalRotation(), 90);
  EXPECT_EQ(root.LocalScale(), (engine::Vec2{2, 0.5f}));

  auto* every = root.GetComponent<EveryKind>();
  ASSERT_NE(every, nullptr);
  EXPECT_TRUE(every->flag);
  EXPECT_EQ(every->count, -12);
  EXPECT_EQ(every->tint, (engine::Color{0.5f, 0.25f, 1, 0.75f}));
  EXPECT_EQ(every->points, (std::vector<engine::Vec2>{{0, 0}, {1, 2}}));
  // Enums are stored as their number: Calm is 0 and Angry 1, so the 2 in LEVEL is Sleepy.
  EXPECT_EQ(every->mood, sample::Mood::Sleepy);
  EXPECT_EQ(every->range.max, 4);
  ASSERT_EQ(every->waypoints.size(), 2u);
  // Reference paths start below the root and name a child at each step, so walls/wall is the child
  // wall of walls.
  EXPECT_EQ(every->waypoints[0].marker.Get(), root.FindChild("walls/wall"));
  EXPECT_FALSE(every->waypoints[1].marker);

  EXPECT_EQ(every->target.Get(), root.FindChild("walls"));
  // A component reference is written as the path of its object; the type of the field decides
  // which component is taken from there.
  EXPECT_EQ(every->partner.Get(), root.FindChild("girl")->GetComponent<Partner>());
  ASSERT_EQ(every->hands.size(), 2u);
  // The second hand has an empty path, which stands for the root of the document.
  EXPECT_EQ(every->hands[1].Get(), &root);

  // Loading the level also loaded the template it names and left it in the cache. The prefab field
  // points at that cached tree itself, not at a copy.
  std::shared_ptr<Object> partnerTemplate = loader.Cached("templates/partner.json");
  ASSERT_NE(partnerTemplate, nullptr);
  EXPECT_EQ(every->prefab.Get(), partnerTemplate.get());
  EXPECT_EQ(every->prefabPartner->id, 42);

  EXPECT_FALSE(root.FindChild("walls")->ActiveSelf());
  EXPECT_EQ(root.FindChild("walls/wall")->Layer(), 8);
  EXPECT_FALSE(root.FindChild("hand")->GetComponent<Partner>()->Enabled());
}

TEST_F(ContentLoaderTest, WritesBackWhatItRead) {
  ContentResult result = loader.LoadTemplate("levels/level.json");
  ASSERT_TRUE(result.ok) << result.message;
  // Parsed JSON is compared, so spacing and key order do not count, but the set of keys does. The
  // writer has to leave out object keys at their default, such as the layer of girl, and yet keep
  // component fields like the wait of 0 and the null marker.
  EXPECT_EQ(loader.Write(*result.root), json::parse(LEVEL));
}

TEST_F(ContentLoaderTest, AcceptsShorthands) {
  ContentResult result = Build(R"({
    "name": "root",
    "components": [{"component": "SampleEveryKind", "speed": 3, "tint": "#FF000080",
                    "weights": [1, 2], "hands": [{"ref": "."}, null]}]
  })");
  ASSERT_TRUE(result.ok) << result.message;
  auto* every = result.root->GetComponent<EveryKind>();
  EXPECT_EQ(every->speed, 3);
  // The hex form has two digits for each channel with alpha last: 80 in hex is 128, about half
  // opaque.
  EXPECT_EQ(every->tint, engine::Color::FromBytes(255, 0, 0, 128));
  EXPECT_EQ(every->weights, (std::vector<float>{1, 2}));
  // A single dot names the root, just as the empty path does. The null after it gives an empty
  // reference but keeps its place in the list.
  EXPECT_EQ(every->hands[0].Get(), result.root.get());
  EXPECT_FALSE(every->hands[1]);
}

TEST_F(ContentLoaderTest, CopiesPointIntoTheCopyButKeepTemplates) {
  ContentResult result = loader.LoadTemplate("levels/level.json");
  ASSERT_TRUE(result.ok) << result.message;
  engine::Engine world;
  // References within the level move to their counterparts in the copy. The partner template lies
  // outside the copied tree, so the copy goes on sharing it with the original.
  Object* copy = world.Instantiate(*result.root);
  auto* every = copy->GetComponent<EveryKind>();
  EXPECT_EQ(every->target.Get(), copy->FindChild("walls"));
  EXPECT_EQ(every->partner.Get(), copy->FindChild("girl")->GetComponent<Partner>());
  EXPECT_EQ(every->prefab.Get(), loader.Cached("templates/partner.json").get());
}

TEST_F(ContentLoaderTest, ServesASecondLoadFromTheCache) {
  ContentResult first = loader.LoadTemplate("levels/level.json");
  ASSERT_TRUE(first.ok) << first.message;
  // With the file gone, a second success can only come from the cache. The extra "./" shows that
  // the reference is normalised before the lookup, so both spellings share one entry.
  files.Remove("levels/level.json");
  ContentResult second = loader.LoadTemplate("levels/./level.json");
  ASSERT_TRUE(second.ok) << second.message;
  EXPECT_EQ(second.root, first.root);
}

// One refused document: what labels the case when the test fails, path is the expected JSON
// pointer to the faulty value, and reason is a part of the message. List positions count from 0,
// so /children/1/components/0/sped is the field sped in the first component of the second child.
struct BadDocument {
  const char* what;
  const char* text;
  const char* path;
  const char* reason;
};

TEST_F(ContentLoaderTest, RefusesBadDocumentsNamingPathAndReason) {
  // Where a key is missing, the path stops at the object that lacks it; where a key is unknown or
  // its value wrong, it goes down to that key. The count of 3000000000 is a whole number but
  // exceeds the 2147483647 that a 32-bit int can hold.
  const BadDocument cases[] = {
      {"root not an object", "[]", "/", "expected an object"},
      {"missing name", R"({"name": "a", "children": [{"tag": "x"}]})", "/children/0",
       "missing \"name\""},
      {"name with a slash", R"({"name": "a/b"})", "/name", "must not contain '/'"},
      {"unknown object key", R"({"name": "a", "colour": 1})", "/colour", "unknown field"},
      {"layer out of range", R"({"name": "a", "layer": 32})", "/layer", "from 0 to 31"},
      {"negative layer", R"({"name": "a", "layer": -1})", "/layer", "from 0 to 31"},
      {"position not a pair", R"({"name": "a", "position": [1]})", "/position", "[x, y]"},
      {"children not a list", R"({"name": "a", "children": {}})", "/children", "array"},
      {"unknown component type",
       R"({"name": "a", "children": [{"name": "b", "components": [{"component": "Nope"}]}]})",
       "/children/0/components/0/component", "unknown component type 'Nope'"},
      {"component without type", R"({"name": "a", "components": [{"speed": 1}]})", "/components/0",
       "missing \"component\""},
      {"unknown field",
       R"({"name": "a", "children": [{"name": "b"}, {"name": "c",
           "components": [{"component": "SampleEveryKind", "sped": 1}]}]})",
       "/children/1/components/0/sped", "unknown field"},
      {"string for a number",
       R"({"name": "a", "components": [{"component": "SampleEveryKind", "speed": "fast"}]})",
       "/components/0/speed", "expected a number (got string)"},
      {"fraction for an integer",
       R"({"name": "a", "components": [{"component": "SampleEveryKind", "count": 1.5}]})",
       "/components/0/count", "integer"},
      {"integer too large",
       R"({"name": "a", "components": [{"component": "SampleEveryKind", "count": 3000000000}]})",
       "/components/0/count", "integer"},
      {"number for a bool",
       R"({"name": "a", "components": [{"component": "SampleEveryKind", "flag": 1}]})",
       "/components/0/flag", "true or false"},
      {"colour out of range",
       R"({"name": "a", "components": [{"component": "SampleEveryKind", "tint": [2, 0, 0, 1]}]})",
       "/components/0/tint", "fractions"},
      {"bad hex colour",
       R"({"name": "a", "components": [{"component": "SampleEveryKind", "tint": "#GG0000"}]})",
       "/components/0/tint", "#RRGGBB"},
      {"bad list element",
       R"({"name": "a", "components": [{"component": "SampleEveryKind", "ids": [1, "x"]}]})",
       "/components/0/ids/1", "integer"},
      {"unknown field in a record",
       R"({"name": "a", "components": [{"component": "SampleEveryKind",
           "range": {"min": 0, "mx": 1}}]})",
       "/components/0/range/mx", "unknown field"},
      {"record not an object",
       R"({"name": "a", "components": [{"component": "SampleEveryKind", "range": 5}]})",
       "/components/0/range", "expected an object"},
      {"record list element not an object",
       R"({"name": "a", "components": [{"component": "SampleEveryKind",
           "waypoints": [{"point": [0, 0]}, 3]}]})",
       "/components/0/waypoints/1", "expected an object"},
      {"reference of the wrong shape",
       R"({"name": "a", "components": [{"component": "SampleEveryKind", "target": "b"}]})",
       "/components/0/target", "{\"ref\": \"path\"}"},
      {"dangling reference",
       R"({"name": "a", "components": [{"component": "SampleEveryKind",
           "target": {"ref": "b/nowhere"}}], "children": [{"name": "b"}]})",
       "/components/0/target", "dangling reference 'b/nowhere'"},
      {"dangling reference in a record list",
       R"({"name": "a", "components": [{"component": "SampleEveryKind",
           "waypoints": [{"marker": {"ref": "gone"}}]}]})",
       "/components/0/waypoints/0/marker", "dangling reference 'gone'"},
      {"dangling reference in a list",
       R"({"name": "a", "components": [{"component": "SampleEveryKind",
           "hands": [{"ref": ""}, {"ref": "gone"}]}]})",
       "/components/0/hands/1", "dangling reference 'gone'"},
      {"ambiguous reference",
       R"({"name": "a", "components": [{"component": "SampleEveryKind", "target": {"ref": "w"}}],
           "children": [{"name": "w"}, {"name": "w"}]})",
       "/components/0/target", "ambiguous reference 'w'"},
      {"component reference to an object without it",
       R"({"name": "a", "components": [{"component": "SampleEveryKind",
           "partner": {"ref": "b"}}], "children": [{"name": "b"}]})",
       "/components/0/partner", "'b' has no component of the referenced type"},
      {"missing template",
       R"({"name": "a", "components": [{"component": "SampleEveryKind",
           "prefab": {"template": "missing.json"}}]})",
       "/components/0/prefab", "cannot load template 'missing.json': missing.json: "},
      {"template outside the content root",
       R"({"name": "a", "components": [{"component": "SampleEveryKind",
           "prefab": {"template": "../secret.json"}}]})",
       "/components/0/prefab", "climb out"},
      {"enabled not a bool",
       R"({"name": "a", "components": [{"component": "SamplePartner", "enabled": "no"}]})",
       "/components/0/enabled", "true or false"},
  };
  for (const BadDocument& bad : cases) {
    SCOPED_TRACE(bad.what);
    // The cases share the name doc.json. That works only while refused documents stay out of the
    // cache, since a cached one would be served in place of the next.
    ContentResult result = Build(bad.text);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.root, nullptr);
    std::string where = std::string("doc.json: ") + bad.path + ": ";
    // rfind at position 0 tests for a prefix: document and path have to open the message, while
    // the reason may stand anywhere in it.
    EXPECT_EQ(result.message.rfind(where, 0), 0u) << result.message;
    EXPECT_NE(result.message.find(bad.reason), std::string::npos) << result.message;
  }
}

TEST_F(ContentLoaderTest, RefusesObjectsNestedTooDeeply) {
  std::string text;
  // The loop opens MAX_DEPTH + 2 objects and the leaf adds one more, which is beyond the reader's
  // limit. Each of the opened objects costs two JSON levels, itself and its children list, and the
  // text has to stay within the parser's own limit too: that one reports "nested deeper", which
  // does not contain the "nest deeper" expected here.
  for (int i = 0; i <= engine::ObjectReader::MAX_DEPTH + 1; ++i)
    text += R"({"name": "n", "children": [)";
  text += R"({"name": "leaf"})";
  for (int i = 0; i <= engine::ObjectReader::MAX_DEPTH + 1; ++i) text += "]}";
  ContentResult result = Build(text);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("nest deeper"), std::string::npos) << result.message;
}

TEST_F(ContentLoaderTest, RefusesTemplatesThatContainThemselves) {
  // a needs b and b needs a. Loading has to notice that a is still being built when b asks for it,
  // otherwise it would recurse without end.
  files.Write("loop/a.json", R"({"name": "a", "components": [{"component": "SampleEveryKind",
    "prefab": {"template": "loop/b.json"}}]})");
  files.Write("loop/b.json", R"({"name": "b", "components": [{"component": "SampleEveryKind",
    "prefab": {"template": "loop/a.json"}}]})");
  ContentResult result = loader.LoadTemplate("loop/a.json");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("loop/a.json: the template refers back to itself"),
            std::string::npos)
      << result.message;
  EXPECT_EQ(loader.Cached("loop/a.json"), nullptr);
}

TEST_F(ContentLoaderTest, ReportsAMalformedFileWithItsByteOffset) {
  // The comma is byte 13, so the brace after it, where a key was expected, is byte 14.
  files.Write("levels/broken.json", "{\"name\": \"a\",}");
  ContentResult result = loader.LoadTemplate("levels/broken.json");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message.rfind("levels/broken.json: malformed JSON at byte 14", 0), 0u)
      << result.message;
}

TEST_F(ContentLoaderTest, ValidatorsRefuseTemplatesOfTheirKind) {
  std::vector<std::string> checked;
  // The validator applies to references that begin with levels/. It notes the names of the roots
  // it was given, and refuses through its return value, with error as the reason.
  loader.AddValidator("levels/", [&checked](const Object& root, std::string& error) {
    checked.push_back(root.Name());
    if (root.GetComponent<engine::Camera>()) return true;
    error = "a level needs a camera on its root";
    return false;
  });
  ContentResult level = loader.LoadTemplate("levels/level.json");
  EXPECT_FALSE(level.ok);
  // A validator judges the finished tree, so its message follows the reference with no JSON path
  // between them.
  EXPECT_EQ(level.message, "levels/level.json: a level needs a camera on its root");
  EXPECT_EQ(loader.Cached("levels/level.json"), nullptr);

  ContentResult other = loader.LoadTemplate("templates/partner.json");
  EXPECT_TRUE(other.ok) << other.message;
  // The partner template was loaded twice over, through the level and directly, yet the validator
  // saw the level alone.
  EXPECT_EQ(checked, std::vector<std::string>{"level"});

  // A check can also be passed for a single load. The template was loaded successfully just
  // before, so the check has to run even when the tree is already in the cache.
  ContentResult refused =
      loader.LoadTemplate("templates/partner.json", [](const Object& root, std::string& error) {
        error = "no " + root.Name() + " allowed here";
        return false;
      });
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.message, "templates/partner.json: no partner allowed here");
}

// What the writer makes of a fresh component of each registered type reads back unchanged:
// every field a component reflects has a form the reader accepts, defaults included.
TEST_F(ContentLoaderTest, EveryRegisteredComponentRoundTrips) {
  for (const std::string& name : engine::ComponentRegistry::Names()) {
    SCOPED_TRACE(name);
    auto root = Object::CreateTemplate("root");
    // The type is known only by name here, so the component is created first and attached
    // afterwards, in place of AddComponent with a type.
    root->Attach(engine::ComponentRegistry::Create(name));
    json written = loader.Write(*root);
    // A reference of its own for each component keeps Build from returning the tree cached for the
    // previous one.
    ContentResult read = Build(written.dump(), name + ".json");
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_EQ(loader.Write(*read.root), written);
  }
}

TEST_F(ContentLoaderTest, WritesReferencesItCannotNameAsNull) {
  auto root = Object::CreateTemplate("root");
  auto* every = root->AddComponent<EveryKind>();
  auto stranger = Object::CreateTemplate("stranger");
  // stranger stays alive to the end of the test, so the null is not due to an expired reference:
  // the object is neither inside the tree nor a template loaded from a file.
  every->target = engine::Ref<Object>(stranger);
  EXPECT_EQ(loader.Write(*root)["components"][0]["target"], nullptr);
}

}  // namespace
