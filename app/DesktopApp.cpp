#include "app/DesktopApp.h"

#include <SDL.h>

#include <chrono>
#include <iostream>
#include <type_traits>

#include "app/AppWindow.h"
#include "app/DesktopModule.h"
#include "app/FramePacer.h"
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

}  // namespace

int DesktopApp::Run(Run::GameSession& session, const Run::ProgramOptions& options,
                    std::chrono::steady_clock::time_point processStart) {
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
  engine::Engine& engine = session.GetEngine();
  // The device opens while the first frame is made; without one the game runs silent.
  auto audio = std::make_unique<engine::DeferredAudioBackend>(
      []() -> std::unique_ptr<engine::AudioBackend> { return SdlMixerBackend::TryOpen(); });
  engine::DeferredAudioBackend& device = *audio;
  engine.Audio().SetBackend(std::move(audio));
  PlatformEvents events(engine, *window);
  events.ApplyScreenSize();

  Drawing drawing(window->Renderer());
  drawing.atlas.RegisterCatalogue();
  SkinIcons::Paint(drawing.atlas);
  drawing.text.Open();
  engine.SetRenderer([&drawing, &engine] { drawing.frame.Draw(engine); });

  FramePacer pacer(fixedStep, !screenshot);
  bool firstFrame = true;
  int status = 0;
  while (!session.ShouldStop()) {
    if (!events.Pump()) break;
    session.Frame(pacer.BeginFrame());
    if (screenshot && session.ShouldStop() && !window->SaveScreenshot(options.screenshotFile)) {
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
  }
  int finished = session.Finish();
  engine.SetRenderer(nullptr);
  // The opening worker uses SDL beside the window, which closes SDL's video on the way out.
  device.FinishOpening();
  return status != 0 ? status : finished;
}

}  // namespace App

extern "C" int kavelo_run_desktop(Run::GameSession& session, const Run::ProgramOptions& options,
                                  std::chrono::steady_clock::time_point processStart) {
  return App::DesktopApp::Run(session, options, processStart);
}
static_assert(std::is_same_v<decltype(&kavelo_run_desktop), App::DesktopModule::Entry>);
