#pragma once

#include <memory>
#include <optional>

#include "foundation/behaviours/slow_behaviour.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"

namespace pev {

// Raises DayChanged on the first slow tick after the UTC date of the device clock changes,
// forwards or backwards; enabling it only takes the date. The game binds this one.
class DayChangeListenerUtc : public SlowBehaviour {
  public:
    EventSink<> DayChanged() { return dayChanged_.AsSink(); }

  protected:
    void OnEnable() override;
    void SlowUpdate() override;

    // The UTC date to compare, or none when there is no clock to read.
    virtual std::optional<DateTime> CurrentUtcDate() const;

  private:
    Event<> dayChanged_;
    std::optional<DateTime> _today;
};

namespace network_time {

// The same listener reading an assignable clock; it does nothing while none is assigned.
class DayChangeListenerUtc : public ::pev::DayChangeListenerUtc {
  public:
    const std::shared_ptr<IDateTimeNowProvider>& DateTimeNowProvider() const { return provider_; }
    void SetDateTimeNowProvider(std::shared_ptr<IDateTimeNowProvider> provider) {
        provider_ = std::move(provider);
    }

  protected:
    std::optional<DateTime> CurrentUtcDate() const override;

  private:
    std::shared_ptr<IDateTimeNowProvider> provider_;
};

}  // namespace network_time

}  // namespace pev
