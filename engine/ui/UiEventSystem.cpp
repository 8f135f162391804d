#include "engine/ui/UiEventSystem.h"

#include <ranges>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

bool InsideClip(const Object& object, Vec2 canvasPoint) {
  std::optional<CanvasRect> clip = Panel::ClipRectOf(object);
  return !clip || clip->Contains(canvasPoint);
}

bool InsideRect(const Object& object, Vec2 canvasPoint) {
  const UiRect* rect = object.GetComponent<UiRect>();
  return rect && rect->IsActiveAndEnabled() && rect->RectInCanvas().Contains(canvasPoint);
}

// A blocking panel covers its UiRect, or its whole canvas without one.
bool BlocksAt(const Object& object, Vec2 canvasPoint) {
  for (const Panel* panel : object.GetComponents<Panel>()) {
    if (!panel->Enabled() || !panel->blocksPointer) continue;
    const UiRect* rect = object.GetComponent<UiRect>();
    if (!rect || rect->RectInCanvas().Contains(canvasPoint)) return true;
  }
  return false;
}

}  // namespace

UiEventSystem::Hit UiEventSystem::TopmostAt(Vec2 screenPoint) const {
  std::vector<Canvas*> canvases = Canvas::ShownInDrawOrder(_engine);
  for (Canvas* canvas : std::views::reverse(canvases)) {
    Vec2 point = canvas->ScreenToCanvas(screenPoint, _engine.ScreenSize());
    std::vector<Object*> drawList = canvas->DrawList();
    for (Object* object : std::views::reverse(drawList)) {
      if (!InsideClip(*object, point)) continue;
      Selectable* selectable = object->GetComponent<Selectable>();
      // A shown but non-interactable element still covers what lies under it: it takes the
      // press and does nothing with it.
      if (selectable && selectable->Enabled() && InsideRect(*object, point)) {
        return {object, selectable->IsClickable() ? selectable : nullptr};
      }
      if (BlocksAt(*object, point)) return {object, nullptr};
    }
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
  if (input.PointerPressedThisFrame()) BeginPress(position);
  UpdateHover(position);
  bool overUi = _pressOnUi;
  if (input.PointerReleasedThisFrame()) EndPress(position);
  return overUi;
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
  if (!pressed) return;
  pressed->SetPressed(false);
  if (ClickableAt(screenPoint) == pressed) pressed->Click();
}

void UiEventSystem::UpdateHover(Vec2 screenPoint) {
  Selectable* now = ClickableAt(screenPoint);
  Selectable* before = _hovered.Get();
  if (now == before) return;
  if (before) before->SetHovered(false);
  if (now) now->SetHovered(true);
  _hovered = now;
}

Selectable* UiEventSystem::FindClickable(std::string_view name) const {
  std::vector<Canvas*> canvases = Canvas::ShownInDrawOrder(_engine);
  for (Canvas* canvas : std::views::reverse(canvases)) {
    std::vector<Object*> drawList = canvas->DrawList();
    for (Object* object : std::views::reverse(drawList)) {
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

}  // namespace engine
