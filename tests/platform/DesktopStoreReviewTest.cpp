/*
 * Plays the store review flow on the desktop: a request yields a ticket, and launching with that
 * ticket shows a star dialog that ends on a click or by timeout. Results arrive on later frames,
 * so Store advances engine, queue and review together. The tests cover the one prompt per run, the
 * dialog's contents, the timeout and the two error paths.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/review/DesktopStoreReview.h"

namespace platform {
namespace {

struct Store {
  engine::Engine engine;
  std::shared_ptr<MainThreadQueue> queue = std::make_shared<MainThreadQueue>();
  // Declared after the engine and queue it is built from, so it is destroyed before them.
  DesktopStoreReview review{engine, queue, nullptr};

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine.RunFrames(1);
      queue->Drain();
      // A fixed step per frame makes the dialog's timeout a matter of counting frames.
      review.Update(engine::Time::HEADLESS_DELTA_TIME);
    }
  }
  std::shared_ptr<ReviewOperation> Request() {
    auto request = review.RequestReviewFlow();
    EXPECT_FALSE(request->IsDone()) << "never completes inside the call";
    // One frame is enough to complete the operation, so callers can read its result at once. The
    // ticket is present just when the request succeeded.
    Frames(1);
    return request;
  }
};

TEST(DesktopStoreReview, PromptOncePerRunClosedByThePlayerOrByItself) {
  Store s;
  auto request = s.Request();
  ASSERT_TRUE(request->IsDone());
  ASSERT_EQ(request->Error(), ReviewErrorCode::NoError);
  auto launch = s.review.LaunchReviewFlow(*request->Ticket());
  EXPECT_TRUE(s.review.IsDialogShown());
  s.Frames(5);
  EXPECT_FALSE(launch->IsDone());
  engine::Selectable* star = s.engine.Ui().FindClickable("ReviewStar4");
  ASSERT_NE(star, nullptr);
  star->Click();
  s.Frames(1);
  EXPECT_TRUE(launch->IsDone());
  EXPECT_FALSE(s.review.IsDialogShown());

  auto again = s.review.LaunchReviewFlow(*s.Request()->Ticket());
  EXPECT_FALSE(s.review.IsDialogShown()) << "the store asks once per run";
  s.Frames(1);
  // A launch that shows no dialog must still complete, or a caller waiting for it would hang.
  EXPECT_TRUE(again->IsDone());
}

// The prompt reads as a store's rating dialog: a question over a row of five grey stars, each
// lighting gold under the finger, and "Not now".
TEST(DesktopStoreReview, TheDialogAsksForOneToFiveStars) {
  Store s;
  auto launch = s.review.LaunchReviewFlow(*s.Request()->Ticket());
  ASSERT_TRUE(s.review.IsDialogShown());
  engine::Object* title = s.engine.FindObject("ReviewTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<engine::Label>()->Text(), "Enjoying Kavelo?");
  for (int stars = 1; stars <= 5; ++stars) {
    SCOPED_TRACE(stars);
    engine::Object* star = s.engine.FindObject("ReviewStar" + std::to_string(stars));
    ASSERT_NE(star, nullptr);
    auto* button = star->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->normalSprite, "star_grey");
    EXPECT_EQ(button->hoverSprite, "star");
    EXPECT_EQ(button->pressedSprite, "star");
    EXPECT_EQ(star->FindChild("ReviewStar" + std::to_string(stars) + "Label"), nullptr)
        << "a star, not a number";
  }
  EXPECT_NE(s.engine.Ui().FindClickable("ReviewNotNow"), nullptr);
}

TEST(DesktopStoreReview, UnansweredDialogEndsTheFlowAfterItsTime) {
  Store s;
  auto launch = s.review.LaunchReviewFlow(*s.Request()->Ticket());
  // The dialog's time converted at 60 frames per second, plus two frames of margin.
  s.Frames(static_cast<int>(DesktopStoreReview::DIALOG_SECONDS * 60) + 2);
  EXPECT_TRUE(launch->IsDone());
  EXPECT_FALSE(s.review.IsDialogShown());
}

TEST(DesktopStoreReview, OfflineRequestAndForeignTicketFail) {
  Store s;
  s.engine.Identity().SetNetworkReachable(false);
  auto request = s.Request();
  EXPECT_EQ(request->Error(), ReviewErrorCode::ErrorUnavailable);
  EXPECT_FALSE(request->Ticket());
  // This ticket did not come from a request, so the launch must report an error instead of opening
  // the dialog.
  auto launch = s.review.LaunchReviewFlow(ReviewTicket{42});
  s.Frames(1);
  EXPECT_EQ(launch->Error(), ReviewErrorCode::ErrorInvalidTicket);
  EXPECT_FALSE(s.review.IsDialogShown());
}

}  // namespace
}  // namespace platform
