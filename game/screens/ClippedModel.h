#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Panel;
class Renderer;
struct Material;
}  // namespace engine

namespace Item {

// Clips a rendered model (a skeletal figure, say) that stands inside a clipping UI panel to the
// panel's clip rectangle. Every frame it hands the rectangle to the model's material as three
// shader inputs, as fractions of the screen measured from its lower-left corner:
//   "_PanelSizeX", "_PanelSizeY": the rectangle's width and height;
//   "_PanelOffsetAndSharpness": (left edge, lower edge + tmp, sharpness x, sharpness y), where a
//   sharpness is the clip size over its soft-edge width, HARD_EDGE for no soft edge.
// Nothing happens until Execute, which the scene calls once the model is visible.
class ClippedModel : public engine::ComponentOf<ClippedModel> {
 public:
  static constexpr const char* DEFAULT_SHADER = "Sprites/ClippedModel";
  static constexpr const char* PANEL_SIZE_X = "_PanelSizeX";
  static constexpr const char* PANEL_SIZE_Y = "_PanelSizeY";
  static constexpr const char* PANEL_OFFSET_AND_SHARPNESS = "_PanelOffsetAndSharpness";
  static constexpr float HARD_EDGE = 1000;

  // The shader that reads the rectangle; put on the model's material every frame.
  std::string shader = DEFAULT_SHADER;
  // Added to the rectangle's lower edge (a fraction of the screen height).
  float tmp = 0;

  void Reflect(engine::FieldVisitor& v) override;
  void OnUpdate() override { FeedClipRect(); }

  // Finds the renderer on this object and the nearest panel at or above it, measures the
  // screen in UI units, and feeds the rectangle at once. Runs once per component.
  void Execute();

  [[nodiscard]] float VirtualScreenWidth() const { return _virtualScreenWidth; }
  [[nodiscard]] float VirtualScreenHeight() const { return _virtualScreenHeight; }

 private:
  // The per-frame step: nothing before Execute, nor while the panel is absent or does not clip.
  void FeedClipRect();
  // The renderer's material, which is its own (materials are per renderer); null before Execute
  // or once the renderer is gone.
  [[nodiscard]] engine::Material* CurrentMaterial() const;
  void MeasureVirtualScreen();

  engine::Ref<engine::Renderer> _r;
  engine::Ref<engine::Panel> _panel;
  std::string _panelSizeXProperty;
  std::string _panelSizeYProperty;
  std::string _panelOffsetAndSharpnessProperty;
  float _virtualScreenWidth = 0;
  float _virtualScreenHeight = 0;
  bool _execute = false;
};

}  // namespace Item
