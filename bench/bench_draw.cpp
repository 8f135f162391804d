// The time to draw one frame of a busy path level with the software renderer at 1080 x 1920 on
// SDL's offscreen video driver: walls and obstacles, four characters and their partners, long
// drawn paths with a red and a hint line, a particle burst, the HUD and a victory-style skin
// bar. The "budget" counter is the frame's share of 1/60 s (1.0 = all of it). A second case
// adds the maze's darkness with a light and a vision cone; a third draws the shipped level with
// the most objects, as the game shows it.
//
// KAVELO_BENCH_PNG=file.png writes the measured picture once, to see what is being timed.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <chrono>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/render/CairoTexture.h"
#include "app/render/FrameDrawer.h"
#include "app/render/SpriteAtlas.h"
#include "app/render/TextRenderer.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/GlobalLight2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/PointLight2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/run/GameSession.h"
#include "game/run/ProgramOptions.h"

namespace {

using namespace engine;

constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;
constexpr double BUDGET_MS = 1000.0 / 60.0;

// Size is in world units and rotation in degrees; the art's name also serves as the object's name.
void Sprite(Engine& engine, const std::string& sprite, Vec2 position, Vec2 size, int order = 0,
            float rotation = 0) {
  Object* object = engine.CreateObject(sprite);
  object->SetLocalPosition(position);
  object->SetLocalRotation(rotation);
  auto* renderer = object->AddComponent<SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->size = size;
  renderer->sortingOrder = order;
}

void Figure(Engine& engine, const std::string& data, Vec2 position, const char* animation,
            const char* skin, int order) {
  Object* object = engine.CreateObject(data);
  object->SetLocalPosition(position);
  object->AddComponent<MeshRenderer>()->sortingOrder = order;
  auto* figure = object->AddComponent<SkeletonAnimation>();
  figure->skeletonDataName = data;
  figure->initialSkinName = skin;
  figure->animationName = animation;
  // Comes last, once the data, skin and animation names are all set.
  figure->Initialize(true);
}

// Lays a line of evenly stepped points between two ends, then shifts each along x by up to `wave`
// world units; 0 leaves it straight.
void Path(Engine& engine, Vec2 from, Vec2 to, float wave, Color colour, int order) {
  Object* object = engine.CreateObject("line");
  auto* line = object->AddComponent<LineRenderer>();
  line->width = 0.2f;
  line->startColor = line->endColor = colour;
  line->sortingOrder = order;
  const int points = 400;
  // The end is included, so there are 401 points and the last has t = 1.
  for (int i = 0; i <= points; ++i) {
    float t = static_cast<float>(i) / points;
    Vec2 p = Vec2::Lerp(from, to, t);
    // 9.4 is just under three half-turns (3π), so the shift is zero at the start and almost zero
    // at the end: with a wave of 0.5 the last point is about 0.012 off.
    p.x += std::sin(t * 9.4f) * wave;
    line->AddPosition(p);
  }
}

// Positions are relative to the parent, so an icon or a text follows the button or bar it sits on.
// An image component is added just when a sprite is named.
Object* Ui(Engine& engine, Object* parent, const std::string& name, Vec2 position, Vec2 size,
           const std::string& sprite) {
  Object* object = engine.CreateObject(name, parent);
  object->SetLocalPosition(position);
  object->AddComponent<UiRect>()->SetSize(size);
  if (!sprite.empty()) object->AddComponent<UiImage>()->SetSprite(sprite);
  return object;
}

void Text(Engine& engine, Object* parent, const std::string& text, Vec2 position, Vec2 size,
          int fontSize) {
  Object* object = Ui(engine, parent, "label", position, size, "");
  auto* label = object->AddComponent<Label>();
  label->text = text;
  label->fontSize = fontSize;
  label->outline = true;
  label->outlineColour = Color::FromBytes(40, 40, 90);
  label->outlineWidth = 5;
}

// Builds the canvas by hand with the kinds of element the UI drawer treats differently: plain
// images, buttons with children, outlined labels and a partly filled bar.
void BuildHud(Engine& engine) {
  Object* canvas = engine.CreateObject("canvas");
  canvas->AddComponent<Canvas>();
  Object* ribbon = Ui(engine, canvas, "ribbon", {0, 820}, {640, 170}, "ribbon_blue");
  Text(engine, ribbon, "LEVEL 12", {0, 10}, {460, 110}, 64);
  const char* icons[] = {"icon_home", "icon_replay", "icon_hint", "icon_skip"};
  for (int i = 0; i < 4; ++i) {
    // Centres stand at -390, -130, 130 and 390, so buttons 200 wide are spread evenly about the
    // middle with gaps of 60.
    Object* button = Ui(engine, canvas, "button", {-390.0f + 260 * i, 640}, {200, 170},
                        i == 2 ? "btn_green" : "btn_yellow");
    button->AddComponent<Button>();
    Ui(engine, button, "icon", {0, 10}, {110, 110}, icons[i]);
  }
  Object* bar = Ui(engine, canvas, "skinBar", {0, -760}, {900, 280}, "layout_skin");
  Ui(engine, bar, "skin", {-320, 0}, {180, 180}, "skin_icon_3_on");
  Ui(engine, bar, "barBack", {110, -40}, {560, 64}, "loading_bar_bg");
  Object* fill = Ui(engine, bar, "barFill", {110, -40}, {560, 64}, "loading_bar_fill");
  // Ui was given a sprite name, so the image component exists. The 0.6 and the label's 60% are
  // separate values and have to be changed together.
  fill->GetComponent<UiImage>()->SetFillAmount(0.6f);
  Text(engine, bar, "New skin 60%", {110, 50}, {560, 80}, 52);
  Object* next = Ui(engine, canvas, "nextButton", {0, -500}, {420, 160}, "btn_green");
  next->AddComponent<Button>();
  Text(engine, next, "NEXT", {0, 8}, {360, 120}, 72);
}

// Counts and positions are fixed, so different runs time the same layout. The dark variant changes
// the wall art and adds lights, while the rest is shared and the two results can be compared.
void BuildLevel(Engine& engine, bool dark) {
  Object* cameraObject = engine.CreateObject("camera");
  cameraObject->SetTag(Camera::MAIN_TAG);
  // The size is half the visible height: 5.5 * 1920 / 1080 = 9.78 units, which makes the view 11
  // units wide at about 98 pixels per unit. Starting with a float avoids an integer division.
  cameraObject->AddComponent<Camera>()->orthographicSize = 5.5f * HEIGHT / WIDTH;
  // The dark level is the maze's, with its tiled brick walls.
  const char* wall = dark ? "maze_wall" : "wall";
  // Two rows of twelve pieces, each 0.8 wide and set 0.82 apart, running from -4.5 to 4.52.
  for (int i = 0; i < 12; ++i) {
    Sprite(engine, wall, {-4.5f + 0.82f * i, 3.6f}, {0.8f, 0.3f});
    Sprite(engine, wall, {-4.5f + 0.82f * i, -3.6f}, {0.8f, 0.3f});
  }
  for (int i = 0; i < 8; ++i) Sprite(engine, wall, {-1.0f, -2.8f + 0.8f * i}, {0.3f, 0.8f});
  Sprite(engine, wall, {2.5f, 0}, {3, 0.3f}, 0, 30);
  const char* props[] = {"banana", "hole", "rock", "monster", "teleport", "switch_girl", "fence"};
  // Each of the seven props appears twice. As seven is odd, the second copy lands in the other
  // row: the banana is at 1.8 for i = 0 and at -1.6 for i = 7.
  for (int i = 0; i < 14; ++i) {
    Sprite(engine, props[i % 7], {-4.0f + 0.6f * i, (i % 2 == 0) ? 1.8f : -1.6f}, {0.8f, 0.8f});
  }
  Sprite(engine, "laser_beam_girl", {1.5f, -1}, {4, 0.25f}, 2);
  // Four lanes 1.6 apart, at heights 2.6, 1.0, -0.6 and -2.2. The sorting orders stack a lane from
  // back to front: marker -6, path -4, figures 3, heart 5.
  for (int i = 0; i < 4; ++i) {
    Sprite(engine, "target_marker", {3.8f, 2.6f - 1.6f * i}, {0.9f, 0.9f}, -6);
    Figure(engine, i % 2 == 0 ? "partner_base" : "skin_3", {4.2f, 2.6f - 1.6f * i}, "win",
           i % 2 == 0 ? "red" : "blue", 3);
    Figure(engine, i % 2 == 0 ? "character_base" : "skin_5", {-4.2f, 2.6f - 1.6f * i}, "run",
           i % 2 == 0 ? "red" : "blue", 3);
    Path(engine, {-4.2f, 2.6f - 1.6f * i}, {3.8f, 2.6f - 1.6f * i}, 0.5f,
         i % 2 == 0 ? Color::FromBytes(218, 103, 88) : Color::FromBytes(97, 140, 222), -4);
    Sprite(engine, "heart", {4.2f, 3.3f - 1.6f * i}, {0.5f, 0.45f}, 5);
  }
  Path(engine, {-2, -4.5f}, {2, -4.5f}, 0, Color{1, 0.2f, 0.2f, 1}, -3);
  Sprite(engine, "hand", {0, -4.3f}, {0.9f, 1.1f}, 10);
  Object* burst = engine.CreateObject("fx");
  auto* particles = burst->AddComponent<ParticleEffect>();
  // Set before Play, so the burst starts with this count.
  particles->burstCount = 60;
  particles->sortingOrder = 20;
  particles->Play();
  if (dark) {
    Object* lights = engine.CreateObject("lights");
    // An intensity below 1 is what makes WorldDrawer run its darkness pass.
    lights->AddComponent<GlobalLight2D>()->SetIntensity(0.08f);
    Object* own = engine.CreateObject("ownLight");
    own->SetLocalPosition({-4.2f, 2.6f});
    // Both lights sit on one object at the first runner's position: a small one with the default
    // cone, and a longer one narrowed by its cone angle.
    own->AddComponent<PointLight2D>()->radius = 1.5f;
    auto* cone = own->AddComponent<PointLight2D>();
    cone->radius = 5;
    cone->coneAngle = 70;
  }
  BuildHud(engine);
  // Into the animations and the burst, as a player would see them.
  engine.RunFrames(12);
}

// Owns SDL for one benchmark. Whatever holds textures of this renderer must be gone before it, so
// it is declared ahead of everything that draws.
struct Offscreen {
  Offscreen() {
    // Must precede SDL_Init, which chooses the driver; the last argument replaces a value already
    // in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_Init(SDL_INIT_VIDEO);
    window = SDL_CreateWindow("bench", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_HIDDEN);
    // Creation also fails if the window could not be made, so callers need to test just the
    // renderer.
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  ~Offscreen() {
    // The renderer goes before its window, and both before SDL shuts down.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
};

void SavePicture(SDL_Renderer* renderer) {
  const char* file = std::getenv("KAVELO_BENCH_PNG");
  if (!file) return;
  std::vector<Uint32> pixels(static_cast<std::size_t>(WIDTH) * HEIGHT);
  // A row is 1080 pixels of four bytes, 4320 bytes, with no padding; the writer below is given the
  // same stride.
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), WIDTH * 4);
  App::CairoTexture::WritePng(file, pixels.data(), WIDTH, HEIGHT, WIDTH * 4);
}

// Draws the same engine state over and over: the engine is not stepped here, so each pass paints
// the same moment and the game's own update is not in the time.
void MeasureFrames(benchmark::State& state, Engine& engine, SDL_Renderer* renderer) {
  App::SpriteAtlas atlas(renderer);
  atlas.RegisterCatalogue();
  App::TextRenderer text(renderer);
  text.Open();
  App::FrameDrawer drawer(renderer, atlas, text);
  // An untimed first draw, so that art and text prepared on first use do not count. It also
  // provides the picture to save.
  drawer.Draw(engine);
  SDL_RenderFlush(renderer);
  SavePicture(renderer);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    drawer.Draw(engine);
    // SDL may queue draw commands, so without the flush part of the painting could fall outside
    // the measured time.
    SDL_RenderFlush(renderer);
    // The frame is ended after the flush, when the queued draws have already run.
    text.EndFrame();
    atlas.EndFrame();
  }
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  // The loop may have run no iterations, hence the guard against dividing by zero.
  const double frameMs = state.iterations() ? spent.count() / state.iterations() : 0;
  state.counters["frame_ms"] = frameMs;
  // A percentage, so 100 is the whole 1/60 s: a frame of 8.33 ms gives about 50.
  state.counters["budget_pct"] = 100 * frameMs / BUDGET_MS;
}

// The screen is declared before the engine and so outlives it, while the atlas and text made in
// MeasureFrames are gone even earlier.
void DrawBusyFrame(benchmark::State& state, bool dark) {
  Offscreen screen;
  if (!screen.renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  Engine engine;
  // Set before the level is built, because BuildLevel already runs frames.
  engine.SetScreenSize({WIDTH, HEIGHT});
  BuildLevel(engine, dark);
  MeasureFrames(state, engine, screen.renderer);
}

void BM_DrawBusyPathLevel(benchmark::State& state) {
  DrawBusyFrame(state, false);
}
// Wall time rather than CPU time is reported, which matches how frame_ms is taken.
BENCHMARK(BM_DrawBusyPathLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawBusyLevelInDarkness(benchmark::State& state) {
  DrawBusyFrame(state, true);
}
BENCHMARK(BM_DrawBusyLevelInDarkness)->Unit(benchmark::kMillisecond)->UseRealTime();

// Level 21 has the most objects of the shipped path levels.
constexpr int HEAVIEST_LEVEL = 21;
// Frames after the game scene opens, by when the level is on show.
constexpr int FRAMES_INTO_LEVEL = 60;

void BM_DrawHeaviestShippedLevel(benchmark::State& state) {
  Offscreen screen;
  if (!screen.renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  // The process id keeps two runs at the same time from sharing a data directory.
  std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("kavelo-bench-draw-" + std::to_string(getpid()));
  Run::ProgramOptions options;
  options.headless = true;
  options.level = HEAVIEST_LEVEL;
  // A fixed seed, so that repeated runs start the session alike.
  options.seed = 7;
  options.dataDir = data.string();
  std::string error;
  std::unique_ptr<Run::GameSession> session = Run::GameSession::Create(options, error);
  if (!session) {
    state.SkipWithError(error.c_str());
    return;
  }
  Engine& engine = session->GetEngine();
  engine.SetScreenSize({WIDTH, HEIGHT});
  int shown = 0;
  // Just frames in the game scene count towards the 60; those spent in earlier scenes do not. The
  // cap of 3000 ends the loop even if that scene does not open.
  for (int frame = 0; frame < 3000 && shown < FRAMES_INTO_LEVEL; ++frame) {
    session->Frame(Time::HEADLESS_DELTA_TIME);
    if (engine.ActiveSceneName() == "game_fix") ++shown;
  }
  MeasureFrames(state, engine, screen.renderer);
  session->Finish();
  // The session is destroyed before its data directory is removed. The engine reference points
  // into the session, so it must not be used from here on.
  session.reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_DrawHeaviestShippedLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
