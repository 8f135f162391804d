/*
 * Runs tweens against an engine whose frames are stepped by hand and checks the value they write,
 * when they finish and how often they say so. Most tests share one half-second alpha fade on a
 * panel, reset to its start before the test begins. The rest cover the shortcut that starts a
 * tween from the current value, the property behind each kind, and the easing curves.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTween.h"

namespace engine {
namespace {

class UiTweens : public UiFixture {
 protected:
  UiTweens() {
    fadeObject = engine.CreateObject("fade", canvasObject);
    panel = fadeObject->AddComponent<Panel>();
    fade = fadeObject->AddComponent<UiTween>();
    fade->kind = UiTween::Kind::Alpha;
    fade->fromValue = 0;
    fade->toValue = 1;
    fade->duration = 0.5f;
    fade->onFinished.Add([this] { ++finished; });
    // Writes the starting value to the panel, so its alpha is 0 before anything plays.
    fade->ResetToBeginning();
  }

  // The fade's 0.5 seconds in frames of 1/60 second.
  static constexpr int HALF_SECOND_FRAMES = 30;

  Object* fadeObject = nullptr;
  Panel* panel = nullptr;
  UiTween* fade = nullptr;
  int finished = 0;
};

TEST_F(UiTweens, ForwardReachesToAfterItsDuration) {
  fade->PlayForward();
  engine.RunFrames(HALF_SECOND_FRAMES / 2);
  // One frame moves the alpha by 1/30, about 0.033, so the tolerance allows less than one frame of
  // drift.
  EXPECT_NEAR(panel->Alpha(), 0.5f, 0.02f);
  EXPECT_EQ(finished, 0);
  engine.RunFrames(HALF_SECOND_FRAMES / 2);
  EXPECT_FLOAT_EQ(panel->Alpha(), 1);
  EXPECT_FALSE(fade->IsPlaying());
  EXPECT_EQ(finished, 1);
  // Further frames must not report the end again.
  engine.RunFrames(10);
  EXPECT_EQ(finished, 1);
}

TEST_F(UiTweens, ReverseReturnsToFromFromWhereverItIs) {
  fade->PlayForward();
  engine.RunFrames(HALF_SECOND_FRAMES);
  fade->PlayReverse();
  engine.RunFrames(HALF_SECOND_FRAMES);
  EXPECT_FLOAT_EQ(panel->Alpha(), 0);
  EXPECT_EQ(finished, 2);

  fade->PlayForward();
  engine.RunFrames(HALF_SECOND_FRAMES / 3);
  fade->PlayReverse();
  engine.RunFrames(HALF_SECOND_FRAMES / 3);
  // Ten frames forward reach a third, so ten frames back reach 0. The turn keeps the current
  // position and does not jump to the end first.
  EXPECT_FLOAT_EQ(panel->Alpha(), 0) << "a reverse from a third of the way takes a third";
  // The interrupted forward run reports nothing: the three are the full forward, the full reverse
  // and the short reverse.
  EXPECT_EQ(finished, 3);
}

TEST_F(UiTweens, ResetStopsAtTheStart) {
  fade->PlayForward();
  engine.RunFrames(HALF_SECOND_FRAMES / 2);
  fade->ResetToBeginning();
  EXPECT_FLOAT_EQ(panel->Alpha(), 0);
  EXPECT_FLOAT_EQ(fade->Factor(), 0);
  engine.RunFrames(HALF_SECOND_FRAMES);
  EXPECT_FLOAT_EQ(panel->Alpha(), 0) << "a reset tween does not resume";
  EXPECT_EQ(finished, 0);
}

TEST_F(UiTweens, DelayAndTimeScale) {
  fade->delay = 0.25f;
  fade->PlayForward();
  engine.RunFrames(HALF_SECOND_FRAMES / 2);
  // These 15 frames are used up by the 0.25 second delay, so the fade has not moved yet.
  EXPECT_FLOAT_EQ(panel->Alpha(), 0);
  engine.RunFrames(HALF_SECOND_FRAMES);
  EXPECT_EQ(finished, 1);

  fade->delay = 0;
  fade->ResetToBeginning();
  engine.GetTime().SetTimeScale(0);
  fade->PlayForward();
  engine.RunFrames(HALF_SECOND_FRAMES);
  EXPECT_FLOAT_EQ(panel->Alpha(), 0) << "paused game time";
  // Switched while the tween is still playing at time scale 0; it carries on from there without a
  // new PlayForward.
  fade->ignoreTimeScale = true;
  engine.RunFrames(HALF_SECOND_FRAMES);
  EXPECT_FLOAT_EQ(panel->Alpha(), 1);
}

TEST_F(UiTweens, FillTweenRunsFromTheCurrentFill) {
  Object* bar = MakeRect("bar", nullptr, {0, 0});
  auto* image = bar->AddComponent<UiImage>();
  image->SetFillAmount(0.2f);
  int done = 0;
  // No starting value is passed: the tween begins at the current fill of 0.2, so halfway to 0.4 it
  // reads 0.3.
  UiTween& fill = UiTween::Begin(*bar, UiTween::Kind::Fill, 0.5f, 0.4f);
  fill.onFinished.Add([&done] { ++done; });
  engine.RunFrames(HALF_SECOND_FRAMES / 2);
  EXPECT_NEAR(image->FillAmount(), 0.3f, 0.01f);
  engine.RunFrames(HALF_SECOND_FRAMES / 2);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.4f);
  EXPECT_EQ(done, 1);

  UiTween& again = UiTween::Begin(*bar, UiTween::Kind::Fill, 0.5f, 1.0f);
  EXPECT_EQ(&again, &fill) << "the object's fill tween is reused";
  engine.RunFrames(HALF_SECOND_FRAMES);
  EXPECT_FLOAT_EQ(image->FillAmount(), 1);
  // The listener added after the first Begin is still attached, so the second run raises the count
  // as well.
  EXPECT_EQ(done, 2);
}

TEST_F(UiTweens, EachKindDrivesItsProperty) {
  Object* item = MakeRect("item", nullptr, {0, 0});
  auto* image = item->AddComponent<UiImage>();
  auto* label = item->AddComponent<Label>();
  struct Case {
    UiTween::Kind kind;
    std::function<bool()> atEnd;
  };
  const Color gold{1, 0.8f, 0, 0.5f};
  // Exact comparison works because sampling at 1 must give the target itself. With no panel on the
  // item, Alpha goes to the image and label colours.
  const Case cases[] = {
      {UiTween::Kind::Scale,
       [&] {
         return item->LocalScale() == Vec2{2, 3};
       }},
      {UiTween::Kind::Position,
       [&] {
         return item->LocalPosition() == Vec2{2, 3};
       }},
      {UiTween::Kind::Colour, [&] { return image->colour == gold && label->colour == gold; }},
      {UiTween::Kind::Alpha, [&] { return image->colour.a == 0.25f && label->colour.a == 0.25f; }},
      {UiTween::Kind::Fill, [&] { return image->FillAmount() == 0.25f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    auto* tween = item->AddComponent<UiTween>();
    // Every target field is filled in for each case, and the kind alone decides which of them is
    // used.
    tween->kind = c.kind;
    tween->toVector = {2, 3};
    tween->toColour = gold;
    tween->toValue = 0.25f;
    tween->Sample(1);
    EXPECT_TRUE(c.atEnd());
  }
}

TEST_F(UiTweens, PlayOnShownRestartsEachShowing) {
  fade->playOnShown = true;
  fadeObject->SetActive(false);
  fadeObject->SetActive(true);
  engine.RunFrames(HALF_SECOND_FRAMES);
  EXPECT_EQ(finished, 1);
  fadeObject->SetActive(false);
  // Hiding leaves the finished value in place; showing again puts it back to the start at once,
  // before a frame runs.
  EXPECT_FLOAT_EQ(panel->Alpha(), 1);
  fadeObject->SetActive(true);
  EXPECT_FLOAT_EQ(panel->Alpha(), 0);
}

TEST(UiTweenEase, CurvesStartAndEndInPlace) {
  for (auto ease : {UiTween::Ease::Linear, UiTween::Ease::EaseIn, UiTween::Ease::EaseOut,
                    UiTween::Ease::EaseInOut, UiTween::Ease::OutBack}) {
    EXPECT_NEAR(UiTween::Evaluate(ease, 0), 0, 1e-5f);
    EXPECT_NEAR(UiTween::Evaluate(ease, 1), 1, 1e-5f);
  }
  // Values above 1 are legitimate here, so code using the curve cannot assume a result within
  // 0..1.
  EXPECT_GT(UiTween::Evaluate(UiTween::Ease::OutBack, 0.8f), 1) << "overshoots before settling";
}

}  // namespace
}  // namespace engine
