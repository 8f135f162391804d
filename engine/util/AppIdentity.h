#pragma once

#include <string>
#include <utility>

namespace engine {

// What the app knows about itself: its version, its package identifier and whether the network
// can be reached. The engine holds one instance; the command line may override each value (for
// example `--offline` makes the network unreachable).
class AppIdentity {
 public:
  static constexpr const char* DEFAULT_PACKAGE_IDENTIFIER = "com.kavelo.game";

  // Starts with the version the build was configured with, the default package identifier and a
  // reachable network.
  AppIdentity();

  [[nodiscard]] const std::string& Version() const { return _version; }
  void SetVersion(std::string version) { _version = std::move(version); }

  [[nodiscard]] const std::string& PackageIdentifier() const { return _packageIdentifier; }
  void SetPackageIdentifier(std::string identifier) { _packageIdentifier = std::move(identifier); }

  [[nodiscard]] bool IsNetworkReachable() const { return _networkReachable; }
  void SetNetworkReachable(bool reachable) { _networkReachable = reachable; }

 private:
  std::string _version;
  std::string _packageIdentifier;
  bool _networkReachable = true;
};

}  // namespace engine
