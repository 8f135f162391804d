#pragma once

#include <string>

namespace platform {

// Where a rewarded video was shown and what it pays.
struct AdPlacement {
  std::string name = "DefaultRewardedVideo";
  std::string rewardName = "Virtual Item";
  int rewardAmount = 1;
};

}  // namespace platform
