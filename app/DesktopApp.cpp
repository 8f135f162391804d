#include "app/DesktopApp.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <iostream>
#include <type_traits>

#include "app/AppWindow.h"
#include "app/DesktopModule.h"
#include "app/FramePacer.h"
#include "app/MainLoop.h"
#include "app/PlatformEvents.h"
#include "app/SkinIcons.h"
#include "app/audio/SdlMixerBackend.h"
#include "app/render/FrameDrawer.h"
#include "app/render/SpriteAtlas.h"
#include "app/render/TextRenderer.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/util/Log.h"

namespace App {

namespace {

#ifdef __GLIBC__
constexpr int MAPPED_BLOCK_BYTES = 256 * 1024;
#endif

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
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
          const Run::ProgramOptions& options, bool fixedStep,
          std::chrono::steady_clock::time_point start)
      : window(std::move(openWindow)),
        session(gameSession),
        screenshotFile(options.screenshotFile),
        processStart(start),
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
  std::chrono::steady_clock::time_point processStart;
  PlatformEvents events;
  Drawing drawing;
  FramePacer pacer;
  engine::DeferredAudioBackend* device = nullptr;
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
    engine::Log::Info("app: first frame presented ",
                      static_cast<int>(MillisecondsSince(processStart)), " ms after start (",
                      window->RendererName(), " renderer, ", drawing.atlas.Count(), " sprites)");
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
  // A device still opening is not waited for (a slow or absent one takes a hundred
  // milliseconds): the program ends without tearing down what the opening uses (main).
  if (device) device->LetOpeningFinishAlone();
  return status != 0 ? status : finished;
}

}  // namespace

int DesktopApp::Run(Run::GameSession& session, const Run::ProgramOptions& options,
                    std::chrono::steady_clock::time_point processStart) {
#ifdef __GLIBC__
  // Textures are large and come and go (a screen's panels, the variants of a turning sprite):
  // each is mapped on its own and handed back when freed, instead of leaving in the heap a hole
  // the next may not fit (glibc otherwise raises this threshold each time a large block goes).
  mallopt(M_MMAP_THRESHOLD, MAPPED_BLOCK_BYTES);
#endif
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
  auto running =
      std::make_shared<Running>(std::move(window), session, options, fixedStep, processStart);
  engine::Engine& engine = session.GetEngine();
  // The device opens while the first frame is made; without one the game runs silent.
  auto audio = std::make_unique<engine::DeferredAudioBackend>(
      []() -> std::unique_ptr<engine::AudioBackend> { return SdlMixerBackend::TryOpen(); });
  running->device = audio.get();
  engine.Audio().SetBackend(std::move(audio));
  running->events.ApplyScreenSize();
  Drawing& drawing = running->drawing;
  drawing.atlas.RegisterCatalogue();
  SkinIcons::Paint(drawing.atlas);
  drawing.text.Open();
  engine.SetRenderer([&drawing, &engine] { drawing.frame.Draw(engine); });
  return MainLoop::Run([running] { return running->Frame(); },
                       [running] { return running->Finish(); });
}

}  // namespace App

extern "C" int kavelo_run_desktop(Run::GameSession& session, const Run::ProgramOptions& options,
                                  std::chrono::steady_clock::time_point processStart) {
  return App::DesktopApp::Run(session, options, processStart);
}
static_assert(std::is_same_v<decltype(&kavelo_run_desktop), App::DesktopModule::Entry>);
