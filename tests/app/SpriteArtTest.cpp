#include "app/art/SpriteArt.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using App::SpriteArt;
using App::SpriteRecipe;

// The share of a sprite's pixels that its painter covered.
double CoveredFraction(const SpriteRecipe& recipe) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, recipe.width, recipe.height);
  cairo_t* cr = cairo_create(surface);
  recipe.paint(cr, recipe.width, recipe.height);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  long covered = 0;
  for (int y = 0; y < recipe.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < recipe.width; ++x) covered += (row[x] >> 24) > 0;
  }
  cairo_surface_destroy(surface);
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
    ASSERT_TRUE(recipe.has_value()) << name;
    EXPECT_GT(CoveredFraction(*recipe), 0.05) << name << " paints (almost) nothing";
  }
}

TEST(SpriteArtTest, EveryCataloguedSpriteFitsItsOwnBorders) {
  for (const std::string& name : SpriteArt::Names()) {
    SpriteRecipe recipe = *SpriteArt::Find(name);
    EXPECT_LE(recipe.borders.left + recipe.borders.right, recipe.width) << name;
    EXPECT_LE(recipe.borders.top + recipe.borders.bottom, recipe.height) << name;
    EXPECT_GT(CoveredFraction(recipe), 0) << name;
  }
}

TEST(SpriteArtTest, AnUnknownNameGetsAVisibleTileOfItsOwnColour) {
  EXPECT_FALSE(SpriteArt::Find("no_such_sprite").has_value());
  SpriteRecipe fallback = SpriteArt::Fallback("no_such_sprite");
  EXPECT_GT(CoveredFraction(fallback), 0.9);

  auto centreColour = [](const std::string& name) {
    SpriteRecipe recipe = SpriteArt::Fallback(name);
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, recipe.width, recipe.height);
    cairo_t* cr = cairo_create(surface);
    recipe.paint(cr, recipe.width, recipe.height);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(
        data + (recipe.height / 2) * cairo_image_surface_get_stride(surface))[recipe.width / 2];
    cairo_surface_destroy(surface);
    return pixel;
  };
  EXPECT_EQ(centreColour("mystery"), centreColour("mystery"));
  EXPECT_NE(centreColour("mystery"), centreColour("enigma"));
}

}  // namespace
