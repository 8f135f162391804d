/*
 * Ties each core component class to its own TYPE_NAME in the engine's registry; a new core
 * component needs a line here before content can name it.
 */
#include "game/core/RegisterCoreComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/core/LoadingCamera.h"
#include "game/core/RootManager.h"
#include "game/core/ViewPortHandler.h"

namespace Core {

void RegisterCoreComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<PluginManager::RootManager>(PluginManager::RootManager::TYPE_NAME);
  ComponentRegistry::Register<Controller::ViewPortHandler>(Controller::ViewPortHandler::TYPE_NAME);
  ComponentRegistry::Register<LoadingCamera>(LoadingCamera::TYPE_NAME);
}

}  // namespace Core
