#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Button;
class Label;
class Panel;
class UiImage;
}  // namespace engine

namespace Scenes {

// Small builders for the screens' UI trees, so that a layout reads as a list of its parts.
// Positions and sizes are in canvas units (1080 x 1920, origin at the centre, y up).
class UiFactory {
 public:
  static constexpr engine::Color WHITE{1, 1, 1, 1};
  static constexpr engine::Color INK{0.16f, 0.18f, 0.32f, 1};
  // Wider and taller than any canvas's visible area (a 1080 x 1920 layout on any window from a
  // tablet to the tallest phone), so a veil or backdrop of this size leaves no band uncovered.
  static constexpr engine::Vec2 FULL_WINDOW{4000, 4000};
  // Points of a canvas's visible rectangle, for Anchor.
  static constexpr engine::Vec2 TOP_LEFT{0, 1};
  static constexpr engine::Vec2 TOP{0.5f, 1};
  static constexpr engine::Vec2 TOP_RIGHT{1, 1};
  static constexpr engine::Vec2 BOTTOM{0.5f, 0};

  // A root object with a canvas, drawn above canvases of a lower order.
  static engine::Object* Canvas(engine::Engine& engine, const std::string& name, int sortingOrder);
  // An empty UI object with a rectangle.
  static engine::Object* Node(engine::Object& parent, const std::string& name,
                              engine::Vec2 position, engine::Vec2 size);
  static engine::UiImage* Image(engine::Object& parent, const std::string& name,
                                const std::string& sprite, engine::Vec2 position, engine::Vec2 size,
                                engine::Color colour = WHITE);
  static engine::Label* Text(engine::Object& parent, const std::string& name,
                             const std::string& text, engine::Vec2 position, engine::Vec2 size,
                             int fontSize, engine::Color colour = WHITE, bool outline = true);
  // A button named `name` (scripts tap buttons by object name) with its art, and an icon or a
  // caption on top when given.
  static engine::Button* Button(engine::Object& parent, const std::string& name,
                                const std::string& sprite, engine::Vec2 position, engine::Vec2 size,
                                const std::string& icon = {}, const std::string& caption = {});
  // A plain image of `colour` over the whole window, centred on its parent (veils, backdrops);
  // `sprite` gives it art when not empty.
  static engine::UiImage* Veil(engine::Object& parent, const std::string& name,
                               engine::Color colour, const std::string& sprite = {});
  // Keeps `object` at `offset` canvas units from the point `anchor` of the window's visible
  // rectangle (TOP_LEFT, TOP, ...), whatever the window's shape. Returns the object.
  static engine::Object& Anchor(engine::Object& object, engine::Vec2 anchor, engine::Vec2 offset);
  // A full-canvas panel (for popups and fades); blocks the pointer when asked.
  static engine::Panel* Panel(engine::Object& parent, const std::string& name, float alpha,
                              bool blocksPointer);
};

}  // namespace Scenes
