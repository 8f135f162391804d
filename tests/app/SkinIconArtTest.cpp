#include "app/art/SkinIconArt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/art/FigurePalette.h"
#include "app/render/FrameDrawer.h"
#include "app/render/SpriteAtlas.h"
#include "app/render/TextRenderer.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonDataLibrary.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "tests/app/PaintedRecipe.h"
#include "tests/app/SoftwareTarget.h"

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

// Where the badge's figure shows the hair (under any hat) and the shirt (beside any pattern).
constexpr double HAIR[] = {0.44, 0.41};
constexpr double CLOTHES[] = {0.61, 0.785};

// Whether `pixel` is `colour` on the figure's shaded white art (lit 86% to 100%).
bool ShadedFrom(std::uint32_t pixel, engine::Color colour) {
  std::uint32_t rgb = Rgb(colour);
  for (int shift : {16, 8, 0}) {
    double drawn = (pixel >> shift) & 0xFF;
    double full = (rgb >> shift) & 0xFF;
    if (drawn > full + 2 || drawn < full * 0.84 - 2) return false;
  }
  return true;
}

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
      EXPECT_PRED2(ShadedFrom, badge.At(HAIR[0], HAIR[1]), palette.hair) << skeleton << " hair";
      EXPECT_PRED2(ShadedFrom, badge.At(CLOTHES[0], CLOTHES[1]), palette.body)
          << skeleton << " clothes";
    }
  }
}

}  // namespace

namespace {

// Pictures of the figure's torso and head, PICTURE pixels square: the window the badge shows.
constexpr int PICTURE = 160;
constexpr float WINDOW_BOTTOM = -0.32f;
constexpr float WINDOW_HEIGHT = 1.3f;

using Mask = std::vector<bool>;

// The walking figure of `skeleton` standing still, as the desktop draws it: the pixels where the
// picture differs from the same picture without it.
Mask DrawnFigure(const std::string& skeleton) {
  AppTest::SoftwareTarget target(PICTURE);
  engine::Engine engine;
  AppTest::FrameSquareWorld(engine, PICTURE, WINDOW_HEIGHT, {0, 1, 0, 1});
  engine::Object* object = engine.CreateObject("figure");
  object->SetPosition({0, -(WINDOW_BOTTOM + WINDOW_HEIGHT / 2)});
  auto* animation = object->AddComponent<engine::SkeletonAnimation>();
  animation->skeletonDataName = skeleton;
  animation->initialSkinName = "blue";
  animation->animationName = "idle";
  animation->Initialize(true);
  object->AddComponent<engine::MeshRenderer>();
  App::SpriteAtlas atlas(target.Renderer());
  App::TextRenderer text(target.Renderer());
  App::FrameDrawer drawer(target.Renderer(), atlas, text);
  drawer.Draw(engine);
  std::vector<Uint32> with = target.Read();
  object->SetActive(false);
  engine.RunFrames(1);
  drawer.Draw(engine);
  std::vector<Uint32> without = target.Read();
  Mask mask(with.size());
  for (std::size_t i = 0; i < with.size(); ++i) mask[i] = with[i] != without[i];
  return mask;
}

// The badge's figure alone, painted on nothing: the pixels it covers.
Mask BadgeFigure(const FigurePalette& palette) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, PICTURE, PICTURE);
  cairo_t* cr = cairo_create(surface);
  SkinIconArt::Portrait(cr, palette, 0, 0, PICTURE);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  Mask mask(static_cast<std::size_t>(PICTURE) * PICTURE);
  for (int y = 0; y < PICTURE; ++y) {
    for (int x = 0; x < PICTURE; ++x) {
      std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
      mask[static_cast<std::size_t>(y) * PICTURE + x] = (p >> 24) > 128;
    }
  }
  cairo_surface_destroy(surface);
  return mask;
}

// Shared pixels over the pixels either covers.
double Overlap(const Mask& a, const Mask& b) {
  std::size_t both = 0;
  std::size_t either = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    both += a[i] && b[i] ? 1 : 0;
    either += a[i] || b[i] ? 1 : 0;
  }
  return either == 0 ? 1 : static_cast<double>(both) / static_cast<double>(either);
}

// The twelve skins are twelve looks, not one face in twelve colours: their figures differ in
// shape (a hat, ears, headphones...), pairwise; and each skin's badge is the shape of its own
// figure more than of any other.
TEST(SkinLooks, EverySkinIsAFigureOfItsOwnAndItsBadgeShowsThatFigure) {
  // The boys' skeletons of the skin catalogue, in its order.
  std::vector<std::string> skins{"character_base"};
  for (int skin = 1; skin <= 11; ++skin) skins.push_back("skin_" + std::to_string(skin));
  std::vector<Mask> figures;
  std::vector<Mask> badges;
  for (const std::string& skin : skins) {
    figures.push_back(DrawnFigure(skin));
    auto data = engine::SkeletonDataLibrary::Shared().Get(skin);
    ASSERT_TRUE(data) << skin;
    engine::Skeleton figure(data);
    ASSERT_TRUE(figure.SetSkin("blue"));
    badges.push_back(BadgeFigure(FigurePalette::Of(figure)));
  }
  for (std::size_t i = 0; i < skins.size(); ++i) {
    double own = Overlap(badges[i], figures[i]);
    EXPECT_GT(own, 0.8) << "skin " << i << "'s badge and figure";
    for (std::size_t j = 0; j < skins.size(); ++j) {
      if (j == i) continue;
      // One face in two colours overlaps whole (1); the nearest two hats here, 0.95.
      EXPECT_LT(Overlap(figures[i], figures[j]), 0.97) << "skins " << i << " and " << j;
      EXPECT_GT(own, Overlap(badges[i], figures[j]))
          << "skin " << i << "'s badge looks more like skin " << j << "'s figure";
    }
  }
}

}  // namespace
