/*
 * Local versions of three analytics services, which write their calls to a record instead of
 * sending them. Two of them load controls from settings when built by default, or take them from
 * the caller. Their asynchronous steps follow one pattern: the call is recorded, a delayed
 * callback records the answer, and only then does the task complete. The main service also keeps
 * its events and user properties in memory, where they can be read back.
 */
#include "platform/sdk/analytics_local.h"

#include "platform/engine/debug.h"
#include "platform/sdk/sdk_files.h"

namespace pev::sdk {

MainAnalyticsControls LocalMainAnalytics::ControlsFromSettings() {
    const ServiceSettings settings(files::kMainAnalytics);
    MainAnalyticsControls c;
    // The text starts as the default's own name, so if Read leaves it unchanged the lookup below
    // returns that same default.
    std::string status = DependencyStatusName(c.dependencyStatus);
    settings.Read("dependencyStatus", status);
    if (auto s = DependencyStatusFromName(status)) {
        c.dependencyStatus = *s;
    } else {
        // An unknown name does not stop the load: the status keeps its default and the remaining
        // keys are still read.
        settings.Warn("dependencyStatus", "names no status '" + status + "': default kept");
    }
    settings.Read("startDelaySeconds", c.startDelaySeconds);
    settings.Read("appInstanceName", c.appInstanceName);
    return c;
}

LocalMainAnalytics::LocalMainAnalytics() : LocalMainAnalytics(ControlsFromSettings()) {}

LocalMainAnalytics::LocalMainAnalytics(MainAnalyticsControls controls)
    : LocalService(files::kMainAnalyticsRecord), controls_(std::move(controls)) {}

tasks::Task<DependencyStatus> LocalMainAnalytics::CheckAndFixDependenciesAsync() {
    record_.Call("CheckAndFixDependenciesAsync");
    tasks::TaskCompletionSource<DependencyStatus> done;
    auto task = done.Task();
    // The lambda holds its own copy of the completion source, since the local one is gone when the
    // delay ends. The delay is fixed here, but the status is read inside the callback, so a change
    // made through Controls() in the meantime still counts.
    Later(controls_.startDelaySeconds, [this, done] {
        const DependencyStatus status = controls_.dependencyStatus;
        record_.Callback("OnDependencyCheck", {{"status", DependencyStatusName(status)}});
        done.TrySetResult(status);
    });
    return task;
}

void LocalMainAnalytics::LogEvent(const std::string& name,
                                  const std::vector<AnalyticsParameter>& parameters) {
    // Starting as an array makes an event without parameters record [] instead of null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& p : parameters) {
        nlohmann::json value;
        // Visiting assigns the value with its real type, so numbers stay JSON numbers. A parameter
        // "level" with the int 3 becomes ["level", "long", 3].
        std::visit([&value](const auto& v) { value = v; }, p.value);
        list.push_back({p.name, p.TypeName(), value});
    }
    record_.Call("LogEvent", {{"event", name}, {"parameters", list}});
    events_.push_back({name, parameters});
}

void LocalMainAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    record_.Call("SetUserProperty", {{"name", name}, {"value", value}});
    // Setting a name again replaces its value here, while the record has an entry for both calls.
    properties_[name] = value;
}

GameMetricsControls LocalGameMetrics::ControlsFromSettings() {
    const ServiceSettings settings(files::kGameMetrics);
    GameMetricsControls c;
    settings.Read("startDelaySeconds", c.startDelaySeconds);
    return c;
}

LocalGameMetrics::LocalGameMetrics() : LocalGameMetrics(ControlsFromSettings()) {}

LocalGameMetrics::LocalGameMetrics(GameMetricsControls controls)
    : LocalService(files::kGameMetricsRecord), controls_(controls) {}

tasks::Task<> LocalGameMetrics::InitializeAsync() {
    record_.Call("Initialize");
    // The call above is recorded even on a repeat. Later callers share the first task, also after
    // it has completed.
    if (start_) return start_->Task();  // one start, however often it is asked for
    start_.emplace();
    auto done = *start_;
    Later(controls_.startDelaySeconds, [this, done] {
        // Set before the task completes, so that code continuing from the task already sees
        // IsInitialized() as true.
        initialized_ = true;
        record_.Callback("OnInitialized");
        done.TrySetResult();
    });
    return start_->Task();
}

void LocalGameMetrics::AddBusinessEvent(const std::string& currency, std::int32_t amount,
                                        const std::string& itemType, const std::string& itemId,
                                        const std::string& cartType) {
    // Neither this nor AddAdEvent looks at initialized_, so events sent before the start has
    // finished are recorded too.
    record_.Call("AddBusinessEvent", {{"currency", currency},
                                      {"amount", amount},
                                      {"itemType", itemType},
                                      {"itemId", itemId},
                                      {"cartType", cartType}});
}

void LocalGameMetrics::AddAdEvent(GameMetricsAdAction action, GameMetricsAdType adType,
                                  const std::string& adSdkName, const std::string& adPlacement) {
    record_.Call("AddAdEvent", {{"action", GameMetricsAdActionName(action)},
                                {"adType", GameMetricsAdTypeName(adType)},
                                {"adSdkName", adSdkName},
                                {"adPlacement", adPlacement}});
}

LocalEngineAnalytics::LocalEngineAnalytics() : LocalService(files::kEngineAnalyticsRecord) {}

void LocalEngineAnalytics::StartDataCollection() {
    record_.Call("StartDataCollection");
    // A repeated start is recorded and logged but changes nothing, since nothing here sets the
    // flag back.
    if (collecting_) engine::Debug::Log("LocalEngineAnalytics | data collection runs already");
    collecting_ = true;
}

}  // namespace pev::sdk
