/*
 * Answers clock reads from the device clock or a mock instant. UtcNow picks the source, and the
 * timestamp, local time and date all derive from it, so one mock moves them together; the Actual
 * reads skip the mock.
 */
#include "foundation/time/default_date_time_now_provider.h"

#include "foundation/time/date_time_common.h"
#include "foundation/time/pev_util.h"
#include "foundation/time/unix_time.h"
#include "platform/base/device_clock.h"

namespace pev {
namespace {

DateTime LocalOf(const DateTime& utc) {
    // The kind is set after the shift. At an offset of +02:00, 22:30 UTC becomes 00:30 Local of
    // the next day, which is also the date Today gives.
    return DateTime::SpecifyKind(utc + Common::TimeZoneOffset(), DateTimeKind::Local);
}

}  // namespace

const std::shared_ptr<DefaultDateTimeNowProvider>& DefaultDateTimeNowProvider::Instance() {
    static const std::shared_ptr<DefaultDateTimeNowProvider> instance =
        std::make_shared<DefaultDateTimeNowProvider>();
    return instance;
}

DateTime DefaultDateTimeNowProvider::UtcNow() const {
    return _mockUtcNow ? *_mockUtcNow : DeviceClock::UtcNow();
}

std::int64_t DefaultDateTimeNowProvider::UtcNowTimestamp() const {
    return DateTimeSerializer::Timestamp::ToUnixTimeSeconds(UtcNow());
}

DateTime DefaultDateTimeNowProvider::Now() const {
    return LocalOf(UtcNow());
}

DateTime DefaultDateTimeNowProvider::Today() const {
    return Now().Date();
}

bool DefaultDateTimeNowProvider::IsUsingNetworkTime() const {
    // False only for a test user who chose DeviceTime; DeviceTimeAsNetworkTime still answers true.
    return !PevUtil::IsTestUser() || testUserTimeOption_ != ::pev::TestUserTimeOption::DeviceTime;
}

DateTime DefaultDateTimeNowProvider::ActualUtcNow() const {
    return DeviceClock::UtcNow();
}

std::int64_t DefaultDateTimeNowProvider::ActualUtcNowTimestamp() const {
    return DateTimeSerializer::Timestamp::ToUnixTimeSeconds(ActualUtcNow());
}

DateTime DefaultDateTimeNowProvider::ActualNow() const {
    return LocalOf(ActualUtcNow());
}

}  // namespace pev
