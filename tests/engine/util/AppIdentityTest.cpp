/*
 * Checks the identity's starting values and that each can be overridden afterwards. The expected
 * version comes from the KAVELO_VERSION macro, so it follows the build instead of being repeated
 * here.
 */
#include "engine/util/AppIdentity.h"

#include <gtest/gtest.h>

namespace {

TEST(AppIdentityTest, StartsAsTheBuiltReleaseOnlineAndTakesOverrides) {
  engine::AppIdentity identity;
  EXPECT_EQ(identity.Version(), KAVELO_VERSION);
  EXPECT_EQ(identity.PackageIdentifier(), "com.kavelo.game");
  EXPECT_TRUE(identity.IsNetworkReachable());

  identity.SetNetworkReachable(false);
  identity.SetVersion("1.2.3");
  identity.SetPackageIdentifier("com.example.other");
  EXPECT_FALSE(identity.IsNetworkReachable());
  EXPECT_EQ(identity.Version(), "1.2.3");
  EXPECT_EQ(identity.PackageIdentifier(), "com.example.other");
}

}  // namespace
