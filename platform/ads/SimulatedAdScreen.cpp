#include "platform/ads/SimulatedAdScreen.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "platform/core/OverlayUi.h"

namespace platform {

namespace {
const engine::Color BACKDROP{0.05f, 0.05f, 0.08f, 1};
const engine::Color CLOSE{0.3f, 0.3f, 0.3f, 1};
constexpr float CLOSE_SIZE = 120;
constexpr float CLOSE_MARGIN = 30;
constexpr float BODY_WIDTH = 960;
constexpr float BODY_HEIGHT = 1200;
constexpr float MIN_BODY_HEIGHT = 200;
// Room kept above and below the body for the close button and the caption.
constexpr float BODY_CLEARANCE = 240;
constexpr float CAPTION_GAP = 100;
}  // namespace

// Laid out against the part of the canvas the window shows, so that the close button and the
// caption stay on screen from 3:4 to 9:21.
SimulatedAdScreen::SimulatedAdScreen(engine::Engine& engine, const Look& look) {
  engine::Object& root = OverlayUi::Canvas(engine, look.rootName, SORTING_ORDER);
  const engine::Vec2 half =
      root.GetComponent<engine::Canvas>()->VisibleSize(engine.ScreenSize()) * 0.5f;
  const float bodyHeight = std::clamp(2 * (half.y - BODY_CLEARANCE), MIN_BODY_HEIGHT, BODY_HEIGHT);
  const float corner = CLOSE_MARGIN + CLOSE_SIZE / 2;
  engine::Object& backdrop =
      OverlayUi::Box(root, look.prefix + "Backdrop", {0, 0}, {half.x * 2, 4000}, BACKDROP, true);
  _root = &root;
  _body = &OverlayUi::TextButton(backdrop, look.prefix + "Body", {0, 0}, {BODY_WIDTH, bodyHeight},
                                 look.body, look.title, 56);
  _caption =
      &OverlayUi::Text(backdrop, look.prefix + "Caption", {0, -(bodyHeight / 2 + CAPTION_GAP)},
                       {BODY_WIDTH, 100}, look.caption, 48);
  _close = &OverlayUi::TextButton(backdrop, look.prefix + "CloseButton",
                                  {half.x - corner, half.y - corner}, {CLOSE_SIZE, CLOSE_SIZE},
                                  CLOSE, "X", 64);
}

// The engine may already have released the objects (at shutdown); the references tell.
SimulatedAdScreen::~SimulatedAdScreen() {
  if (_root) _root->Destroy();
}

void SimulatedAdScreen::SetCaption(const std::string& text) {
  if (_caption) _caption->SetText(text);
}

}  // namespace platform
