#pragma once

namespace Controller::MazeMode {

// Registers the maze level objects with the content loader, under the names levels use. The
// obstacles are registered with the path mode's objects, which both modes' levels share.
class MazeComponents {
 public:
  static void Register();
};

}  // namespace Controller::MazeMode
