/*
 * Assembles overlay screens from engine objects: Canvas makes the root, and the other methods hang
 * boxes, texts and buttons under a given parent. Each element goes through Child, which sets name,
 * position and size before the visible component is added. The methods return references to what
 * they made, so callers can nest further elements or change them later; the objects themselves
 * belong to the engine.
 */
#include "platform/core/OverlayUi.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace platform {

namespace {

// The position is local to the parent, so moving a parent carries its children along. The parent
// must already belong to an engine, since the new object is created through it.
engine::Object& Child(engine::Object& parent, const std::string& name, engine::Vec2 position,
                      engine::Vec2 size) {
  engine::Object* object = parent.GetEngine()->CreateObject(name, &parent);
  object->SetLocalPosition(position);
  object->AddComponent<engine::UiRect>()->SetSize(size);
  return *object;
}

}  // namespace

engine::Object& OverlayUi::Canvas(engine::Engine& engine, const std::string& name,
                                  int sortingOrder) {
  engine::Object* root = engine.CreateObject(name);
  // Marked as a survivor so that the overlay is not lost when the game changes scene.
  root->MarkSurvivor();
  root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  return *root;
}

engine::Object& OverlayUi::Box(engine::Object& parent, const std::string& name,
                               engine::Vec2 position, engine::Vec2 size, engine::Color colour,
                               bool blocksPointer) {
  engine::Object& box = Child(parent, name, position, size);
  box.AddComponent<engine::UiImage>()->SetColour(colour);
  // The Panel is added only on request; a plain box has none.
  if (blocksPointer) box.AddComponent<engine::Panel>()->blocksPointer = true;
  return box;
}

engine::Label& OverlayUi::Text(engine::Object& parent, const std::string& name,
                               engine::Vec2 position, engine::Vec2 size, const std::string& text,
                               int fontSize) {
  auto* label = Child(parent, name, position, size).AddComponent<engine::Label>();
  label->SetText(text);
  label->fontSize = fontSize;
  return *label;
}

engine::Button& OverlayUi::TextButton(engine::Object& parent, const std::string& name,
                                      engine::Vec2 position, engine::Vec2 size,
                                      engine::Color colour, const std::string& text, int fontSize) {
  engine::Object& box = Box(parent, name, position, size, colour);
  auto* button = box.AddComponent<engine::Button>();
  // The label is a child centred on the button with the same size. Its name is derived: a button
  // called "Close" gets a label object "CloseLabel", so the two can be found separately.
  Text(box, name + "Label", {0, 0}, size, text, fontSize);
  return *button;
}

}  // namespace platform
