/*
 * Feeds hand-made SDL events through `PlatformEvents` and checks what the engine makes of them:
 * pointer state, app state, screen size, back button clicks and the request to quit. The fixture
 * opens a window on SDL's dummy driver, empties the queue and ties the window to an engine. A test
 * then pushes events, lets `Pump` translate them, and runs a frame, because input and app state
 * are read after the frame that takes them in. SDL's event queue is shared by the whole process,
 * so leftovers are drained before a test relies on its own events.
 */
#include "app/PlatformEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CaseName.h"
#include "app/AppWindow.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace {

using engine::Engine;
using engine::Vec2;

// The window, in points; SDL's dummy video driver has one pixel per point.
constexpr int WIDTH = 200;
// At 1:2 the window lies within the shapes the game accepts, as the resize cases show, so the
// frame fills it and window points equal frame pixels in the pointer tests.
constexpr int HEIGHT = 400;

// `which` tells a real mouse (0 here) from the mouse events SDL makes up for touches, which carry
// SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  // Derived from the type so that the two fields cannot disagree.
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  event.button.which = which;
  return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  event.motion.which = which;
  return event;
}

// `x` and `y` are fractions of the window, as SDL reports touches.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  // The touch device is the same for all fingers; only `finger` tells them apart.
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event EscapeKey(bool repeat) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  // SDL marks the key-downs of a held key with this flag; the first press has it at 0.
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = SDLK_ESCAPE;
  event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  return event;
}

// A window of SDL's dummy video driver (no display needed) and the engine its events go to. Not
// the offscreen driver: it loads Mesa's EGL, whose allocations the leak checker reports.
class PlatformEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the window is opened, as SDL picks its video driver when video starts.
    // The 1 overrides a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    _window = App::AppWindow::Open(WIDTH, HEIGHT, true, error);
    ASSERT_TRUE(_window) << error;
    // Opening a window makes SDL queue events of its own, such as shown or focus events, which
    // would otherwise mix with the test's.
    Drain();
    _events.emplace(_engine, *_window);
    _events->ApplyScreenSize();
    ASSERT_EQ(_engine.ScreenSize(), Vec2(WIDTH, HEIGHT));
  }

  void TearDown() override {
    // Goes before the window, which it was built on.
    _events.reset();
    _window.reset();
  }

  // Drops what SDL queued by itself, so that only the pushed events are pumped.
  static void Drain() {
    // Pumping first moves what is still waiting in the driver into the queue; flushing alone would
    // let it turn up later.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  // Taken by value because SDL_PushEvent wants a non-const pointer. It returns 1 when the event
  // was queued, 0 when a filter dropped it and a negative number on error, so only 1 will do.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    // Addressed to the fixture's real window, as SDL's own window events are.
    event.window.windowID = SDL_GetWindowID(_window->Window());
    Push(event);
  }

  // Pumps the pushed events into the engine and runs the frame that takes them in.
  void PumpFrame() {
    // A failed assertion here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(_events->Pump());
    _engine.RunFrames(1);
  }

  // Declared first and so destroyed last, after the window and the events that refer to it.
  Engine _engine;
  std::unique_ptr<App::AppWindow> _window;
  std::optional<App::PlatformEvents> _events;
};

// --- the primary pointer ---

struct PointerFrame {
  // Pushed in this order and all taken in by one frame; the fields below are the pointer's state
  // after that frame.
  std::vector<SDL_Event> events;
  bool pressed;
  bool held;
  bool released;
  // In pixels of the game's frame. It stays where the pointer last was when nothing moves it, and
  // is 0, 0 before the first accepted event.
  Vec2 position;
};

struct PointerCase {
  const char* what;
  std::vector<PointerFrame> frames;
};
void PrintTo(const PointerCase& c, std::ostream* out) {
  *out << c.what;
}

class PlatformPointerTest : public PlatformEventsTest,
                            public ::testing::WithParamInterface<PointerCase> {};

// The frames of a case build on each other: a button or finger stays down until a later frame
// lifts it. Each case starts with a fresh fixture, so nothing carries over between cases.
TEST_P(PlatformPointerTest, DrivesThePrimaryPointer) {
  const PointerCase& c = GetParam();
  const engine::Input& input = _engine.GetInput();
  for (std::size_t i = 0; i < c.frames.size(); ++i) {
    const PointerFrame& frame = c.frames[i];
    for (const SDL_Event& event : frame.events) Push(event);
    PumpFrame();
    // Adds the case and frame number to a failure below, since the four checks are shared by all
    // frames.
    SCOPED_TRACE(std::string(c.what) + ", frame " + std::to_string(i));
    EXPECT_EQ(input.PointerPressedThisFrame(), frame.pressed);
    EXPECT_EQ(input.PointerHeld(), frame.held);
    EXPECT_EQ(input.PointerReleasedThisFrame(), frame.released);
    EXPECT_EQ(input.PointerScreenPosition(), frame.position);
  }
}

// Finger positions are scaled by the window: 0.25 of 200 and 0.5 of 400 give 50, 200. Whichever of
// mouse and finger presses first owns the pointer until it lifts, so in the last frame of the last
// case a whole mouse click changes nothing while finger 7 is down.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformPointerTest,
    ::testing::Values(
        PointerCase{"the left button presses, drags and releases",
                    {{{MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40)},
                      true,
                      true,
                      false,
                      {30, 40}},
                     {{MouseMotion(50, 60)}, false, true, false, {50, 60}},
                     {{}, false, true, false, {50, 60}},
                     {{MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 70, 80)},
                      false,
                      false,
                      true,
                      {70, 80}},
                     {{}, false, false, false, {70, 80}}}},
        PointerCase{"other buttons and mouse events made from touches do not press",
                    {{{MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40),
                       MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 30, 40),
                       MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40, SDL_TOUCH_MOUSEID),
                       MouseMotion(35, 45, SDL_TOUCH_MOUSEID)},
                      false,
                      false,
                      false,
                      {0, 0}},
                     {{MouseMotion(15, 25)}, false, false, false, {15, 25}}}},
        PointerCase{"the first finger presses, drags and releases, in pixels",
                    {{{Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f)}, true, true, false, {50, 200}},
                     {{Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f)}, false, true, false, {100, 100}},
                     {{Finger(SDL_FINGERUP, 7, 0.75f, 0.75f)}, false, false, true, {150, 300}}}},
        PointerCase{
            "a second finger is ignored while the first is down",
            {{{Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)},
              true,
              true,
              false,
              {50, 200}},
             {{Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f), Finger(SDL_FINGERUP, 8, 0.1f, 0.1f),
               MouseMotion(5, 5)},
              false,
              true,
              false,
              {50, 200}},
             {{Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)}, false, false, true, {100, 200}},
             {{Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)}, true, true, false, {20, 40}}}},
        PointerCase{"the mouse and a finger do not end each other's press",
                    {{{MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40),
                       Finger(SDL_FINGERDOWN, 7, 0.9f, 0.9f)},
                      true,
                      true,
                      false,
                      {30, 40}},
                     {{Finger(SDL_FINGERUP, 7, 0.9f, 0.9f)}, false, true, false, {30, 40}},
                     {{MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 60)},
                      false,
                      false,
                      true,
                      {50, 60}},
                     {{Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f),
                       MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40),
                       MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40)},
                      true,
                      true,
                      false,
                      {50, 200}}}}),
    NameFromWhat());

// --- focus ---

TEST_F(PlatformEventsTest, FocusLostAndGainedReachTheGameAsBackgroundAndForeground) {
  std::vector<Engine::AppState> seen;
  _engine.onAppStateChanged.Add([&seen](Engine::AppState state) { seen.push_back(state); });

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(_events->Pump());
  // Delivered at the start of the next frame, not while pumping.
  EXPECT_EQ(_engine.CurrentAppState(), Engine::AppState::Foreground);
  _engine.RunFrames(1);
  EXPECT_EQ(_engine.CurrentAppState(), Engine::AppState::Background);

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PumpFrame();
  EXPECT_EQ(_engine.CurrentAppState(), Engine::AppState::Foreground);
  // Comparing the whole list also catches a change reported twice or in the wrong order.
  EXPECT_EQ(seen, (std::vector{Engine::AppState::Background, Engine::AppState::Foreground}));
}

// --- resizing ---

struct ResizeCase {
  const char* what;
  int width;
  int height;
  // The frame the game is drawn in: its size and its corner in the window.
  Vec2 frame;
  // Half of what the frame leaves over on each axis, since the frame is centred; 0, 0 means there
  // are no bars.
  Vec2 corner;
};
void PrintTo(const ResizeCase& c, std::ostream* out) {
  *out << c.what;
}

class PlatformResizeTest : public PlatformEventsTest,
                           public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(PlatformResizeTest, TheGameGetsAPortraitFrameOfTheWindowAndThePointerIsMappedIntoIt) {
  const ResizeCase& c = GetParam();
  const engine::Input& input = _engine.GetInput();
  SDL_SetWindowSize(_window->Window(), c.width, c.height);
  // Drops the size events SDL queued for the call above, so the resize arrives once, through the
  // event pushed next. That event carries no size, so the new one has to come from the window
  // itself.
  Drain();
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  PumpFrame();
  EXPECT_EQ(_engine.ScreenSize(), c.frame);

  // A mouse drag from the frame's middle into the bar or window edge on the left.
  Vec2 middle = c.corner + c.frame / 2;
  // The middles are whole numbers in all the cases, for instance 185 + 270 / 2 = 320, so the casts
  // lose nothing and the position can be compared exactly.
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, static_cast<int>(middle.x),
                   static_cast<int>(middle.y)));
  PumpFrame();
  EXPECT_TRUE(input.PointerPressedThisFrame());
  EXPECT_EQ(input.PointerScreenPosition(), c.frame / 2);
  // Window x 0 lies 185 pixels left of the frame in the desktop case; a drag that began inside is
  // clamped to the frame, not dropped.
  Push(MouseMotion(0, static_cast<int>(middle.y)));
  PumpFrame();
  EXPECT_EQ(input.PointerScreenPosition(), Vec2(0, c.frame.y / 2)) << "held on the frame's edge";
  // The release also counts out here, because the press was made inside the frame.
  Push(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, static_cast<int>(middle.y)));
  PumpFrame();
  EXPECT_TRUE(input.PointerReleasedThisFrame());

  // A finger, in fractions of the window, lands on the same frame pixel.
  Push(Finger(SDL_FINGERDOWN, 4, middle.x / static_cast<float>(c.width),
              middle.y / static_cast<float>(c.height)));
  PumpFrame();
  EXPECT_TRUE(input.PointerPressedThisFrame());
  // Near, not equal: the position went through a division by the window's size and back, in
  // floats.
  EXPECT_NEAR(input.PointerScreenPosition().x, c.frame.x / 2, 0.01f);
  EXPECT_NEAR(input.PointerScreenPosition().y, c.frame.y / 2, 0.01f);
  // Lifted so that no press is still held when the bars are tried below.
  Push(Finger(SDL_FINGERUP, 4, 0.5f, 0.5f));
  PumpFrame();

  // Without bars the window's corner belongs to the frame, and a press there would be a real one.
  if (c.corner == Vec2(0, 0)) return;
  // A press on a bar is no press, nor is its release.
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0));
  Push(Finger(SDL_FINGERDOWN, 5, 0, 0));
  PumpFrame();
  EXPECT_FALSE(input.PointerPressedThisFrame());
  EXPECT_FALSE(input.PointerHeld());
  Push(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0));
  PumpFrame();
  EXPECT_FALSE(input.PointerReleasedThisFrame());
}

// The frame is at most 3:4 wide and at most 3:7 tall. A 640 by 360 window is too wide: 360 * 3 / 4
// = 270, leaving bars of (640 - 270) / 2 = 185. A 150 by 450 one is too tall: 150 * 7 / 3 = 350,
// leaving bars of 50 above and below.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformResizeTest,
    ::testing::Values(ResizeCase{"a desktop window", 640, 360, {270, 360}, {185, 0}},
                      ResizeCase{"a phone on its side", 424, 200, {150, 200}, {137, 0}},
                      ResizeCase{"narrower than the tallest phone", 150, 450, {150, 350}, {0, 50}},
                      ResizeCase{"the same shape, larger", 400, 800, {400, 800}, {0, 0}},
                      ResizeCase{"a tablet", 300, 400, {300, 400}, {0, 0}}),
    NameFromWhat());

// --- keys and quitting ---

TEST_F(PlatformEventsTest, EscPressesTheTopmostBackButtonOncePerPress) {
  int below = 0;
  int onTop = 0;
  // Two canvases with a button each; the one with sorting order 5 is on top.
  for (int order : {0, 5}) {
    engine::Object* canvas = _engine.CreateObject("canvas" + std::to_string(order));
    canvas->AddComponent<engine::Canvas>()->sortingOrder = order;
    engine::Object* object =
        _engine.CreateObject(order == 0 ? "backButton" : "closeButton", canvas);
    object->AddComponent<engine::UiRect>();
    // The handler captures the counter this refers to, not the loop's own variable, so it stays
    // valid after the loop has moved on.
    int& clicks = order == 0 ? below : onTop;
    object->AddComponent<engine::Button>()->onClick.Add([&clicks] { ++clicks; });
  }
  _engine.RunFrames(1);

  // A held key repeats; only the press counts.
  Push(EscapeKey(false));
  // All three key events reach the same pump, so counting the repeats would give three clicks.
  Push(EscapeKey(true));
  Push(EscapeKey(true));
  PumpFrame();

  EXPECT_EQ(onTop, 1);
  // The press must stop at the top button and not go on to the one underneath.
  EXPECT_EQ(below, 0);
}

TEST_F(PlatformEventsTest, PumpIsFalseOnceTheWindowIsAskedToClose) {
  // Shows that an idle pump is true, so the false below comes from the quit event.
  ASSERT_TRUE(_events->Pump());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_FALSE(_events->Pump());
}

}  // namespace
