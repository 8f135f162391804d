// libFuzzer harness: a --script file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/run/Script.h"

// The pointer and length keep zero bytes in the text. Both outcomes of parsing are fine, so the
// result is dropped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  (void)Run::Script::Parse(std::string(reinterpret_cast<const char*>(data), size), "script.json",
                           error);
  return 0;
}
