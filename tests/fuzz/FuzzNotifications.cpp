// libFuzzer harness: notifications.json in the data directory, as the next launch finds it,
// then one schedule that rewrites it.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/util/Log.h"
#include "platform/core/FakeWallClock.h"
#include "platform/notifications/DesktopLocalNotifications.h"

namespace {

// Set up once, on the first input, and shared by the later ones. The process id in the name keeps
// fuzzers running side by side out of each other's file.
const std::filesystem::path& DataDir() {
  static const std::filesystem::path dir = [] {
    auto made = std::filesystem::temp_directory_path() /
                ("kavelo-fuzz-notifications-" + std::to_string(getpid()));
    std::filesystem::create_directories(made);
    engine::Log::SetEnabled(false);
    return made;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& dir = DataDir();
  // Truncates what the previous input left, and closes the file at the end of the statement,
  // before notifications is built on the directory.
  std::ofstream(dir / platform::DesktopLocalNotifications::FILE_NAME,
                std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // A fixed time, 480000 hours or 20000 days after the clock's epoch, so that an input does not
  // depend on when it is run.
  auto clock = std::make_shared<platform::FakeWallClock>(
      std::chrono::system_clock::time_point(std::chrono::hours(480000)));
  platform::DesktopLocalNotifications notifications(dir, clock, nullptr);
  notifications.RegisterChannel({"channel_id", "Default Channel", ""});
  notifications.Send({"channel_id", "title", "body", std::chrono::seconds(60), "", "", ""});
  notifications.DeliverDue();
  return 0;
}
