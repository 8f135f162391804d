#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace UiPanel {

// A place on a screen where world-space figures stand. The app draws skeletal figures in the
// world only, under every canvas; so a result screen leaves this rectangle of its canvas open
// and shows its figures, a root object `models`, in front of the camera exactly behind it.
// `models` is shown and hidden with the stage and placed every frame at the rectangle's centre,
// scaled so that one of its local units spans CANVAS_UNITS_PER_MODEL_UNIT canvas units whatever
// the window or camera. While a screen covers the stage's canvas the figures are hidden with
// it, since the cover cannot hide what the world draws. Needs a UiRect on its object, a canvas
// above it and a main camera; without them the figures stay where they are.
class UiModelStage : public engine::ComponentOf<UiModelStage> {
 public:
  static constexpr float CANVAS_UNITS_PER_MODEL_UNIT = 100;

  // A root object (or one under an unscaled parent at the origin).
  engine::Ref<engine::Object> models;

  void Reflect(engine::FieldVisitor& v) override;
  void OnShown() override;
  void OnHidden() override;
  void OnUpdate() override;

  // Moves and scales `models` onto the stage now.
  void Place();

 private:
  // Finding the main camera walks the whole scene, too much for every frame.
  [[nodiscard]] const engine::Camera* MainCamera();

  engine::Ref<engine::Camera> _camera;
};

}  // namespace UiPanel
