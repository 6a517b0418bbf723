/*
 * Forwards messages to the engine log with stack trace capture switched off for the length of the
 * call. The short methods pick a log type and go through LogNoStackTrace, which holds a scope
 * object while it calls the engine function for that type.
 */
#include "foundation/logging/logger_lite.h"

#include <stdexcept>
#include <string>

namespace pev {
namespace {

// The engine's trace switch is global: turn it off for one line and put back what it was.
struct NoStackTraceScope {
    // The old value is read before the switch is turned off, so nested scopes each restore what
    // they found.
    NoStackTraceScope() : previous_(engine::Debug::CaptureStackTraces()) {
        engine::Debug::SetCaptureStackTraces(false);
    }
    ~NoStackTraceScope() { engine::Debug::SetCaptureStackTraces(previous_); }
    bool previous_;
};

}  // namespace

void LoggerLite::LogNoStackTrace(std::string_view message, const engine::Object* context,
                                 engine::LogType logType) {
    // Has to stay a named local ahead of the switch: it lives until the function exits, so the
    // setting comes back on each return and also when a log call throws.
    NoStackTraceScope noTrace;
    using engine::Debug;
    switch (logType) {
        case engine::LogType::Error:
            Debug::LogError(message, context);
            return;
        case engine::LogType::Assert:
            Debug::LogAssertion(message, context);
            return;
        case engine::LogType::Warning:
            Debug::LogWarning(message, context);
            return;
        case engine::LogType::Exception:
            // LogException takes an exception object, so the text is wrapped in one.
            Debug::LogException(std::runtime_error(std::string(message)), context);
            return;
        // Leaves the switch for the plain log call below, where a value outside the listed types
        // ends up too.
        case engine::LogType::Log:
            break;
    }
    Debug::Log(message, context);
}

void LoggerLite::Log(std::string_view message, const engine::Object* context) {
    LogNoStackTrace(message, context, engine::LogType::Log);
}

void LoggerLite::LogWarning(std::string_view message, const engine::Object* context) {
    LogNoStackTrace(message, context, engine::LogType::Warning);
}

void LoggerLite::LogError(std::string_view message, const engine::Object* context) {
    LogNoStackTrace(message, context, engine::LogType::Error);
}

void LoggerLite::LogOrError(std::string_view message, bool isError, const engine::Object* context) {
    LogNoStackTrace(message, context, isError ? engine::LogType::Error : engine::LogType::Log);
}

void LoggerLite::LogOnError(std::string_view message, bool isError, const engine::Object* context) {
    if (isError) LogNoStackTrace(message, context, engine::LogType::Error);
}

}  // namespace pev
