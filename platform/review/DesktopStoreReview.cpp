/*
 * Simulates a store's rating prompt on the desktop, with tickets, a dialog and a timeout. A
 * request records a fresh ticket id in _issued, and a launch spends it before deciding whether to
 * open the dialog. While the dialog is open, _dialogLaunch holds the operation the caller waits
 * on, and Update, the stars and "Not now" all end it through CloseDialog. Results travel through
 * the main thread queue, so a caller receives its operation before that operation completes.
 */
#include "platform/review/DesktopStoreReview.h"

#include <string>

#include "engine/ui/Panel.h"
#include "engine/ui/UiImage.h"
#include "engine/util/Log.h"
#include "platform/core/OverlayUi.h"

namespace platform {

namespace {
const engine::Color VEIL{0, 0, 0, 0.45f};
// Also the colour given to the icon's heart and to the stars.
const engine::Color CARD{1, 1, 1, 1};
const engine::Color ICON{1.0f, 0.78f, 0.24f, 1};
const engine::Color TITLE{0.13f, 0.13f, 0.15f, 1};
const engine::Color SUBTITLE{0.42f, 0.42f, 0.46f, 1};
const engine::Color RULE{0.88f, 0.88f, 0.9f, 1};
const engine::Color LINK{0.1f, 0.45f, 0.9f, 1};
const engine::Color CLEAR{1, 1, 1, 0};
// Sprites of the game's art the dialog is drawn with.
constexpr const char* CARD_SPRITE = "layout_skin";
constexpr const char* ICON_SPRITE = "layout_skin2";
constexpr const char* ICON_ART = "heart";
constexpr const char* STAR_SPRITE = "star_grey";
constexpr const char* LIT_STAR_SPRITE = "star";
constexpr float STAR_SIZE = 120;
// Centre to centre: with 120 wide stars this leaves gaps of 20, and the row spans 4 * 140 + 120 =
// 680 of the card's 860.
constexpr float STAR_STEP = 140;

engine::Object& Sprite(engine::Object& parent, const std::string& name, engine::Vec2 position,
                       engine::Vec2 size, const char* sprite, engine::Color colour) {
  engine::Object& box = OverlayUi::Box(parent, name, position, size, colour);
  box.GetComponent<engine::UiImage>()->SetSprite(sprite);
  return box;
}
}  // namespace

// A null log is replaced by a private one, so the methods write without checking. The queue has no
// such fallback and must not be null.
DesktopStoreReview::DesktopStoreReview(engine::Engine& engine,
                                       std::shared_ptr<MainThreadQueue> mainThread,
                                       std::shared_ptr<EventLog> log)
    : _engine(engine),
      _mainThread(std::move(mainThread)),
      _log(log ? std::move(log) : std::make_shared<EventLog>()) {}

// The dialog's buttons capture this object's bare pointer, so the dialog must not outlive it.
DesktopStoreReview::~DesktopStoreReview() {
  if (_dialog) _dialog->Destroy();
}

std::shared_ptr<ReviewOperation> DesktopStoreReview::RequestReviewFlow() {
  auto request = std::make_shared<ReviewOperation>();
  bool reachable = _engine.Identity().IsNetworkReachable();
  _log->Write({{"review", "requested"}, {"granted", reachable}});
  if (!reachable) {
    CompleteLater(request, ReviewErrorCode::ErrorUnavailable);
    return request;
  }
  // Incremented before use, so ids start at 1 and a default ReviewTicket, with id 0, matches no
  // issued one.
  _issued.insert(++_lastTicket);
  CompleteLater(request, ReviewErrorCode::NoError, ReviewTicket{_lastTicket});
  return request;
}

std::shared_ptr<ReviewOperation> DesktopStoreReview::LaunchReviewFlow(const ReviewTicket& ticket) {
  auto launch = std::make_shared<ReviewOperation>();
  // Erasing both checks and spends the ticket: an unknown or already used id removes nothing and
  // is refused. A ticket is spent even when no prompt follows.
  if (_issued.erase(ticket.id) == 0) {
    CompleteLater(launch, ReviewErrorCode::ErrorInvalidTicket);
    return launch;
  }
  if (_promptShown) {
    _log->Write({{"review", "launched"}, {"prompt", false}});
    CompleteLater(launch, ReviewErrorCode::NoError);
    return launch;
  }
  // Set before the dialog opens, so a launch made while it is up completes separately and cannot
  // replace the waiting _dialogLaunch.
  _promptShown = true;
  _log->Write({{"review", "launched"}, {"prompt", true}});
  OpenDialog(launch);
  return launch;
}

void DesktopStoreReview::Update(float realSeconds) {
  if (!_dialogLaunch) return;
  _dialogLeft -= realSeconds;
  // A dialog that has gone by other means also ends the launch, which would otherwise wait out the
  // countdown.
  if (_dialogLeft <= 0 || !_dialog) CloseDialog(0);
}

void DesktopStoreReview::CompleteLater(const std::shared_ptr<ReviewOperation>& operation,
                                       ReviewErrorCode error, std::optional<ReviewTicket> ticket) {
  // Captures copies and not this object, so the task keeps the operation alive and can run after
  // the review object is gone.
  _mainThread->Post([operation, error, ticket] { operation->Complete(error, ticket); });
}

// Drawn as the stores draw their rating prompt: a white card over the dimmed game, the app's
// icon, a question, a row of five grey stars that light gold as they are pressed, and "Not now".
void DesktopStoreReview::OpenDialog(std::shared_ptr<ReviewOperation> launch) {
  _dialogLaunch = std::move(launch);
  _dialogLeft = DIALOG_SECONDS;
  engine::Object& root = OverlayUi::Canvas(_engine, "ReviewDialog", DIALOG_SORTING_ORDER);
  OverlayUi::Box(root, "ReviewVeil", {0, 0}, {4000, 4000}, VEIL, true);
  engine::Object& panel = Sprite(root, "ReviewPanel", {0, 0}, {860, 640}, CARD_SPRITE, CARD);
  panel.AddComponent<engine::Panel>()->blocksPointer = true;
  engine::Object& icon = Sprite(panel, "ReviewIcon", {0, 215}, {150, 150}, ICON_SPRITE, ICON);
  Sprite(icon, "ReviewIconArt", {0, 0}, {96, 90}, ICON_ART, CARD);
  OverlayUi::Text(panel, "ReviewTitle", {0, 90}, {800, 70}, "Enjoying Kavelo?", 52)
      .SetColour(TITLE);
  OverlayUi::Text(panel, "ReviewSubtitle", {0, 30}, {800, 50},
                  "Tap a star to rate it on the store.", 34)
      .SetColour(SUBTITLE);
  for (int stars = 1; stars <= 5; ++stars) {
    // Star 3 sits in the middle: star 1 is at 140 * (1 - 3) = -280 and star 5 at 280.
    engine::Vec2 at{STAR_STEP * static_cast<float>(stars - 3), -75};
    engine::Object& star = Sprite(panel, "ReviewStar" + std::to_string(stars), at,
                                  {STAR_SIZE, STAR_SIZE}, STAR_SPRITE, CARD);
    auto* button = star.AddComponent<engine::Button>();
    button->normalSprite = STAR_SPRITE;
    button->hoverSprite = LIT_STAR_SPRITE;
    button->pressedSprite = LIT_STAR_SPRITE;
    button->onClick.Add([this, stars] { CloseDialog(stars); });
  }
  OverlayUi::Box(panel, "ReviewRule", {0, -175}, {790, 4}, RULE);
  engine::Button& later =
      OverlayUi::TextButton(panel, "ReviewNotNow", {0, -240}, {400, 90}, CLEAR, "Not now", 44);
  // Finds the label by the button's name plus "Label"; renaming the button means changing this
  // string too, as the result is used unchecked.
  later.GetObject().FindChild("ReviewNotNowLabel")->GetComponent<engine::Label>()->SetColour(LINK);
  later.onClick.Add([this] { CloseDialog(0); });
  _dialog = &root;
}

void DesktopStoreReview::CloseDialog(int stars) {
  // The first answer wins: a press and a timeout close to each other log one line and complete the
  // launch once.
  if (!_dialogLaunch) return;
  if (stars > 0) {
    _log->Write({{"review", "rated"}, {"stars", stars}});
    engine::Log::Info("store review: rated ", stars, " stars");
  } else {
    _log->Write({{"review", "dismissed"}});
  }
  if (_dialog) _dialog->Destroy();
  _dialog.Reset();
  // Queued before the reset below, while the pointer is still set. Rated, dismissed and timed out
  // all report NoError, so the caller cannot tell them apart.
  CompleteLater(_dialogLaunch, ReviewErrorCode::NoError);
  _dialogLaunch.reset();
}

}  // namespace platform
