#include "app/art/SkinIconArt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "app/art/FigurePalette.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonDataLibrary.h"
#include "tests/app/PaintedRecipe.h"

namespace {

using App::FigurePalette;
using App::SkinIconArt;
using App::SpriteRecipe;

struct Badge {
  explicit Badge(const SpriteRecipe& recipe) : painted(recipe) {}

  // The pixel at a fraction of the badge's size, 0xRRGGBB.
  [[nodiscard]] std::uint32_t At(double x, double y) const {
    return painted.At(static_cast<int>(x * painted.width), static_cast<int>(y * painted.width)) &
           0xFFFFFF;
  }

  AppTest::PaintedRecipe painted;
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
