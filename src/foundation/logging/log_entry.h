#pragma once

#include <string>

#include "platform/engine/stack_trace.h"

namespace pev {

// One session-log entry: its formatted text and, for errors and exceptions, the stack trace
// that follows it. The trace becomes text only where the entry is written to the file (off
// the main thread), so that queueing an error costs no more than queueing a warning.
struct LogEntry {
    std::string text;
    engine::StackTrace trace;

    // The entry as the file shows it.
    std::string Written() const { return text + trace.Text(); }
};

}  // namespace pev
