/*
 * Reads a figure's colours and worn pieces from its skeleton. Body, skin and accent come from the
 * live slot colours, the first matching slot winning; hair, trousers and the worn sprites come
 * from attachments in the skeleton's data. Whatever is absent falls back to a fixed or derived
 * colour, or to an empty sprite, so a skeleton without data still gets a full set of colours.
 */
#include "app/art/FigurePalette.h"

#include <initializer_list>
#include <utility>

#include "app/art/OutfitArt.h"
#include "app/art/SpriteArt.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonData.h"

namespace App {

namespace {

using engine::Color;

const Color HAIR_BROWN = Color::FromBytes(98, 62, 40);
const Color TROUSERS = Color::FromBytes(60, 66, 112);
const Color SKIN_TONE = Color::FromBytes(255, 216, 181);
const Color SHIRT = Color::FromBytes(230, 125, 80);
// A boy's hair is his accent colour, darkened.
constexpr float HAIR_SHADE = 0.45f;

// Scales the channels and keeps alpha: an amount of 0.45 leaves 55%, so a channel of 0.8 becomes
// 0.44.
Color Darker(Color c, float amount) {
  return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

// The slot colour by the first of `names` the skeleton has, else `fallback`.
Color SlotOr(const engine::Skeleton& skeleton, std::initializer_list<const char*> names,
             Color fallback) {
  const engine::SkeletonData* data = skeleton.Data();
  for (const char* name : names) {
    if (data && data->SlotIndex(name) >= 0) return skeleton.SlotColor(name);
  }
  return fallback;
}

// The attachment at `slot` drawn as `prefix` + its name; nothing for an unnamed one or one whose
// art does not exist.
FigurePalette::Worn WornAt(const engine::SkeletonData& data, const char* slot, const char* prefix) {
  const engine::SkeletonAttachment* attachment = data.FindAttachment(slot);
  if (!attachment || attachment->name.empty()) return {};
  std::string sprite = prefix + attachment->name;
  if (!SpriteArt::Has(sprite)) return {};
  return {std::move(sprite), attachment->color};
}

Color ColourAt(const engine::SkeletonData* data, const char* slot, Color fallback) {
  const engine::SkeletonAttachment* attachment = data ? data->FindAttachment(slot) : nullptr;
  return attachment ? attachment->color : fallback;
}

}  // namespace

// Matches anywhere in the text and by exact case, so "girl_2" counts and "Girl" does not.
bool FigurePalette::IsGirl(std::string_view shape) {
  return shape.find("girl") != std::string_view::npos ||
         shape.find("partner") != std::string_view::npos;
}

FigurePalette FigurePalette::Of(const engine::Skeleton& skeleton) {
  FigurePalette palette;
  palette.body = SlotOr(skeleton, {"body", "shirt", "outfit"}, SHIRT);
  palette.skin = SlotOr(skeleton, {"head", "skin", "face"}, SKIN_TONE);
  // Needs the body colour set above, which is its fallback.
  palette.accent = SlotOr(skeleton, {"accent", "hair", "hat"}, palette.body);
  const engine::SkeletonData* data = skeleton.Data();
  palette.girl = data && IsGirl(data->Shape());
  // Comes after accent and girl, which choose the fallback: brown for a girl, the darkened accent
  // for anyone else.
  palette.hair =
      ColourAt(data, "hair", palette.girl ? HAIR_BROWN : Darker(palette.accent, HAIR_SHADE));
  palette.trousers = ColourAt(data, "trousers", TROUSERS);
  if (data) {
    palette.hat = WornAt(*data, "hat", OutfitArt::HAT);
    palette.outfit = WornAt(*data, "outfit", OutfitArt::OUTFIT);
    palette.eyes = WornAt(*data, "eyes", OutfitArt::EYES);
  }
  return palette;
}

}  // namespace App
