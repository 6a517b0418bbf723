#pragma once

#include <cstdint>
#include <string>

#include "startup/remote_data/i_remote_config.h"

namespace pev {

// The remote configuration while the game has no remote service: its one fetch has ended
// without success before anybody asks, so every data set settles on its local copy and no
// value is ever read.
class OfflineRemoteConfig : public IRemoteConfig {
  public:
    bool IsFetchComplete() const override { return true; }
    bool IsFetchSuccessful() const override { return false; }
    // The fetch has ended already, so there is nothing left to announce.
    [[nodiscard]] Subscription OnFetchCompleted(FetchCompletedHandler) override { return {}; }

    bool HasKey(const std::string&) const override { return false; }
    bool TryGetString(const std::string&, std::string&) const override { return false; }
    bool TryGetBool(const std::string&, bool&) const override { return false; }
    bool TryGetInt(const std::string&, int&) const override { return false; }
    bool TryGetLong(const std::string&, std::int64_t&) const override { return false; }
    bool TryGetFloat(const std::string&, float&) const override { return false; }
    bool TryGetDouble(const std::string&, double&) const override { return false; }
};

}  // namespace pev
