#include "app/render/DarknessOverlay.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "CaseName.h"
#include "app/render/FrameDrawer.h"
#include "app/render/SpriteAtlas.h"
#include "app/render/TextRenderer.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/GlobalLight2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PointLight2D.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/app/SoftwareTarget.h"

namespace {

using engine::Vec2;

// Square pictures 11 world units across, centred on the origin: a small one, whose light map
// has its resolution, and ones of the reference phone's and the tablet's widths, whose light
// maps are scaled up twice and three times.
constexpr int SIZE = 200;
constexpr int PHONE_WIDTH = 540;
constexpr int TABLET_WIDTH = 720;
// A float, so that SIZE / VISIBLE_WIDTH keeps its fraction: about 18.18 pixels per unit.
constexpr float VISIBLE_WIDTH = 11;

// Radius, cone angle and direction go to the light component; position, rotation and scale go to
// the object that carries it. The defaults make a full circle on an unturned, unscaled object.
struct Light {
  Vec2 position;
  float radius;
  float coneAngle = engine::PointLight2D::FULL_CIRCLE;
  Vec2 direction{1, 0};
  float rotation = 0;
  Vec2 scale{1, 1};
};

// A point of the world and how bright it must be in the dark picture, as a share of the same
// pixel with the scene fully lit.
struct Sample {
  const char* where;
  Vec2 world;
  float atLeast;
  float atMost;
};

// The ambient value is the global light's intensity for the dark picture; the lit one is drawn
// with 1.
struct DarknessCase {
  const char* what;
  float ambient;
  Light light;
  std::vector<Sample> samples;
};
void PrintTo(const DarknessCase& c, std::ostream* out) {
  *out << c.what;
}

// Leaves room for rounding: on a white backdrop two steps of 255 (0.0078) still count as black,
// three do not.
constexpr float BLACK = 0.01f;

// The mean of a pixel's red, green and blue, 0..1, in a picture `size` pixels square.
float Brightness(const std::vector<Uint32>& pixels, Vec2 world, int size = SIZE) {
  float pixelsPerUnit = static_cast<float>(size) / VISIBLE_WIDTH;
  int x = static_cast<int>(static_cast<float>(size) / 2 + world.x * pixelsPerUnit);
  int y = static_cast<int>(static_cast<float>(size) / 2 - world.y * pixelsPerUnit);
  Uint32 p = pixels[static_cast<std::size_t>(y) * size + x];
  return static_cast<float>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / (3 * 255.0f);
}

class DarknessOverlayTest : public ::testing::TestWithParam<std::tuple<DarknessCase, int>> {};

TEST_P(DarknessOverlayTest, LightsOnlyWhatTheLightsReach) {
  const auto& [c, size] = GetParam();
  AppTest::SoftwareTarget target(size);
  ASSERT_TRUE(target.Renderer()) << SDL_GetError();

  engine::Engine engine;
  AppTest::FrameSquareWorld(engine, size, VISIBLE_WIDTH, {1, 1, 1, 1});
  auto* ambient = engine.CreateObject("globalLight")->AddComponent<engine::GlobalLight2D>();
  engine::Object* lightObject = engine.CreateObject("light");
  lightObject->SetLocalPosition(c.light.position);
  lightObject->SetLocalRotation(c.light.rotation);
  lightObject->SetLocalScale(c.light.scale);
  auto* light = lightObject->AddComponent<engine::PointLight2D>();
  light->radius = c.light.radius;
  light->coneAngle = c.light.coneAngle;
  light->coneDirection = c.light.direction;
  engine.RunFrames(1);

  App::SpriteAtlas atlas(target.Renderer());
  App::TextRenderer text(target.Renderer());
  App::FrameDrawer drawer(target.Renderer(), atlas, text);
  ambient->SetIntensity(1);
  drawer.Draw(engine);
  std::vector<Uint32> lit = target.Read();
  ambient->SetIntensity(c.ambient);
  drawer.Draw(engine);
  std::vector<Uint32> dark = target.Read();

  for (const Sample& sample : c.samples) {
    float backdrop = Brightness(lit, sample.world, size);
    ASSERT_GT(backdrop, 0.8f) << sample.where << ": the backdrop is not bright";
    float share = Brightness(dark, sample.world, size) / backdrop;
    EXPECT_GE(share, sample.atLeast) << c.what << ", " << sample.where;
    EXPECT_LE(share, sample.atMost) << c.what << ", " << sample.where;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DarknessOverlayTest,
    ::testing::Combine(
        ::testing::Values(DarknessCase{"a point light in the dark",
                                       0,
                                       {{2, 2}, 2},
                                       {{"its centre", {2, 2}, 0.9f, 1.01f},
                                        {"half its radius away", {3, 2}, 0.25f, 0.8f},
                                        {"just beyond its radius", {2, -0.3f}, 0, BLACK},
                                        {"below it, mirrored", {2, -2}, 0, BLACK},
                                        {"left of it, mirrored", {-2, 2}, 0, BLACK},
                                        {"a far corner", {-5, -5}, 0, BLACK}}},
                          DarknessCase{"a cone pointing right",
                                       0,
                                       {{0, 0}, 4, 90},
                                       {{"ahead", {1.5f, 0}, 0.4f, 1.01f},
                                        // 40 degrees off its middle, 5 inside its side: dimmed.
                                        {"near its side, softened", {1.149f, 0.964f}, 0.05f, 0.3f},
                                        {"behind", {-1.5f, 0}, 0, BLACK},
                                        {"beside it, above", {0, 1.5f}, 0, BLACK},
                                        {"beside it, below", {0, -1.5f}, 0, BLACK},
                                        {"ahead, beyond its radius", {4.5f, 0}, 0, BLACK},
                                        {"a far corner", {-5, 5}, 0, BLACK}}},
                          DarknessCase{"a cone pointing up",
                                       0,
                                       {{0, 0}, 4, 90, {0, 1}},
                                       {{"ahead", {0, 1.5f}, 0.4f, 1.01f},
                                        {"behind", {0, -1.5f}, 0, BLACK},
                                        {"beside it", {1.5f, 0}, 0, BLACK}}},
                          DarknessCase{"a cone turned up by its object",
                                       0,
                                       {{0, 0}, 4, 90, {1, 0}, 90},
                                       {{"ahead", {0, 1.5f}, 0.4f, 1.01f},
                                        {"behind", {0, -1.5f}, 0, BLACK},
                                        {"where it pointed unturned", {1.5f, 0}, 0, BLACK}}},
                          DarknessCase{"a cone of a mirrored object",
                                       0,
                                       {{0, 0}, 4, 90, {1, 0}, 0, {-1, 1}},
                                       {{"ahead", {-1.5f, 0}, 0.4f, 1.01f},
                                        {"behind", {1.5f, 0}, 0, BLACK}}},
                          DarknessCase{"a point light in half light",
                                       0.5f,
                                       {{0, 0}, 2},
                                       {{"its centre", {0, 0}, 0.9f, 1.01f},
                                        {"a far corner", {-5, 5}, 0.4f, 0.6f},
                                        {"just beyond its radius", {2.3f, 0}, 0.4f, 0.6f}}}),
        ::testing::Values(SIZE, PHONE_WIDTH)),
    [](const ::testing::TestParamInfo<std::tuple<DarknessCase, int>>& info) {
      return CaseName(std::get<0>(info.param).what) + "At" +
             std::to_string(std::get<1>(info.param));
    });

// A scene of world art before a camera with the given backdrop, drawn by the desktop's frame
// drawer into a software target.
class WorldPicture {
 public:
  explicit WorldPicture(engine::Color backdrop, int size = SIZE,
                        AppTest::SoftwareTarget::Into into = AppTest::SoftwareTarget::Into::Surface)
      : _target(size, into) {
    AppTest::FrameSquareWorld(_engine, size, VISIBLE_WIDTH, backdrop);
    ambient = _engine.CreateObject("globalLight")->AddComponent<engine::GlobalLight2D>();
  }

  void Sprite(const char* art, Vec2 position, Vec2 size, int sortingOrder = 0) {
    engine::Object* object = _engine.CreateObject(art);
    object->SetLocalPosition(position);
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = art;
    sprite->size = size;
    sprite->sortingOrder = sortingOrder;
  }

  // With a point every 0.2 units, as a drawn path has.
  void Line(Vec2 from, Vec2 to, float width, engine::Color colour) {
    auto* line = _engine.CreateObject("line")->AddComponent<engine::LineRenderer>();
    line->width = width;
    line->startColor = line->endColor = colour;
    int steps = static_cast<int>(std::ceil((to - from).Length() / 0.2f));
    for (int i = 0; i <= steps; ++i) {
      line->AddPosition(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    }
  }

  // The game's screen `width` pixels wide, narrower than the target: a frame between bars.
  void Narrow(float width) { _engine.SetScreenSize({width, static_cast<float>(SIZE)}); }

  void Light(Vec2 position, float radius) {
    engine::Object* object = _engine.CreateObject("light");
    object->SetLocalPosition(position);
    object->AddComponent<engine::PointLight2D>()->radius = radius;
  }

  // Can be called repeatedly on one scene: each call runs a frame, sets the global light and
  // returns the pixels of a new drawing. Two calls with different intensities give a comparable
  // pair.
  [[nodiscard]] std::vector<Uint32> Draw(float intensity) {
    _engine.RunFrames(1);
    ambient->SetIntensity(intensity);
    _drawer.Draw(_engine);
    return _target.Read();
  }

  // Must be checked before the first Draw; SDL_GetError then tells why there is no renderer.
  [[nodiscard]] bool Ready() const { return _target.Renderer() != nullptr; }

  engine::GlobalLight2D* ambient = nullptr;

 private:
  AppTest::SoftwareTarget _target;
  engine::Engine _engine;
  App::SpriteAtlas _atlas{_target.Renderer()};
  App::TextRenderer _text{_target.Renderer()};
  App::FrameDrawer _drawer{_target.Renderer(), _atlas, _text};
};

// The drawn path and the art that is a light of its own (a laser beam, a teleport) keep their
// colour in the dark; the floor and a wall do not. Shares of the same pixel fully lit.
// At every size, the light map at the picture's resolution and scaled up.
TEST(GlowInTheDark, PathsBeamsAndTeleportsShineWhereTheFloorAndWallsAreDark) {
  for (int size : {SIZE, PHONE_WIDTH, TABLET_WIDTH}) {
    WorldPicture picture({1, 1, 1, 1}, size);
    ASSERT_TRUE(picture.Ready()) << SDL_GetError();
    picture.Line({-4, 3}, {4, 3}, 0.5f, {1, 0.95f, 0.7f, 1});
    picture.Sprite("laser_beam_girl", {-2, -2}, {0.6f, 4});
    picture.Sprite("teleport", {2, 0}, {1, 1});
    picture.Sprite("wall", {3, -3}, {1.5f, 1.5f});
    std::vector<Uint32> lit = picture.Draw(1);
    std::vector<Uint32> dark = picture.Draw(0.1f);
    struct Expected {
      const char* where;
      Vec2 world;
      float atLeast;
      float atMost;
    };
    for (const Expected& e : {Expected{"the path", {0, 3}, 0.9f, 1.01f},
                              Expected{"the beam's core", {-2, -2}, 0.9f, 1.01f},
                              Expected{"the beam near its end", {-2, -3.7f}, 0.9f, 1.01f},
                              Expected{"the teleport's middle", {2, 0}, 0.9f, 1.01f},
                              Expected{"the wall", {3, -3}, 0, 0.15f},
                              Expected{"the floor between them", {0, -0.5f}, 0, 0.15f}}) {
      float share = Brightness(dark, e.world, size) / Brightness(lit, e.world, size);
      EXPECT_GE(share, e.atLeast) << e.where << " at " << size;
      EXPECT_LE(share, e.atMost) << e.where << " at " << size;
    }
    // No seam between the path's segments, and lit across its width.
    for (Vec2 p{-3.5f, 3}; p.x < 3.5f; p.x += 0.02f) {
      for (float across : {-0.15f, 0.0f, 0.15f}) {
        Vec2 at{p.x, p.y + across};
        ASSERT_GE(Brightness(dark, at, size) / Brightness(lit, at, size), 0.9f)
            << "the path at " << at.x << "," << at.y << " at " << size;
      }
    }
  }
}

// Art sorted at or past the light's scene end (a result screen's card and figures in the world)
// is drawn after the scene's darkness and glows: as bright as fully lit, a glowing teleport and
// a dark wall under it alike, and the scene beside it still dark.
TEST(GlowInTheDark, ArtPastTheSceneStandsOverItsDarknessAndGlows) {
  constexpr int SCREEN_ORDER = 1000;
  WorldPicture picture({1, 1, 1, 1});
  ASSERT_TRUE(picture.Ready()) << SDL_GetError();
  picture.ambient->sceneSortingOrderEnd = SCREEN_ORDER;
  picture.Sprite("teleport", {2, 0}, {1, 1});
  picture.Sprite("wall", {-2, 0}, {1.5f, 1.5f});
  picture.Sprite("wall", {0, -3.5f}, {1.5f, 1.5f});
  picture.Sprite("panel", {0, 0}, {8, 3}, SCREEN_ORDER);
  std::vector<Uint32> lit = picture.Draw(1);
  std::vector<Uint32> dark = picture.Draw(0.1f);
  struct Expected {
    const char* where;
    Vec2 world;
    float atLeast;
    float atMost;
  };
  for (const Expected& e : {Expected{"the card over the teleport", {2, 0}, 0.98f, 1.02f},
                            Expected{"the card over the wall", {-2, 0}, 0.98f, 1.02f},
                            Expected{"the card between them", {0, 0.5f}, 0.98f, 1.02f},
                            Expected{"the wall below the card", {0, -3.5f}, 0, 0.15f}}) {
    float share = Brightness(dark, e.world) / Brightness(lit, e.world);
    EXPECT_GE(share, e.atLeast) << e.where;
    EXPECT_LE(share, e.atMost) << e.where;
  }
}

// Drawing into a window, the darkness multiplies the window's own pixels in place; the picture
// is the one multiplied through a copy read back from a plain surface.
TEST(DarknessOnAWindow, MatchesTheDarknessDrawnThroughACopy) {
  for (int size : {SIZE, PHONE_WIDTH}) {
    std::vector<Uint32> pictures[2];
    for (auto into :
         {AppTest::SoftwareTarget::Into::Surface, AppTest::SoftwareTarget::Into::Window}) {
      WorldPicture picture({1, 1, 1, 1}, size, into);
      ASSERT_TRUE(picture.Ready()) << SDL_GetError();
      picture.Line({-4, 3}, {4, 3}, 0.5f, {1, 0.95f, 0.7f, 1});
      picture.Sprite("teleport", {2, 0}, {1, 1});
      picture.Light({-2, -2}, 2);
      pictures[into == AppTest::SoftwareTarget::Into::Window] = picture.Draw(0.1f);
    }
    ASSERT_EQ(pictures[0].size(), pictures[1].size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < pictures[0].size(); ++i) {
      // A window's pixels have no alpha of their own.
      differing += (pictures[0][i] & 0xFFFFFF) != (pictures[1][i] & 0xFFFFFF) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u) << "at " << size;
    EXPECT_LT(Brightness(pictures[1], {0, -4}, size), 0.15f) << "the window is dark at " << size;
  }
}

// A hint hand shows the way in the dark maze: its pixels are the same in the dark as in the
// light, while the floor around it goes dark.
TEST(AboveTheDark, AHintHandIsDrawnWholeOverTheDarkness) {
  for (int size : {SIZE, PHONE_WIDTH}) {
    WorldPicture picture({0, 0, 0, 1}, size);
    ASSERT_TRUE(picture.Ready()) << SDL_GetError();
    picture.Sprite("hand", {-2, 2}, {2, 2});
    std::vector<Uint32> lit = picture.Draw(1);
    std::vector<Uint32> dark = picture.Draw(0.1f);
    float floor = Brightness(lit, {3, -3}, size);
    EXPECT_LT(Brightness(dark, {3, -3}, size), floor / 2) << "the floor, dark, at " << size;
    // The hand's art: brighter than the floor in the light.
    std::size_t hand = 0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < lit.size(); ++i) {
      Uint32 p = lit[i];
      float brightness =
          static_cast<float>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / (3 * 255.0f);
      if (brightness < floor + 0.2f) continue;
      ++hand;
      differing += (lit[i] & 0xFFFFFF) != (dark[i] & 0xFFFFFF) ? 1 : 0;
    }
    EXPECT_GT(hand, lit.size() / 100) << "at " << size;
    EXPECT_EQ(differing, 0u) << "of " << hand << " pixels of the hand at " << size;
  }
}

// On a target wider than the game's screen the picture sits in a frame between black bars, and
// the darkness falls on the frame, not on the target's corner: in place in a window's pixels as
// through a copy.
TEST(DarknessInAFrame, DarkensTheFrameBetweenItsBars) {
  constexpr int FRAME_WIDTH = 150;
  constexpr int BAR = (SIZE - FRAME_WIDTH) / 2;
  for (auto into :
       {AppTest::SoftwareTarget::Into::Surface, AppTest::SoftwareTarget::Into::Window}) {
    WorldPicture picture({1, 1, 1, 1}, SIZE, into);
    ASSERT_TRUE(picture.Ready()) << SDL_GetError();
    picture.Narrow(FRAME_WIDTH);
    picture.Light({-2, 2}, 1.5f);
    std::vector<Uint32> dark = picture.Draw(0);
    auto brightness = [&dark](int x, int y) {
      Uint32 p = dark[static_cast<std::size_t>(y) * SIZE + x];
      return static_cast<float>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / (3 * 255.0f);
    };
    auto framed = [&brightness](Vec2 world) {
      float pixelsPerUnit = static_cast<float>(SIZE) / VISIBLE_WIDTH;
      return brightness(static_cast<int>(BAR + FRAME_WIDTH / 2.0f + world.x * pixelsPerUnit),
                        static_cast<int>(SIZE / 2.0f - world.y * pixelsPerUnit));
    };
    bool window = into == AppTest::SoftwareTarget::Into::Window;
    EXPECT_GT(framed({-2, 2}), 0.8f) << "under the light, window " << window;
    EXPECT_LT(framed({2, 2}), BLACK) << "mirrored, window " << window;
    EXPECT_LT(framed({-2, -2}), BLACK) << "below, window " << window;
    for (int y : {0, SIZE / 2, SIZE - 1}) {
      EXPECT_LT(brightness(2, y), BLACK) << "the left bar, window " << window;
      EXPECT_LT(brightness(SIZE - 3, y), BLACK) << "the right bar, window " << window;
    }
  }
}

// A beam's art fades across its grain: placed taller than wide it is turned, so that the bright
// core runs its whole length and fades at its sides, not at its ends.
TEST(GlowInTheDark, ABeamPlacedUprightRunsAlongItsLength) {
  // On a black backdrop the brightness measured comes from the beam alone.
  WorldPicture picture({0, 0, 0, 1});
  ASSERT_TRUE(picture.Ready()) << SDL_GetError();
  picture.Sprite("laser_beam_girl", {0, 0}, {1, 8});
  std::vector<Uint32> lit = picture.Draw(1);
  EXPECT_GT(Brightness(lit, {0, 0}), 0.5f) << "the core, halfway";
  // The beam ends at y = 4 and its side is at x = 0.5, so this sample is 0.2 from an end and the
  // next 0.05 from a side. Art left unturned would fade here and stay bright there.
  EXPECT_GT(Brightness(lit, {0, 3.8f}), 0.5f) << "the core, near an end";
  EXPECT_LT(Brightness(lit, {0.45f, 0}), 0.2f) << "a side";
}

}  // namespace
