#pragma once

#include <string>

namespace engine {
class Object;
}

namespace Controller::MazeMode {

// The rules a maze level must keep beyond the content format: its root carries a Level; it has
// one character with its scanner, line template, start point and contact handler, walking at a
// `velocity` above 0; a partner the scanner can find; every "Switch" a Laser with a beam, every
// "Teleport" a Teleport with its pair and collider, every "Banana" and "Hole" a figure; the line
// template's two masks select exactly the colliders tagged "Wall" and those tagged "Rock"; the
// scanner's masks select only partners and hidden obstacles; every hidden obstacle is switched
// by the character; and the strokes have points. A refusal names the JSON pointer and the rule.
class MazeLevelRules {
 public:
  static constexpr const char* PREFIX = "levels/maze/";

  static bool Check(const engine::Object& root, std::string& error);
};

}  // namespace Controller::MazeMode
