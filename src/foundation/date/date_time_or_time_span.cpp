/*
 * Guards the getters of a value that holds either an instant or a duration. Validity is checked
 * before the kind, because a default-constructed value has a false kind flag and would otherwise
 * pass for a duration.
 */
#include "foundation/date/date_time_or_time_span.h"

#include "platform/tasks/task_exceptions.h"

namespace pev {

void DateTimeOrTimeSpan::RequireValid() const {
    if (!_isValid) throw tasks::InvalidOperationException("The DateTimeOrTimeSpan is invalid.");
}

bool DateTimeOrTimeSpan::IsDateTime() const {
    RequireValid();
    return _isDateTime;
}

bool DateTimeOrTimeSpan::IsTimeSpan() const {
    RequireValid();
    return !_isDateTime;
}

::pev::DateTime DateTimeOrTimeSpan::DateTime() const {
    RequireValid();
    if (!_isDateTime) throw tasks::InvalidOperationException("The DateTimeOrTimeSpan is TimeSpan.");
    return _dateTime;
}

::pev::TimeSpan DateTimeOrTimeSpan::TimeSpan() const {
    RequireValid();
    if (_isDateTime) throw tasks::InvalidOperationException("The DateTimeOrTimeSpan is DateTime.");
    return _timeSpan;
}

}  // namespace pev
