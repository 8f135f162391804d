#include "engine/ui/UiEventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

bool InsideRect(const Object& object, Vec2 canvasPoint) {
  const UiRect* rect = object.GetComponent<UiRect>();
  return rect && rect->IsActiveAndEnabled() && rect->RectInCanvas().Contains(canvasPoint);
}

// Walks one canvas's subtree in draw order, carrying the clip rectangle down, and keeps the
// last element hit: later in draw order is higher on screen. A subtree whose clip excludes the
// point is skipped whole.
class HitWalk {
 public:
  explicit HitWalk(Vec2 canvasPoint) : _point(canvasPoint) {}

  void Visit(Object& object, bool isCanvasRoot) {
    if (!isCanvasRoot && (!object.ActiveSelf() || object.GetComponent<Canvas>())) return;
    const Panel* panel = object.GetComponent<Panel>();
    if (panel && panel->Enabled()) {
      std::optional<CanvasRect> clip = panel->ClipRect();
      if (clip && !clip->Contains(_point)) return;
      if (panel->blocksPointer && Blocks(object)) best = {&object, nullptr};
    }
    Selectable* selectable = object.GetComponent<Selectable>();
    // A shown but non-interactable element still covers what lies under it: it takes the
    // press and does nothing with it.
    if (selectable && selectable->Enabled() && InsideRect(object, _point)) {
      best = {&object, selectable->IsClickable() ? selectable : nullptr};
    }
    for (const auto& child : object.Children()) Visit(*child, false);
  }

  struct Found {
    Object* object = nullptr;
    Selectable* selectable = nullptr;
  } best;

 private:
  // A blocking panel covers its UiRect, or its whole canvas without one.
  bool Blocks(const Object& object) const {
    const UiRect* rect = object.GetComponent<UiRect>();
    return !rect || rect->RectInCanvas().Contains(_point);
  }

  Vec2 _point;
};

}  // namespace

UiEventSystem::Hit UiEventSystem::TopmostAt(Vec2 screenPoint) const {
  std::vector<Canvas*> canvases = Canvas::ShownInDrawOrder(_engine);
  for (auto canvasAt = canvases.rbegin(); canvasAt != canvases.rend(); ++canvasAt) {
    Canvas* canvas = *canvasAt;
    HitWalk walk(canvas->ScreenToCanvas(screenPoint, _engine.ScreenSize()));
    walk.Visit(canvas->GetObject(), true);
    if (walk.best.object) return {walk.best.object, walk.best.selectable};
  }
  return {};
}

Selectable* UiEventSystem::ClickableAt(Vec2 screenPoint) const {
  return TopmostAt(screenPoint).selectable;
}

bool UiEventSystem::IsOverUi(Vec2 screenPoint) const {
  return TopmostAt(screenPoint).object != nullptr;
}

bool UiEventSystem::HandlePointer() {
  const Input& input = _engine.GetInput();
  Vec2 position = input.PointerScreenPosition();
  bool pressed = input.PointerPressedThisFrame();
  bool released = input.PointerReleasedThisFrame();
  if (pressed) BeginPress(position);
  // Hit-testing walks the canvases, so a resting pointer is not re-tested every frame; an
  // element under it that stops being clickable still loses its hover.
  if (pressed || released || !_hoverTested || position != _hoverPosition) {
    UpdateHover(position);
  } else if (Selectable* hovered = _hovered.Get(); hovered && !hovered->IsClickable()) {
    hovered->SetHovered(false);
    _hovered.Reset();
  }
  _pointerOnUi = _pressOnUi;
  if (released) EndPress(position);
  return _pointerOnUi;
}

void UiEventSystem::BeginPress(Vec2 screenPoint) {
  if (Selectable* previous = _pressed.Get()) previous->SetPressed(false);
  Hit hit = TopmostAt(screenPoint);
  _pressOnUi = hit.object != nullptr;
  _pressed = hit.selectable;
  if (hit.selectable) hit.selectable->SetPressed(true);
}

void UiEventSystem::EndPress(Vec2 screenPoint) {
  Selectable* pressed = _pressed.Get();
  _pressed.Reset();
  _pressOnUi = false;
  // Disabling or hiding an element drops its press, even if it is back by the release.
  if (!pressed || !pressed->IsPressed()) return;
  pressed->SetPressed(false);
  if (ClickableAt(screenPoint) == pressed) pressed->Click();
}

void UiEventSystem::UpdateHover(Vec2 screenPoint) {
  _hoverTested = true;
  _hoverPosition = screenPoint;
  Selectable* now = ClickableAt(screenPoint);
  Selectable* before = _hovered.Get();
  if (now == before) return;
  if (before) before->SetHovered(false);
  if (now) now->SetHovered(true);
  _hovered = now;
}

Selectable* UiEventSystem::FindClickable(std::string_view name) const {
  std::vector<Canvas*> canvases = Canvas::ShownInDrawOrder(_engine);
  for (auto canvasAt = canvases.rbegin(); canvasAt != canvases.rend(); ++canvasAt) {
    Canvas* canvas = *canvasAt;
    std::vector<Object*> drawList = canvas->DrawList();
    for (auto objectAt = drawList.rbegin(); objectAt != drawList.rend(); ++objectAt) {
      Object* object = *objectAt;
      if (object->Name() != name) continue;
      Selectable* selectable = object->GetComponent<Selectable>();
      if (selectable && selectable->IsClickable()) return selectable;
    }
  }
  Selectable* firstNamed = nullptr;
  for (Selectable* selectable : _engine.FindComponents<Selectable>(true)) {
    if (selectable->GetObject().Name() != name) continue;
    if (selectable->IsClickable()) return selectable;
    if (!firstNamed) firstNamed = selectable;
  }
  return firstNamed;
}

std::vector<Selectable*> UiEventSystem::PressableNow() const {
  std::vector<Selectable*> pressable;
  Vec2 screenSize = _engine.ScreenSize();
  for (Canvas* canvas : Canvas::ShownInDrawOrder(_engine)) {
    for (Object* object : canvas->DrawList()) {
      Selectable* selectable = object->GetComponent<Selectable>();
      const UiRect* rect = object->GetComponent<UiRect>();
      if (!selectable || !rect || !selectable->IsClickable()) continue;
      Vec2 centre = canvas->CanvasToScreen(rect->RectInCanvas().Centre(), screenSize);
      if (ClickableAt(centre) == selectable) pressable.push_back(selectable);
    }
  }
  return pressable;
}

}  // namespace engine
