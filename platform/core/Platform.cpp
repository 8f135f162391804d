/*
 * Keeps one Platform component per engine and drives its services once per frame.
 */
#include "platform/core/Platform.h"

#include "platform/ads/AdMediation.h"
#include "platform/ads/AppOpenAds.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/attribution/AttributionService.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/remote_config/RemoteConfig.h"
#include "platform/review/StoreReview.h"

namespace platform {

Platform& Platform::Install(engine::Engine& engine) {
  // A repeated install returns the existing component with its services and handlers intact.
  if (Platform* existing = Of(engine)) return *existing;
  engine::Object* object = engine.CreateObject(OBJECT_NAME);
  object->MarkSurvivor();
  return *object->AddComponent<Platform>();
}

// Only roots are searched: the platform object is always one, and roots are few.
Platform* Platform::Of(const engine::Engine& engine) {
  for (const auto& root : engine.Roots()) {
    // A platform about to be destroyed counts as absent, so Install can already create its
    // successor.
    if (root->IsDestroyPending()) continue;
    if (auto* platform = root->GetComponent<Platform>()) return platform;
  }
  return nullptr;
}

void Platform::OnUpdate() {
  // The order matters: settling lets workers post results, draining delivers them, and onFrame
  // then updates the simulated services. Work posted by an onFrame handler waits for the next
  // frame's drain.
  onSettle.Raise();
  _mainThread->Drain();
  onFrame.Raise(GetEngine().GetTime().UnscaledDeltaTime());
}

}  // namespace platform
