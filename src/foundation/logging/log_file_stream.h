#pragma once

#include <deque>
#include <mutex>
#include <string>

namespace pev {

// A log file opened for appending and locked against other writers while open. Text is
// queued in call order and written by whichever thread drains the queue next (a worker, or
// the main thread when it flushes), always in that order. Raw stack frames are looked up
// by the writing thread, so the thread that queues the text never waits for them.
// Thread-safe.
class LogFileStream {
  public:
    // Creates the file when missing. Throws std::system_error when it cannot be opened, or
    // when another writer holds it.
    explicit LogFileStream(std::string path);
    // Writes what is queued (errors dropped) and closes.
    ~LogFileStream();
    LogFileStream(const LogFileStream&) = delete;
    LogFileStream& operator=(const LogFileStream&) = delete;

    void Enqueue(std::string text);
    // Writes everything queued so far. Throws std::system_error when a write fails; the
    // text not yet written stays queued. Nothing to do once closed.
    void WritePending();
    // Writes what is queued, then closes even when that write fails (the failure is then
    // thrown). Closing again does nothing.
    void Close();
    bool IsOpen() const;
    const std::string& Path() const { return path_; }

  private:
    struct Pending {
        std::string text;
        bool symbolized = false;
    };
    // Holds writeMutex_.
    void WritePendingLocked();

    // Taken in this order. Queueing takes only mutex_, so it never waits for a write.
    std::mutex writeMutex_;
    mutable std::mutex mutex_;
    std::deque<Pending> pending_;
    std::string path_;
    int fd_ = -1;
};

}  // namespace pev
