#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <string>

#include "platform/engine/stack_trace.h"

namespace pev {

// A log file opened for appending and locked against other writers while open. Text is
// queued in call order and written by whichever thread drains the queue next (a worker, or
// the main thread when it flushes), always in that order. A stack trace queued with a text
// is turned into text by that writing thread, after the text; queueing never waits for a
// write or a trace in progress. Thread-safe.
class LogFileStream {
  public:
    // Creates the file when missing. Throws std::system_error when it cannot be opened, or
    // when another writer holds it.
    explicit LogFileStream(std::string path);
    // Writes what is queued (errors dropped) and closes.
    ~LogFileStream();
    LogFileStream(const LogFileStream&) = delete;
    LogFileStream& operator=(const LogFileStream&) = delete;

    // `trace`, when given, is written right after `text`.
    void Enqueue(std::string text, engine::StackTrace trace = {});
    // Writes everything queued so far. Throws std::system_error when a write fails; the
    // text not yet written stays queued. Nothing to do once closed.
    void WritePending();
    // Writes what is queued, then closes even when that write fails (the failure is then
    // thrown). Closing again does nothing.
    void Close();
    bool IsOpen() const;
    const std::string& Path() const { return path_; }

  private:
    struct Piece {
        std::string text;
        engine::StackTrace trace;
    };

    // With writeMutex_ held.
    void WritePendingLocked();
    void WriteAll(const std::string& bytes);

    // One writer at a time, in queue order; held through the trace look-up and the write.
    std::mutex writeMutex_;
    // The queue alone, held only to push or pop.
    std::mutex queueMutex_;
    std::deque<Piece> pending_;
    std::string path_;
    int fd_ = -1;  // with writeMutex_ held
    std::atomic<bool> open_{false};
};

}  // namespace pev
