#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/logging/log_file_stream.h"
#include "platform/tasks/task.h"

namespace pev {

// A buffered text writer on a log file. Lines collect in a buffer on the main thread; a full
// buffer and every flush hand the text to the file, whose write runs on a worker, so
// writing a line never blocks the frame. Main thread only.
class LogStreamWriter {
  public:
    // Large enough that an ordinary burst goes to the disk in the drain's one flush; only a
    // flood of text makes the drain wait for a write before its end.
    static constexpr std::size_t kBufferSize = 64 * 1024;
    static constexpr const char* kClosed = "Cannot write to a closed writer.";

    explicit LogStreamWriter(std::shared_ptr<LogFileStream> stream);

    // The line and a line feed. The task has ended already unless the buffer filled up; it
    // then ends when the worker has written it. Throws std::logic_error once closed.
    tasks::Task<> WriteLineAsync(std::string_view line);
    // The same without handing anything to a worker.
    void WriteLine(std::string_view line);
    // Writes the buffer and everything still pending on a worker.
    tasks::Task<> FlushAsync();
    // Writes the buffer and everything still pending here, at once.
    void Flush();
    // Drops the buffer's hold on the file; flush first to keep its text.
    void Close();
    bool IsClosed() const { return !stream_; }

  private:
    void ThrowIfClosed() const;
    void HandBufferOver();
    tasks::Task<> WritePendingOnWorker() const;

    std::shared_ptr<LogFileStream> stream_;
    std::string buffer_;
};

}  // namespace pev
