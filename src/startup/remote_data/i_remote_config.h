#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/base/event.h"
#include "platform/base/json_fields.h"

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

    // A record read from the value's JSON text: false (value left default) where
    // TryGetString is false; a text that does not read as a T throws std::invalid_argument
    // with the reader's error, for the caller to handle.
    template <class T>
    bool TryGetObject(const std::string& key, T& value) const {
        value = T{};
        std::string text;
        if (!TryGetString(key, text)) return false;
        auto read = json::Deserialize<T>(text);
        if (!read) throw std::invalid_argument(read.Error());
        value = std::move(read).Value();
        return true;
    }
};

}  // namespace pev
