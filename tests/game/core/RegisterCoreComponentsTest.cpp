/*
 * Checks that after registration the component registry can build the core components from the
 * names that content uses for them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "game/core/LoadingCamera.h"
#include "game/core/RegisterCoreComponents.h"
#include "game/core/RootManager.h"
#include "game/core/ViewPortHandler.h"

namespace Core {
namespace {

template <class T>
bool CreatesA(const char* name) {
  // The cast gives null both when nothing was created and when the component is of another type,
  // so either case fails the test.
  return std::dynamic_pointer_cast<T>(engine::ComponentRegistry::Create(name)) != nullptr;
}

TEST(RegisterCoreComponents, ContentNamesEachComponentByItsClassName) {
  RegisterCoreComponents();
  // Called twice on purpose: repeating the registration must do no harm.
  RegisterCoreComponents();
  EXPECT_TRUE(CreatesA<PluginManager::RootManager>("RootManager"));
  EXPECT_TRUE(CreatesA<Controller::ViewPortHandler>("ViewPortHandler"));
  EXPECT_TRUE(CreatesA<LoadingCamera>("LoadingCamera"));
}

}  // namespace
}  // namespace Core
