#pragma once

#include <string>

namespace engine {
class Object;
}

namespace Controller::KaveloMode {

// The rules a path level must keep beyond the content format: its root carries a Level; every
// character is listed and has a target it may end on; every "Switch" has a Laser with a beam;
// every hint line has hand points; a tutorial has a hand for each hint line; the solution has
// one stroke per character, every failing attempt a stroke, and every stroke a point. The reason
// names where in the file the fault is, as a JSON pointer (with the object's path of names), and
// the rule broken:
// "/children/2 (Boy): a character needs a target of its kind".
class LevelRules {
 public:
  static constexpr const char* PREFIX = "levels/kavelo/";

  static bool Check(const engine::Object& root, std::string& error);
};

}  // namespace Controller::KaveloMode
