/*
 * Plays the store's review flow with tickets and an in-game dialog. RequestReviewFlow issues a
 * ticket, LaunchReviewFlow spends it, and the first valid launch stays open until CloseDialog ends
 * it, called by a button or by Update. `_dialogLaunch` marks a launch that is still waiting.
 * Results go through the main-thread queue, so callers get their operation back before it
 * completes.
 */
#include "platform/review/DesktopStoreReview.h"

#include <string>

#include "engine/util/Log.h"
#include "platform/core/OverlayUi.h"

namespace platform {

namespace {
const engine::Color PANEL{0.97f, 0.97f, 0.97f, 1};
const engine::Color STAR{1.0f, 0.8f, 0.2f, 1};
const engine::Color LATER{0.8f, 0.8f, 0.8f, 1};
}  // namespace

DesktopStoreReview::DesktopStoreReview(engine::Engine& engine,
                                       std::shared_ptr<MainThreadQueue> mainThread,
                                       std::shared_ptr<EventLog> log)
    : _engine(engine),
      _mainThread(std::move(mainThread)),
      _log(log ? std::move(log) : std::make_shared<EventLog>()) {}

DesktopStoreReview::~DesktopStoreReview() {
  // The buttons' handlers hold `this`, so the dialog must not be left behind.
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
  // Ids start at 1, so a default ticket with id 0 is never a valid one.
  _issued.insert(++_lastTicket);
  CompleteLater(request, ReviewErrorCode::NoError, ReviewTicket{_lastTicket});
  return request;
}

std::shared_ptr<ReviewOperation> DesktopStoreReview::LaunchReviewFlow(const ReviewTicket& ticket) {
  auto launch = std::make_shared<ReviewOperation>();
  // Erasing spends the ticket: launching twice with the same one gives ErrorInvalidTicket the
  // second time.
  if (_issued.erase(ticket.id) == 0) {
    CompleteLater(launch, ReviewErrorCode::ErrorInvalidTicket);
    return launch;
  }
  if (_promptShown) {
    _log->Write({{"review", "launched"}, {"prompt", false}});
    CompleteLater(launch, ReviewErrorCode::NoError);
    return launch;
  }
  _promptShown = true;
  _log->Write({{"review", "launched"}, {"prompt", true}});
  OpenDialog(launch);
  return launch;
}

void DesktopStoreReview::Update(float realSeconds) {
  if (!_dialogLaunch) return;
  _dialogLeft -= realSeconds;
  // A dialog that is gone ends the launch too; otherwise its operation would wait until the time
  // ran out.
  if (_dialogLeft <= 0 || !_dialog) CloseDialog(0);
}

void DesktopStoreReview::CompleteLater(const std::shared_ptr<ReviewOperation>& operation,
                                       ReviewErrorCode error, std::optional<ReviewTicket> ticket) {
  // The closure shares ownership of the operation and does not touch `this`, so it still works
  // after this object is destroyed.
  _mainThread->Post([operation, error, ticket] { operation->Complete(error, ticket); });
}

void DesktopStoreReview::OpenDialog(std::shared_ptr<ReviewOperation> launch) {
  _dialogLaunch = std::move(launch);
  _dialogLeft = DIALOG_SECONDS;
  engine::Object& root = OverlayUi::Canvas(_engine, "ReviewDialog", DIALOG_SORTING_ORDER);
  engine::Object& panel = OverlayUi::Box(root, "ReviewPanel", {0, 500}, {900, 420}, PANEL, true);
  OverlayUi::Text(panel, "ReviewTitle", {0, 130}, {860, 80}, "Enjoying Kavelo? Rate it!", 52)
      .SetColour({0.1f, 0.1f, 0.1f, 1});
  for (int stars = 1; stars <= 5; ++stars) {
    engine::Button& star =
        OverlayUi::TextButton(panel, "ReviewStar" + std::to_string(stars),
                              {-320.0f + 160.0f * static_cast<float>(stars - 1), 10}, {130, 130},
                              STAR, std::to_string(stars), 56);
    star.onClick.Add([this, stars] { CloseDialog(stars); });
  }
  engine::Button& later =
      OverlayUi::TextButton(panel, "ReviewNotNow", {0, -140}, {360, 90}, LATER, "Not now", 44);
  later.onClick.Add([this] { CloseDialog(0); });
  _dialog = &root;
}

void DesktopStoreReview::CloseDialog(int stars) {
  // Only the first close counts; a further click or timeout would otherwise log a second answer.
  if (!_dialogLaunch) return;
  if (stars > 0) {
    _log->Write({{"review", "rated"}, {"stars", stars}});
    engine::Log::Info("store review: rated ", stars, " stars");
  } else {
    _log->Write({{"review", "dismissed"}});
  }
  if (_dialog) _dialog->Destroy();
  _dialog.Reset();
  CompleteLater(_dialogLaunch, ReviewErrorCode::NoError);
  _dialogLaunch.reset();
}

}  // namespace platform
