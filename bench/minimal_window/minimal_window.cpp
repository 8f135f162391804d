// The least a desktop program can do with a window: open one as the game does (SDL's software
// renderer on the window's own framebuffer, as without a GPU), present it once and exit. The
// yardstick of the game's own one-frame run in bench/check.
#include <SDL.h>

int main(int, char**) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  int status = renderer ? 0 : 1;
  if (renderer) {
    SDL_SetRenderDrawColor(renderer, 54, 38, 104, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}
