#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/core/BoardBounds.h"

namespace Controller {

// Fits the camera on its object to the screen. Until a board is shown, exactly sceneWidth world
// units span the screen's width, whatever the aspect ratio. Once a level's board is shown, the
// camera frames that board whole and as large as it fits between the HUD's bars: `topBar` and
// `bottomBar` canvas units of the `hud` canvas, at the window's top and bottom edges, are kept
// clear of it, and `margin` world units around it. The fit is made before the first frame and
// again whenever the board or the screen's size changes (a window resized, a phone turned), so
// play goes on at the new shape.
class ViewPortHandler : public engine::ComponentOf<ViewPortHandler> {
 public:
  static constexpr const char* TYPE_NAME = "ViewPortHandler";

  // World units that must fit the screen's width.
  float sceneWidth = 11;
  // From the full visible height to the camera's orthographic size, a half height.
  float tmp = 0.5f;
  engine::Ref<engine::Canvas> hud;
  float topBar = 0;
  float bottomBar = 0;
  float margin = 0.3f;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnUpdate() override;

  // Frames `board` from now on (an empty one changes nothing), the view kept across inside
  // `field` where it is narrower than the field (so that what lies beyond a field's edge shows
  // only where the board leaves no choice).
  void ShowBoard(const Core::BoardBounds& board, const Core::BoardBounds& field = {});

 private:
  void Fit();
  void FitBoard(engine::Vec2 screen);

  engine::Ref<engine::Camera> _cam;
  float _unitsPerPixel = 0;
  float _desiredHalfHeight = 0;
  std::optional<Core::BoardBounds> _board;
  Core::BoardBounds _field;
  // The screen size the camera was last fitted to.
  engine::Vec2 _fittedScreen;
};

}  // namespace Controller
