#pragma once

namespace Controller::KaveloMode {

// The physics layers of path levels and the drawer's masks over them.
struct Layers {
  static constexpr int CHARACTER = 8;
  static constexpr int TARGET = 9;
  static constexpr int WALL = 10;
  static constexpr int OBSTACLE = 11;

  static constexpr int Mask(int layer) { return 1 << layer; }
};

}  // namespace Controller::KaveloMode
