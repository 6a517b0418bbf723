#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/sdk/service_slot.h"
#include "platform/tasks/task.h"

namespace pev::sdk {

class AttributionException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };
const char* AttributionEnvironmentName(AttributionEnvironment environment);  // "sandbox"
const char* AttributionLogLevelName(AttributionLogLevel level);              // "info"

// The attribution SDK's start settings (the attribution component builds them from its values).
struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    // The SDK's switches.
    bool sendInBackground = false;
    bool launchDeferredDeeplink = true;
    bool eventBuffering = false;
    bool needsCost = false;
    // The component starts the SDK itself only when this is off; the SDK does not read it.
    bool startManually = false;
};

// One tracked event: its token, and a revenue in an ISO 4217 currency when it has one.
struct AttributionEvent {
    std::string token;
    std::optional<double> revenue;
    std::string currency;

    explicit AttributionEvent(std::string eventToken) : token(std::move(eventToken)) {}
    void SetRevenue(double amount, std::string isoCurrency) {
        revenue = amount;
        currency = std::move(isoCurrency);
    }
};

// One ad impression's revenue.
struct AttributionAdRevenue {
    std::string source;  // the mediation SDK's source constant (IAdMediation)
    double amount = 0;
    std::string currency = "USD";
    std::string network;
    std::string unit;
    std::string placement;
};

// The attribution SDK (Parts 9.107, 9.110, 9.111, 9.115). Main thread only.
class IAttribution : public ServiceSlot<IAttribution> {
  public:
    using DeepLinkCallback = std::function<void(const std::string& link)>;

    virtual ~IAttribution() = default;

    // Starts the SDK; the task ends on the main thread when it has started, or faults with
    // AttributionException. A deferred deep link of the install comes later through the
    // callback, on the main thread.
    virtual tasks::Task<> Start(const AttributionConfig& config,
                                DeepLinkCallback deferredDeepLink) = 0;
    virtual bool IsInitialized() const = 0;
    // A link that opened the app.
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
    virtual void TrackAdRevenue(const AttributionAdRevenue& revenue) = 0;
    // The device's attribution id; empty until the SDK has started.
    virtual std::string AdId() const = 0;
};

}  // namespace pev::sdk
