/*
 * Draws the shipped red line across a path of a given colour with the real frame drawer, into a
 * software target, and inspects the resulting pixels. The prefab is cut down to its LineRenderer,
 * instantiated in a small engine scene and given new end points, so its looks come from the
 * content file and its placement from the test. One pixel row is then searched on both sides of
 * the crossing for a colour far enough from the path's.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/render/FrameDrawer.h"
#include "app/render/SpriteAtlas.h"
#include "app/render/TextRenderer.h"
#include "engine/content/EngineComponents.h"
#include "engine/content/ObjectReader.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "tests/app/SoftwareTarget.h"

namespace {

using engine::Vec2;

constexpr int SIZE = 440;
constexpr float VISIBLE_WIDTH = 11;
// 440 pixels over 11 units gives 40 pixels per unit. VISIBLE_WIDTH is a float, so the division
// does not truncate.
constexpr float PIXELS_PER_UNIT = SIZE / VISIBLE_WIDTH;
// How far apart in RGB (0..441) a colour must be from the path's to be told from it at a glance.
constexpr double STANDS_OUT = 150;

struct PathColour {
  const char* kind;
  int r, g, b;
};

void PrintTo(const PathColour& path, std::ostream* out) {
  *out << path.kind << " path (" << path.r << ", " << path.g << ", " << path.b << ")";
}

// The red line of the shipped prefab, read with its LineRenderer only (the game's Line component
// is not the drawing's business).
std::shared_ptr<engine::Object> RedLineTemplate() {
  std::ifstream file(KAVELO_CONTENT_DIR "/prefabs/kavelo/red_line.json");
  nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
  auto& components = document["components"];
  // erase returns the iterator after the removed element, so the loop steps forward by itself only
  // when it keeps one.
  for (auto it = components.begin(); it != components.end();) {
    it = (*it)["component"] == "LineRenderer" ? it + 1 : components.erase(it);
  }
  engine::ObjectReader reader([](std::string_view, std::string&) { return nullptr; });
  return reader.Read(document);
}

// Straight-line distance in RGB, ignoring alpha; the pixel is laid out as 0xAARRGGBB. White
// against the girl path differs by 37, 152 and 167, which gives about 229 and so counts as
// standing out.
double Distance(Uint32 pixel, const PathColour& c) {
  double dr = static_cast<double>((pixel >> 16) & 0xFF) - c.r;
  double dg = static_cast<double>((pixel >> 8) & 0xFF) - c.g;
  double db = static_cast<double>(pixel & 0xFF) - c.b;
  return std::sqrt(dr * dr + dg * dg + db * db);
}

class BlockedLineTest : public ::testing::TestWithParam<PathColour> {};

// The red line crosses a path of each colour; on the row along the path's middle, both edges of
// the red line must show a colour far from the path's.
TEST_P(BlockedLineTest, TheRedLineStandsOutOverAPathOfThisColour) {
  const PathColour& path = GetParam();
  engine::EngineComponents::Register();
  std::shared_ptr<engine::Object> redLine = RedLineTemplate();
  ASSERT_TRUE(redLine) << "red_line.json is not readable";
  AppTest::SoftwareTarget target(SIZE);
  ASSERT_TRUE(target.Renderer()) << SDL_GetError();

  engine::Engine engine;
  AppTest::FrameSquareWorld(engine, SIZE, VISIBLE_WIDTH, {0.55f, 0.83f, 0.47f, 1});
  auto* drawn = engine.CreateObject("path")->AddComponent<engine::LineRenderer>();
  // The path runs from pixel column 60 to 380, so the green backdrop cannot show in the columns
  // examined below and pass for the red line's edge.
  drawn->points = {{-4, 0}, {4, 0}};
  drawn->width = 0.26f;
  drawn->sortingOrder = -4;
  drawn->startColor = drawn->endColor = engine::Color::FromBytes(path.r, path.g, path.b);
  engine::Object* blocked = engine.Instantiate(*redLine, nullptr, {0, 0});
  // Only the points of the instance are replaced, with an upright line through the origin; width
  // and colours stay as the prefab has them.
  blocked->GetComponent<engine::LineRenderer>()->points = {{0, -3}, {0, 3}};
  engine.RunFrames(1);

  App::SpriteAtlas atlas(target.Renderer());
  App::TextRenderer text(target.Renderer());
  App::FrameDrawer drawer(target.Renderer(), atlas, text);
  drawer.Draw(engine);
  std::vector<Uint32> pixels = target.Read();

  int row = SIZE / 2;
  int centre = SIZE / 2;
  // Half a unit is 20 pixels, so the columns searched are 200 to 219 on the left and 220 to 239 on
  // the right.
  int reach = static_cast<int>(PIXELS_PER_UNIT * 0.5f);
  // One distant pixel in the half-open range is enough. The two halves are asked separately, so a
  // line that stands out on one side alone still fails.
  auto standsOut = [&](int from, int to) {
    for (int x = from; x < to; ++x) {
      if (Distance(pixels[static_cast<std::size_t>(row) * SIZE + x], path) >= STANDS_OUT)
        return true;
    }
    return false;
  };
  EXPECT_TRUE(standsOut(centre - reach, centre)) << "left edge over the " << path.kind << " path";
  EXPECT_TRUE(standsOut(centre, centre + reach)) << "right edge over the " << path.kind << " path";
}

INSTANTIATE_TEST_SUITE_P(PathColours, BlockedLineTest,
                         ::testing::Values(PathColour{"girl", 218, 103, 88},
                                           PathColour{"boy", 97, 140, 222},
                                           PathColour{"both", 255, 255, 255}),
                         [](const ::testing::TestParamInfo<PathColour>& info) {
                           // The kinds are single plain words, so they can serve as test names as
                           // they are.
                           return std::string(info.param.kind);
                         });

}  // namespace
