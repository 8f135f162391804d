/*
 * Writes each set-up call down as a line of text, so a test can compare the whole sequence at
 * once.
 */
#include "platform/ads/FakeAdMediation.h"

namespace platform {

namespace {
const char* OnOff(bool value) {
  return value ? "true" : "false";
}
}  // namespace

void FakeAdMediation::SetClientSideCallbacks(bool enabled) {
  calls.push_back(std::string("clientSideCallbacks ") + OnOff(enabled));
}

void FakeAdMediation::SetMetaData(const std::string& key, const std::string& value) {
  calls.push_back("metadata " + key + "=" + value);
}

void FakeAdMediation::Init(const std::string& key) {
  calls.push_back("init");
  // Kept apart from the call list, whose line is a bare "init" whatever the key.
  appKey = key;
}

void FakeAdMediation::ShouldTrackNetworkState(bool track) {
  calls.push_back(std::string("trackNetworkState ") + OnOff(track));
}

void FakeAdMediation::SetConsent(bool consent) {
  calls.push_back(std::string("consent ") + OnOff(consent));
}

void FakeAdMediation::ShowRewardedVideo() {
  // Counts even when no video was available, and raises no event.
  ++shows;
  available = false;
}

}  // namespace platform
