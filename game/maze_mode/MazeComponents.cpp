/*
 * Ties the names found in maze level content to the component types that are created for them.
 */
#include "game/maze_mode/MazeComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/maze_mode/CharacterScanner.h"
#include "game/maze_mode/DrawerTarget.h"
#include "game/maze_mode/HitChecker.h"
#include "game/maze_mode/Level.h"
#include "game/maze_mode/MazeLine.h"
#include "game/maze_mode/Scanner.h"

namespace Controller::MazeMode {

void MazeComponents::Register() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<MazeLine>("MazeLine");
  ComponentRegistry::Register<Scanner>("Scanner");
  ComponentRegistry::Register<CharacterScanner>("CharacterScanner");
  ComponentRegistry::Register<HitChecker>("HitChecker");
  // The registered name differs from the type name here and for DrawerTarget below, so level
  // content has to say "MazeLevel" and "MazeDrawerTarget".
  ComponentRegistry::Register<Level>("MazeLevel");
  ComponentRegistry::Register<DrawerTarget>("MazeDrawerTarget");
}

}  // namespace Controller::MazeMode
