#include "app/render/SpriteAtlas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/art/CairoShapes.h"
#include "engine/ui/SpriteSizes.h"
#include "tests/app/SoftwareTarget.h"

namespace {

App::SpriteRecipe Square(int side, std::uint32_t colour) {
  App::SpriteRecipe recipe{side, side, {}, 0.5, 0.5, {}};
  // The colour is captured by value because the painter runs after this function has returned.
  recipe.paint = [colour](cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    App::CairoShapes::SetColour(cr, colour);
    cairo_fill(cr);
  };
  return recipe;
}

// The top-left pixel of `name` painted at its native size, copied onto the target.
Uint32 Painted(App::SpriteAtlas& atlas, const AppTest::SoftwareTarget& target,
               const std::string& name) {
  const App::SpriteRecipe& recipe = atlas.Recipe(name);
  const App::AtlasSprite& sprite = atlas.Get(name, {recipe.width, recipe.height});
  // The rectangle has the texture's own size, so the copy is one to one and the renderer does no
  // scaling.
  SDL_Rect where{0, 0, sprite.width, sprite.height};
  SDL_RenderCopy(target.Renderer(), sprite.texture, nullptr, &where);
  return target.Read()[0] & 0xFFFFFF;
}

TEST(SpriteAtlasTest, AnAddedArtIsSizedAndPaintedAndReplacesTheOneBefore) {
  AppTest::SoftwareTarget target(64);
  ASSERT_TRUE(target.Renderer()) << SDL_GetError();
  App::SpriteAtlas atlas(target.Renderer());
  atlas.Add("badge_under_test", Square(40, 0xFF0000));
  // The size is known to SpriteSizes before anything has been painted.
  EXPECT_EQ(engine::SpriteSizes::Size("badge_under_test"), engine::Vec2(40, 40));
  EXPECT_EQ(Painted(atlas, target, "badge_under_test"), 0xFF0000u);

  // Same name and same size as before, so a texture kept from the first painting would show up as
  // red.
  atlas.Add("badge_under_test", Square(40, 0x0000FF));
  EXPECT_EQ(Painted(atlas, target, "badge_under_test"), 0x0000FFu) << "no stale painting";
}

// Left half red, right half blue.
App::SpriteRecipe Halves(int side, bool tiled) {
  App::SpriteRecipe recipe{side, side, {}, 0.5, 0.5, {}};
  recipe.paint = [](cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w / 2, h);
    App::CairoShapes::SetColour(cr, 0xFF0000);
    cairo_fill(cr);
    cairo_rectangle(cr, w / 2, 0, w / 2, h);
    App::CairoShapes::SetColour(cr, 0x0000FF);
    cairo_fill(cr);
  };
  recipe.tiled = tiled;
  return recipe;
}

// The middle row of `name` painted twice as wide as its native size, copied onto the target.
std::vector<Uint32> MiddleRowAtTwiceTheWidth(App::SpriteAtlas& atlas,
                                             const AppTest::SoftwareTarget& target,
                                             const std::string& name, int side) {
  const App::AtlasSprite& sprite = atlas.Get(name, {2 * side, side});
  SDL_Rect where{0, 0, sprite.width, sprite.height};
  SDL_RenderCopy(target.Renderer(), sprite.texture, nullptr, &where);
  std::vector<Uint32> pixels = target.Read();
  std::vector<Uint32> row;
  // side / 2 is the row and 2 * side the row length, so the target must be exactly 2 * side wide.
  // For side 8, row 4 starts at index 64.
  for (int x = 0; x < 2 * side; ++x) row.push_back(pixels[side / 2 * 2 * side + x] & 0xFFFFFF);
  return row;
}

TEST(SpriteAtlasTest, ATiledSpritePlacedLargerRepeatsItsArtInsteadOfStretchingIt) {
  const int side = 8;
  AppTest::SoftwareTarget target(2 * side);
  ASSERT_TRUE(target.Renderer()) << SDL_GetError();
  App::SpriteAtlas atlas(target.Renderer());
  atlas.Add("tiles_under_test", Halves(side, true));
  atlas.Add("stretched_under_test", Halves(side, false));

  std::vector<Uint32> tiled = MiddleRowAtTwiceTheWidth(atlas, target, "tiles_under_test", side);
  for (int x = 0; x < 2 * side; ++x) {
    // For side 8, x 9 gives 1 and is red again, x 12 gives 4 and is blue.
    EXPECT_EQ(tiled[x], (x % side) < side / 2 ? 0xFF0000u : 0x0000FFu) << "x " << x;
  }
  std::vector<Uint32> stretched =
      MiddleRowAtTwiceTheWidth(atlas, target, "stretched_under_test", side);
  // Pixel 4 tells the two apart: it is blue in the tiled row but red here, where the red half
  // reaches up to x 8.
  EXPECT_EQ(stretched[side / 2], 0xFF0000u) << "a plain sprite still stretches";
  EXPECT_EQ(stretched[side + side / 2], 0x0000FFu);
}

// Variants that come and go (a card growing over a tween) do not pile up: a large one goes once a
// frame has not drawn it, a small one (a turned limb, soon drawn again) stays for longer.
TEST(SpriteAtlasTest, AnUnusedLargeVariantGoesSoonerThanASmallOne) {
  AppTest::SoftwareTarget target(16);
  App::SpriteAtlas atlas(target.Renderer());
  atlas.Add("square_under_test", Square(40, 0x00FF00));
  ASSERT_TRUE(atlas.Get("square_under_test", {600, 600}).texture);
  ASSERT_TRUE(atlas.Get("square_under_test", {20, 20}).texture);
  atlas.EndFrame();
  EXPECT_EQ(atlas.Count(), 2u) << "both were drawn in the frame that ended";
  atlas.EndFrame();
  EXPECT_EQ(atlas.Count(), 1u) << "a frame did not draw the large one";
  for (int frame = 0; frame < 90; ++frame) atlas.EndFrame();
  EXPECT_EQ(atlas.Count(), 0u);
}

// On a phone's screen a screen's panels are drawn at their native size: kept for good, every
// panel of every screen seen would stay in memory. Small sprites (icons) stay.
TEST(SpriteAtlasTest, ALargeSpriteAtItsNativeSizeGoesOnceItIsNoLongerDrawn) {
  AppTest::SoftwareTarget target(16);
  App::SpriteAtlas atlas(target.Renderer());
  atlas.Add("panel_under_test", Square(600, 0x00FF00));
  atlas.Add("icon_under_test", Square(40, 0x0000FF));
  ASSERT_TRUE(atlas.Get("panel_under_test", {600, 600}).texture);
  ASSERT_TRUE(atlas.Get("icon_under_test", {40, 40}).texture);
  for (int frame = 0; frame < 5; ++frame) atlas.EndFrame();
  EXPECT_EQ(atlas.Count(), 2u) << "a screen hidden for a moment keeps its panel";
  for (int frame = 0; frame < 90; ++frame) atlas.EndFrame();
  EXPECT_EQ(atlas.Count(), 1u);
}

}  // namespace
