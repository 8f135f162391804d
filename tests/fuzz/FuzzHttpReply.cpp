// libFuzzer harness: a remote-config server's reply, byte for byte, as the client reads it (in
// two pieces split where the first byte says, as a network splits it), then its body as the
// remote configuration's document.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/remote_config/DesktopRemoteConfig.h"
#include "platform/remote_config/DocumentSource.h"
#include "platform/remote_config/HttpReply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view reply(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t split = std::min<std::size_t>(data[0], reply.size());
  platform::HttpReply reader(platform::DocumentSource::MAX_DOCUMENT_BYTES);
  reader.Add(reply.substr(0, split));
  reader.Add(reply.substr(split));
  if (reader.End() != platform::HttpReply::State::Complete) return 0;
  std::string error;
  (void)platform::DesktopRemoteConfig::ParseDocument(reader.Body(), error);
  return 0;
}
