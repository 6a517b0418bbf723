#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdk/service_slot.h"
#include "platform/tasks/task.h"

namespace pev::sdk {

// What a failed fetch or activation faults with.
class RemoteConfigException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct RemoteConfigSettings {
    // A fetch that has not ended by then fails.
    std::uint64_t fetchTimeoutInMilliseconds = 30000;
    // Fetch() without a cache expiration uses what was fetched within this.
    std::uint64_t minimumFetchIntervalInMilliseconds = 12 * 3600 * 1000;
};

// Where a value came from: nothing (the key is unknown), or the activated document.
enum class ConfigValueSource { StaticValue, RemoteValue };

// One value of the configuration: its text and its typed readings. A blank text (empty or
// white space) reads as 0, 0.0 and false; a text that does not parse reads the same.
struct ConfigValue {
    std::string text;
    ConfigValueSource source = ConfigValueSource::StaticValue;

    const std::string& StringValue() const { return text; }
    std::int64_t LongValue() const;
    double DoubleValue() const;
    // "1", "true", "t", "yes", "y", "on" in any case are true.
    bool BooleanValue() const;
    bool IsBlank() const;
};

// The remote-configuration SDK (the remote-configuration service is its one user): fetch the
// document, activate it, then read its values by key. Main thread only; the tasks end on it.
class IRemoteConfigProvider : public ServiceSlot<IRemoteConfigProvider> {
  public:
    virtual ~IRemoteConfigProvider() = default;

    virtual RemoteConfigSettings ConfigSettings() const = 0;
    virtual void SetConfigSettings(const RemoteConfigSettings& settings) = 0;

    // Ends completed, faulted with RemoteConfigException (failed, also past the fetch
    // time-out), or cancelled. Values fetched within `cacheExpirationSeconds` are used
    // again without a fetch; 0 always fetches.
    virtual tasks::Task<> FetchAsync(double cacheExpirationSeconds) = 0;
    // With the minimum fetch interval as the cache expiration.
    virtual tasks::Task<> FetchAsync() = 0;
    // Makes the fetched values the ones read; answers whether they changed what is read.
    // Faults with RemoteConfigException when the activation fails.
    virtual tasks::Task<bool> ActivateAsync() = 0;

    // The keys of the activated document, in order.
    virtual std::vector<std::string> Keys() const = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace pev::sdk
