#include "foundation/network_time/day_change_listener_utc.h"

#include "foundation/time/default_date_time_now_provider.h"

namespace pev {

std::optional<DateTime> DayChangeListenerUtc::CurrentUtcDate() const {
    return DefaultDateTimeNowProvider::Instance()->UtcNow().Date();
}

void DayChangeListenerUtc::OnEnable() {
    SlowBehaviour::OnEnable();
    _today = CurrentUtcDate();
}

void DayChangeListenerUtc::SlowUpdate() {
    const std::optional<DateTime> date = CurrentUtcDate();
    if (!date) return;
    // A clock assigned after the enable gives the first date to compare with, not a change.
    if (_today && *date != *_today) dayChanged_.Invoke();
    _today = date;
}

namespace network_time {

std::optional<DateTime> DayChangeListenerUtc::CurrentUtcDate() const {
    if (!provider_) return std::nullopt;
    return provider_->UtcNow().Date();
}

}  // namespace network_time

}  // namespace pev
