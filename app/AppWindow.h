#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/math/Vec2.h"

namespace App {

// The SDL window and its renderer. A screenshot run uses the software renderer unless
// SDL_RENDER_DRIVER names another, because its pixels are the same on every display (Xvfb, the
// offscreen and dummy drivers), which golden images need; so does every run where no GPU is
// reachable, as GL would draw on the CPU too, only slower.
class AppWindow {
 public:
  // Opens a resizable portrait window of `width` x `height` points; null (with `error`) when SDL
  // has no video or no renderer.
  static std::unique_ptr<AppWindow> Open(int width, int height, bool preferSoftware,
                                         std::string& error);
  ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  [[nodiscard]] SDL_Window* Window() const { return _window; }
  [[nodiscard]] SDL_Renderer* Renderer() const { return _renderer; }
  [[nodiscard]] std::string RendererName() const;
  // True when SDL found no display and fell back, unasked, to drawing into memory (its
  // offscreen or dummy driver): the window exists, but nobody can see it. Naming either driver
  // in SDL_VIDEODRIVER asks for it, as the image tests do.
  [[nodiscard]] bool FellBackOffScreen() const;
  // The size of what the renderer draws, in pixels (larger than the window on high-DPI screens).
  [[nodiscard]] engine::Vec2 DrawableSize() const;
  // Drawable pixels per window point, for mouse positions reported in points.
  [[nodiscard]] engine::Vec2 PixelsPerPoint() const;
  // Saves what has been drawn since the last present as a PNG file.
  bool SaveScreenshot(const std::string& path) const;

 private:
  AppWindow() = default;

  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
};

}  // namespace App
