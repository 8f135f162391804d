/*
 * Paints sprite recipes into memory and judges them by how much they cover and in what colour. A
 * recipe looked up by name goes through PaintedRecipe, and CoveredFraction reduces the painted
 * pixels to a share that the tests hold against a threshold: 0.05 for the names listed by hand,
 * anything above 0 for the catalogue, 0.9 for a fallback tile. The fallback test also compares
 * centre colours, which ties a tile's colour to its name.
 */
#include "app/art/SpriteArt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include "tests/app/PaintedRecipe.h"

namespace {

using App::SpriteArt;
using App::SpriteRecipe;

// The share of a sprite's pixels that its painter covered.
double CoveredFraction(const SpriteRecipe& recipe) {
  AppTest::PaintedRecipe painted(recipe);
  long covered = 0;
  // The top byte is alpha, and any value above 0 counts, so a faint edge pixel weighs as much as
  // an opaque one. With 25 touched pixels in a 10x10 recipe the result is 0.25.
  for (std::uint32_t p : painted.pixels) covered += (p >> 24) > 0;
  return static_cast<double>(covered) / (static_cast<double>(recipe.width) * recipe.height);
}

TEST(SpriteArtTest, TheGameNamesAreAllPainted) {
  std::vector<std::string> names = {"ribbon_blue",
                                    "btn_yellow",
                                    "btn_green",
                                    "btn_red",
                                    "layout_skin",
                                    "layout_skin2",
                                    "panel",
                                    "icon_home",
                                    "icon_replay",
                                    "icon_hint",
                                    "icon_skip",
                                    "icon_video",
                                    "icon_settings",
                                    "icon_shop",
                                    "icon_maze",
                                    "heart",
                                    "hand",
                                    "wall",
                                    "target_marker",
                                    "switch_girl",
                                    "switch_boy",
                                    "switch_both",
                                    "switch_off",
                                    "laser_beam_girl",
                                    "laser_beam_boy",
                                    "laser_beam_both",
                                    "laser_glow_girl",
                                    "laser_glow_boy",
                                    "laser_glow_both",
                                    "laser_emitter_girl",
                                    "laser_emitter_boy",
                                    "laser_emitter_both",
                                    "fence",
                                    "banana",
                                    "hole",
                                    "rock",
                                    "teleport",
                                    "monster",
                                    "dark_item",
                                    "loading_bar_bg",
                                    "loading_bar_fill",
                                    "lock",
                                    "star",
                                    "coming_soon",
                                    "ground",
                                    "maze_wall",
                                    "maze_floor"};
  for (const std::string& name : names) {
    std::optional<SpriteRecipe> recipe = SpriteArt::Find(name);
    // Stops the test at the first missing name, because the next line dereferences the optional.
    ASSERT_TRUE(recipe.has_value()) << name;
    EXPECT_GT(CoveredFraction(*recipe), 0.05) << name << " paints (almost) nothing";
  }
}

TEST(SpriteArtTest, EveryCataloguedSpriteFitsItsOwnBorders) {
  for (const std::string& name : SpriteArt::Names()) {
    // Dereferenced unchecked: this relies on Find knowing whatever Names lists.
    SpriteRecipe recipe = *SpriteArt::Find(name);
    // Equality passes: at width 40, borders of 20 and 20 fit with no middle left, while 20 and 21
    // fail.
    EXPECT_LE(recipe.borders.left + recipe.borders.right, recipe.width) << name;
    EXPECT_LE(recipe.borders.top + recipe.borders.bottom, recipe.height) << name;
    EXPECT_GT(CoveredFraction(recipe), 0) << name;
  }
}

TEST(SpriteArtTest, AnUnknownNameGetsAVisibleTileOfItsOwnColour) {
  // A miss comes back as an empty optional, so the caller has to ask for the fallback tile itself.
  EXPECT_FALSE(SpriteArt::Find("no_such_sprite").has_value());
  SpriteRecipe fallback = SpriteArt::Fallback("no_such_sprite");
  EXPECT_GT(CoveredFraction(fallback), 0.9);

  // Builds and paints a new tile on each call, so equal results for one name show that the colour
  // is repeatable.
  auto centreColour = [](const std::string& name) {
    AppTest::PaintedRecipe painted(SpriteArt::Fallback(name));
    return painted.At(painted.width / 2, painted.height / 2);
  };
  EXPECT_EQ(centreColour("mystery"), centreColour("mystery"));
  // Compares just these two names; it does not show that any two names get different colours.
  EXPECT_NE(centreColour("mystery"), centreColour("enigma"));
}

}  // namespace
