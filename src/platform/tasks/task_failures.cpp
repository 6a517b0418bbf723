/*
 * Reports failures that have no caller left to catch them, and turns exceptions into text. Logging
 * goes to the plugged-in sinks, or to stderr while none is set. Unobserved failures take a longer
 * path: PublishUnobserved brings them to the main context, where RaiseOnMain invokes the event,
 * and falls back to LogException when there is no main context, it is closed or nobody subscribed.
 * The sinks are guarded by a mutex; the event has no lock here and relies on staying on the main
 * thread.
 */
#include "platform/tasks/task_failures.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>

#include "platform/tasks/aggregate_exception.h"
#include "platform/tasks/synchronization_context.h"

namespace pev::tasks {
namespace {

struct Sinks {
    std::mutex mutex;
    TaskFailures::ExceptionSink exception;
    TaskFailures::ErrorSink error;
};

// Built on first use, so logging works even during the start-up of other static objects.
Sinks& GetSinks() {
    static Sinks sinks;
    return sinks;
}

std::string Demangle(const char* name) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. If it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

// Recurses through ExceptionToString, so a chain of any depth is written outermost first: an A
// holding a nested B gives "A: a ---> B: b".
void AppendNested(std::string& out, const std::exception& e) {
    try {
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        out += " ---> " + ExceptionToString(inner);
    } catch (...) {
        out += " ---> unknown exception";
    }
}

Event<std::exception_ptr>& UnobservedEvent() {
    static Event<std::exception_ptr> event;
    return event;
}

void RaiseOnMain(std::exception_ptr error) {
    auto& event = UnobservedEvent();
    if (event.Empty()) {
        TaskFailures::LogException(error);
        return;
    }
    try {
        event.Invoke(error);
    } catch (...) {
        // A subscriber's exception must stop here: PublishUnobserved can be called from a task
        // state's destructor, where an escaping exception would end the program.
        TaskFailures::LogException(std::current_exception());
    }
}

}  // namespace

void TaskFailures::SetLogSinks(ExceptionSink exceptionSink, ErrorSink errorSink) {
    auto& s = GetSinks();
    std::lock_guard lock(s.mutex);
    s.exception = std::move(exceptionSink);
    s.error = std::move(errorSink);
}

void TaskFailures::LogException(std::exception_ptr error) {
    if (!error) return;
    ExceptionSink sink;
    {
        auto& s = GetSinks();
        std::lock_guard lock(s.mutex);
        // The sink is copied under the lock and called outside it, so a sink that logs or replaces
        // the sinks does not deadlock.
        sink = s.exception;
    }
    if (sink) {
        sink(error);
        return;
    }
    std::fprintf(stderr, "Exception: %s\n", ExceptionToString(error).c_str());
}

void TaskFailures::LogError(std::string_view message) {
    ErrorSink sink;
    {
        auto& s = GetSinks();
        std::lock_guard lock(s.mutex);
        sink = s.error;
    }
    if (sink) {
        sink(message);
        return;
    }
    // A string_view need not end in a null character, so the length is passed along.
    std::fprintf(stderr, "Error: %.*s\n", static_cast<int>(message.size()), message.data());
}

EventSink<std::exception_ptr> TaskFailures::UnobservedTaskException() {
    return UnobservedEvent().AsSink();
}

void TaskFailures::PublishUnobserved(std::exception_ptr error) {
    if (!error) return;
    auto main = SynchronizationContext::Main();
    if (!main) {
        LogException(error);
        return;
    }
    if (SynchronizationContext::CurrentRaw() == main.get()) {
        RaiseOnMain(error);
        return;
    }
    // The lambda holds its own copy of the pointer, which leaves error valid for logging when a
    // closed context refuses the work.
    if (!main->Post(WorkItem([error] { RaiseOnMain(error); }))) LogException(error);
}

std::string ExceptionToString(const std::exception& error) {
    // Aggregates are tested first because they format their own inner failures.
    if (const auto* agg = dynamic_cast<const AggregateException*>(&error)) return agg->ToString();
    std::string out = Demangle(typeid(error).name()) + ": " + error.what();
    AppendNested(out, error);
    return out;
}

std::string ExceptionToString(std::exception_ptr error) {
    if (!error) return {};
    try {
        // Rethrowing is the standard way to reach the object behind an exception_ptr.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return ExceptionToString(e);
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace pev::tasks
