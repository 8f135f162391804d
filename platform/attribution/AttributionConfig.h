#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform {

enum class AttributionEnvironment { Sandbox, Production };

// How much the attribution SDK tells the log callback, from everything to nothing.
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

// What the attribution SDK reports back: named texts (tracker, network, message, ...).
using AttributionData = std::map<std::string, std::string>;

// How the attribution SDK is started. The app token is a secret: the SDK never logs it, and
// nothing it reports carries it.
struct AttributionConfig {
  using Report = std::function<void(const AttributionData&)>;

  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Sandbox;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
  std::function<void(const std::string& message)> logDelegate;
  Report eventSuccess;
  Report eventFailure;
  Report sessionSuccess;
  Report sessionFailure;
  // The deep link the install came with; the SDK does not open it.
  std::function<void(const std::string& uri)> deferredDeeplink;
  Report attributionChanged;
};

}  // namespace platform
