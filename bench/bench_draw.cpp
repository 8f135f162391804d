// The time to draw and present one frame with the software renderer on SDL's offscreen video
// driver, in the game's own window, on the reference phone (540 x 960) and at the phones'
// 1080 x 1920 and 1440 x 2560: a busy path level (walls and
// obstacles, four characters and their partners, long drawn paths with a red and a hint line, a
// particle burst, the HUD and a victory-style skin bar); the same in the maze's darkness with a
// light and a vision cone; and the shipped path level with the most objects, as the game shows
// it. "budget_pct" is the frame's share of 1/60 s.
//
// BM_MazeDarkness times the darkness alone: a maze level of the real game with teleports and a
// path drawn, its frames drawn in turn dark and fully lit; "darkness_ms" is the difference,
// "budget_pct" its share of 1/60 s. bench/targets holds what each figure must stay within, and
// bench/check compares.
//
// KAVELO_BENCH_PNG=file.png writes each measured picture once (its size added to the name), to
// see what is being timed.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppWindow.h"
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

void BuildLevel(Engine& engine, bool dark) {
  Object* cameraObject = engine.CreateObject("camera");
  cameraObject->SetTag(Camera::MAIN_TAG);
  Vec2 screen = engine.ScreenSize();
  cameraObject->AddComponent<Camera>()->orthographicSize = 5.5f * screen.y / screen.x;
  // The dark level is the maze's, with its tiled brick walls.
  const char* wall = dark ? "maze_wall" : "wall";
  for (int i = 0; i < 12; ++i) {
    Sprite(engine, wall, {-4.5f + 0.82f * i, 3.6f}, {0.8f, 0.3f});
    Sprite(engine, wall, {-4.5f + 0.82f * i, -3.6f}, {0.8f, 0.3f});
  }
  for (int i = 0; i < 8; ++i) Sprite(engine, wall, {-1.0f, -2.8f + 0.8f * i}, {0.3f, 0.8f});
  Sprite(engine, wall, {2.5f, 0}, {3, 0.3f}, 0, 30);
  const char* props[] = {"banana", "hole", "rock", "monster", "teleport", "switch_girl", "fence"};
  for (int i = 0; i < 14; ++i) {
    Sprite(engine, props[i % 7], {-4.0f + 0.6f * i, (i % 2 == 0) ? 1.8f : -1.6f}, {0.8f, 0.8f});
  }
  Sprite(engine, "laser_beam_girl", {1.5f, -1}, {4, 0.25f}, 2);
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
  particles->burstCount = 60;
  particles->sortingOrder = 20;
  particles->Play();
  if (dark) {
    Object* lights = engine.CreateObject("lights");
    lights->AddComponent<GlobalLight2D>()->SetIntensity(0.08f);
    Object* own = engine.CreateObject("ownLight");
    own->SetLocalPosition({-4.2f, 2.6f});
    own->AddComponent<PointLight2D>()->radius = 1.5f;
    auto* cone = own->AddComponent<PointLight2D>();
    cone->radius = 5;
    cone->coneAngle = 70;
  }
  BuildHud(engine);
  // Into the animations and the burst, as a player would see them.
  engine.RunFrames(12);
}

// The game's own window on SDL's offscreen driver, opened as the game opens it for a screenshot:
// the software renderer on the window's plain framebuffer, so that presenting it does the work it
// does in the game (SDL's default, a GL-backed framebuffer, the game turns off).
struct Offscreen {
  Offscreen(int width, int height) : width(width), height(height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window = App::AppWindow::Open(width, height, true, error);
    if (window) renderer = window->Renderer();
  }
  int width;
  int height;
  std::unique_ptr<App::AppWindow> window;
  SDL_Renderer* renderer = nullptr;
};

void SavePicture(const Offscreen& screen) {
  const char* file = std::getenv("KAVELO_BENCH_PNG");
  if (!file) return;
  std::string path = file;
  std::string size = "_" + std::to_string(screen.width) + "x" + std::to_string(screen.height);
  std::size_t dot = path.rfind('.');
  path.insert(dot == std::string::npos ? path.size() : dot, size);
  std::vector<Uint32> pixels(static_cast<std::size_t>(screen.width) * screen.height);
  SDL_RenderReadPixels(screen.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                       screen.width * 4);
  App::CairoTexture::WritePng(path, pixels.data(), screen.width, screen.height, screen.width * 4);
}

// The desktop program's drawing of the engine's frames.
struct Painter {
  explicit Painter(SDL_Renderer* renderer)
      : atlas(renderer), text(renderer), drawer(renderer, atlas, text) {
    atlas.RegisterCatalogue();
    text.Open();
  }
  // One frame as the game shows it: drawn, presented and the caches aged.
  void Frame(Engine& engine, SDL_Renderer* renderer) {
    drawer.Draw(engine);
    SDL_RenderPresent(renderer);
    text.EndFrame();
    atlas.EndFrame();
  }
  App::SpriteAtlas atlas;
  App::TextRenderer text;
  App::FrameDrawer drawer;
};

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration spent) {
  return std::chrono::duration<double, std::milli>(spent).count();
}

void MeasureFrames(benchmark::State& state, Engine& engine, const Offscreen& screen) {
  Painter painter(screen.renderer);
  painter.drawer.Draw(engine);
  SavePicture(screen);
  painter.Frame(engine, screen.renderer);
  const auto start = Clock::now();
  for (auto _ : state) painter.Frame(engine, screen.renderer);
  const double frameMs =
      state.iterations() ? Milliseconds(Clock::now() - start) / state.iterations() : 0;
  state.counters["frame_ms"] = frameMs;
  state.counters["budget_pct"] = 100 * frameMs / BUDGET_MS;
}

void DrawBusyFrame(benchmark::State& state, bool dark) {
  Offscreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!screen.renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  Engine engine;
  engine.SetScreenSize({static_cast<float>(screen.width), static_cast<float>(screen.height)});
  BuildLevel(engine, dark);
  MeasureFrames(state, engine, screen);
}

// The reference phone and two real phones' screens.
void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Args({540, 960})
      ->Args({1080, 1920})
      ->Args({1440, 2560})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

void BM_DrawBusyPathLevel(benchmark::State& state) {
  DrawBusyFrame(state, false);
}
BENCHMARK(BM_DrawBusyPathLevel)->Apply(Sizes);

void BM_DrawBusyLevelInDarkness(benchmark::State& state) {
  DrawBusyFrame(state, true);
}
BENCHMARK(BM_DrawBusyLevelInDarkness)->Apply(Sizes);

// A game session of its own, in a scratch data directory removed afterwards.
class BenchSession {
 public:
  BenchSession(Run::ProgramOptions options, const std::string& script) {
    _data =
        std::filesystem::temp_directory_path() / ("kavelo-bench-draw-" + std::to_string(getpid()));
    std::filesystem::create_directories(_data);
    options.headless = true;
    options.seed = 7;
    options.dataDir = _data.string();
    if (!script.empty()) {
      options.scriptFile = (_data / "script.json").string();
      std::FILE* file = std::fopen(options.scriptFile.c_str(), "w");
      if (file) {
        std::fputs(script.c_str(), file);
        std::fclose(file);
      }
    }
    _session = Run::GameSession::Create(options, error);
  }
  ~BenchSession() {
    if (_session) _session->Finish();
    _session.reset();
    std::filesystem::remove_all(_data);
  }
  BenchSession(const BenchSession&) = delete;
  BenchSession& operator=(const BenchSession&) = delete;

  [[nodiscard]] Run::GameSession* Get() const { return _session.get(); }
  std::string error;

 private:
  std::filesystem::path _data;
  std::unique_ptr<Run::GameSession> _session;
};

// Level 21 has the most objects of the shipped path levels.
constexpr int HEAVIEST_LEVEL = 21;
// Frames after the game scene opens, by when the level is on show.
constexpr int FRAMES_INTO_LEVEL = 60;

void BM_DrawHeaviestShippedLevel(benchmark::State& state) {
  Offscreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!screen.renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  Run::ProgramOptions options;
  options.level = HEAVIEST_LEVEL;
  BenchSession session(options, "");
  if (!session.Get()) {
    state.SkipWithError(session.error.c_str());
    return;
  }
  Engine& engine = session.Get()->GetEngine();
  engine.SetScreenSize({static_cast<float>(screen.width), static_cast<float>(screen.height)});
  int shown = 0;
  for (int frame = 0; frame < 3000 && shown < FRAMES_INTO_LEVEL; ++frame) {
    session.Get()->Frame(Time::HEADLESS_DELTA_TIME);
    if (engine.ActiveSceneName() == "game_fix") ++shown;
  }
  MeasureFrames(state, engine, screen);
}
BENCHMARK(BM_DrawHeaviestShippedLevel)->Apply(Sizes);

// Maze level 4 has two teleports; its first two strokes, from its reference solution, leave the
// character walking a long path by this frame.
constexpr int MAZE_LEVEL = 4;
constexpr int MAZE_FRAMES = 800;
const std::vector<std::vector<Vec2>> MAZE_STROKES = {
    {{-3.5f, -5}, {1, -5}, {3.5f, -4}, {3.5f, -2}},
    {{-3.5f, 1.4f}, {-3.5f, 4.6f}, {1.5f, 4.6f}},
};
constexpr int FRAMES_BEFORE_STROKE[] = {40, 124};
// The pointer's steps along a stroke, in world units.
constexpr float STROKE_STEP = 0.2f;

// The strokes as a script: the first once the level is played, the second after it.
std::string MazeScript() {
  std::string script = "{\"steps\": [";
  for (std::size_t s = 0; s < MAZE_STROKES.size(); ++s) {
    script += s == 0 ? R"({"after": "LEVEL_PLAY", )" : ", {";
    script += "\"frame\": " + std::to_string(FRAMES_BEFORE_STROKE[s]) + ", \"stroke\": [";
    const std::vector<Vec2>& corners = MAZE_STROKES[s];
    bool first = true;
    for (std::size_t c = 0; c + 1 < corners.size(); ++c) {
      float length = (corners[c + 1] - corners[c]).Length();
      int steps = std::max(1, static_cast<int>(std::ceil(length / STROKE_STEP)));
      for (int i = c == 0 ? 0 : 1; i <= steps; ++i) {
        Vec2 p = Vec2::Lerp(corners[c], corners[c + 1], static_cast<float>(i) / steps);
        script += (first ? "[" : ", [") + std::to_string(p.x) + ", " + std::to_string(p.y) + "]";
        first = false;
      }
    }
    script += "]}";
  }
  return script + "]}";
}

void BM_MazeDarkness(benchmark::State& state) {
  Offscreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!screen.renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  Run::ProgramOptions options;
  options.mode = Controller::ModeType::Labyro;
  options.level = MAZE_LEVEL;
  BenchSession session(options, MazeScript());
  if (!session.Get()) {
    state.SkipWithError(session.error.c_str());
    return;
  }
  Engine& engine = session.Get()->GetEngine();
  engine.SetScreenSize({static_cast<float>(screen.width), static_cast<float>(screen.height)});
  for (int frame = 0; frame < MAZE_FRAMES; ++frame) session.Get()->Frame(Time::HEADLESS_DELTA_TIME);
  auto* ambient = engine.FindComponent<GlobalLight2D>();
  if (!ambient || ambient->intensity >= 1) {
    state.SkipWithError("the maze is not dark");
    return;
  }
  std::vector<LineRenderer*> lines = engine.FindComponents<LineRenderer>();
  if (std::none_of(lines.begin(), lines.end(),
                   [](const LineRenderer* line) { return line->PositionCount() > 1; })) {
    state.SkipWithError("no path was drawn");
    return;
  }
  const float darkness = ambient->intensity;
  Painter painter(screen.renderer);
  painter.drawer.Draw(engine);
  SavePicture(screen);
  // Dark and lit frames in turn, so that the machine's ups and downs fall on both alike.
  Clock::duration dark{};
  Clock::duration lit{};
  for (auto _ : state) {
    for (float intensity : {darkness, 1.0f}) {
      ambient->SetIntensity(intensity);
      const auto start = Clock::now();
      painter.Frame(engine, screen.renderer);
      (intensity < 1 ? dark : lit) += Clock::now() - start;
    }
  }
  ambient->SetIntensity(darkness);
  const double frames =
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  const double darknessMs = Milliseconds(dark - lit) / frames;
  state.counters["dark_frame_ms"] = Milliseconds(dark) / frames;
  state.counters["lit_frame_ms"] = Milliseconds(lit) / frames;
  state.counters["darkness_ms"] = darknessMs;
  state.counters["budget_pct"] = 100 * darknessMs / BUDGET_MS;
}
BENCHMARK(BM_MazeDarkness)->Apply(Sizes);

}  // namespace
