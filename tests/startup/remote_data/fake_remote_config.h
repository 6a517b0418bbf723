/*
 * Stands in for the remote configuration with a plain map of texts and a fetch that ends when the
 * test calls EndFetch or sets the flags itself. Setting the flags notifies nobody.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/base/event.h"
#include "startup/remote_data/i_remote_config.h"

namespace pev::test {

// The remote configuration as the initializers see it: the test decides when the fetch ends.
class FakeRemoteConfig : public IRemoteConfig {
  public:
    bool fetchComplete = false;
    bool fetchSuccessful = false;
    std::map<std::string, std::string> values;

    // Both flags are set before the event is raised, so a handler that queries them sees the
    // finished state.
    void EndFetch(bool successful) {
        fetchComplete = true;
        fetchSuccessful = successful;
        completed_.Invoke(successful);
    }
    std::size_t Listeners() const { return completed_.Count(); }

    bool IsFetchComplete() const override { return fetchComplete; }
    bool IsFetchSuccessful() const override { return fetchSuccessful; }
    Subscription OnFetchCompleted(FetchCompletedHandler handler) override {
        return completed_.Subscribe(std::move(handler));
    }
    bool HasKey(const std::string& key) const override { return values.count(key) != 0; }
    // Gives nothing until a fetch has succeeded, although HasKey already reports the key. An empty
    // stored text also returns false, after being copied to value.
    bool TryGetString(const std::string& key, std::string& value) const override {
        if (!fetchSuccessful) return false;
        auto it = values.find(key);
        if (it == values.end()) return false;
        value = it->second;
        return !value.empty();
    }
    // The typed getters report no value and leave the output untouched.
    bool TryGetBool(const std::string&, bool&) const override { return false; }
    bool TryGetInt(const std::string&, int&) const override { return false; }
    bool TryGetLong(const std::string&, std::int64_t&) const override { return false; }
    bool TryGetFloat(const std::string&, float&) const override { return false; }
    bool TryGetDouble(const std::string&, double&) const override { return false; }

  private:
    Event<bool> completed_;
};

}  // namespace pev::test
