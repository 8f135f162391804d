#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AppOpenAds.h"

namespace platform {

// App-open ads for tests: every call is recorded and nothing happens by itself; the test
// completes the initialisation and the loads, and raises the shown ad's events.
class FakeAppOpenAds : public AppOpenAds {
 public:
  struct LoadRequest {
    std::string adUnitId;
    ScreenOrientation orientation;
    AdRequest request;
    LoadDone done;
  };

  void Initialize(std::function<void()> done) override;
  void Load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
            LoadDone done) override;
  void Show(const std::shared_ptr<AppOpenAd>& ad) override { shows.push_back(ad); }

  // Reports the initialisation complete; false when none was asked for.
  bool CompleteInitialize();
  // Answers the oldest unanswered load with a new ad, which it returns (null: none waits).
  std::shared_ptr<AppOpenAd> FillLoad();
  // Answers the oldest unanswered load with `error`; false when none waits.
  bool FailLoad(const AdError& error);

  int initializeCalls = 0;
  std::vector<LoadRequest> loads;
  std::vector<std::shared_ptr<AppOpenAd>> shows;

 private:
  LoadRequest* NextUnanswered();

  std::function<void()> _initializeDone;
  std::size_t _answered = 0;
};

}  // namespace platform
