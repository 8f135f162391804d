/*
 * Lists the possible results of the analytics dependency check and turns each into a fixed text.
 * The text equals the enumerator's own name, so a renamed enumerator needs its string changed too.
 */
#pragma once

namespace platform {

// The outcome of the analytics service's start-up check of what it depends on.
enum class DependencyStatus {
  // Has the value 0, so a value-initialised status reads as Available.
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

[[nodiscard]] constexpr const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only for a value outside the enumerators, such as one cast from 42; such a value reads
  // as UnavailableOther.
  return "UnavailableOther";
}

}  // namespace platform
