#pragma once

namespace Controller::KaveloMode {

// Makes the path mode's and the obstacles' components nameable in content files, and installs
// the rules every path level must pass when it is loaded.
class KaveloComponents {
 public:
  static void Register();
};

}  // namespace Controller::KaveloMode
