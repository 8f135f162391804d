#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/render/Camera.h"

namespace Controller {

// Fits the camera on its object so that exactly sceneWidth world units span the screen's width,
// whatever the aspect ratio. The fit is made before the first frame and again whenever the
// screen's size changes (a window resized, a phone turned), so play goes on at the new shape.
class ViewPortHandler : public engine::ComponentOf<ViewPortHandler> {
 public:
  static constexpr const char* TYPE_NAME = "ViewPortHandler";

  // World units that must fit the screen's width.
  float sceneWidth = 11;
  // From the full visible height to the camera's orthographic size, a half height.
  float tmp = 0.5f;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Fit();

  engine::Ref<engine::Camera> _cam;
  float _unitsPerPixel = 0;
  float _desiredHalfHeight = 0;
  // The screen size the camera was last fitted to.
  engine::Vec2 _fittedScreen;
};

}  // namespace Controller
