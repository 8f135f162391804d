#include "platform/ads/SimulatedAdScreen.h"

#include "platform/core/OverlayUi.h"

namespace platform {

namespace {
const engine::Color BACKDROP{0.05f, 0.05f, 0.08f, 1};
const engine::Color CLOSE{0.3f, 0.3f, 0.3f, 1};
}  // namespace

SimulatedAdScreen::SimulatedAdScreen(engine::Engine& engine, const Look& look) {
  engine::Object& root = OverlayUi::Canvas(engine, look.rootName, SORTING_ORDER);
  engine::Object& backdrop =
      OverlayUi::Box(root, look.prefix + "Backdrop", {0, 0}, {1080, 4000}, BACKDROP, true);
  _root = &root;
  _body = &OverlayUi::TextButton(backdrop, look.prefix + "Body", {0, 0}, {960, 1200}, look.body,
                                 look.title, 56);
  _caption =
      &OverlayUi::Text(backdrop, look.prefix + "Caption", {0, -700}, {960, 100}, look.caption, 48);
  _close = &OverlayUi::TextButton(backdrop, look.prefix + "CloseButton", {450, 850}, {120, 120},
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
