/*
 * Pins down how the registry maps component types to names: creation by name, lookup of the name
 * from an instance, and refusal of registrations that would make the mapping ambiguous. The
 * registry is reached through static calls, so what one test registers is still there for the
 * next. Each test therefore registers what it needs itself, relying on a repeated identical
 * registration being accepted.
 */
#include "engine/content/ComponentRegistry.h"

#include <gtest/gtest.h>

#include "../util/LogCapture.h"
#include "engine/content/EngineComponents.h"
#include "engine/render/Camera.h"

namespace {

using engine::ComponentRegistry;

class RegistryProbe : public engine::ComponentOf<RegistryProbe> {};
class OtherProbe : public engine::ComponentOf<OtherProbe> {};

TEST(ComponentRegistryTest, CreatesRegisteredTypesByName) {
  EXPECT_TRUE(ComponentRegistry::Register<RegistryProbe>("RegistryProbe"));
  EXPECT_TRUE(ComponentRegistry::Register<RegistryProbe>("RegistryProbe"));
  std::shared_ptr<engine::Component> made = ComponentRegistry::Create("RegistryProbe");
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<RegistryProbe*>(made.get()), nullptr);
  EXPECT_EQ(ComponentRegistry::NameOf(*made), "RegistryProbe");
  EXPECT_EQ(ComponentRegistry::Create("NoSuchProbe"), nullptr);
  EXPECT_FALSE(ComponentRegistry::IsRegistered("NoSuchProbe"));
}

TEST(ComponentRegistryTest, RefusesConflictingRegistrations) {
  LogCapture log;
  ASSERT_TRUE(ComponentRegistry::Register<RegistryProbe>("RegistryProbe"));
  // A taken name and an already named type are both refused, each with one logged error, which
  // gives the count of 2 below.
  EXPECT_FALSE(ComponentRegistry::Register<OtherProbe>("RegistryProbe"));
  EXPECT_FALSE(ComponentRegistry::Register<RegistryProbe>("RenamedProbe"));
  EXPECT_EQ(log.Count(engine::Log::Level::Error), 2u);
  EXPECT_FALSE(ComponentRegistry::IsRegistered("RenamedProbe"));
  // OtherProbe was refused its only registration, so it has no name and the answer is an empty
  // string.
  EXPECT_EQ(ComponentRegistry::NameOf(OtherProbe{}), "");
}

TEST(ComponentRegistryTest, KnowsTheEngineComponentsByClassName) {
  engine::EngineComponents::Register();
  engine::EngineComponents::Register();
  EXPECT_EQ(ComponentRegistry::NameOf(engine::Camera{}), "Camera");
  for (const char* name :
       {"Camera", "SpriteRenderer", "LineRenderer", "BoxCollider", "CircleCollider",
        "SkeletonAnimation", "AudioSource", "Button", "Label"}) {
    EXPECT_TRUE(ComponentRegistry::IsRegistered(name)) << name;
  }
}

}  // namespace
