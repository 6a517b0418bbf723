#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/sdk/service_slot.h"
#include "platform/tasks/task.h"

namespace pev::sdk {

// The main analytics SDK's dependency check; only Available lets it start.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
// "available", "unavailableDisabled", ... (the settings' spelling).
const char* DependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> DependencyStatusFromName(const std::string& name);

// One parameter of an analytics event: a text, a 64-bit integer or a double.
struct AnalyticsParameter {
    using Value = std::variant<std::string, std::int64_t, double>;

    std::string name;
    Value value;

    AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    AnalyticsParameter(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}
    AnalyticsParameter(std::string n, int v)
        : name(std::move(n)), value(static_cast<std::int64_t>(v)) {}
    AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}

    // "string", "long" or "double" (the record's spelling).
    const char* TypeName() const;
    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

// The main analytics SDK (Parts 9.107 to 9.113): named events with ordered parameters and
// text user properties, after an asynchronous dependency check. Main thread only.
class IMainAnalytics : public ServiceSlot<IMainAnalytics> {
  public:
    // The SDK's predefined event names.
    static constexpr const char* kEventAdImpression = "ad_impression";
    static constexpr const char* kEventPurchase = "purchase";
    static constexpr const char* kEventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* kEventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* kEventLevelStart = "level_start";
    // The SDK's predefined parameter names.
    static constexpr const char* kParameterLevel = "level";
    static constexpr const char* kParameterLevelName = "level_name";
    static constexpr const char* kParameterAdPlatform = "ad_platform";
    static constexpr const char* kParameterAdSource = "ad_source";
    static constexpr const char* kParameterAdUnitName = "ad_unit_name";
    static constexpr const char* kParameterAdFormat = "ad_format";
    static constexpr const char* kParameterCurrency = "currency";
    static constexpr const char* kParameterValue = "value";
    static constexpr const char* kParameterPrice = "price";
    static constexpr const char* kParameterItemId = "item_id";
    static constexpr const char* kParameterItemName = "item_name";
    static constexpr const char* kParameterVirtualCurrencyName = "virtual_currency_name";

    virtual ~IMainAnalytics() = default;

    // Ends on the main thread with the status; never faults.
    virtual tasks::Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    // The name of the SDK's default app instance.
    virtual std::string AppInstanceName() const = 0;
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters = {}) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

// The game-analytics SDK's ad event words.
enum class GameMetricsAdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class GameMetricsAdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
const char* GameMetricsAdActionName(GameMetricsAdAction action);
const char* GameMetricsAdTypeName(GameMetricsAdType type);

// The game-analytics SDK (Parts 9.110, 9.111): a start, business events and ad events.
class IGameMetrics : public ServiceSlot<IGameMetrics> {
  public:
    virtual ~IGameMetrics() = default;

    // Ends on the main thread once the SDK has started.
    virtual tasks::Task<> InitializeAsync() = 0;
    virtual bool IsInitialized() const = 0;
    // A purchase: amount in cents of `currency`.
    virtual void AddBusinessEvent(const std::string& currency, std::int32_t amount,
                                  const std::string& itemType, const std::string& itemId,
                                  const std::string& cartType) = 0;
    virtual void AddAdEvent(GameMetricsAdAction action, GameMetricsAdType adType,
                            const std::string& adSdkName, const std::string& adPlacement) = 0;
};

// The engine's analytics service: only the start of its data collection.
class IEngineAnalytics : public ServiceSlot<IEngineAnalytics> {
  public:
    virtual ~IEngineAnalytics() = default;
    virtual void StartDataCollection() = 0;
    virtual bool IsCollecting() const = 0;
};

}  // namespace pev::sdk
