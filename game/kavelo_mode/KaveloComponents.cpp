/*
 * Binds each component class of the path mode and its obstacles to the string that content uses to
 * ask for it.
 */
#include "game/kavelo_mode/KaveloComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/kavelo_mode/Character.h"
#include "game/kavelo_mode/Drawer.h"
#include "game/kavelo_mode/DrawerTarget.h"
#include "game/kavelo_mode/GameController.h"
#include "game/kavelo_mode/Level.h"
#include "game/kavelo_mode/Line.h"
#include "game/obstacles/DarkItem.h"
#include "game/obstacles/Fence.h"
#include "game/obstacles/Laser.h"
#include "game/obstacles/LaserFlicker.h"
#include "game/obstacles/Monster.h"
#include "game/obstacles/Rock.h"
#include "game/obstacles/Teleport.h"

namespace Controller::KaveloMode {

// The strings are part of the content format: changing one breaks the levels that use it, even if
// the class keeps its name. This must run before content naming these components is loaded.
void KaveloComponents::Register() {
  using engine::ComponentRegistry;
  // Line is found in the enclosing Controller namespace, while the maze mode has its own Level,
  // DrawerTarget and GameController; the names registered here stand for the path mode's classes.
  ComponentRegistry::Register<Line>("Line");
  ComponentRegistry::Register<Drawer>("Drawer");
  ComponentRegistry::Register<Character>("Character");
  ComponentRegistry::Register<Level>("Level");
  ComponentRegistry::Register<DrawerTarget>("DrawerTarget");
  ComponentRegistry::Register<GameController>("GameController");
  ComponentRegistry::Register<Item::Obstacle::Monster>("Monster");
  ComponentRegistry::Register<Item::Obstacle::Laser>("Laser");
  ComponentRegistry::Register<Item::Obstacle::LaserFlicker>("LaserFlicker");
  ComponentRegistry::Register<Item::Obstacle::Fence>("Fence");
  ComponentRegistry::Register<Item::Obstacle::Rock>("Rock");
  ComponentRegistry::Register<Item::Obstacle::Teleport>("Teleport");
  ComponentRegistry::Register<Item::Obstacle::DarkItem>("DarkItem");
}

}  // namespace Controller::KaveloMode
