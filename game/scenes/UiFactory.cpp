/*
 * Creates the basic UI objects that the scene layouts are put together from. Node is the base
 * step: it makes a child with a position and a rectangle, and Image and Text add their component
 * to such a node. Button builds on Image, and adds its icon and caption as further children, while
 * Veil is an Image of fixed size. Canvas and Panel skip Node, so their objects get no UiRect. The
 * returned pointers are for wiring and further changes; the objects themselves are created through
 * the engine.
 */
#include "game/scenes/UiFactory.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EdgeAnchor.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace Scenes {

engine::Object* UiFactory::Canvas(engine::Engine& engine, const std::string& name,
                                  int sortingOrder) {
  engine::Object* root = engine.CreateObject(name);
  root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  return root;
}

// Draws nothing by itself; `position` is relative to the parent, so children follow when the
// parent is moved or scaled.
engine::Object* UiFactory::Node(engine::Object& parent, const std::string& name,
                                engine::Vec2 position, engine::Vec2 size) {
  engine::Object* node = parent.GetEngine()->CreateObject(name, &parent);
  node->SetLocalPosition(position);
  node->AddComponent<engine::UiRect>()->size = size;
  return node;
}

engine::UiImage* UiFactory::Image(engine::Object& parent, const std::string& name,
                                  const std::string& sprite, engine::Vec2 position,
                                  engine::Vec2 size, engine::Color colour) {
  auto* image = Node(parent, name, position, size)->AddComponent<engine::UiImage>();
  image->sprite = sprite;
  image->colour = colour;
  return image;
}

engine::Label* UiFactory::Text(engine::Object& parent, const std::string& name,
                               const std::string& text, engine::Vec2 position, engine::Vec2 size,
                               int fontSize, engine::Color colour, bool outline) {
  auto* label = Node(parent, name, position, size)->AddComponent<engine::Label>();
  label->text = text;
  label->fontSize = fontSize;
  label->colour = colour;
  label->outline = outline;
  label->outlineColour = INK;
  label->outlineWidth = 4;
  return label;
}

// Icon and caption are both centred on the button, so giving both puts one over the other. An
// empty string leaves that child out altogether.
engine::Button* UiFactory::Button(engine::Object& parent, const std::string& name,
                                  const std::string& sprite, engine::Vec2 position,
                                  engine::Vec2 size, const std::string& icon,
                                  const std::string& caption) {
  engine::UiImage* art = Image(parent, name, sprite, position, size);
  engine::Object& object = art->GetObject();
  auto* button = object.AddComponent<engine::Button>();
  button->normalSprite = sprite;
  if (!icon.empty()) {
    // Taken from the shorter side so that the icon fits either way: a 170 x 160 button gets an
    // icon 99.2 wide.
    float side = std::min(size.x, size.y) * 0.62f;
    Image(object, name + "Icon", icon, {0, 0}, {side, side});
  }
  if (!caption.empty()) {
    // The font size follows the height and is cut to a whole number: 130 high gives 54.
    Text(object, name + "Caption", caption, {0, 0}, size, static_cast<int>(size.y * 0.42f));
  }
  return button;
}

// Centred on the parent, so a parent away from the canvas centre shifts the veil and uses up its
// spare width.
engine::UiImage* UiFactory::Veil(engine::Object& parent, const std::string& name,
                                 engine::Color colour, const std::string& sprite) {
  return Image(parent, name, sprite, {0, 0}, FULL_WINDOW, colour);
}

// Each call adds another EdgeAnchor, so call this once per object.
engine::Object& UiFactory::Anchor(engine::Object& object, engine::Vec2 anchor,
                                  engine::Vec2 offset) {
  auto* edge = object.AddComponent<engine::EdgeAnchor>();
  edge->anchor = anchor;
  edge->offset = offset;
  // Adding the anchor to a shown object placed it at once, before it knew where.
  edge->Place();
  return object;
}

// Sets no position or size: children are laid out around the new object's own origin.
engine::Panel* UiFactory::Panel(engine::Object& parent, const std::string& name, float alpha,
                                bool blocksPointer) {
  engine::Object* object = parent.GetEngine()->CreateObject(name, &parent);
  auto* panel = object->AddComponent<engine::Panel>();
  panel->alpha = alpha;
  panel->blocksPointer = blocksPointer;
  return panel;
}

}  // namespace Scenes
