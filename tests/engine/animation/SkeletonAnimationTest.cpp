/*
 * Runs SkeletonAnimation components in a real Engine and checks their timing, completion
 * callbacks, skins and reinitialisation. Figure builds an object with a renderer and a component,
 * loaded from the fixture skeletons; the tests then set animations on its state and advance the
 * engine by whole frames of 1/60 second. Expected times and completion frames follow from the
 * fixture durations, 0.5 seconds for "detect" and 0.25 for "run". The skeleton library is shared,
 * so its directory is switched before each test and put back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../util/LogCapture.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonDataLibrary.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

class SkeletonAnimationTest : public testing::Test {
 protected:
  void SetUp() override {
    SkeletonDataLibrary::Shared().SetDirectory(KAVELO_TEST_DIR "/engine/animation/skeletons");
  }
  void TearDown() override {
    // The library outlives the fixture, and tests elsewhere in the same process would otherwise
    // look for their skeletons among these fixtures.
    SkeletonDataLibrary::Shared().SetDirectory(SkeletonDataLibrary::DEFAULT_DIRECTORY);
  }

  SkeletonAnimation* Figure(const char* data = "figure") {
    Object* object = engine.CreateObject("figure");
    object->AddComponent<MeshRenderer>();
    auto* anim = object->AddComponent<SkeletonAnimation>();
    anim->skeletonDataName = data;
    // Loads the data at once, so a test can use the state and the skeleton before the first frame
    // has run.
    anim->Initialize(true);
    return anim;
  }
  std::uint64_t Frame() { return engine.GetTime().FrameCount(); }

  Engine engine;
};

TEST_F(SkeletonAnimationTest, AnAnimationOnceCompletesOnceAtItsDuration) {
  SkeletonAnimation* anim = Figure();
  std::vector<std::uint64_t> completions;
  TrackEntry* entry = anim->GetState().SetAnimation(0, "detect", false);
  ASSERT_NE(entry, nullptr);
  entry->onComplete = [&] { completions.push_back(Frame()); };

  engine.RunFrames(15);
  // 15 frames of 1/60 second are 0.25 seconds, half of "detect".
  EXPECT_EQ(anim->CurrentAnimation(), "detect");
  EXPECT_NEAR(anim->CurrentTime(), 0.25f, 1e-4f);
  EXPECT_EQ(anim->GetSkeleton().PoseAnimation(), "detect");
  engine.RunFrames(45);
  // 0.5 seconds are 30 frames. The run goes on to frame 60, so a second completion would show up
  // here as well.
  EXPECT_EQ(completions, std::vector<std::uint64_t>{30});
  // The entry is still read after its completion, so a finished animation has to stay on its track
  // until it is replaced or cleared.
  EXPECT_TRUE(entry->IsComplete());
  EXPECT_FLOAT_EQ(anim->CurrentTime(), 0.5f) << "holds its last pose";
}

TEST_F(SkeletonAnimationTest, ALoopingAnimationCompletesEveryPeriod) {
  SkeletonAnimation* anim = Figure();
  std::vector<std::uint64_t> completions;
  anim->GetState().SetAnimation(0, "run", true)->onComplete = [&] {
    completions.push_back(Frame());
  };
  engine.RunFrames(65);
  EXPECT_EQ(completions, (std::vector<std::uint64_t>{15, 30, 45, 60}));
  // The animation's own time wraps at each period, 65 - 4 * 15 = 5 frames, while the entry's track
  // time below keeps counting through all 65.
  EXPECT_NEAR(anim->CurrentTime(), 5 / 60.0f, 1e-4f);
  EXPECT_NEAR(anim->GetState().GetCurrent(0)->TrackTime(), 65 / 60.0f, 1e-4f);
}

TEST_F(SkeletonAnimationTest, ACompletionMayStartTheNextAnimation) {
  SkeletonAnimation* anim = Figure();
  bool ready = false;
  anim->GetState().SetAnimation(0, "detect", false)->onComplete = [&] {
    // Replaces the entry whose callback is running at that moment, so the state has to cope with
    // its track changing in the middle of an update.
    anim->GetState().SetAnimation(0, "idle", true);
    ready = true;
  };
  // Ends exactly on the completion frame, which leaves the new animation no frame to advance in.
  engine.RunFrames(30);
  EXPECT_TRUE(ready);
  EXPECT_EQ(anim->CurrentAnimation(), "idle");
  EXPECT_EQ(anim->CurrentTime(), 0) << "the new one starts counting next frame";
  engine.RunFrames(10);
  EXPECT_NEAR(anim->CurrentTime(), 10 / 60.0f, 1e-4f);

  anim->GetState().SetAnimation(0, "run", true)->onComplete = [&] {
    // Clearing from inside a callback is the other case: "run" completes on frame 15, and the
    // remaining 5 frames update an empty track.
    anim->GetState().ClearTracks();
  };
  engine.RunFrames(20);
  EXPECT_EQ(anim->CurrentAnimation(), "");
}

TEST_F(SkeletonAnimationTest, ClearStopsEverythingOnTheTrack) {
  SkeletonAnimation* anim = Figure();
  int completions = 0;
  anim->GetState().SetAnimation(0, "run", true)->onComplete = [&] { ++completions; };
  // Stops 10 frames short of the first completion. Left playing, "run" would have completed four
  // times by frame 65.
  engine.RunFrames(5);
  anim->GetState().ClearTracks();
  engine.RunFrames(60);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(anim->GetState().GetCurrent(0), nullptr);
  EXPECT_EQ(anim->CurrentAnimation(), "");
  EXPECT_EQ(anim->CurrentTime(), 0);
}

TEST_F(SkeletonAnimationTest, UnknownAnimationsAndTracksLeaveNothingPlaying) {
  SkeletonAnimation* anim = Figure();
  anim->GetState().SetAnimation(0, "run", true);
  LogCapture log;
  // An unknown name does not leave the old animation running: "run" is gone as well.
  EXPECT_EQ(anim->GetState().SetAnimation(0, "fly", true), nullptr);
  EXPECT_EQ(anim->CurrentAnimation(), "");
  EXPECT_EQ(anim->GetState().SetAnimation(1, "run", true), nullptr);
  // One warning for the unknown animation and one for track 1.
  EXPECT_EQ(log.Count(Log::Level::Warning), 2u);
  // No expectation follows; the frames have to pass without trouble while nothing plays.
  engine.RunFrames(5);
}

TEST_F(SkeletonAnimationTest, SkinsSetSlotColoursAndSetupPoseRestoresThem) {
  SkeletonAnimation* anim = Figure();
  Skeleton& skeleton = anim->GetSkeleton();
  EXPECT_EQ(skeleton.SkinName(), "plain");

  EXPECT_TRUE(skeleton.SetSkin("red"));
  EXPECT_EQ(skeleton.SlotColor("body"), (Color{1, 0, 0, 1}));
  EXPECT_TRUE(skeleton.SetSkin("default")) << "the data's default skin, whatever its name";
  EXPECT_EQ(skeleton.SkinName(), "plain");

  LogCapture log;
  // A refused skin leaves the current one in place and logs a single warning.
  EXPECT_FALSE(skeleton.SetSkin("green"));
  EXPECT_EQ(skeleton.SkinName(), "plain");
  EXPECT_EQ(log.Count(Log::Level::Warning), 1u);

  skeleton.SetSkin("blue");
  skeleton.SetSlotColor("body", {0, 1, 0, 1});
  EXPECT_EQ(skeleton.SlotColor("body"), (Color{0, 1, 0, 1}));
  // Goes back to the colours of the current skin, blue, and not to those of the default skin
  // "plain".
  skeleton.SetSlotsToSetupPose();
  EXPECT_EQ(skeleton.SlotColor("body"), (Color{0, 0, 1, 1}));
  // "tail" is not a slot of this figure; asking for its colour gives opaque white.
  EXPECT_EQ(skeleton.SlotColor("tail"), (Color{1, 1, 1, 1}));
}

TEST_F(SkeletonAnimationTest, ScaleXAndSetupPose) {
  SkeletonAnimation* anim = Figure();
  Skeleton& skeleton = anim->GetSkeleton();
  EXPECT_EQ(skeleton.ScaleX(), 1);
  skeleton.SetScaleX(-1);
  EXPECT_EQ(skeleton.ScaleX(), -1);

  anim->GetState().SetAnimation(0, "idle", true);
  // Applies the animation to the skeleton without running a frame.
  anim->Refresh();
  EXPECT_EQ(skeleton.PoseAnimation(), "idle");
  anim->GetState().ClearTracks();
  skeleton.SetToSetupPose();
  EXPECT_EQ(skeleton.PoseAnimation(), "");
  EXPECT_EQ(skeleton.ScaleX(), -1) << "the set-up pose leaves the facing alone";
}

TEST_F(SkeletonAnimationTest, ReinitialisingWithOtherDataStartsAfresh) {
  SkeletonAnimation* anim = Figure();
  anim->GetSkeleton().SetScaleX(-1);
  anim->GetSkeleton().SetSkin("red");
  anim->GetState().SetAnimation(0, "run", true);

  // Changing the name alone loads nothing; the Initialize call after it does.
  anim->skeletonDataName = "other";
  anim->Initialize(true);
  ASSERT_TRUE(anim->IsValid());
  EXPECT_EQ(anim->GetSkeleton().Data()->Name(), "other");
  EXPECT_EQ(anim->GetSkeleton().SkinName(), "yellow");
  // Facing, skin and animation all belonged to the old skeleton, so none of them carries over.
  EXPECT_EQ(anim->GetSkeleton().ScaleX(), 1);
  EXPECT_EQ(anim->CurrentAnimation(), "");
  EXPECT_NE(anim->GetState().SetAnimation(0, "truot", false), nullptr);

  SCOPED_TRACE("without overwrite, the same data is kept as it is");
  anim->GetSkeleton().SetScaleX(-1);
  anim->Initialize(false);
  EXPECT_EQ(anim->GetSkeleton().ScaleX(), -1);
  EXPECT_EQ(anim->CurrentAnimation(), "truot");
}

TEST_F(SkeletonAnimationTest, MissingDataLeavesAQuietEmptyFigure) {
  // Created before the figure, because the warning comes while Figure initialises it.
  LogCapture log;
  SkeletonAnimation* anim = Figure("nobody");
  EXPECT_FALSE(anim->IsValid());
  EXPECT_GE(log.Count(Log::Level::Warning), 1u);
  EXPECT_EQ(anim->GetState().SetAnimation(0, "run", true), nullptr);
  EXPECT_FALSE(anim->GetSkeleton().SetSkin("red"));
  // A figure without data still has a state and a skeleton to call, so callers need no check of
  // their own first.
  anim->GetSkeleton().SetToSetupPose();
  engine.RunFrames(3);
  EXPECT_EQ(anim->CurrentAnimation(), "");
}

TEST_F(SkeletonAnimationTest, AuthoredFiguresStartThemselvesAndCopiesPlayOnTheirOwn) {
  // Nothing calls Initialize here: the instances have to start from the authored fields by
  // themselves.
  auto tmpl = Object::CreateTemplate("banana");
  tmpl->AddComponent<MeshRenderer>();
  auto* authored = tmpl->AddComponent<SkeletonAnimation>();
  authored->skeletonDataName = "figure";
  authored->initialSkinName = "blue";
  authored->animationName = "run";
  authored->timeScale = 2;

  auto* first = engine.Instantiate(*tmpl)->GetComponent<SkeletonAnimation>();
  engine.RunFrames(6);
  auto* second = engine.Instantiate(*tmpl)->GetComponent<SkeletonAnimation>();
  EXPECT_EQ(first->GetSkeleton().SkinName(), "blue");
  EXPECT_EQ(first->CurrentAnimation(), "run");
  // 6 / 60 * 2 = 0.2 seconds, still below the 0.25 second period, so the time has not wrapped yet.
  EXPECT_NEAR(first->CurrentTime(), 0.2f, 1e-4f) << "six frames at twice the speed";
  // Created after those frames, so it starts at 0 whatever the first copy has played.
  EXPECT_EQ(second->CurrentTime(), 0);
  EXPECT_EQ(first->GetRenderer(), first->GetObject().GetComponent<MeshRenderer>());

  SCOPED_TRACE("a hidden figure does not advance");
  first->GetObject().SetActive(false);
  engine.RunFrames(6);
  // Had it kept running, 0.4 seconds would have wrapped to 0.15. The second copy, still active,
  // covers its own 0.2 in the same frames.
  EXPECT_NEAR(first->CurrentTime(), 0.2f, 1e-4f);
  EXPECT_NEAR(second->CurrentTime(), 0.2f, 1e-4f);
}

}  // namespace
}  // namespace engine
