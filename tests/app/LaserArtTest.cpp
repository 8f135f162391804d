#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "app/art/SpriteArt.h"
#include "tests/app/PaintedRecipe.h"

namespace {

using App::SpriteArt;
using App::SpriteRecipe;

struct Rgb {
  double r, g, b;
};

// The colours drawn paths take: girl, boy, both.
constexpr Rgb PATH_COLOURS[] = {{218, 103, 88}, {97, 140, 222}, {255, 255, 255}};
// How far apart in RGB (0..441) two colours must be to be told apart at a glance.
constexpr double APART = 150;

double Distance(Rgb a, Rgb b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                   (a.b - b.b) * (a.b - b.b));
}

// Of the sprite's nearly opaque pixels, the share whose colour is far from every path colour.
double ShareApartFromPaths(const std::string& name) {
  AppTest::PaintedRecipe painted(*SpriteArt::Find(name));
  int opaque = 0;
  int apart = 0;
  for (std::uint32_t p : painted.pixels) {
    double alpha = (p >> 24) / 255.0;
    if (alpha < 0.8) continue;
    // Cairo's pixels are premultiplied.
    Rgb colour{((p >> 16) & 0xFF) / alpha, ((p >> 8) & 0xFF) / alpha, (p & 0xFF) / alpha};
    ++opaque;
    bool far = true;
    for (Rgb path : PATH_COLOURS) far = far && Distance(colour, path) >= APART;
    apart += far;
  }
  return opaque == 0 ? 0 : static_cast<double>(apart) / opaque;
}

TEST(LaserArtTest, BeamsShineInColoursNoPathHas) {
  for (const char* kind : {"girl", "boy", "both"}) {
    std::string beam = std::string("laser_beam_") + kind;
    EXPECT_GE(ShareApartFromPaths(beam), 2.0 / 3) << beam << " looks like a drawn path";
  }
}

}  // namespace
