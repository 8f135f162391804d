/*
 * Checks that showing a screen hides the canvas it covers, and that hiding or destroying the
 * screen gives the canvas back. Screens start inactive, and a test switches them on and off, then
 * asks the lower canvas whether it is shown. Covers add up, so the canvas returns only when the
 * last screen over it is gone.
 */
#include "engine/ui/CanvasCover.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/ui/UiTween.h"

namespace engine {
namespace {

// The fixture's canvas is the layer under; each screen is a hidden object on a canvas above.
class CanvasCovers : public UiFixture {
 protected:
  Object* Screen(const std::string& name) {
    Object* screen = engine.CreateObject(name, upper);
    // Switched off before the cover is added, so that covered is set before the screen is first
    // shown.
    screen->SetActive(false);
    screen->AddComponent<CanvasCover>()->covered = Ref<Canvas>(canvas);
    return screen;
  }

  // Built by a member initializer, which runs after the UiFixture base is constructed, so engine
  // can be used here.
  Object* upper = [this] {
    Object* object = engine.CreateObject("upper");
    object->AddComponent<Canvas>()->sortingOrder = 1;
    return object;
  }();
};

TEST_F(CanvasCovers, HideTheCanvasUnderWhileAnyOfThemIsShown) {
  int clicks = 0;
  MakeButton("under", {0, 0}, clicks);
  Object* fail = Screen("fail");
  Object* victory = Screen("victory");
  struct Step {
    const char* what;
    Object* screen;
    bool show;
    bool underShown;
  };
  // The steps build on each other, so their order matters. Covers go 1, 2, 1, 0: in the third step
  // a plain on/off flag would bring the canvas back too early.
  const Step steps[] = {
      {"a screen shown", fail, true, false},
      {"a second one over it", victory, true, false},
      {"the first one hidden, the second still up", fail, false, false},
      {"the last one hidden", victory, false, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.screen->SetActive(step.show);
    EXPECT_EQ(canvas->IsShown(), step.underShown);
    std::vector<Canvas*> shown = Canvas::ShownInDrawOrder(engine);
    EXPECT_EQ(std::find(shown.begin(), shown.end(), canvas) != shown.end(), step.underShown);
    int before = clicks;
    Tap({0, 0});
    EXPECT_EQ(clicks - before, step.underShown ? 1 : 0) << "a covered canvas takes no press";
  }
}

TEST_F(CanvasCovers, LeaveWhatRunsOnTheCoveredCanvasRunning) {
  Object* under = MakeRect("under", nullptr, {0, 0});
  auto* grow = under->AddComponent<UiTween>();
  grow->kind = UiTween::Kind::Scale;
  grow->fromVector = {0, 0};
  grow->toVector = {1, 1};
  grow->duration = 0.5f;
  grow->PlayForward();
  // Covered before the first frame, so all 30 frames of the half-second tween pass while the
  // canvas is hidden.
  Screen("fail")->SetActive(true);
  engine.RunFrames(30);
  EXPECT_FALSE(grow->IsPlaying()) << "the tween ended on time under the cover";
  EXPECT_NEAR(under->LocalScale().x, 1, 1e-4f);
}

TEST_F(CanvasCovers, GiveTheirCoverBackWhenDestroyed) {
  Object* fail = Screen("fail");
  fail->SetActive(true);
  ASSERT_FALSE(canvas->IsShown());
  // Destroyed while still shown, with no SetActive(false) first, so the cover has to be released
  // by the destruction itself.
  fail->Destroy();
  engine.RunFrames(1);
  EXPECT_TRUE(canvas->IsShown());
}

TEST_F(CanvasCovers, AreNotCopiedWithWhatTheyCover) {
  Object* fail = Screen("fail");
  fail->SetActive(true);
  ASSERT_FALSE(canvas->IsShown());
  // Copied while covered: the covers held on the original must not carry over, as no screen would
  // ever release them from the copy.
  Object* copy = engine.Instantiate(*canvasObject);
  EXPECT_TRUE(copy->GetComponent<Canvas>()->IsShown()) << "the copy is a layer of its own";

  Object* secondScreen = engine.Instantiate(*fail, upper);
  // The copied screen still covers the same canvas, so two covers were held and one remains after
  // this.
  fail->SetActive(false);
  EXPECT_FALSE(canvas->IsShown()) << "the copied screen, shown, holds a cover of its own";
  secondScreen->SetActive(false);
  EXPECT_TRUE(canvas->IsShown());
}

}  // namespace
}  // namespace engine
