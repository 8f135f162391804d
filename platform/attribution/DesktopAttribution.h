#pragma once

#include <memory>
#include <string>

#include "platform/attribution/AttributionService.h"
#include "platform/core/EventLog.h"
#include "platform/core/MainThreadQueue.h"

namespace platform {

// The desktop's attribution: each tracked ad revenue becomes one line
// {"frame":F,"attribution":{"source":S,"revenue":R,"currency":C,...}} of the run's event log,
// with the network, unit and placement when given. Without an app token it does not start and
// tracks nothing, as the real service would refuse it. Once started it reports a tracked
// session and an organic attribution in the next frame. The token itself goes nowhere: not to
// the log callback, not to the event log.
class DesktopAttribution : public AttributionService {
 public:
  DesktopAttribution(std::shared_ptr<EventLog> log, std::shared_ptr<MainThreadQueue> mainThread);

  void Start(const AttributionConfig& config) override;
  void TrackAdRevenue(const AdRevenue& revenue) override;

  [[nodiscard]] bool IsStarted() const { return _started; }

 private:
  // Hands `message` to the log callback when `level` is one the configuration asks for.
  void Say(AttributionLogLevel level, const std::string& message) const;
  void ReportFirstSession();

  std::shared_ptr<EventLog> _log;
  std::shared_ptr<MainThreadQueue> _mainThread;
  AttributionConfig _config;
  bool _started = false;
  bool _refusalNoted = false;
};

}  // namespace platform
