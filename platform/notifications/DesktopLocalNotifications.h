#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/EventLog.h"
#include "platform/core/WallClock.h"
#include "platform/notifications/LocalNotifications.h"

namespace platform {

// The desktop's local notifications. The channels and the pending list live in
// notifications.json in the data directory, rewritten whole at each change (once for a batch of
// them), so that what a run scheduled is still pending at the next start. Each schedule, cancel and
// delivery is also a line of the run's event log ({"frame":F,"notification":"scheduled",...}). A
// notification whose time comes while the game runs is delivered: logged, recorded and removed;
// those that came due while the game was closed are dropped at start, as the system would have
// shown them.
class DesktopLocalNotifications : public LocalNotifications {
 public:
  static constexpr const char* FILE_NAME = "notifications.json";

  struct Scheduled {
    LocalNotification notification;
    std::chrono::system_clock::time_point fireAt;
  };

  DesktopLocalNotifications(const std::filesystem::path& dataDir,
                            std::shared_ptr<const WallClock> clock, std::shared_ptr<EventLog> log);

  void CancelAllPending() override;
  void RegisterChannel(const NotificationChannel& channel) override;
  void Send(const LocalNotification& notification) override;
  void Batch(const std::function<void()>& changes) override;

  // Delivers the notifications whose time has come; the platform calls it every frame.
  void DeliverDue();
  [[nodiscard]] const std::vector<Scheduled>& Pending() const { return _pending; }
  [[nodiscard]] const std::vector<NotificationChannel>& Channels() const { return _channels; }

 private:
  void RemoveLeftovers() const;
  void Load();
  // Writes the file now, or at the end of the batch running.
  void Save();
  void Write() const;
  [[nodiscard]] bool HasChannel(const std::string& id) const;

  std::filesystem::path _file;
  std::shared_ptr<const WallClock> _clock;
  std::shared_ptr<EventLog> _log;
  std::vector<NotificationChannel> _channels;
  std::vector<Scheduled> _pending;
  int _batchDepth = 0;
  bool _savedInBatch = false;
};

}  // namespace platform
