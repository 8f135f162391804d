#include "app/AppWindow.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/render/CairoTexture.h"
#include "engine/util/Log.h"

namespace App {

namespace {

// Without a GPU (Xvfb, a machine that has none, LIBGL_ALWAYS_SOFTWARE) Mesa's GL draws on the
// CPU, compiling every shader to machine code first: SDL's own software renderer then draws the
// same frames with a fraction of the work, and spares the GL driver's 70 MB. A page always
// draws through the browser's WebGL, which knows best where to draw.
bool GpuReachable() {
  if (std::strcmp(SDL_GetPlatform(), "Emscripten") == 0) return true;
  const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (software && *software && std::strcmp(software, "0") != 0) return false;
  std::error_code error;
  for (const auto& node : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (node.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

void ChooseRenderer(bool preferSoftware) {
  if ((preferSoftware || !GpuReachable()) && !std::getenv("SDL_RENDER_DRIVER")) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }
  // Asked how to show a software renderer's pixels, SDL would open a hidden GL window to find
  // out, load the GL driver and, for anything but two vendors' drivers, take the window's own
  // framebuffer anyway. Take it at once.
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (driver && strcasecmp(driver, "software") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
}

}  // namespace

std::unique_ptr<AppWindow> AppWindow::Open(int width, int height, bool preferSoftware,
                                           std::string& error) {
  ChooseRenderer(preferSoftware);
  // The first finger is read from touch events; mouse events made up from touches would press
  // twice, and touches made up from the mouse would do the same.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL video does not start: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<AppWindow> window(new AppWindow());
  window->_window =
      SDL_CreateWindow("Kavelo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window->_window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  window->_renderer = SDL_CreateRenderer(window->_window, -1, SDL_RENDERER_TARGETTEXTURE);
  if (!window->_renderer) {
    engine::Log::Warning("app: no accelerated renderer (", SDL_GetError(),
                         "), drawing in software");
    window->_renderer =
        SDL_CreateRenderer(window->_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!window->_renderer) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  return window;
}

AppWindow::~AppWindow() {
  // The renderer draws into the window, so it goes first.
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool AppWindow::FellBackOffScreen() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  bool offScreen =
      driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  // An SDL_VIDEODRIVER that is set but empty counts as not asking.
  return offScreen && !(asked && *asked);
}

std::string AppWindow::RendererName() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(_renderer, &info) != 0) return "unknown";
  return info.name;
}

engine::Vec2 AppWindow::DrawableSize() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

engine::Vec2 AppWindow::PixelsPerPoint() const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(_window, &w, &h);
  engine::Vec2 pixels = DrawableSize();
  // Avoids dividing by zero. A 400-point window with 800 drawable pixels gives a scale of 2.
  if (w <= 0 || h <= 0) return {1, 1};
  return {pixels.x / static_cast<float>(w), pixels.y / static_cast<float>(h)};
}

bool AppWindow::SaveScreenshot(const std::string& path) const {
  engine::Vec2 size = DrawableSize();
  int width = static_cast<int>(size.x);
  int height = static_cast<int>(size.y);
  if (width <= 0 || height <= 0) return false;
  std::vector<Uint32> pixels(static_cast<std::size_t>(width) * height);
  // The whole window, bars beside the game's frame included: a read is relative to the viewport.
  SDL_Rect viewport;
  SDL_RenderGetViewport(_renderer, &viewport);
  SDL_RenderSetViewport(_renderer, nullptr);
  int read =
      SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
  SDL_RenderSetViewport(_renderer, &viewport);
  if (read != 0) {
    engine::Log::Error("app: cannot read the window's pixels: ", SDL_GetError());
    return false;
  }
  return CairoTexture::WritePng(path, pixels.data(), width, height, width * 4);
}

}  // namespace App
