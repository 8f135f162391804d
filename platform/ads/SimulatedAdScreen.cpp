#include "platform/ads/SimulatedAdScreen.h"

#include <algorithm>
#include <cmath>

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
const engine::Color RING_COLOUR{1, 1, 1, 1};
const engine::Color RING_TRACK{1, 1, 1, 0.22f};
const engine::Color FLOATER_COLOUR{1, 0.55f, 0.7f, 0.9f};
constexpr float FLOATER_SIZE = 120;
// Seconds a floater takes to rise through the picture.
constexpr float RISE_SECONDS = 3.5f;
constexpr float PROGRESS_HEIGHT = 16;
constexpr float TAU = 6.2831853f;
constexpr float GOLDEN = 3.618034f;
constexpr int RING_DOTS = 20;
constexpr float RING_RADIUS = 46;
constexpr float RING_DOT_SIZE = 16;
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
  _bodySize = {BODY_WIDTH, bodyHeight};
  _prefix = look.prefix;
  engine::Object& body =
      OverlayUi::Box(backdrop, look.prefix + "Body", {0, 0}, _bodySize, look.body);
  _body = body.AddComponent<engine::Button>();
  // The title is laid over the moving picture, so the hearts rising through it never hide it.
  if (look.video) BuildPicture(body);
  OverlayUi::Text(body, look.prefix + "BodyLabel", {0, 0}, _bodySize, look.title, 56);
  _caption =
      &OverlayUi::Text(backdrop, look.prefix + "Caption", {0, -(bodyHeight / 2 + CAPTION_GAP)},
                       {BODY_WIDTH, 100}, look.caption, 48);
  _close = &OverlayUi::TextButton(backdrop, look.prefix + "CloseButton",
                                  {half.x - corner, half.y - corner}, {CLOSE_SIZE, CLOSE_SIZE},
                                  CLOSE, "X", 64);
  _closeLabel = _close->GetObject()
                    .FindChild(look.prefix + "CloseButtonLabel")
                    ->GetComponent<engine::Label>();
  if (!look.video) return;
  BuildRing(_close->GetObject());
  Play(0, 1);
}

// Hearts rising through the picture, each on its own sway, over a progress bar along its foot.
void SimulatedAdScreen::BuildPicture(engine::Object& body) {
  for (int i = 0; i < FLOATERS; ++i) {
    engine::Object& floater = OverlayUi::Box(body, _prefix + "PictureFloater" + std::to_string(i),
                                             {0, 0}, {FLOATER_SIZE, FLOATER_SIZE}, FLOATER_COLOUR);
    floater.GetComponent<engine::UiImage>()->SetSprite(FLOATER);
    _floaters.emplace_back(&floater);
  }
  float foot = -_bodySize.y / 2 + PROGRESS_HEIGHT / 2;
  OverlayUi::Box(body, _prefix + "ProgressTrack", {0, foot}, {_bodySize.x, PROGRESS_HEIGHT},
                 RING_TRACK);
  engine::Object& progress = OverlayUi::Box(body, _prefix + "Progress", {0, foot},
                                            {_bodySize.x, PROGRESS_HEIGHT}, RING_COLOUR);
  _progress = progress.GetComponent<engine::UiImage>();
  _progress->SetSprite(PROGRESS);
}

// The close button turns into the countdown: a ring of dots around its label, lit one by one
// clockwise from the top.
void SimulatedAdScreen::BuildRing(engine::Object& close) {
  close.GetComponent<engine::UiImage>()->SetColour({0, 0, 0, 0.45f});
  close.GetComponent<engine::UiImage>()->SetSprite(RING);
  for (int i = 0; i < RING_DOTS; ++i) {
    float angle = TAU * static_cast<float>(i) / RING_DOTS;
    engine::Vec2 at{std::sin(angle) * RING_RADIUS, std::cos(angle) * RING_RADIUS};
    engine::Object& dot = OverlayUi::Box(close, _prefix + "CountdownDot" + std::to_string(i), at,
                                         {RING_DOT_SIZE, RING_DOT_SIZE}, RING_TRACK);
    dot.GetComponent<engine::UiImage>()->SetSprite(RING_DOT);
    _ring.emplace_back(dot.GetComponent<engine::UiImage>());
  }
}

void SimulatedAdScreen::Play(float seconds, float length) {
  float done = length > 0 ? std::clamp(seconds / length, 0.0f, 1.0f) : 1;
  _countdown = done;
  for (std::size_t i = 0; i < _ring.size(); ++i) {
    bool lit = static_cast<float>(i) < done * static_cast<float>(_ring.size());
    if (_ring[i]) _ring[i]->SetColour(lit ? RING_COLOUR : RING_TRACK);
  }
  if (_progress) _progress->SetFillAmount(done);
  if (_closeLabel && !_ring.empty()) {
    int left = static_cast<int>(std::ceil(length - seconds));
    _closeLabel->SetText(done >= 1 ? "X" : std::to_string(std::max(left, 1)));
  }
  for (std::size_t i = 0; i < _floaters.size(); ++i) {
    if (!_floaters[i]) continue;
    float share = static_cast<float>(i) / static_cast<float>(_floaters.size());
    // Scattered through the rise, not in step with their places across.
    float rise = std::fmod(seconds / RISE_SECONDS + std::fmod(share * GOLDEN, 1.0f), 1.0f);
    float across = (share - 0.5f + 0.5f / FLOATERS) * (_bodySize.x - FLOATER_SIZE);
    float sway = std::sin((seconds + share * RISE_SECONDS) * TAU / 2) * FLOATER_SIZE * 0.4f;
    float y = (rise - 0.5f) * (_bodySize.y - FLOATER_SIZE);
    _floaters[i]->SetLocalPosition({across + sway, y});
  }
}

float SimulatedAdScreen::Countdown() const {
  return _ring.empty() ? 1 : _countdown;
}

const std::string& SimulatedAdScreen::CloseText() const {
  static const std::string NONE;
  return _closeLabel ? _closeLabel->Text() : NONE;
}

// The engine may already have released the objects (at shutdown); the references tell.
SimulatedAdScreen::~SimulatedAdScreen() {
  if (_root) _root->Destroy();
}

void SimulatedAdScreen::SetCaption(const std::string& text) {
  if (_caption) _caption->SetText(text);
}

}  // namespace platform
