#include "app/art/SkinIconArt.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "app/art/FigurePalette.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonDataLibrary.h"

namespace {

using App::FigurePalette;
using App::SkinIconArt;
using App::SpriteRecipe;

struct Badge {
  explicit Badge(const SpriteRecipe& recipe)
      : size(recipe.width),
        surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, recipe.width, recipe.height)) {
    cairo_t* cr = cairo_create(surface);
    recipe.paint(cr, recipe.width, recipe.height);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }
  ~Badge() { cairo_surface_destroy(surface); }
  Badge(const Badge&) = delete;
  Badge& operator=(const Badge&) = delete;

  // The pixel at a fraction of the badge's size, 0xRRGGBB.
  [[nodiscard]] std::uint32_t At(double x, double y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    auto row = static_cast<int>(y * size);
    auto column = static_cast<int>(x * size);
    return reinterpret_cast<const std::uint32_t*>(data + row * stride)[column] & 0xFFFFFF;
  }

  int size;
  cairo_surface_t* surface;
};

std::uint32_t Rgb(engine::Color c) {
  auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
  return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// Where the badge's face shows the hair and the clothes.
constexpr double HAIR[] = {0.5, 0.25};
constexpr double CLOTHES[] = {0.5, 0.85};

TEST(SkinIconArtTest, ABadgeShowsTheHairAndClothesOfTheFigureItStandsFor) {
  // Skin 11's badge once had black hair over the red-pink hair its figure walks with.
  for (const char* skeleton : {"character_base", "skin_5", "skin_11"}) {
    auto data = engine::SkeletonDataLibrary::Shared().Get(skeleton);
    ASSERT_TRUE(data) << skeleton;
    engine::Skeleton figure(data);
    ASSERT_TRUE(figure.SetSkin("blue")) << skeleton;
    FigurePalette palette = FigurePalette::Of(figure);
    for (bool chosen : {false, true}) {
      Badge badge(SkinIconArt::Badge(palette, chosen));
      EXPECT_EQ(badge.At(HAIR[0], HAIR[1]), Rgb(palette.hair)) << skeleton << " hair";
      EXPECT_EQ(badge.At(CLOTHES[0], CLOTHES[1]), Rgb(palette.body)) << skeleton << " clothes";
    }
  }
}

}  // namespace
