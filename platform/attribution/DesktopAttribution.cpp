/*
 * Simulates the attribution SDK: Start keeps a copy of the configuration and posts the first
 * reports to the main-thread queue, and TrackAdRevenue turns revenue into event-log records. Both
 * depend on `_started`, which is never set back once true. Say reads the stored configuration, so
 * before a successful start it has no callback to call, and refusals go to the engine's log
 * instead.
 */
#include "platform/attribution/DesktopAttribution.h"

#include <utility>

#include "engine/util/Log.h"

namespace platform {

namespace {
const char* EnvironmentName(AttributionEnvironment environment) {
  return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}
}  // namespace

// A null log becomes one that records nothing, so writes need no null check; the queue must not be
// null.
DesktopAttribution::DesktopAttribution(std::shared_ptr<EventLog> log,
                                       std::shared_ptr<MainThreadQueue> mainThread)
    : _log(log ? std::move(log) : std::make_shared<EventLog>()),
      _mainThread(std::move(mainThread)) {}

void DesktopAttribution::Start(const AttributionConfig& config) {
  if (_started) return Say(AttributionLogLevel::Warn, "already started; a second start is ignored");
  // Returns with `_started` still false, so a later call with a token can still start the service.
  if (config.appToken.empty()) {
    engine::Log::Info(
        "attribution: no app token configured (settings: attribution.appToken); "
        "not started, ad revenue is not tracked");
    return;
  }
  // Stored before Say and ReportFirstSession, which both read `_config` and not the parameter.
  _config = config;
  _started = true;
  Say(AttributionLogLevel::Info,
      std::string("started (simulated, ") + EnvironmentName(config.environment) + ")");
  ReportFirstSession();
}

// Callbacks are copied into the posted work: the configuration may be replaced, never the
// answer to this start.
void DesktopAttribution::ReportFirstSession() {
  _mainThread->Post([session = _config.sessionSuccess, attribution = _config.attributionChanged] {
    if (session) session({{"message", "Session tracked (simulated)"}});
    if (attribution) attribution({{"trackerName", "Organic"}, {"network", "Organic"}});
  });
}

void DesktopAttribution::TrackAdRevenue(const AdRevenue& revenue) {
  if (!_started) {
    // The exchange returns the old flag and sets it, so the refusal is logged once however many
    // revenues arrive.
    if (!std::exchange(_refusalNoted, true)) {
      engine::Log::Info("attribution: not started; ad revenue is not tracked");
    }
    return;
  }
  nlohmann::ordered_json record = {
      {"source", revenue.source}, {"revenue", revenue.revenue}, {"currency", revenue.currency}};
  // Optional fields are left out when unset, not written as null.
  if (revenue.adRevenueNetwork) record["adRevenueNetwork"] = *revenue.adRevenueNetwork;
  if (revenue.adRevenueUnit) record["adRevenueUnit"] = *revenue.adRevenueUnit;
  if (revenue.adRevenuePlacement) record["adRevenuePlacement"] = *revenue.adRevenuePlacement;
  _log->Write({{"attribution", record}});
  Say(AttributionLogLevel::Verbose, "ad revenue tracked from " + revenue.source);
}

void DesktopAttribution::Say(AttributionLogLevel level, const std::string& message) const {
  // Levels compare by declaration order: with logLevel Info (2), a Warn message (3) passes and a
  // Verbose one (0) does not. Suppress is the highest, so it silences the lower levels used here.
  if (_config.logDelegate && level >= _config.logLevel) _config.logDelegate(message);
}

}  // namespace platform
