/*
 * Samples the pose that FigurePose::For computes from an animation name, a time and a length, at
 * moments where the motion is easy to predict. No engine or drawing is involved: each call stands
 * alone, so poses at different times can be compared directly.
 */
#include "app/render/FigurePose.h"

#include <gtest/gtest.h>

#include <string>

#include "app/art/FigureArt.h"

namespace {

using App::FigureArt;
using App::FigurePose;

TEST(FigurePoseTest, RunBobsAndSwingsItsLegsOnEachStep) {
  FigurePose start = FigurePose::For("run", 0, 0.6f);
  // A quarter of the 0.6 period, where the figure is off the ground and its legs are apart.
  FigurePose stride = FigurePose::For("run", 0.15f, 0.6f);
  EXPECT_NEAR(start.lift, 0, 1e-4);
  EXPECT_GT(stride.lift, 0.05f);
  EXPECT_GT(std::abs(stride.legSwing), 20);
  // A looping animation repeats: one period later the pose is the same.
  EXPECT_NEAR(FigurePose::For("run", 0.75f, 0.6f).lift, stride.lift, 1e-4);
}

TEST(FigurePoseTest, WinJumpsWithRaisedArmsAndAHappyFace) {
  FigurePose top = FigurePose::For("win", 0.25f, 1);
  EXPECT_GT(top.lift, 0.25f);
  EXPECT_GT(top.armRaise, 90);
  EXPECT_STREQ(top.face, FigureArt::FACE_HAPPY);
}

TEST(FigurePoseTest, DieAndSlipEndLyingDownTheOtherWayRound) {
  // Time equals length in both calls, so these are the final poses.
  FigurePose died = FigurePose::For("die", 0.8f, 0.8f);
  FigurePose slipped = FigurePose::For("truot", 0.6f, 0.6f);
  EXPECT_NEAR(died.bodyAngle, -90, 1e-3);
  EXPECT_NEAR(slipped.bodyAngle, 90, 1e-3);
  EXPECT_STREQ(died.face, FigureArt::FACE_DEAD);
  // Falling takes a moment: half-way through the fall the figure is still turning.
  EXPECT_GT(FigurePose::For("die", 0.1f, 0.8f).bodyAngle, -90);
}

TEST(FigurePoseTest, DetectShowsTheMarkAndOtherAnimationsDoNot) {
  EXPECT_TRUE(FigurePose::For("detect", 0.3f, 0.5f).alert);
  EXPECT_GT(FigurePose::For("detect", 0.3f, 0.5f).alertScale, 0.8f);
  for (const char* name : {"idle", "run", "win", "die", "lose", "", "unknown"}) {
    EXPECT_FALSE(FigurePose::For(name, 0.3f, 1).alert) << name;
  }
}

TEST(FigurePoseTest, EveryPoseHasAFace) {
  for (const char* name : {"idle", "run", "win", "die", "truot", "detect", "lose", "?"}) {
    // The length is 0 here, so a face is required even when there is no period to measure the time
    // against, and for a name that is not known.
    FigurePose pose = FigurePose::For(name, 0.2f, 0);
    ASSERT_NE(pose.face, nullptr) << name;
  }
  EXPECT_STREQ(FigurePose::For("lose", 0.2f, 1).face, FigureArt::FACE_SAD);
}

}  // namespace
