/*
 * Builds a small scene for each table row, one canvas with one button per listed screen, then asks
 * App::BackButton::Press for a single back press and counts the clicks that follow. A screen's
 * place in the row is also its button's index, which ties the scene, the click counters and the
 * expected result together. The rows cover how names match, disabled buttons, hidden canvases and
 * the sorting order of overlapping screens.
 */
#include "app/input/BackButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseName.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace {

using namespace engine;

struct Screen {
  std::string button;
  // The defaults describe a visible, enabled button, so a row spells out just what differs:
  // {"backButton", 0, false} is a disabled one.
  int canvasOrder = 0;
  bool interactable = true;
  bool shown = true;
};

struct Case {
  const char* what;
  std::vector<Screen> screens;
  // Index of the button that must be clicked, or -1 for none.
  int clicked;
};
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

class BackButtonTest : public ::testing::TestWithParam<Case> {};

TEST_P(BackButtonTest, PressesTheTopmostShownBackButton) {
  const Case& c = GetParam();
  Engine engine;
  std::vector<int> clicks(c.screens.size(), 0);
  for (std::size_t i = 0; i < c.screens.size(); ++i) {
    const Screen& screen = c.screens[i];
    Object* root = engine.CreateObject("canvas" + std::to_string(i));
    root->AddComponent<Canvas>()->sortingOrder = screen.canvasOrder;
    root->SetActive(screen.shown);
    Object* object = engine.CreateObject(screen.button, root);
    object->AddComponent<UiRect>();
    auto* button = object->AddComponent<Button>();
    button->SetInteractable(screen.interactable);
    // The callback keeps a reference to the counters and its own copy of the index, so the vector
    // must outlive the press.
    button->onClick.Add([&clicks, i] { ++clicks[i]; });
  }
  engine.RunFrames(1);

  bool pressed = App::BackButton::Press(engine);

  EXPECT_EQ(pressed, c.clicked >= 0);
  for (std::size_t i = 0; i < clicks.size(); ++i) {
    // Checking each counter also catches a second button being clicked or one clicked twice. With
    // -1 no index matches, so all counts must stay 0.
    EXPECT_EQ(clicks[i], static_cast<int>(i) == c.clicked ? 1 : 0) << "button " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackButtonTest,
    ::testing::Values(
        Case{"a plain back button", {{"backButton"}}, 0},
        Case{"the name only has to end with it, in any case", {{"UiVictoryBACKBUTTON"}}, 0},
        Case{
            "a button named otherwise is no back button", {{"backButtonIcon"}, {"nextButton"}}, -1},
        Case{"a disabled back button is not pressed", {{"backButton", 0, false}}, -1},
        Case{"a hidden screen's back button is not pressed", {{"backButton", 0, true, false}}, -1},
        Case{"the screen on top wins", {{"backButton", 0}, {"UiFailBackButton", 5}}, 1},
        Case{"a popup's close button over the screen's back button",
             {{"backButton", 0}, {"closeButton", 5}},
             1},
        Case{"a disabled one on top leaves the one below",
             {{"backButton", 0}, {"UiFailBackButton", 5, false}},
             0}),
    NameFromWhat());

}  // namespace
