/*
 * Plays pointer input against buttons and toggles in a running engine and checks what is clicked,
 * how it looks and which one a lookup returns. The fixture queues a pointer event in canvas units
 * and runs a frame after it, so an assertion right after PointerDown, PointerMove or PointerUp
 * sees its result. Buttons are 200 x 100 units around their position, and the overlap, clip and
 * cover tests rest on that size. Click counters are locals of the tests, captured by reference in
 * the buttons' listeners, so a counter has to outlive its button's last click.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

using ButtonClicks = UiFixture;

TEST_F(ButtonClicks, TapOnAShownEnabledButtonClicksOnce) {
  int clicks = 0;
  MakeButton("play", {100, 200}, clicks);
  Tap({150, 220});
  EXPECT_EQ(clicks, 1);
  Tap({300, 200});
  EXPECT_EQ(clicks, 1) << "a tap beside the button";
}

// Each case breaks one link in the chain that makes a button clickable: its own flag, its
// component, its object, its parent or the canvas. Both ways in must refuse, the pointer and
// Click(), which reports the refusal by returning false.
TEST_F(ButtonClicks, UnclickableButtonsIgnorePointerAndProgrammaticClicks) {
  struct Case {
    const char* what;
    std::function<void(Button&)> makeUnclickable;
  };
  const Case cases[] = {
      {"not interactable", [](Button& b) { b.SetInteractable(false); }},
      {"component disabled", [](Button& b) { b.SetEnabled(false); }},
      {"object hidden", [](Button& b) { b.GetObject().SetActive(false); }},
      {"parent hidden", [](Button& b) { b.GetObject().Parent()->SetActive(false); }},
      {"canvas hidden", [this](Button&) { canvasObject->SetActive(false); }},
      {"canvas disabled", [this](Button&) { canvas->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The "canvas hidden" case leaves the whole canvas off; without this the case after it would
    // pass whatever its own change did.
    canvasObject->SetActive(true);
    canvas->SetEnabled(true);
    int clicks = 0;
    Object* group = engine.CreateObject("group", canvasObject);
    Button* button = MakeButton("b", {0, 0}, clicks, group);
    c.makeUnclickable(*button);
    Tap({0, 0});
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(clicks, 0);
    // The listener refers to this round's `clicks`, so the button must not be left at (0, 0) for
    // the next round's tap.
    group->Destroy();
    engine.RunFrames(1);
  }
}

TEST_F(ButtonClicks, ReEnabledButtonClicksAgain) {
  int clicks = 0;
  Button* button = MakeButton("replay", {0, 0}, clicks);
  button->SetInteractable(false);
  Tap({0, 0});
  button->SetInteractable(true);
  Tap({0, 0});
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonClicks, ReleaseOutsideCancelsAndReleaseBackOverClicks) {
  int clicks = 0;
  Button* button = MakeButton("next", {0, 0}, clicks);
  PointerDown({0, 0});
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(button->CurrentVisualState(), Button::VisualState::Pressed);
  PointerMove({500, 500});
  EXPECT_EQ(button->CurrentVisualState(), Button::VisualState::Normal) << "dragged off";
  PointerUp({500, 500});
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(clicks, 0);

  PointerDown({0, 0});
  PointerMove({500, 500});
  PointerMove({10, 10});
  PointerUp({10, 10});
  EXPECT_EQ(clicks, 1) << "back over the pressed button before release";
}

TEST_F(ButtonClicks, ReleaseOverAnotherButtonClicksNeither) {
  int first = 0;
  int second = 0;
  MakeButton("first", {0, 0}, first);
  MakeButton("second", {0, 300}, second);
  PointerDown({0, 0});
  // The second button covers y 250..350, clear of the first at -50..50, so down and up land on
  // different buttons. The sum catches a click on either.
  PointerUp({0, 300});
  EXPECT_EQ(first + second, 0);
}

TEST_F(ButtonClicks, ButtonHiddenWhilePressedDoesNotClick) {
  int clicks = 0;
  Button* button = MakeButton("back", {0, 0}, clicks);
  PointerDown({0, 0});
  button->GetObject().SetActive(false);
  PointerUp({0, 0});
  button->GetObject().SetActive(true);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->IsPressed());
}

TEST_F(ButtonClicks, OverlappingButtonsTheTopmostTakesTheClick) {
  int below = 0;
  int above = 0;
  int child = 0;
  Button* lower = MakeButton("lower", {0, 0}, below);
  MakeButton("upper", {50, 0}, above);
  // x 20 lies in both buttons, `lower` at -100..100 and `upper` at -50..150.
  Tap({20, 0});
  EXPECT_EQ(above, 1) << "a later sibling draws and hits on top";
  EXPECT_EQ(below, 0);

  MakeButton("child", {0, 0}, child, &lower->GetObject());
  // x -80 is left of `upper`, which begins at -50, so only `lower` and its child compete here.
  Tap({-80, 0});
  EXPECT_EQ(child, 1) << "a child draws over its parent";

  Object* popupObject = engine.CreateObject("popup");
  popupObject->AddComponent<Canvas>()->sortingOrder = 5;
  int popup = 0;
  MakeButton("close", {0, 0}, popup, popupObject);
  engine.CreateObject("later", canvasObject);  // later in the scene, still under the popup
  // Four buttons lie under this point, `lower`, `child`, `upper` and `close`; the sorting order of
  // 5 decides before the order of objects does.
  Tap({20, 0});
  EXPECT_EQ(popup, 1) << "a higher canvas wins whatever the hierarchy";
  EXPECT_EQ(above, 1);
}

TEST_F(ButtonClicks, ClippedButtonIsHitOnlyInsideTheClip) {
  Object* list = engine.CreateObject("list", canvasObject);
  auto* panel = list->AddComponent<Panel>();
  panel->clipping = true;
  panel->clipSize = {200, 200};
  int clicks = 0;
  MakeButton("item", {150, 0}, clicks, list);  // spans x 50..250, visible part 50..100
  Tap({200, 0});
  EXPECT_EQ(clicks, 0);
  Tap({80, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClicks, BlockingPanelsAndDisabledButtonsCoverWhatIsBelow) {
  int clicks = 0;
  MakeButton("under", {0, 0}, clicks);
  Object* overlay = engine.CreateObject("overlay", canvasObject);
  overlay->AddComponent<Panel>()->blocksPointer = true;  // no rect: the whole canvas
  Tap({0, 0});
  EXPECT_EQ(clicks, 0);
  // No button is near this point: only the panel can make it count as UI, as the same query after
  // hiding the panel confirms.
  EXPECT_TRUE(engine.Ui().IsOverUi(Screen({400, -900})));

  overlay->SetActive(false);
  EXPECT_FALSE(engine.Ui().IsOverUi(Screen({400, -900})));
  int coverClicks = 0;
  MakeButton("cover", {0, 0}, coverClicks)->SetInteractable(false);
  Tap({0, 0});
  EXPECT_EQ(clicks + coverClicks, 0) << "a disabled button on top does not pass the press down";
  EXPECT_TRUE(engine.Ui().IsOverUi(Screen({0, 0})));
}

TEST_F(ButtonClicks, VisualStatePicksTheSpriteOnTheImage) {
  int clicks = 0;
  Button* button = MakeButton("skin", {0, 0}, clicks);
  auto* image = button->GetObject().AddComponent<UiImage>();
  button->normalSprite = "btn_green";
  button->pressedSprite = "btn_green_down";
  button->disabledSprite = "btn_grey";
  // The sprite names are set as fields after the button exists, and this call puts the one for the
  // current state on the image. The state changes below reach the image without another call.
  button->ApplyVisual();
  EXPECT_EQ(image->sprite, "btn_green");
  button->SetInteractable(false);
  EXPECT_EQ(button->CurrentVisualState(), Button::VisualState::Disabled);
  EXPECT_EQ(image->sprite, "btn_grey");
  button->SetInteractable(true);
  PointerDown({0, 0});
  EXPECT_EQ(image->sprite, "btn_green_down");
  PointerUp({0, 0});
  EXPECT_EQ(button->CurrentVisualState(), Button::VisualState::Hover)
      << "the pointer still rests on it";
  EXPECT_EQ(image->sprite, "btn_green") << "no hover sprite: the normal one";
}

TEST_F(ButtonClicks, HoverFollowsThePointerAndEndsWhenDisabled) {
  int clicks = 0;
  Button* button = MakeButton("settings", {0, 0}, clicks);
  PointerMove({0, 0});
  EXPECT_EQ(button->CurrentVisualState(), Button::VisualState::Hover);
  PointerMove({0, 400});
  EXPECT_EQ(button->CurrentVisualState(), Button::VisualState::Normal);
  PointerMove({0, 0});
  button->SetInteractable(false);
  // No pointer event is queued for this frame: the hover has to end through the frame alone, with
  // the pointer lying still.
  engine.RunFrames(1);
  EXPECT_FALSE(button->IsHovered()) << "the pointer rests, but the button no longer takes it";
}

TEST_F(ButtonClicks, DisablingDropsAPressInProgress) {
  int clicks = 0;
  Button* button = MakeButton("hint", {0, 0}, clicks);
  PointerDown({0, 0});
  // The press began on an enabled button, so what is tested is the change between down and up.
  button->SetInteractable(false);
  PointerUp({0, 0});
  EXPECT_EQ(clicks, 0);

  PointerDown({0, 0});
  button->SetInteractable(false);
  button->SetInteractable(true);
  PointerUp({0, 0});
  EXPECT_EQ(clicks, 0) << "enabled again before the release: the press was still dropped";
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClicks, CopiedButtonKeepsItsLookButNotItsListeners) {
  int clicks = 0;
  Button* button = MakeButton("item", {0, 0}, clicks);
  button->normalSprite = "ribbon_blue";
  // Off is not the state a new button starts in, so finding it on the copy proves that the flag
  // was copied.
  button->SetInteractable(false);
  Object* copy = engine.Instantiate(button->GetObject(), canvasObject);
  auto* copied = copy->GetComponent<Button>();
  EXPECT_EQ(copied->normalSprite, "ribbon_blue");
  EXPECT_FALSE(copied->Interactable());
  // The original's listener refers to this test's `clicks`; a copy that carried it over would add
  // to the original's count.
  EXPECT_TRUE(copied->onClick.Empty());
}

using Toggles = UiFixture;

TEST_F(Toggles, ClickFlipsAndReportsTheNewValue) {
  Object* object = MakeRect("music", nullptr, {0, 0});
  auto* toggle = object->AddComponent<Toggle>();
  Object* check = engine.CreateObject("check", object);
  toggle->checkmark = check;
  toggle->SetIsOn(true, false);
  std::vector<bool> changes;
  toggle->onValueChanged.Add([&changes](bool on) { changes.push_back(on); });

  Tap({0, 0});
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(check->ActiveSelf());
  EXPECT_TRUE(toggle->Click());
  EXPECT_TRUE(check->ActiveSelf());
  // The two reported changes are the tap (on to off) and Click() (off to on). Setting on while on
  // changes nothing, and the last set turns it off without a notice.
  toggle->SetIsOn(true);
  toggle->SetIsOn(false, false);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}))
      << "no notice for an unchanged value or a silent set";

  toggle->SetInteractable(false);
  Tap({0, 0});
  EXPECT_FALSE(toggle->IsOn());
}

using FindByName = UiFixture;

// Four buttons share the name `close`. The disabled one is created last and so lies topmost, yet
// `upper` is returned: being clickable counts before the order. As `upper` and then `lower` are
// taken away the search falls back, in the end to a button that refuses the click, and nullptr is
// kept for a name no button has.
TEST_F(FindByName, PrefersTheShownEnabledTopmostOne) {
  int hiddenClicks = 0;
  int disabledClicks = 0;
  int lowerClicks = 0;
  int upperClicks = 0;
  Object* popup = engine.CreateObject("popup", canvasObject);
  MakeButton("close", {0, 0}, hiddenClicks, popup);
  popup->SetActive(false);
  Button* lower = MakeButton("close", {0, 0}, lowerClicks);
  Button* upper = MakeButton("close", {0, 500}, upperClicks);
  MakeButton("close", {0, -500}, disabledClicks)->SetInteractable(false);

  EXPECT_EQ(engine.Ui().FindClickable("close"), upper);
  upper->SetEnabled(false);
  EXPECT_EQ(engine.Ui().FindClickable("close"), lower);
  lower->GetObject().SetActive(false);
  Selectable* refused = engine.Ui().FindClickable("close");
  ASSERT_NE(refused, nullptr) << "a named button exists, though none is clickable";
  EXPECT_FALSE(refused->Click());
  EXPECT_EQ(hiddenClicks + disabledClicks + lowerClicks + upperClicks, 0);
  EXPECT_EQ(engine.Ui().FindClickable("missing"), nullptr);
}

using PressableNow = UiFixture;

// What a player could tap: hidden, disabled, covered and clipped-out buttons are left out.
TEST_F(PressableNow, ListsOnlyWhatATapOnItsCentreWouldClick) {
  int clicks = 0;
  Button* shown = MakeButton("shown", {0, 600}, clicks);
  MakeButton("hidden", {0, 400}, clicks)->GetObject().SetActive(false);
  MakeButton("disabled", {0, 200}, clicks)->SetInteractable(false);
  MakeButton("underCover", {0, 0}, clicks);
  MakeRect("cover", nullptr, {0, 0}, {300, 150})->AddComponent<Panel>()->blocksPointer = true;
  Object* list = engine.CreateObject("list", canvasObject);
  list->SetLocalPosition({0, -400});
  auto* clip = list->AddComponent<Panel>();
  clip->clipping = true;
  clip->clipSize = {200, 200};
  Button* inClip = MakeButton("inClip", {0, 0}, clicks, list);
  // Relative to the list this spans x 300..500, while the clip ends at 100.
  MakeButton("clippedOut", {400, 0}, clicks, list);
  Object* popup = engine.CreateObject("popup");
  popup->AddComponent<Canvas>()->sortingOrder = 5;
  Button* onPopup = MakeButton("onPopup", {300, 600}, clicks, popup);

  // The vector compares order as well: the first canvas's buttons in the order they were made,
  // then the one on the higher canvas.
  EXPECT_EQ(engine.Ui().PressableNow(), (std::vector<Selectable*>{shown, inClip, onPopup}));
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine
