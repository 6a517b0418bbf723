#pragma once

#include <exception>
#include <functional>
#include <string_view>

#include "platform/base/event.h"

namespace pev::tasks {

// Where the task library sends failures it cannot hand to anyone: an exception thrown by
// posted work or by a frame-task step, a forgotten task that failed, a faulted task that
// nobody observed. The library sits below the engine, so the engine plugs its log in
// here (the frame loop does it on creation); until then the text goes to stderr.
class TaskFailures {
  public:
    using ExceptionSink = std::function<void(std::exception_ptr)>;
    using ErrorSink = std::function<void(std::string_view)>;

    // Thread-safe. Null sinks restore the stderr fallback.
    static void SetLogSinks(ExceptionSink exceptionSink, ErrorSink errorSink);
    static void LogException(std::exception_ptr error);
    static void LogError(std::string_view message);

    // Raised on the main synchronization context with every failure that nobody observed:
    // a faulted task dropped before its failure was read, a failed frame task that was
    // forgotten. Subscribe on the main thread only. With no subscriber the failure is logged.
    static EventSink<std::exception_ptr> UnobservedTaskException();

    // Any thread: hands the failure to the main context (at its next drain when called from
    // elsewhere) and raises the event there; logs it when there is no main context.
    static void PublishUnobserved(std::exception_ptr error);
};

// "type: message" for a failure, with inner failures of aggregates and nested exceptions.
std::string ExceptionToString(std::exception_ptr error);
std::string ExceptionToString(const std::exception& error);

}  // namespace pev::tasks
