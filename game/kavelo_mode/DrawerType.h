#pragma once

namespace Controller::KaveloMode {

// The kind shared by characters, targets, path lines and laser switches.
enum class DrawerType { Girl = 0, Boy = 1, Both = 2 };

}  // namespace Controller::KaveloMode
