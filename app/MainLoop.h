#pragma once

#include <functional>

namespace App {

// Who drives the frames. On a desktop the loop is ours and runs until a frame says stop. In the
// browser the page owns the thread and calls in once per animation frame: Run does not come back
// to its caller there, and everything the frames use must live on the heap, not on the caller's
// stack.
class MainLoop {
 public:
  // True when the browser paces the frames to the display, so nothing should wait them out.
  static const bool BROWSER_PACED;

  // Calls `frame` until it returns false, then `finish`, whose result is the exit status.
  static int Run(std::function<bool()> frame, std::function<int()> finish);
};

}  // namespace App
