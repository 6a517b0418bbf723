#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/event.h"

namespace pev {

// The remote configuration as the rest of the game reads it. One fetch runs per app start
// (bounded by its own time-out); its end is announced once, on the main thread, after
// IsFetchComplete has become true. Values are read by key after a successful fetch.
class IRemoteConfig {
  public:
    using FetchCompletedHandler = std::function<void(bool isFetchSuccessful)>;

    virtual ~IRemoteConfig() = default;

    // The single fetch of this app start has ended, successfully or not.
    virtual bool IsFetchComplete() const = 0;
    // The fetch succeeded and its values were activated.
    virtual bool IsFetchSuccessful() const = 0;
    // Raised once per app start on the main thread, after IsFetchComplete is set.
    [[nodiscard]] virtual Subscription OnFetchCompleted(FetchCompletedHandler handler) = 0;

    virtual bool HasKey(const std::string& key) const = 0;
    // False when the fetch did not succeed or the key was not fetched (the latter with the
    // warning "Remote key <key> not found on remote config provider."); otherwise the value,
    // and true exactly when it is not blank.
    virtual bool TryGetString(const std::string& key, std::string& value) const = 0;
    virtual bool TryGetBool(const std::string& key, bool& value) const = 0;
    virtual bool TryGetInt(const std::string& key, int& value) const = 0;
    virtual bool TryGetLong(const std::string& key, std::int64_t& value) const = 0;
    virtual bool TryGetFloat(const std::string& key, float& value) const = 0;
    virtual bool TryGetDouble(const std::string& key, double& value) const = 0;
};

}  // namespace pev
