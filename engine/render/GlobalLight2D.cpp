#include "engine/render/GlobalLight2D.h"

#include <algorithm>
#include <limits>

#include "engine/core/FieldVisitor.h"

namespace engine {

void GlobalLight2D::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("intensity", intensity, Range::UpTo(10));
  v.Field("color", color);
  // A sorting order, or the default that leaves every renderer in the lit scene.
  v.Field("sceneSortingOrderEnd", sceneSortingOrderEnd,
          Range{-Range::WORLD_LIMIT, static_cast<double>(std::numeric_limits<int>::max())});
}

void GlobalLight2D::SetIntensity(float value) {
  intensity = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace engine
