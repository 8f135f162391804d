#include "app/MainLoop.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace App {

#ifdef __EMSCRIPTEN__

const bool MainLoop::BROWSER_PACED = true;

namespace {

struct Frames {
  std::function<bool()> frame;
  std::function<int()> finish;
};

// The page learns the exit status through Module.onFinished; the runtime stays up, so its files
// (the events file among them) can still be read.
void Step(void* argument) {
  auto* frames = static_cast<Frames*>(argument);
  if (frames->frame()) return;
  emscripten_cancel_main_loop();
  const int status = frames->finish();
  delete frames;
  EM_ASM(
      {
        if (Module.onFinished) Module.onFinished($0);
      },
      status);
}

}  // namespace

int MainLoop::Run(std::function<bool()> frame, std::function<int()> finish) {
  auto* frames = new Frames{std::move(frame), std::move(finish)};
  // A rate of 0 follows the browser's animation frames; the last argument stops the caller here.
  emscripten_set_main_loop_arg(Step, frames, 0, true);
  return 0;
}

#else

const bool MainLoop::BROWSER_PACED = false;

int MainLoop::Run(std::function<bool()> frame, std::function<int()> finish) {
  while (frame()) {
  }
  return finish();
}

#endif

}  // namespace App
