#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

class Engine;
class Object;
class Selectable;

// Routes the primary pointer to the UI canvases before the scene's colliders.
//
// Hit-testing is done in each canvas's units, topmost first: higher canvas sortingOrder first,
// then later in the canvas's draw order. The topmost element under the pointer, a clickable
// Selectable or a blocking Panel, takes the press; inactive subtrees, disabled or non-interactable
// elements, points outside a clip rectangle and hidden canvases are never hit. A press on a
// Selectable marks it pressed; a release over the same one clicks it; a release anywhere else
// cancels, and so does disabling or hiding the element while it is pressed. The hovered state (for
// hover sprites) follows the pointer when it moves, presses or releases, not on frames where it
// rests.
class UiEventSystem {
 public:
  explicit UiEventSystem(Engine& engine) : _engine(engine) {}

  // Called by the frame loop (step 4). Returns true when this frame's press landed on UI (so
  // colliders under it do not take it), and on later frames while that press is held.
  bool HandlePointer();
  // What HandlePointer last returned, for code that reads the pointer itself rather than through
  // collider hooks: a press that landed on UI is not the scene's.
  [[nodiscard]] bool PointerOnUi() const { return _pointerOnUi; }

  // The topmost clickable Selectable under `screenPoint` (pixels, y down), or null; null too when
  // a blocking panel covers it.
  [[nodiscard]] Selectable* ClickableAt(Vec2 screenPoint) const;
  // Whether `screenPoint` is over a clickable element or a blocking panel.
  [[nodiscard]] bool IsOverUi(Vec2 screenPoint) const;

  // For scripts and tests that tap buttons by object name: the Button or Toggle on an object
  // named `name` that is clickable now, the topmost if several are; if none is clickable, the
  // first one found (so a caller's tap is refused by the usual rule); null if none exists.
  [[nodiscard]] Selectable* FindClickable(std::string_view name) const;

  // For scripts that tap what a player could: every Button or Toggle that a tap on its centre
  // would click now (shown, interactable, and not under anything that takes the press), in draw
  // order, bottom first.
  [[nodiscard]] std::vector<Selectable*> PressableNow() const;

  // The Selectable holding the current press, if any.
  [[nodiscard]] Selectable* Pressed() const { return _pressed.Get(); }

 private:
  struct Hit {
    Object* object = nullptr;
    Selectable* selectable = nullptr;
  };
  [[nodiscard]] Hit TopmostAt(Vec2 screenPoint) const;
  void BeginPress(Vec2 screenPoint);
  void EndPress(Vec2 screenPoint);
  void UpdateHover(Vec2 screenPoint);

  Engine& _engine;
  Ref<Selectable> _pressed;
  Ref<Selectable> _hovered;
  bool _pressOnUi = false;
  bool _pointerOnUi = false;
  bool _hoverTested = false;
  Vec2 _hoverPosition;
};

}  // namespace engine
