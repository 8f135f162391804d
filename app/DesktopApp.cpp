#include "app/DesktopApp.h"

#include <SDL.h>

#include <chrono>
#include <iostream>

#include "app/AppWindow.h"
#include "app/FramePacer.h"
#include "app/MainLoop.h"
#include "app/PlatformEvents.h"
#include "app/SkinIcons.h"
#include "app/audio/SdlMixerBackend.h"
#include "app/render/FrameDrawer.h"
#include "app/render/SpriteAtlas.h"
#include "app/render/TextRenderer.h"
#include "engine/util/Log.h"

namespace App {

namespace {

// Taken while the program's statics are set up, before main: the start of the run for the
// start-up measurement.
const auto PROCESS_START = std::chrono::steady_clock::now();

double MillisecondsSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - PROCESS_START)
      .count();
}

// Everything that draws, bound to one window's renderer.
struct Drawing {
  explicit Drawing(SDL_Renderer* renderer)
      : atlas(renderer), text(renderer), frame(renderer, atlas, text) {}

  SpriteAtlas atlas;
  TextRenderer text;
  FrameDrawer frame;
};

// What the frames of a run use, kept together on the heap for MainLoop.
struct Running {
  Running(std::unique_ptr<AppWindow> openWindow, Run::GameSession& gameSession,
          const Run::ProgramOptions& options, bool fixedStep)
      : window(std::move(openWindow)),
        session(gameSession),
        screenshotFile(options.screenshotFile),
        events(session.GetEngine(), *window),
        drawing(window->Renderer()),
        pacer(fixedStep, screenshotFile.empty() && !MainLoop::BROWSER_PACED) {}

  // One frame; false once the window closed or the session stopped.
  bool Frame();
  // Ends the session; its exit status, unless the screenshot failed.
  int Finish();

  std::unique_ptr<AppWindow> window;
  Run::GameSession& session;
  std::string screenshotFile;
  PlatformEvents events;
  Drawing drawing;
  FramePacer pacer;
  bool firstFrame = true;
  int status = 0;
};

bool Running::Frame() {
  if (session.ShouldStop() || !events.Pump()) return false;
  engine::Engine& engine = session.GetEngine();
  session.Frame(pacer.BeginFrame());
  if (!screenshotFile.empty() && session.ShouldStop() && !window->SaveScreenshot(screenshotFile)) {
    status = 1;
  }
  SDL_RenderPresent(window->Renderer());
  // After the present: the first one compiles the GL path's shaders.
  if (firstFrame) {
    engine::Log::Info("app: first frame presented ", static_cast<int>(MillisecondsSinceStart()),
                      " ms after start (", window->RendererName(), " renderer, ",
                      drawing.atlas.Count(), " sprites)");
    firstFrame = false;
  }
  drawing.text.EndFrame();
  drawing.atlas.EndFrame();
  pacer.EndFrame(engine.GetTime().TargetFrameRate());
  return true;
}

int Running::Finish() {
  int finished = session.Finish();
  session.GetEngine().SetRenderer(nullptr);
  return status != 0 ? status : finished;
}

}  // namespace

int DesktopApp::Run(Run::GameSession& session, const Run::ProgramOptions& options) {
  bool screenshot = !options.screenshotFile.empty();
  bool fixedStep = options.frames.has_value() || !options.scriptFile.empty();
  std::string error;
  std::unique_ptr<AppWindow> window =
      AppWindow::Open(options.windowWidth, options.windowHeight, screenshot, error);
  if (!window) {
    engine::Log::Error("app: ", error);
    return 1;
  }
  // A run that ends by itself may draw where nobody looks; one that waits for a player would
  // wait, invisible, until killed.
  if (window->FellBackOffScreen() && !options.frames) {
    std::cerr << "kavelo: no display to show the window on (DISPLAY and WAYLAND_DISPLAY reach "
                 "none); run with --headless, or with --frames N to draw off-screen\n";
    return 1;
  }
  auto running = std::make_shared<Running>(std::move(window), session, options, fixedStep);
  engine::Engine& engine = session.GetEngine();
  running->events.ApplyScreenSize();
  Drawing& drawing = running->drawing;
  drawing.atlas.RegisterCatalogue();
  SkinIcons::Paint(drawing.atlas);
  drawing.text.Open();
  engine.SetRenderer([&drawing, &engine] { drawing.frame.Draw(engine); });
  // Without a device TryOpen says so once and the engine keeps its silent backend.
  if (auto audio = SdlMixerBackend::TryOpen()) engine.Audio().SetBackend(std::move(audio));
  return MainLoop::Run([running] { return running->Frame(); },
                       [running] { return running->Finish(); });
}

}  // namespace App
