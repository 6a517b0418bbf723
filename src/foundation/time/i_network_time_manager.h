#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "foundation/time/i_date_time_now_provider.h"
#include "foundation/time/i_has_test_user_time_option.h"
#include "foundation/time/i_has_timeout.h"
#include "platform/base/date_time.h"

namespace pev {

// The full clock: "now" (possibly mocked), the real instant behind it, and the tester's
// switches.
class INetworkTimeManager : public IDateTimeNowProvider,
                            public IHasTestUserTimeOption,
                            public IHasTimeout {
  public:
    using TestUserCheck = std::function<bool()>;

    bool IsUsingNetworkTime() const override = 0;
    // While set, UtcNow and everything derived from it answer with this instant.
    virtual std::optional<DateTime> MockUtcNow() const = 0;
    virtual void SetMockUtcNow(std::optional<DateTime> value) = 0;
    // The clock without the mock.
    virtual std::int64_t ActualUtcNowTimestamp() const = 0;
    virtual DateTime ActualUtcNow() const = 0;
    virtual DateTime ActualNow() const = 0;
    virtual const TestUserCheck& IsTestUser() const = 0;
    virtual void SetIsTestUser(TestUserCheck isTestUser) = 0;
};

}  // namespace pev
