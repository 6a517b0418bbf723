#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "foundation/time/i_network_time_manager.h"
#include "platform/base/date_time.h"

namespace pev {

// The plain device clock behind the clock contract, for code without a container at hand
// (the consumables read it). A mock instant, when set, stands in for the device's UTC.
class DefaultDateTimeNowProvider : public INetworkTimeManager {
  public:
    // Created on first use, then always the same object.
    static const std::shared_ptr<DefaultDateTimeNowProvider>& Instance();

    std::int64_t UtcNowTimestamp() const override;
    DateTime UtcNow() const override;
    DateTime Now() const override;
    DateTime Today() const override;
    // Network time counts as in use unless a tester has chosen the device clock.
    bool IsUsingNetworkTime() const override;

    ::pev::TestUserTimeOption TestUserTimeOption() const override { return testUserTimeOption_; }
    void SetTestUserTimeOption(::pev::TestUserTimeOption option) override {
        testUserTimeOption_ = option;
    }
    double Timeout() const override { return 1.0; }

    std::optional<DateTime> MockUtcNow() const override { return _mockUtcNow; }
    void SetMockUtcNow(std::optional<DateTime> value) override { _mockUtcNow = value; }
    std::int64_t ActualUtcNowTimestamp() const override;
    DateTime ActualUtcNow() const override;
    DateTime ActualNow() const override;
    // Kept for the contract; the device clock never consults it.
    const TestUserCheck& IsTestUser() const override { return isTestUser_; }
    void SetIsTestUser(TestUserCheck isTestUser) override { isTestUser_ = std::move(isTestUser); }

  private:
    std::optional<DateTime> _mockUtcNow;
    TestUserCheck isTestUser_;
    ::pev::TestUserTimeOption testUserTimeOption_ = ::pev::TestUserTimeOption::NetworkTime;
};

}  // namespace pev
