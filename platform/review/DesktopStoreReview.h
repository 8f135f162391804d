#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "platform/core/EventLog.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/review/StoreReview.h"

namespace platform {

// The desktop's store review. A request succeeds in the next frame while the network is
// reachable. Like the stores, it shows the rating prompt at most once per run: the first
// launch opens a rating dialog ("ReviewDialog": five star buttons "ReviewStar1".."ReviewStar5"
// and "ReviewNotNow"), and later launches complete at once without it. The dialog closes when
// the player picks, or by itself after DIALOG_SECONDS, so a waiting flow always ends. Requests,
// launches and the player's answer are lines of the run's event log ({"review": ...}).
class DesktopStoreReview : public StoreReview {
 public:
  static constexpr float DIALOG_SECONDS = 10.0f;
  static constexpr int DIALOG_SORTING_ORDER = 900;

  DesktopStoreReview(engine::Engine& engine, std::shared_ptr<MainThreadQueue> mainThread,
                     std::shared_ptr<EventLog> log);
  ~DesktopStoreReview() override;
  DesktopStoreReview(const DesktopStoreReview&) = delete;
  DesktopStoreReview& operator=(const DesktopStoreReview&) = delete;

  [[nodiscard]] std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
  [[nodiscard]] std::shared_ptr<ReviewOperation> LaunchReviewFlow(
      const ReviewTicket& ticket) override;

  // Counts the dialog's time; the platform calls it every frame.
  void Update(float realSeconds);
  [[nodiscard]] bool IsDialogShown() const { return static_cast<bool>(_dialog); }

 private:
  void CompleteLater(const std::shared_ptr<ReviewOperation>& operation, ReviewErrorCode error,
                     std::optional<ReviewTicket> ticket = std::nullopt);
  void OpenDialog(std::shared_ptr<ReviewOperation> launch);
  // Ends the dialog with the player's stars (0: dismissed).
  void CloseDialog(int stars);

  engine::Engine& _engine;
  std::shared_ptr<MainThreadQueue> _mainThread;
  std::shared_ptr<EventLog> _log;
  std::set<std::uint64_t> _issued;
  std::uint64_t _lastTicket = 0;
  bool _promptShown = false;
  engine::Ref<engine::Object> _dialog;
  std::shared_ptr<ReviewOperation> _dialogLaunch;
  float _dialogLeft = 0;
};

}  // namespace platform
