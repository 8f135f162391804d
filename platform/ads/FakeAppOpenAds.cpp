/*
 * Holds callbacks until the test answers them. Loads are answered first in, first out through an
 * index, and answered ones stay listed for inspection.
 */
#include "platform/ads/FakeAppOpenAds.h"

#include <utility>

namespace platform {

void FakeAppOpenAds::Initialize(std::function<void()> done) {
  ++initializeCalls;
  _initializeDone = std::move(done);
}

void FakeAppOpenAds::Load(const std::string& adUnitId, ScreenOrientation orientation,
                          const AdRequest& request, LoadDone done) {
  loads.push_back({adUnitId, orientation, request, std::move(done)});
}

bool FakeAppOpenAds::CompleteInitialize() {
  // Taken out before the call, so a second completion returns false and the callback may itself
  // ask for initialisation again.
  auto done = std::exchange(_initializeDone, nullptr);
  if (!done) return false;
  done();
  return true;
}

FakeAppOpenAds::LoadRequest* FakeAppOpenAds::NextUnanswered() {
  // Each call moves on, so a load is answered once; the pointer holds only until `loads` grows.
  return _answered < loads.size() ? &loads[_answered++] : nullptr;
}

std::shared_ptr<AppOpenAd> FakeAppOpenAds::FillLoad() {
  LoadRequest* load = NextUnanswered();
  if (!load) return nullptr;
  auto ad = std::make_shared<AppOpenAd>(load->adUnitId);
  // A copy: the answer may ask for the next load, which can move the list.
  LoadDone done = load->done;
  if (done) done(ad, nullptr);
  return ad;
}

bool FakeAppOpenAds::FailLoad(const AdError& error) {
  LoadRequest* load = NextUnanswered();
  if (!load) return false;
  LoadDone done = load->done;
  if (done) done(nullptr, &error);
  return true;
}

}  // namespace platform
