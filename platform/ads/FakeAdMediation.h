#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ads/AdMediation.h"

namespace platform {

// Ad mediation for tests: the test decides availability and raises the events itself.
// `calls` lists the set-up calls in order ("clientSideCallbacks true", "metadata
// do_not_sell=false", "validate", "init", "trackNetworkState true", "consent true").
class FakeAdMediation : public AdMediation {
 public:
  void SetClientSideCallbacks(bool enabled) override;
  void SetMetaData(const std::string& key, const std::string& value) override;
  void ValidateIntegration() override { calls.push_back("validate"); }
  void Init(const std::string& appKey) override;
  void ShouldTrackNetworkState(bool track) override;
  void SetConsent(bool consent) override;
  [[nodiscard]] bool IsRewardedVideoAvailable() const override { return available; }
  // Counts the show and uses the ready video up.
  void ShowRewardedVideo() override;

  bool available = false;
  int shows = 0;
  std::string appKey;
  std::vector<std::string> calls;
};

}  // namespace platform
