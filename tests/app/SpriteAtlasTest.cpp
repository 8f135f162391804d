#include "app/render/SpriteAtlas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/art/CairoShapes.h"
#include "engine/ui/SpriteSizes.h"
#include "tests/app/SoftwareTarget.h"

namespace {

App::SpriteRecipe Square(int side, std::uint32_t colour) {
  App::SpriteRecipe recipe{side, side, {}, 0.5, 0.5, {}};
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
  SDL_Rect where{0, 0, sprite.width, sprite.height};
  SDL_RenderCopy(target.Renderer(), sprite.texture, nullptr, &where);
  return target.Read()[0] & 0xFFFFFF;
}

TEST(SpriteAtlasTest, AnAddedArtIsSizedAndPaintedAndReplacesTheOneBefore) {
  AppTest::SoftwareTarget target(64);
  ASSERT_TRUE(target.Renderer()) << SDL_GetError();
  App::SpriteAtlas atlas(target.Renderer());
  atlas.Add("badge_under_test", Square(40, 0xFF0000));
  EXPECT_EQ(engine::SpriteSizes::Size("badge_under_test"), engine::Vec2(40, 40));
  EXPECT_EQ(Painted(atlas, target, "badge_under_test"), 0xFF0000u);

  atlas.Add("badge_under_test", Square(40, 0x0000FF));
  EXPECT_EQ(Painted(atlas, target, "badge_under_test"), 0x0000FFu) << "no stale painting";
}

}  // namespace
