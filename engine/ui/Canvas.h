#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Vec2.h"
#include "engine/ui/CanvasRect.h"

namespace engine {

class Engine;

// The root of a UI layer. Its descendants are UI objects whose local positions are in canvas
// units: a virtual resolution (1080 x 1920 by default) with the origin at the canvas centre and
// y up. The canvas is scaled to the window by whichever of its width and height is tighter, so
// the whole virtual resolution shows on any window shape: a taller phone adds canvas height at
// the top and bottom, a squatter one or a tablet adds width at the sides. What lies at the edges
// of the window is placed against VisibleRect (see EdgeAnchor).
//
// Draw order: canvases by ascending sortingOrder (ties: scene order), and inside a canvas the
// hierarchy in depth-first order, so later siblings draw on top of earlier ones. A canvas nested
// under another canvas is its own layer; its subtree is not part of the outer one.
// A hidden canvas (inactive object or disabled component) neither draws nor takes the pointer;
// neither does a covered one (see CanvasCover), whose objects keep running all the same.
class Canvas : public ComponentOf<Canvas> {
 public:
  static constexpr Vec2 DEFAULT_RESOLUTION{1080, 1920};

  Vec2 virtualResolution = DEFAULT_RESOLUTION;
  int sortingOrder = 0;

  Canvas() = default;
  // A copy is a canvas of its own: the covers held on the original are not its.
  Canvas(const Canvas& other)
      : ComponentOf(other),
        virtualResolution(other.virtualResolution),
        sortingOrder(other.sortingOrder) {}

  void Reflect(FieldVisitor& v) override;

  // Screen pixels per canvas unit for a window of `screenSize` pixels (the tighter fit).
  [[nodiscard]] float ScaleFor(Vec2 screenSize) const;
  // Canvas units <-> screen pixels (y down, origin top-left) for the engine's screen size (a
  // template canvas, in no engine, maps onto a screen of its own virtual resolution).
  [[nodiscard]] Vec2 CanvasToScreen(Vec2 canvasPoint) const;
  [[nodiscard]] Vec2 ScreenToCanvas(Vec2 screenPoint) const;
  [[nodiscard]] Vec2 CanvasToScreen(Vec2 canvasPoint, Vec2 screenSize) const;
  [[nodiscard]] Vec2 ScreenToCanvas(Vec2 screenPoint, Vec2 screenSize) const;
  // The canvas area visible on a window of `screenSize` pixels, in canvas units.
  [[nodiscard]] Vec2 VisibleSize(Vec2 screenSize) const;
  // The canvas area visible on the engine's screen, centred on the canvas origin.
  [[nodiscard]] CanvasRect VisibleRect() const;

  // A point of `object`'s transform space (its local origin by default) in this canvas's units.
  [[nodiscard]] Vec2 ToCanvas(const Object& object, Vec2 local = {}) const;
  // The scale of `object` relative to this canvas.
  [[nodiscard]] Vec2 ScaleInCanvas(const Object& object) const;

  // True while the canvas draws and takes the pointer.
  [[nodiscard]] bool IsShown() const { return IsActiveAndEnabled() && _covers == 0; }
  // Taken and given back by the screens laid over this canvas: while any cover is held the
  // canvas is not shown.
  void AddCover() { ++_covers; }
  void RemoveCover() {
    if (_covers > 0) --_covers;
  }
  // The objects of this canvas in draw order (bottom first), active ones only, the canvas's own
  // object first; nested canvases' subtrees are left out.
  [[nodiscard]] std::vector<Object*> DrawList() const;

  // The canvas `object` belongs to (the nearest one at or above it), or null.
  [[nodiscard]] static Canvas* Of(const Object& object);
  // The shown canvases of the engine's scenes in draw order (bottom first).
  [[nodiscard]] static std::vector<Canvas*> ShownInDrawOrder(const Engine& engine);

 private:
  [[nodiscard]] Vec2 CurrentScreenSize() const;

  int _covers = 0;
};

}  // namespace engine
