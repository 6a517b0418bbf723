#pragma once

#include "platform/base/date_time.h"
#include "platform/base/time_span.h"

namespace pev {

// Either an instant or a duration, fixed at construction. The default value is invalid: its
// getters fail with InvalidOperationException, and so does the getter of the other kind.
class DateTimeOrTimeSpan {
  public:
    DateTimeOrTimeSpan() = default;
    explicit DateTimeOrTimeSpan(const ::pev::DateTime& dateTime)
        : _dateTime(dateTime), _isValid(true), _isDateTime(true) {}
    explicit DateTimeOrTimeSpan(::pev::TimeSpan timeSpan)
        : _timeSpan(timeSpan), _isValid(true), _isDateTime(false) {}

    bool IsValid() const { return _isValid; }
    bool IsDateTime() const;
    bool IsTimeSpan() const;
    ::pev::DateTime DateTime() const;
    ::pev::TimeSpan TimeSpan() const;

  private:
    void RequireValid() const;

    ::pev::DateTime _dateTime;
    ::pev::TimeSpan _timeSpan = ::pev::TimeSpan::Zero;
    bool _isValid = false;
    bool _isDateTime = false;
};

}  // namespace pev
