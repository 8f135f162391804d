// libFuzzer harness: the --settings file, read by every part that takes a section of it (the
// start-up switches, the platform's ad network and remote config, the ads key), as a run does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/core/JsonDocument.h"
#include "game/core/StartupSettings.h"
#include "game/services/AdsSettings.h"
#include "platform/core/PlatformSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string file = "/fuzz/settings.json";
  std::string error;
  auto document = Core::JsonDocument::Parse(text, file, error);
  if (!document) return 0;
  (void)Core::StartupSettings::FromJson(*document, file, error);
  (void)platform::PlatformSettings::FromJson(*document, file, error);
  if (document->is_object()) {
    if (auto ads = document->find("ads"); ads != document->end()) {
      (void)AdsSettings::FromJson(*ads, file + ": ads", error);
    }
  }
  return 0;
}
