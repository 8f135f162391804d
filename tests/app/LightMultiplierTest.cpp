/*
 * Checks that a picture is multiplied, colour channel by colour channel, by a small light map
 * stretched over it. Each case fills a picture with one colour, hands the map to the multiplier
 * with `SetMap`, and then multiplies the rows in two bands with `MultiplyRows`. The map has to be
 * set first, since the bands carry only pixels, rows and a pitch. Afterwards chosen pixels are
 * compared with their worked-out colours, and the padding behind the rows must still hold the fill
 * colour.
 */
#include "app/render/LightMultiplier.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CaseName.h"

namespace {

constexpr std::uint32_t WHITE = 0xFFFFFFFF;

// A pixel of the picture after the multiply and the colour it must have, each channel within
// `tolerance`.
struct Expected {
  int x;
  int y;
  std::uint32_t colour;
  int tolerance = 1;
};

// `map` is stored row by row and its height is not given but derived from its size, so the number
// of samples must be a multiple of `mapWidth`.
struct MultiplyCase {
  const char* what;
  int width;
  int height;
  // Picture pixels along one side of the block that a single map sample covers.
  int scale;
  int mapWidth;
  std::vector<std::uint32_t> map;
  std::uint32_t picture;
  std::vector<Expected> expected;
};
// GoogleTest finds this overload by argument lookup; without it a failing case would be shown as
// raw bytes.
void PrintTo(const MultiplyCase& c, std::ostream* out) {
  *out << c.what;
}

int Channel(std::uint32_t colour, int shift) {
  return static_cast<int>((colour >> shift) & 0xFF);
}

class LightMultiplierTest : public ::testing::TestWithParam<MultiplyCase> {};

TEST_P(LightMultiplierTest, MultipliesByTheMapScaledUpBilinearly) {
  const MultiplyCase& c = GetParam();
  // Nine samples in a map 3 wide make 3 rows.
  int mapHeight = static_cast<int>(c.map.size()) / c.mapWidth;
  // Rows a few bytes longer than their pixels, as a texture's may be.
  int pitchPixels = c.width + 3;
  // The padding gets the fill colour too, so a write past a row's end shows up in the last loop.
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(pitchPixels) * c.height, c.picture);
  App::LightMultiplier multiplier;
  multiplier.SetMap(c.map.data(), c.mapWidth, mapHeight, c.width, c.height, c.scale);
  // In two bands, as the overlay multiplies the screen.
  int firstBand = c.height / 2;
  // The pitch is in bytes, four to a pixel. A picture one row high gives an empty first band, so
  // zero rows must be accepted here.
  multiplier.MultiplyRows(picture.data(), 0, firstBand, pitchPixels * 4);
  // The pointer starts at the band's own first row while the row number still counts from the
  // picture's top; a ramp down the picture therefore has to run on across the seam.
  multiplier.MultiplyRows(picture.data() + static_cast<std::size_t>(firstBand) * pitchPixels,
                          firstBand, c.height - firstBand, pitchPixels * 4);
  for (const Expected& e : c.expected) {
    std::uint32_t got = picture[static_cast<std::size_t>(e.y) * pitchPixels + e.x];
    // Shift 24 is alpha, which must come out as the picture had it, not multiplied.
    for (int shift : {24, 16, 8, 0}) {
      EXPECT_NEAR(Channel(got, shift), Channel(e.colour, shift), e.tolerance)
          << c.what << ", pixel " << e.x << "," << e.y << ", bits " << shift;
    }
  }
  for (int y = 0; y < c.height; ++y) {
    EXPECT_EQ(picture[static_cast<std::size_t>(y) * pitchPixels + c.width], c.picture)
        << "past the end of row " << y;
  }
}

// Ramp values follow from the distance between sample centres. With scale 4, pixel 2 is (2 - 1.5)
// / 4 = 0.125 of the way from black to white, and 0.125 * 255 is about 32, or 0x20. In the last
// case pixel 4 is three quarters of the way to the last sample, about 191, or 0xBF.
INSTANTIATE_TEST_SUITE_P(
    Cases, LightMultiplierTest,
    ::testing::Values(
        MultiplyCase{"a map of the picture's size multiplies pixel by pixel",
                     2,
                     1,
                     1,
                     2,
                     {0xFF808080, 0xFF40C0FF},
                     0xFFFFFF80,
                     {{0, 0, 0xFF808040}, {1, 0, 0xFF40C080}}},
        MultiplyCase{"the picture's alpha is kept",
                     1,
                     1,
                     1,
                     1,
                     {0xFF000000},
                     0x7F203040,
                     {{0, 0, 0x7F000000, 0}}},
        MultiplyCase{"black leaves black and white leaves the picture as it is",
                     4,
                     4,
                     4,
                     1,
                     {0xFFFFFFFF},
                     0xFF336699,
                     {{0, 0, 0xFF336699, 0}, {3, 3, 0xFF336699, 0}}},
        MultiplyCase{
            "the channels are lit apart", 3, 3, 4, 1, {0xFFFF8000}, WHITE, {{1, 1, 0xFFFF8000}}},
        // Sample centres at x = 1.5 and 5.5: held outside them, a straight ramp between.
        MultiplyCase{"a dark and a lit column ramp between their centres",
                     8,
                     1,
                     4,
                     2,
                     {0xFF000000, 0xFFFFFFFF},
                     WHITE,
                     {{0, 0, 0xFF000000},
                      {1, 0, 0xFF000000},
                      {2, 0, 0xFF202020, 2},
                      {3, 0, 0xFF606060, 2},
                      {4, 0, 0xFF9F9F9F, 2},
                      {5, 0, 0xFFDFDFDF, 2},
                      {6, 0, WHITE},
                      {7, 0, WHITE}}},
        MultiplyCase{"a dark and a lit row ramp the same way down",
                     1,
                     8,
                     4,
                     1,
                     {0xFF000000, 0xFFFFFFFF},
                     WHITE,
                     {{0, 1, 0xFF000000}, {0, 3, 0xFF606060, 2}, {0, 6, WHITE}}},
        // The last column's sample sits at x = 5, between pixel 4 and the one cut off.
        MultiplyCase{"a last block cut short by the picture's edge has its sample where the whole "
                     "block's is",
                     5,
                     5,
                     2,
                     3,
                     {0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF,
                      0xFF000000, 0xFF000000, 0xFFFFFFFF},
                     WHITE,
                     {{4, 4, 0xFFBFBFBF, 2}, {3, 0, 0xFF404040, 2}, {0, 4, 0xFF000000}}}),
    NameFromWhat());

}  // namespace
