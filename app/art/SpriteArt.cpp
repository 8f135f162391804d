#include "app/art/SpriteArt.h"

#include <map>

#include "app/art/CairoShapes.h"
#include "app/art/EffectArt.h"
#include "app/art/FigureArt.h"
#include "app/art/IconArt.h"
#include "app/art/LaserArt.h"
#include "app/art/OutfitArt.h"
#include "app/art/TeamArt.h"
#include "app/art/UiArt.h"
#include "app/art/WorldArt.h"

namespace App {

namespace {

// The registrars share one map, so where two assign the same name the later call wins.
const std::map<std::string, SpriteRecipe>& Catalogue() {
  static const std::map<std::string, SpriteRecipe> catalogue = [] {
    std::map<std::string, SpriteRecipe> all;
    UiArt::Register(all);
    IconArt::Register(all);
    WorldArt::Register(all);
    LaserArt::Register(all);
    TeamArt::Register(all);
    EffectArt::Register(all);
    FigureArt::Register(all);
    OutfitArt::Register(all);
    return all;
  }();
  return catalogue;
}

// FNV-1a: a stable colour per name across runs and machines.
std::uint32_t HashName(const std::string& name) {
  std::uint32_t hash = 2166136261u;
  // Reading bytes as unsigned keeps those above 127 from being sign-extended into the hash's upper
  // bits.
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace

// Names come in the map's sorted order, not in the order of registration.
std::vector<std::string> SpriteArt::Names() {
  std::vector<std::string> names;
  for (const auto& [name, recipe] : Catalogue()) names.push_back(name);
  return names;
}

bool SpriteArt::Has(const std::string& name) {
  return Catalogue().count(name) > 0;
}

// Returns a copy, so a caller may alter its recipe without touching the catalogue.
std::optional<SpriteRecipe> SpriteArt::Find(const std::string& name) {
  auto found = Catalogue().find(name);
  if (found == Catalogue().end()) return std::nullopt;
  return found->second;
}

SpriteRecipe SpriteArt::Fallback(const std::string& name) {
  // For example, a hash of 0x12345678 keeps 0x345678 and becomes the colour 0xB4D6F8.
  std::uint32_t hash = HashName(name);
  // Keep the hashed colour bright: each channel in the upper half of its range.
  std::uint32_t colour = 0x808080 | (hash & 0x7F7F7F);
  // Borders of 30 hold the whole corner, 3 of inset plus 24 of radius, so stretching leaves it
  // round.
  SpriteRecipe recipe{100, 100, {30, 30, 30, 30}, 0.5, 0.5, {}};
  recipe.paint = [colour](cairo_t* cr, double w, double h) {
    CairoShapes::RoundedRect(cr, 3, 3, w - 6, h - 6, 24);
    CairoShapes::FillAndOutline(cr, colour, CairoShapes::Mix(colour, 0x000000, 0.45), 6);
  };
  return recipe;
}

}  // namespace App
