#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/engine/debug.h"

namespace pev {

namespace session_logger_detail {
struct State;
}  // namespace session_logger_detail

// Copies every engine log message of the app session into this session's file, one entry
// per message, in arrival order:
//   "<UTC yyyy-MM-dd HH:mm:ss.fff> <frame> <level code> : <message>"
// followed, for errors and exceptions only, by a line feed and the stack trace; each entry
// ends with a line feed. The file is UTF-8 without byte-order mark, opened for appending and
// held exclusively while enabled. The first logger to open takes the lines that
// EarlyLogBuffer kept from before and writes them first.
//
// A message only formats its entry and queues it; one drain at a time writes the queue and
// then flushes, on a worker, so the frame never waits for the disk. Entries that arrive
// while the drain flushes are written by the same drain before it ends, and quitting the
// app writes and flushes whatever is queued at once; from then on every entry is written
// through, since no frame will run another drain. Main thread only: the engine hands lines
// logged on workers to the main thread first.
class SessionLogger : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    static constexpr const char* DateTimeFormat = "yyyy-MM-dd HH:mm:ss.fff";
    static constexpr int MessageQueueInitialCapacity = 16;
    static constexpr const char* kLogFolderName = "Logs";
    static constexpr const char* kLogFileNameFormat = "{0}.log";
    static constexpr const char* kCaughtException = "Caught exception: {0}";

    // "Logs" in the app's data folder (worked out again when the data folder moves).
    static const std::string& DefaultLogDirectory();

    // The file `logFileName` in DefaultLogDirectory, which is created when missing; then
    // Enable. Throws std::invalid_argument for a name that is not a plain file name, and
    // std::system_error when the file cannot be opened.
    explicit SessionLogger(const std::string& logFileName);
    ~SessionLogger() override;
    SessionLogger(const SessionLogger&) = delete;
    SessionLogger& operator=(const SessionLogger&) = delete;

    // Opens the file and listens to the engine log; nothing when enabled already. Throws
    // std::system_error when the file cannot be opened.
    void Enable();
    // Stops listening, then flushes, closes the writer and closes the file, each step on its
    // own: a failure is logged as "Caught exception: <text>" and the next step runs.
    // Entries still queued stay queued and are written after the next Enable.
    void Disable();
    // Writes the queued entries to the file now, on this thread, so that a copy of the file
    // taken next holds every line logged so far. Nothing while disabled.
    void WriteQueuedNow();
    // The same as Disable; the container that binds the logger calls it at tear-down.
    void Dispose() override;

    void OnLogMessageReceived(const std::string& message, const std::string& stackTrace,
                              engine::LogType logType);
    // One entry of the file, stamped with the current UTC time and frame.
    static std::string FormatEntry(const std::string& message, const std::string& stackTrace,
                                   engine::LogType logType);
    // "E", "A", "W", "D", "X" for error, assert, warning, log, exception; " " otherwise.
    static const char* LogTypeToSingleCharString(engine::LogType logType);

    const std::string& LogFilePath() const;
    bool IsEnabled() const;
    bool IsQueueProcessorBusy() const;
    std::size_t QueuedMessageCount() const;

  private:
    // Shared with a running drain, which may outlive the logger.
    std::shared_ptr<session_logger_detail::State> state_;
};

}  // namespace pev
