#pragma once

#include <cstdint>

namespace engine {

// Names one tween of a TweenManager. Ids are never reused, so a handle to a finished tween stays
// harmless: Kill ignores it and IsActive reads false. A default handle names nothing.
struct TweenHandle {
  std::uint64_t id = 0;

  [[nodiscard]] bool IsSet() const { return id != 0; }
  bool operator==(const TweenHandle&) const = default;
};

}  // namespace engine
