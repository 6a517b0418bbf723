#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "platform/base/event.h"

namespace pev::engine {

class Object;

// Order and names follow the engine's own log kinds.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// The engine log. Every line reaches the log-message-received event (the session log
// listens there) and, unless muted, the console. Safe to call from any thread: the console
// line is written at once, and the event is raised on the main thread (posted to the main
// context when the line comes from a worker).
class Debug {
  public:
    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void LogAssertion(std::string_view message, const Object* context = nullptr);
    // An exception with its inner exceptions (nested_exception chains are unrolled).
    static void LogException(const std::exception& e, const Object* context = nullptr);
    static void LogException(std::exception_ptr e, const Object* context = nullptr);

    template <class... A>
    static void LogFormat(fmt::format_string<A...> f, A&&... a) {
        Log(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void LogWarningFormat(fmt::format_string<A...> f, A&&... a) {
        LogWarning(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void LogErrorFormat(fmt::format_string<A...> f, A&&... a) {
        LogError(fmt::format(f, std::forward<A>(a)...));
    }

    // message, stack trace, level
    using LogEvent = Event<const std::string&, const std::string&, LogType>;
    static LogEvent::Sink LogMessageReceived();

    // The console sink; tests mute it to keep their output readable.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();

    // The logger switch: when off, nothing is logged anywhere.
    static void SetLogEnabled(bool enabled);
    static bool LogEnabled();

    // Stack traces are captured for errors, assertions and exceptions unless turned off.
    static void SetCaptureStackTraces(bool enabled);
    static bool CaptureStackTraces();

    static std::string ExceptionText(const std::exception& e);

  private:
    static void Write(LogType type, std::string_view message, const Object* context);
};

// Turns the logger off for the life of the scope.
class DisableLogsScope {
  public:
    DisableLogsScope() : previous_(Debug::LogEnabled()) { Debug::SetLogEnabled(false); }
    ~DisableLogsScope() { Debug::SetLogEnabled(previous_); }
    DisableLogsScope(const DisableLogsScope&) = delete;
    DisableLogsScope& operator=(const DisableLogsScope&) = delete;

  private:
    bool previous_;
};

}  // namespace pev::engine
