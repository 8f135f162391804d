#include "app/render/SpriteDrawer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/render/SpriteAtlas.h"
#include "tests/app/SoftwareTarget.h"

namespace {

constexpr int SCREEN = 64;
constexpr int REFERENCE = 1024;
constexpr int SIDE = 700;

// The largest difference of one channel (alpha included) between two 0xAARRGGBB pixels.
int ChannelDifference(Uint32 a, Uint32 b) {
  int largest = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                         static_cast<int>((b >> shift) & 0xFF)));
  }
  return largest;
}

// The stretchable card, its top-left at `topLeft`.
App::SpritePlacement Card(engine::Vec2 topLeft) {
  App::SpritePlacement placement;
  placement.pivot = topLeft;
  placement.width = SIDE;
  placement.height = SIDE;
  placement.anchorX = 0;
  placement.anchorY = 0;
  return placement;
}

// The pixels of a sprite far larger than the screen, drawn as a veil is, are those of the same
// sprite drawn whole on a screen large enough for it; the screen shows one part of it, and a
// small move stays in that part instead of painting another.
TEST(SpriteDrawerTest, ASpriteLargerThanTheScreenIsPaintedOnlyWhereItShowsAndLooksTheSame) {
  AppTest::SoftwareTarget reference(REFERENCE);
  App::SpriteAtlas referenceAtlas(reference.Renderer());
  App::SpriteDrawer(reference.Renderer(), referenceAtlas).Draw("panel", Card({0, 0}));
  const std::vector<Uint32> whole = reference.Read();

  AppTest::SoftwareTarget screen(SCREEN);
  ASSERT_TRUE(screen.Renderer()) << SDL_GetError();
  App::SpriteAtlas atlas(screen.Renderer());
  App::SpriteDrawer drawer(screen.Renderer(), atlas);
  struct Case {
    const char* what;
    int left, top;
    std::size_t painted;
  } cases[] = {
      {"over the card's corner", 0, 0, 1},
      {"moved a little, within the same part", -3, -5, 1},
      {"over its middle, another part", -300, -320, 2},
      {"over its far corner", SCREEN - SIDE, SCREEN - SIDE, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_SetRenderDrawColor(screen.Renderer(), 0, 0, 0, 0);
    SDL_RenderClear(screen.Renderer());
    drawer.Draw("panel", Card({static_cast<float>(c.left), static_cast<float>(c.top)}));
    EXPECT_EQ(atlas.Count(), c.painted);
    const std::vector<Uint32> shown = screen.Read();
    int largest = 0;
    for (int y = 0; y < SCREEN; ++y) {
      for (int x = 0; x < SCREEN; ++x) {
        largest =
            std::max(largest, ChannelDifference(shown[y * SCREEN + x],
                                                whole[(y - c.top) * REFERENCE + (x - c.left)]));
      }
    }
    // Cairo may round an anti-aliased edge pixel a step or two differently in a part, no more.
    EXPECT_LE(largest, 3);
  }
}

TEST(SpriteDrawerTest, ASpriteLargerThanTheScreenAndOffItIsNotPainted) {
  AppTest::SoftwareTarget screen(SCREEN);
  App::SpriteAtlas atlas(screen.Renderer());
  App::SpriteDrawer(screen.Renderer(), atlas).Draw("panel", Card({SCREEN + 1, 0}));
  EXPECT_EQ(atlas.Count(), 0u);
}

}  // namespace
