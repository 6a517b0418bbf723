/*
 * Carries log lines to the console and to the listeners of one shared event. The logging calls
 * here all end in Write, which applies the switches, captures a trace for the serious kinds,
 * prints, and then raises the event or posts it to the main thread. Exceptions are first flattened
 * into a single line of text. The switches are atomics, so they can be changed from any thread
 * without the log mutex.
 */
#include "platform/engine/debug.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <thread>

#include "platform/engine/exception_text.h"
#include "platform/engine/stack_trace.h"
#include "platform/tasks/synchronization_context.h"

namespace pev::engine {
namespace {

// Recursive because listeners run with the lock held: one that logs re-enters Write on the same
// thread and would deadlock on a plain mutex.
std::recursive_mutex& LogMutex() {
    static std::recursive_mutex m;
    return m;
}
std::atomic<bool> g_console{true};
std::atomic<bool> g_enabled{true};
std::atomic<bool> g_traces{true};

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error: ";
        case LogType::Assert:
            return "Assert: ";
        case LogType::Warning:
            return "Warning: ";
        case LogType::Exception:
            return "Exception: ";
        case LogType::Log:
            return "";
    }
    return "";
}

// Joins the chain outermost first: "load failed" wrapping "no file" becomes "load failed ---> no
// file". The recursion ends at an exception with nothing nested, and an inner one not derived from
// std::exception adds no text.
void AppendException(std::string& out, const std::exception& e, int depth) {
    if (depth > 0) out += " ---> ";
    out += e.what();
    try {
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        AppendException(out, inner, depth + 1);
    } catch (...) {
    }
}

Debug::LogEvent& LogMessageEvent() {
    static Debug::LogEvent event;
    return event;
}

}  // namespace

Debug::LogEvent::Sink Debug::LogMessageReceived() {
    return LogMessageEvent().AsSink();
}

void Debug::Write(LogType type, std::string_view message, const Object*) {
    if (!g_enabled.load()) return;
    // Copied because a string_view need not end in a null, which the %s below relies on, and
    // because a posted line outlives the caller's buffer.
    std::string text(message);
    std::string trace;
    if (g_traces.load() &&
        (type == LogType::Error || type == LogType::Exception || type == LogType::Assert)) {
        trace = CaptureStackTrace(2);
    }
    // Taken after the trace is captured, so that slower work does not hold up other threads.
    std::lock_guard lock(LogMutex());
    if (g_console.load()) {
        std::FILE* out = (type == LogType::Log) ? stdout : stderr;
        std::fprintf(out, "%s%s\n", Prefix(type), text.c_str());
        std::fflush(out);
    }
    // Listeners (the session log) are main-thread code: a line logged on a worker reaches
    // them through the main context, in the order the lines were posted.
    auto main = tasks::SynchronizationContext::Main();
    if (main && std::this_thread::get_id() != tasks::SynchronizationContext::MainThreadId()) {
        // Captures by value, since the callback may run after this call returns, and takes the
        // lock itself because the worker's hold ends with Write.
        bool posted = main->Post([text, trace, type] {
            std::lock_guard inner(LogMutex());
            LogMessageEvent().Invoke(text, trace, type);
        });
        // If the post is refused, the line falls through and is raised on this thread instead of
        // being lost.
        if (posted) return;
    }
    LogMessageEvent().Invoke(text, trace, type);
}

void Debug::Log(std::string_view m, const Object* c) {
    Write(LogType::Log, m, c);
}
void Debug::LogWarning(std::string_view m, const Object* c) {
    Write(LogType::Warning, m, c);
}
void Debug::LogError(std::string_view m, const Object* c) {
    Write(LogType::Error, m, c);
}
void Debug::LogAssertion(std::string_view m, const Object* c) {
    Write(LogType::Assert, m, c);
}

std::string Debug::ExceptionText(const std::exception& e) {
    std::string out;
    AppendException(out, e, 0);
    return out;
}

// The pointer must not be null, as rethrowing a null exception_ptr is undefined; LogException
// below checks for that before its own rethrow.
std::string ExceptionText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return Debug::ExceptionText(e);
    } catch (...) {
        return "unknown exception";
    }
}

void Debug::LogException(const std::exception& e, const Object* c) {
    Write(LogType::Exception, ExceptionText(e), c);
}

// Rethrowing is the way to reach the object behind the pointer; anything not derived from
// std::exception is still logged, with a fixed text.
void Debug::LogException(std::exception_ptr e, const Object* c) {
    if (!e) return;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        LogException(ex, c);
    } catch (...) {
        Write(LogType::Exception, "unknown exception", c);
    }
}

void Debug::SetConsoleEnabled(bool enabled) {
    g_console = enabled;
}
bool Debug::ConsoleEnabled() {
    return g_console.load();
}
void Debug::SetLogEnabled(bool enabled) {
    g_enabled = enabled;
}
bool Debug::LogEnabled() {
    return g_enabled.load();
}
void Debug::SetCaptureStackTraces(bool enabled) {
    g_traces = enabled;
}
bool Debug::CaptureStackTraces() {
    return g_traces.load();
}

}  // namespace pev::engine
