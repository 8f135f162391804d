#include "engine/render/GlobalLight2D.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"

namespace engine {

void GlobalLight2D::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("intensity", intensity, Range::UpTo(10));
  v.Field("color", color);
  v.Field("sceneSortingOrderEnd", sceneSortingOrderEnd);
}

void GlobalLight2D::SetIntensity(float value) {
  intensity = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace engine
