/*
 * Exercises the asset loader of a real engine against JSON files the fixture writes to disk,
 * checking in which frame a request completes and what its result holds. LoadAsync queues a
 * request and RunFrames delivers its callback, so a test requests, steps frames, then inspects the
 * completions it recorded. WaitIdle lets the background reads finish but delivers nothing. The
 * content cache is shared state: several tests delete a file after loading it to prove that a
 * later success came from memory.
 */
#include "engine/assets/AssetLoader.h"

#include <gtest/gtest.h>

#include <optional>

#include "../content/ContentFiles.h"
#include "../content/SampleComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace {

using engine::AssetResult;
using engine::AssetStatus;
using engine::Camera;
using engine::Engine;

// The one child is named "line", so a search for a child called "target" fails, which the
// validator test depends on. 7.5 has an exact float value, so it can be compared with plain
// equality.
constexpr const char* LEVEL = R"({
  "name": "level",
  "components": [{"component": "Camera", "orthographicSize": 7.5}],
  "children": [{"name": "line", "components": [{"component": "Camera"}]}]
})";

// One completion as a callback saw it, with the frame it ran in.
struct Completion {
  AssetResult result;
  // Read from the engine's clock inside the callback; the first frame run counts as 1.
  std::uint64_t frame = 0;
};

class AssetLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sample::RegisterSampleComponents();
    files.Write("levels/one.json", LEVEL);
    assets().SetContentRoot(files.Root());
  }

  engine::AssetLoader& assets() { return world.Assets(); }

  // The callback keeps a reference to the vector, so the vector must outlive any frame that may
  // deliver to it. Results are appended, so several requests can share one vector.
  engine::AssetLoader::Callback Record(std::vector<Completion>& into) {
    return [this, &into](const AssetResult& result) {
      into.push_back({result, world.GetTime().FrameCount()});
    };
  }

  // Declared before the engine so that it is destroyed after it: the loader is gone before the
  // files object is.
  ContentFiles files;
  Engine world;
};

TEST_F(AssetLoaderTest, CompletesInTheFrameAfterTheRequest) {
  std::vector<Completion> done;
  assets().LoadAsync("levels/one.json", Record(done));
  assets().WaitIdle();
  // The read is done by now, yet the request still counts as pending because no frame has
  // delivered it.
  EXPECT_TRUE(done.empty());
  EXPECT_EQ(assets().PendingCount(), 1u);

  world.RunFrames(1);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].frame, 1u);
  const AssetResult& result = done[0].result;
  ASSERT_TRUE(result.Succeeded()) << result.message;
  EXPECT_EQ(result.reference, "levels/one.json");
  EXPECT_EQ(result.asset->GetComponent<Camera>()->orthographicSize, 7.5f);
  EXPECT_EQ(result.asset, assets().Content().Cached("levels/one.json"));
  EXPECT_EQ(assets().PendingCount(), 0u);

  // Further frames must not deliver the same completion again.
  world.RunFrames(3);
  EXPECT_EQ(done.size(), 1u);
}

// The first load completes in frame 1 and requests the second from inside its callback. That
// request misses the deliveries of frame 1 and arrives in frame 2.
TEST_F(AssetLoaderTest, ALoadStartedByACompletionArrivesAFrameLater) {
  files.Write("levels/two.json", R"({"name": "two"})");
  std::vector<Completion> done;
  auto second = Record(done);
  assets().LoadAsync("levels/one.json", [this, &second](const AssetResult&) {
    assets().LoadAsync("levels/two.json", second);
  });
  world.RunFrames(1);
  EXPECT_TRUE(done.empty());
  world.RunFrames(1);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].frame, 2u);
  EXPECT_TRUE(done[0].result.Succeeded()) << done[0].result.message;
}

TEST_F(AssetLoaderTest, ASecondLoadIsServedFromTheCacheAtTheNextFrame) {
  std::vector<Completion> done;
  assets().LoadAsync("levels/one.json", Record(done));
  world.RunFrames(1);
  ASSERT_TRUE(done.at(0).result.Succeeded());
  // With the file gone, the second load can succeed only from the cache.
  files.Remove("levels/one.json");

  world.RunFrames(5);
  assets().LoadAsync("levels/one.json", Record(done));
  // Even a cache hit does not call back from inside LoadAsync, so callers see the same order of
  // events either way.
  EXPECT_EQ(done.size(), 1u);
  world.RunFrames(1);
  ASSERT_EQ(done.size(), 2u);
  // One frame for the first load and five idle ones make 6, so the request made after them
  // completes in frame 7.
  EXPECT_EQ(done[1].frame, 7u);
  EXPECT_TRUE(done[1].result.Succeeded()) << done[1].result.message;
  EXPECT_EQ(done[1].result.asset, done[0].result.asset);
}

TEST_F(AssetLoaderTest, RequestsForOneFileShareOneRead) {
  std::vector<Completion> done;
  assets().LoadAsync("levels/one.json", Record(done));
  assets().LoadAsync("levels/one.json", Record(done));
  world.RunFrames(1);
  ASSERT_EQ(done.size(), 2u);
  // Rules out two null assets passing the equality check below.
  EXPECT_NE(done[0].result.asset, nullptr);
  EXPECT_EQ(done[0].result.asset, done[1].result.asset);
}

TEST_F(AssetLoaderTest, FailuresNameTheFileAndWhatIsWrong) {
  // The text is 9 bytes long, so the error at byte 10 is where the input ends too early.
  files.Write("levels/malformed.json", "{\"name\": ");
  files.Write("levels/unknown.json",
              R"({"name": "a", "components": [{"component": "Camera", "zoom": 2}]})");
  struct Case {
    const char* reference;
    // The expected start of the message; what follows it, such as the JSON parser's own wording,
    // is left open.
    std::string message;
  };
  const Case cases[] = {
      {"levels/missing.json",
       "levels/missing.json: " + files.PathOf("levels/missing.json").string() +
           ": cannot be opened (No such file or directory)"},
      {"levels/malformed.json", "levels/malformed.json: malformed JSON at byte 10: "},
      {"levels/unknown.json", "levels/unknown.json: /components/0/zoom: unknown field"},
      {"../outside.json", "../outside.json: reference must not climb out of the content root"},
  };
  std::vector<Completion> done;
  for (const Case& c : cases) assets().LoadAsync(c.reference, Record(done));
  world.RunFrames(1);
  ASSERT_EQ(done.size(), std::size(cases));
  // Completions are looked up by reference, so the test does not depend on the order in which the
  // failures arrive.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    auto found = std::find_if(done.begin(), done.end(), [&c](const Completion& completion) {
      return completion.result.reference == c.reference;
    });
    ASSERT_NE(found, done.end());
    EXPECT_EQ(found->result.status, AssetStatus::Failed);
    EXPECT_EQ(found->result.asset, nullptr);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(found->result.message.rfind(c.message, 0), 0u) << found->result.message;
    EXPECT_FALSE(assets().IsCached(c.reference));
  }
}

TEST_F(AssetLoaderTest, TheWorkerReadsTheTemplatesALevelNames) {
  files.Write("templates/line.json", R"({"name": "line"})");
  files.Write("levels/with_line.json", R"({"name": "level", "components": [
    {"component": "SampleEveryKind", "prefab": {"template": "templates/line.json"}}]})");
  std::vector<Completion> done;
  assets().LoadAsync("levels/with_line.json", Record(done));
  assets().WaitIdle();
  // Everything was read off the main thread: the frame builds from memory.
  files.Remove("levels/with_line.json");
  // The level only names this file, so success without it shows that the template was read along
  // with the level.
  files.Remove("templates/line.json");
  world.RunFrames(1);
  ASSERT_EQ(done.size(), 1u);
  ASSERT_TRUE(done[0].result.Succeeded()) << done[0].result.message;
  auto* level = done[0].result.asset->GetComponent<sample::EveryKind>();
  // The prefab points at the cached template itself, not at a copy.
  EXPECT_EQ(level->prefab.Get(), assets().Content().Cached("templates/line.json").get());
}

TEST_F(AssetLoaderTest, LoadNowSharesTheCache) {
  // Returns its result directly, without a frame being run, and leaves the asset in the cache for
  // the asynchronous request below.
  AssetResult now = assets().LoadNow("levels/one.json");
  ASSERT_TRUE(now.Succeeded()) << now.message;
  files.Remove("levels/one.json");
  std::vector<Completion> done;
  assets().LoadAsync("levels/one.json", Record(done));
  world.RunFrames(1);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].result.asset, now.asset);

  AssetResult missing = assets().LoadNow("levels/none.json");
  EXPECT_FALSE(missing.Succeeded());
  // The message gives the reference, then the full path, then the reason. The text sought here
  // matches the end of that path together with the reason.
  EXPECT_NE(missing.message.find("levels/none.json: cannot be opened"), std::string::npos);
}

TEST_F(AssetLoaderTest, ValidatorsApplyToAsynchronousLoads) {
  // Registered under "levels/", so it judges levels/one.json. A rejection turns the load into a
  // failure whose message is the reference followed by the validator's text.
  assets().AddValidator("levels/", [](const engine::Object& root, std::string& error) {
    if (root.FindChild("target")) return true;
    error = "a level needs a target";
    return false;
  });
  std::vector<Completion> done;
  assets().LoadAsync("levels/one.json", Record(done));
  world.RunFrames(1);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_FALSE(done[0].result.Succeeded());
  EXPECT_EQ(done[0].result.message, "levels/one.json: a level needs a target");
}

TEST_F(AssetLoaderTest, WithoutLockstepAFinishedReadIsDeliveredAtTheNextFrame) {
  assets().SetLockstep(false);
  std::vector<Completion> done;
  assets().LoadAsync("levels/one.json", Record(done));
  // Needed here: the test promises next-frame delivery only for a read that has already finished.
  assets().WaitIdle();
  world.RunFrames(1);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_TRUE(done[0].result.Succeeded()) << done[0].result.message;
}

// No frame is run, so none of the 20 requests can be delivered before the inner scope destroys the
// engine. The files and the counter live outside that scope because the loader and its callbacks
// refer to them.
TEST(AssetLoaderShutdownTest, LoadsInFlightAreDroppedCleanly) {
  ContentFiles files;
  for (int i = 0; i < 20; ++i) files.Write("levels/" + std::to_string(i) + ".json", LEVEL);
  int completions = 0;
  {
    Engine world;
    world.Assets().SetContentRoot(files.Root());
    for (int i = 0; i < 20; ++i) {
      world.Assets().LoadAsync("levels/" + std::to_string(i) + ".json",
                               [&completions](const AssetResult&) { ++completions; });
    }
  }
  EXPECT_EQ(completions, 0);
}

}  // namespace
