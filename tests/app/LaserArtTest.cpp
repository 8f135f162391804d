#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "app/art/SpriteArt.h"
#include "app/art/TeamArt.h"
#include "tests/app/PaintedRecipe.h"

namespace {

using App::SpriteArt;
using App::TeamArt;

struct Rgba {
  double r, g, b, a;
};

// A pixel un-premultiplied, its channels 0..255 and alpha 0..1.
Rgba At(const AppTest::PaintedRecipe& painted, int x, int y) {
  std::uint32_t p = painted.At(x, y);
  double alpha = (p >> 24) / 255.0;
  if (alpha == 0) return {0, 0, 0, 0};
  return {((p >> 16) & 0xFF) / alpha, ((p >> 8) & 0xFF) / alpha, (p & 0xFF) / alpha, alpha};
}

double Distance(Rgba a, std::uint32_t rgb) {
  double r = a.r - ((rgb >> 16) & 0xFF);
  double g = a.g - ((rgb >> 8) & 0xFF);
  double b = a.b - (rgb & 0xFF);
  return std::sqrt(r * r + g * g + b * b);
}

// A beam wears its team's colour, as the team's paths do; what keeps it from reading as a path
// is its light: a lighter core along its middle and edges that fade into the floor, where a path
// is one flat colour to its edges.
TEST(LaserArtTest, BeamsWearTheirTeamsColourWithALightCoreAndFadingEdges) {
  for (auto [kind, team] :
       {std::pair{"girl", TeamArt::Team::Girl}, std::pair{"boy", TeamArt::Team::Boy},
        std::pair{"both", TeamArt::Team::Both}}) {
    std::string beam = std::string("laser_beam_") + kind;
    AppTest::PaintedRecipe painted(*SpriteArt::Find(beam));
    int x = painted.width / 2;
    Rgba body = At(painted, x, static_cast<int>(painted.height * 0.3));
    Rgba core = At(painted, x, painted.height / 2);
    Rgba edge = At(painted, x, 0);
    EXPECT_LT(Distance(body, TeamArt::Colour(team)), 12) << beam << ": its body";
    EXPECT_GT(core.r + core.g + core.b, body.r + body.g + body.b + 60) << beam << ": its core";
    EXPECT_LT(edge.a, 0.1) << beam << ": its edge";
  }
}

}  // namespace
