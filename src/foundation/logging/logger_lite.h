#pragma once

#include <string_view>

#include "platform/engine/debug.h"
#include "platform/engine/object.h"

namespace pev {

// Log lines without a stack trace, for frequent messages where the trace only costs time and
// space. `context` ties the line to an engine object and may be null.
class LoggerLite {
  public:
    static void LogNoStackTrace(std::string_view message, const engine::Object* context,
                                engine::LogType logType);

    static void Log(std::string_view message, const engine::Object* context = nullptr);
    static void LogWarning(std::string_view message, const engine::Object* context = nullptr);
    static void LogError(std::string_view message, const engine::Object* context = nullptr);
    // An error when `isError`, else an information line.
    static void LogOrError(std::string_view message, bool isError,
                           const engine::Object* context = nullptr);
    // An error when `isError`, else nothing.
    static void LogOnError(std::string_view message, bool isError,
                           const engine::Object* context = nullptr);
};

}  // namespace pev
