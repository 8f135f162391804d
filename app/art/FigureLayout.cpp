/*
 * Builds the list of sprites that make up a figure's torso and head, each with its place, size,
 * angle and colour. Upper places what goes on the head by an offset from the head's centre, turned
 * by the tilt, so the head and what it wears move as one. The palette decides which parts appear;
 * a hat also needs a place in the HATS table, found by its name without the prefix.
 */
#include "app/art/FigureLayout.h"

#include <cmath>
#include <string_view>

#include "app/art/FigureArt.h"
#include "app/art/OutfitArt.h"

namespace App {

namespace {

using engine::Vec2;

constexpr float DEGREES = 3.14159265f / 180;
const engine::Color WHITE{1, 1, 1, 1};

Vec2 Rotate(Vec2 v, float degrees) {
  float c = std::cos(degrees * DEGREES);
  float s = std::sin(degrees * DEGREES);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Where a hat sits on the head (from the head's centre) and how large it is drawn.
struct HatPlace {
  std::string_view name;
  Vec2 offset;
  Vec2 size;
};

constexpr HatPlace HATS[] = {
    {"cap", {0.04f, 0.34f}, {0.8f, 0.4f}},      {"beanie", {0, 0.33f}, {0.7f, 0.5f}},
    {"crown", {0, 0.44f}, {0.44f, 0.3f}},       {"tophat", {0, 0.5f}, {0.56f, 0.56f}},
    {"headphones", {0, 0.09f}, {0.78f, 0.68f}}, {"propeller", {0, 0.36f}, {0.66f, 0.52f}},
    {"flower", {0.2f, 0.33f}, {0.28f, 0.28f}},  {"wizard", {0.02f, 0.55f}, {0.72f, 0.72f}},
    {"bunny", {0, 0.58f}, {0.5f, 0.62f}},       {"cowboy", {0, 0.38f}, {0.92f, 0.46f}},
    {"cat", {0, 0.38f}, {0.62f, 0.31f}},
};

// The sprite must start with the hat prefix, since that many characters are dropped without a
// check; a name that has no row gives null.
const HatPlace* PlaceOf(const std::string& sprite) {
  std::string_view name(sprite);
  name.remove_prefix(std::string_view(OutfitArt::HAT).size());
  for (const HatPlace& place : HATS) {
    if (place.name == name) return &place;
  }
  return nullptr;
}

}  // namespace

// The head drops with the body but keeps its size: a squash of 1 puts it at y = 0.29, a squash of
// 0.5 at 0.16.
Vec2 FigureLayout::HeadCentre(float squash) {
  return {0, 0.26f * squash + 0.03f};
}

void FigureLayout::Upper(const FigurePalette& palette, float squash, float tilt, const char* face,
                         std::vector<Part>& parts) {
  parts.clear();
  Vec2 bodyCentre{0, -0.15f * squash};
  Vec2 bodySize{0.52f, 0.42f * squash};
  parts.push_back({FigureArt::BODY, bodyCentre, bodySize, 0, palette.body});
  if (!palette.outfit.sprite.empty()) {
    parts.push_back({palette.outfit.sprite, bodyCentre, bodySize, 0, palette.outfit.colour});
  }
  Vec2 head = HeadCentre(squash);
  auto onHead = [&](Vec2 offset) { return head + Rotate(offset, tilt); };
  if (palette.girl) {
    // Buns go in before the head, which covers their inner edges.
    for (float side : {-1.0f, 1.0f}) {
      parts.push_back(
          {FigureArt::BUN, onHead({0.31f * side, 0.1f}), {0.22f, 0.22f}, tilt, palette.hair});
    }
  }
  parts.push_back({FigureArt::HEAD, head, {0.62f, 0.62f}, tilt, palette.skin});
  Vec2 faceCentre = onHead({0.035f, -0.03f});
  parts.push_back({face, faceCentre, {0.56f, 0.56f}, tilt, WHITE});
  if (!palette.eyes.sprite.empty()) {
    parts.push_back({palette.eyes.sprite, faceCentre, {0.56f, 0.56f}, tilt, palette.eyes.colour});
  }
  parts.push_back({FigureArt::HAIR, onHead({0, 0.19f}), {0.7f, 0.46f}, tilt, palette.hair});
  const HatPlace* hat = palette.hat.sprite.empty() ? nullptr : PlaceOf(palette.hat.sprite);
  // A hat replaces the girl's bow; a hat without a row in the table leaves the bow on.
  if (hat) {
    parts.push_back({palette.hat.sprite, onHead(hat->offset), hat->size, tilt, palette.hat.colour});
  } else if (palette.girl) {
    parts.push_back(
        {FigureArt::BOW, onHead({0.2f, 0.32f}), {0.3f, 0.19f}, tilt - 15, palette.accent});
  }
}

}  // namespace App
