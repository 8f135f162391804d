#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/art/SpriteArt.h"
#include "app/render/FrameDrawer.h"
#include "app/render/SpriteAtlas.h"
#include "app/render/TextRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/util/Log.h"
#include "game/kavelo_mode/Character.h"
#include "game/kavelo_mode/DrawerTarget.h"
#include "game/kavelo_mode/GameController.h"
#include "game/kavelo_mode/TeamLook.h"
#include "game/obstacles/Laser.h"
#include "game/run/GameSession.h"
#include "tests/app/PaintedRecipe.h"

namespace {

using Controller::KaveloMode::DrawerType;
using engine::Vec2;

// --- seeing colours as colour-blind players do ---

using Rgb = std::array<float, 3>;

// The full dichromacies in linear RGB (Machado, Oliveira and Fernandes 2009, severity 1).
struct Vision {
  const char* name;
  float m[3][3];
};
constexpr Vision VISIONS[] = {
    {"normal vision", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {"deuteranopia",
     {{0.367322f, 0.860646f, -0.227968f},
      {0.280085f, 0.672501f, 0.047413f},
      {-0.011820f, 0.042940f, 0.968881f}}},
    {"protanopia",
     {{0.152286f, 1.052583f, -0.204868f},
      {0.114503f, 0.786281f, 0.099216f},
      {-0.003882f, -0.048116f, 1.051998f}}},
};

float ToLinear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToGamma(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

Rgb Seen(const Rgb& colour, const Vision& vision) {
  Rgb linear{ToLinear(colour[0]), ToLinear(colour[1]), ToLinear(colour[2])};
  Rgb seen;
  for (int i = 0; i < 3; ++i) {
    float sum = 0;
    for (int j = 0; j < 3; ++j) sum += vision.m[i][j] * linear[j];
    seen[i] = ToGamma(sum);
  }
  return seen;
}

// CIE L*a*b* under D65, and the distance between two colours in it (CIE76): about 2 is the
// smallest difference seen side by side; pieces a player must tell apart at a glance need far more.
Rgb Lab(const Rgb& colour) {
  float r = ToLinear(colour[0]);
  float g = ToLinear(colour[1]);
  float b = ToLinear(colour[2]);
  float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
  float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
  float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
float Distance(const Rgb& a, const Rgb& b) {
  Rgb la = Lab(a);
  Rgb lb = Lab(b);
  return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

// --- the levels as drawn ---

// A piece of a level a player pairs by its team, and where its team's colour shows.
struct Piece {
  std::string what;
  DrawerType team;
  Vec2 world;
  Rgb colour{};
};

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// Where each piece of the shown level wears its team's colour: the disc of a figure's badge
// beside its symbol, the band of a partner's ring at its left end (its art 1.2 x 0.6 units), a
// switch's cap beside its symbol, a beam's body.
std::vector<Piece> PiecesOf(const engine::Object& level) {
  std::vector<Piece> pieces;
  auto badge = [](const engine::Object& owner) {
    const engine::Object* found = nullptr;
    for (const auto& child : owner.Children()) {
      if (child->Name() == "TeamBadge") found = child.get();
    }
    return found;
  };
  constexpr Vec2 BESIDE_SYMBOL{0.105f, 0};
  for (auto* c : level.GetComponentsInChildren<Controller::KaveloMode::Character>(true)) {
    if (const engine::Object* b = badge(c->GetObject())) {
      pieces.push_back(
          {"the badge of " + c->GetObject().Name(), c->type, b->Position() + BESIDE_SYMBOL});
    }
  }
  for (auto* t : level.GetComponentsInChildren<Controller::KaveloMode::DrawerTarget>(true)) {
    if (const engine::Object* b = badge(t->GetObject())) {
      pieces.push_back(
          {"the badge of " + t->GetObject().Name(), t->type, b->Position() + BESIDE_SYMBOL});
    }
    if (t->s) {
      pieces.push_back({"the ring of " + t->GetObject().Name(), t->type,
                        t->s->GetObject().Position() + Vec2{-0.53f, 0.06f}});
    }
  }
  for (auto* laser : level.GetComponentsInChildren<Item::Obstacle::Laser>(true)) {
    if (laser->on) {
      pieces.push_back({"the switch " + laser->GetObject().Name(), laser->type,
                        laser->on->Position() + Vec2{-0.25f, 0.04f}});
    }
    if (laser->laser) {
      pieces.push_back({"the beam of " + laser->GetObject().Name(), laser->type,
                        laser->laser->Position() + Vec2{1, 0.024f}});
    }
  }
  return pieces;
}

// Path level `level` shown as a first launch shows it, drawn by the desktop's frame drawer; its
// pieces with the colours drawn where they wear their team's.
std::vector<Piece> Drawn(int level, const std::filesystem::path& dir) {
  Run::ProgramOptions options;
  options.headless = true;
  options.seed = 3;
  options.level = level;
  options.dataDir = (dir / ("data" + std::to_string(level))).string();
  std::string error;
  auto session = Run::GameSession::Create(options, error);
  EXPECT_TRUE(session) << error;
  if (!session) return {};
  engine::Engine& engine = session->GetEngine();
  engine.SetScreenSize({WIDTH, HEIGHT});
  for (int frame = 0; frame < 700; ++frame) session->Frame(engine::Time::HEADLESS_DELTA_TIME);
  auto* controller = Controller::KaveloMode::GameController::Instance();
  EXPECT_TRUE(controller && controller->currentLevel) << "level " << level << " is shown";
  if (!controller || !controller->currentLevel) return {};

  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::vector<Piece> pieces;
  {
    App::SpriteAtlas atlas(renderer);
    atlas.RegisterCatalogue();
    App::TextRenderer text(renderer);
    App::FrameDrawer drawer(renderer, atlas, text);
    drawer.Draw(engine);
    SDL_RenderFlush(renderer);
    const engine::Camera* camera = engine::Camera::Main(engine);
    pieces = PiecesOf(controller->currentLevel->GetObject());
    for (Piece& piece : pieces) {
      Vec2 at = camera->WorldToScreen(piece.world);
      int x = std::clamp(static_cast<int>(at.x), 0, WIDTH - 1);
      int y = std::clamp(static_cast<int>(at.y), 0, HEIGHT - 1);
      Uint32 p = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
      piece.colour = {((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f};
      piece.what += " (level " + std::to_string(level) + ")";
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  session->Finish();
  return pieces;
}

Rgb Of(engine::Color c) {
  return {c.r, c.g, c.b};
}

// Levels with every team: two walkers and two partners for both (5), the girls' and the boys'
// lasers with their switches and partners (23), and a laser that either may switch off (46).
TEST(TeamColours, EachTeamWearsOneColourThatStaysApartFromTheOthersForColourBlindPlayers) {
  engine::Log::SetEnabled(false);
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kavelo-teams-" + std::to_string(::getpid()));
  std::vector<Piece> pieces;
  for (int level : {5, 23, 46}) {
    std::vector<Piece> drawn = Drawn(level, dir);
    pieces.insert(pieces.end(), drawn.begin(), drawn.end());
  }
  std::filesystem::remove_all(dir);
  engine::Log::SetEnabled(true);
  ASSERT_GE(pieces.size(), 20u);

  for (const Piece& piece : pieces) {
    EXPECT_LT(Distance(piece.colour, Of(Controller::KaveloMode::TeamLook::Colour(piece.team))), 20)
        << piece.what << " wears another colour than its team's";
  }
  for (const Vision& vision : VISIONS) {
    for (const Piece& a : pieces) {
      for (const Piece& b : pieces) {
        if (a.team == b.team || &a > &b) continue;
        EXPECT_GT(Distance(Seen(a.colour, vision), Seen(b.colour, vision)), 25)
            << a.what << " and " << b.what << " look alike with " << vision.name;
      }
    }
  }
}

// --- the symbols ---

// The art's achromatic marks (near white or near black), where a sprite shows its symbol: what a
// player who sees no colour at all still tells apart.
std::vector<bool> Marks(const std::string& sprite) {
  std::optional<App::SpriteRecipe> recipe = App::SpriteArt::Find(sprite);
  EXPECT_TRUE(recipe) << sprite;
  if (!recipe) return {};
  AppTest::PaintedRecipe painted(*recipe);
  std::vector<bool> marks;
  for (std::uint32_t p : painted.pixels) {
    // Premultiplied: an opaque pixel's channels are its colour.
    int r = static_cast<int>((p >> 16) & 0xFF);
    int g = static_cast<int>((p >> 8) & 0xFF);
    int b = static_cast<int>(p & 0xFF);
    bool opaque = (p >> 24) > 200;
    bool white = r > 235 && g > 235 && b > 235;
    bool black = r < 70 && g < 70 && b < 70;
    marks.push_back(opaque && (white || black));
  }
  return marks;
}

TEST(TeamColours, RingsBadgesSwitchesAndEmittersShowTheirTeamsSymbolBesidesItsColour) {
  for (const char* family : {"team_ring_", "team_badge_", "switch_", "laser_emitter_"}) {
    const std::string kinds[] = {"girl", "boy", "both"};
    for (int i = 0; i < 3; ++i) {
      for (int j = i + 1; j < 3; ++j) {
        std::vector<bool> a = Marks(family + kinds[i]);
        std::vector<bool> b = Marks(family + kinds[j]);
        ASSERT_EQ(a.size(), b.size());
        std::size_t differ = 0;
        for (std::size_t k = 0; k < a.size(); ++k) differ += a[k] != b[k] ? 1 : 0;
        // Symbols apart by their outline and fill: a hundredth of the sprite at the least.
        EXPECT_GT(differ, a.size() / 100)
            << family << kinds[i] << " and " << family << kinds[j]
            << " have the same marks: only their colour tells them apart";
      }
    }
  }
}

}  // namespace
