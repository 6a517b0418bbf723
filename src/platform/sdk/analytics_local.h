#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/analytics.h"
#include "platform/sdk/local_service.h"
#include "platform/tasks/task_completion_source.h"

namespace pev::sdk {

// How the local main analytics answers; also keys of its settings ("sdk/main_analytics").
struct MainAnalyticsControls {
    // The dependency check's answer, by its name ("available", "unavailableMissing", ...).
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    // From the check to its answer.
    double startDelaySeconds = 0;
    std::string appInstanceName = "LocalMainAnalytics";
};

// The desktop stand-in for the main analytics SDK: records every event and property
// ("sdk/main_analytics.jsonl"): LogEvent {"event", "parameters": [[name, "string"|"long"|
// "double", value], ...]} in order, SetUserProperty {"name", "value"}.
class LocalMainAnalytics : public IMainAnalytics, public LocalService {
  public:
    struct LoggedEvent {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    LocalMainAnalytics();
    explicit LocalMainAnalytics(MainAnalyticsControls controls);

    MainAnalyticsControls& Controls() { return controls_; }
    static MainAnalyticsControls ControlsFromSettings();

    tasks::Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
    std::string AppInstanceName() const override { return controls_.appInstanceName; }
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters = {}) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    const std::vector<LoggedEvent>& Events() const { return events_; }
    const std::map<std::string, std::string>& UserProperties() const { return properties_; }

  private:
    MainAnalyticsControls controls_;
    std::vector<LoggedEvent> events_;
    std::map<std::string, std::string> properties_;
};

// How the local game analytics answers ("sdk/game_metrics").
struct GameMetricsControls {
    // From InitializeAsync to the start.
    double startDelaySeconds = 0;
};

// Records AddBusinessEvent {"currency", "amount", "itemType", "itemId", "cartType"} and
// AddAdEvent {"action", "adType", "adSdkName", "adPlacement"} ("sdk/game_metrics.jsonl").
class LocalGameMetrics : public IGameMetrics, public LocalService {
  public:
    LocalGameMetrics();
    explicit LocalGameMetrics(GameMetricsControls controls);

    GameMetricsControls& Controls() { return controls_; }
    static GameMetricsControls ControlsFromSettings();

    tasks::Task<> InitializeAsync() override;
    bool IsInitialized() const override { return initialized_; }
    void AddBusinessEvent(const std::string& currency, std::int32_t amount,
                          const std::string& itemType, const std::string& itemId,
                          const std::string& cartType) override;
    void AddAdEvent(GameMetricsAdAction action, GameMetricsAdType adType,
                    const std::string& adSdkName, const std::string& adPlacement) override;

  private:
    GameMetricsControls controls_;
    bool initialized_ = false;
    std::optional<tasks::TaskCompletionSource<>> start_;
};

// Records StartDataCollection ("sdk/engine_analytics.jsonl").
class LocalEngineAnalytics : public IEngineAnalytics, public LocalService {
  public:
    LocalEngineAnalytics();
    void StartDataCollection() override;
    bool IsCollecting() const override { return collecting_; }

  private:
    bool collecting_ = false;
};

}  // namespace pev::sdk
