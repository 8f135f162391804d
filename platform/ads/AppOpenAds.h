#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/EventList.h"
#include "platform/ads/AdError.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AppOpenAd.h"
#include "platform/ads/ScreenOrientation.h"

namespace platform {

// The app-open ad SDK: full-screen ads shown when the app opens or comes back. Calls are made
// on the main thread; completions and events arrive there too, in a later frame, never inside
// the call that asked for them.
class AppOpenAds {
 public:
  using AppState = engine::Engine::AppState;
  // Exactly one of the two is given: the loaded ad, or why none was loaded.
  using LoadDone = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError* error)>;

  virtual ~AppOpenAds() = default;

  virtual void Initialize(std::function<void()> done) = 0;
  virtual void Load(const std::string& adUnitId, ScreenOrientation orientation,
                    const AdRequest& request, LoadDone done) = 0;
  // Puts a loaded ad on screen; its own events tell how that went.
  virtual void Show(const std::shared_ptr<AppOpenAd>& ad) = 0;

  // The app-state notifier: the app went to the background or came back to the foreground.
  engine::EventList<AppState> onAppStateChanged;
};

}  // namespace platform
