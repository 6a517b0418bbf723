/*
 * Gathers lines in memory and passes them to a shared log file in large pieces. WriteLine only
 * appends, while the asynchronous calls and Flush empty the buffer into the file's queue and then
 * have that queue written, on a worker or in place.
 */
#include "foundation/logging/log_stream_writer.h"

#include <stdexcept>
#include <utility>

#include "platform/tasks/task_utilities.h"

namespace pev {

LogStreamWriter::LogStreamWriter(std::shared_ptr<LogFileStream> stream)
    : stream_(std::move(stream)) {
    buffer_.reserve(kBufferSize);
}

void LogStreamWriter::ThrowIfClosed() const {
    if (!stream_) throw std::logic_error(kClosed);
}

void LogStreamWriter::HandBufferOver() {
    if (buffer_.empty()) return;
    stream_->Enqueue(std::move(buffer_));
    // A moved-from string has unspecified content, so it is cleared before reuse.
    buffer_.clear();
    buffer_.reserve(kBufferSize);
}

tasks::Task<> LogStreamWriter::WritePendingOnWorker() const {
    // The task's own reference keeps the file object alive if Close drops the writer's.
    auto stream = stream_;
    return tasks::Run([stream] { stream->WritePending(); });
}

void LogStreamWriter::WriteLine(std::string_view line) {
    ThrowIfClosed();
    buffer_.append(line);
    buffer_.push_back('\n');
}

tasks::Task<> LogStreamWriter::WriteLineAsync(std::string_view line) {
    WriteLine(line);
    // Checked after appending, so the buffer can pass 65536 bytes by the rest of a line.
    if (buffer_.size() < kBufferSize) return tasks::CompletedTask();
    HandBufferOver();
    return WritePendingOnWorker();
}

tasks::Task<> LogStreamWriter::FlushAsync() {
    ThrowIfClosed();
    HandBufferOver();
    return WritePendingOnWorker();
}

void LogStreamWriter::Flush() {
    ThrowIfClosed();
    HandBufferOver();
    stream_->WritePending();
}

void LogStreamWriter::Close() {
    stream_.reset();
    buffer_.clear();
}

}  // namespace pev
