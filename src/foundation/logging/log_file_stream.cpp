/*
 * Appends queued text to a file that it holds open and locked. Enqueue only adds to the queue;
 * WritePending and Close drain it through WritePendingLocked, one entry at a time. The write mutex
 * keeps a single drainer at work, which preserves the order, while the second mutex guards the
 * queue and the descriptor for short moments only.
 */
#include "foundation/logging/log_file_stream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <system_error>
#include <utility>

#include "platform/engine/stack_trace.h"

namespace pev {

LogFileStream::LogFileStream(std::string path) : path_(std::move(path)) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        throw std::system_error(errno, std::generic_category(),
                                "Could not open the log file '" + path_ + "'");
    }
    // Two writers appending to one log would interleave their lines. Only a regular file is
    // locked: a device stands for no file of ours.
    struct stat info {};
    // If fstat fails, the file counts as not regular and is used without a lock.
    const bool regular = ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
    if (regular && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may change errno. The destructor does not run when a
        // constructor throws, so the descriptor is closed here.
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        throw std::system_error(error, std::generic_category(),
                                "The log file '" + path_ + "' is held by another writer");
    }
}

LogFileStream::~LogFileStream() {
    try {
        Close();
    } catch (const std::system_error&) {
        // Nothing is left to tell: the file is going away with its writer.
    }
}

void LogFileStream::Enqueue(std::string text) {
    if (text.empty()) return;
    std::lock_guard lock(mutex_);
    pending_.push_back({std::move(text), false});
}

void LogFileStream::WritePending() {
    std::lock_guard write(writeMutex_);
    WritePendingLocked();
}

void LogFileStream::WritePendingLocked() {
    for (;;) {
        Pending next;
        {
            // Released before the lookup and the write, so that Enqueue can go on during slow
            // work.
            std::lock_guard lock(mutex_);
            if (fd_ < 0 || pending_.empty()) return;
            next = std::move(pending_.front());
            pending_.pop_front();
        }
        if (!next.symbolized) {
            next.text = engine::SymbolizeStackTrace(next.text, engine::SourceLines::Omit);
            // Remembered with the entry, so text put back after a failed write is not looked up a
            // second time.
            next.symbolized = true;
        }
        std::size_t written = 0;
        // A write may take only part of the text: if 4 of 10 bytes go out, the next call starts at
        // byte 4 with 6 left. Should that call fail, just those 6 return to the front of the
        // queue.
        while (written < next.text.size()) {
            const ssize_t n = ::write(fd_, next.text.data() + written, next.text.size() - written);
            if (n < 0) {
                if (errno == EINTR) continue;
                const int error = errno;
                // Only writers change the front, and this one holds writeMutex_.
                next.text.erase(0, written);
                std::lock_guard lock(mutex_);
                pending_.push_front(std::move(next));
                throw std::system_error(error, std::generic_category(),
                                        "Could not write the log file '" + path_ + "'");
            }
            written += static_cast<std::size_t>(n);
        }
    }
}

void LogFileStream::Close() {
    std::lock_guard write(writeMutex_);
    {
        std::lock_guard lock(mutex_);
        if (fd_ < 0) return;
    }
    std::exception_ptr failure;
    try {
        WritePendingLocked();
    } catch (const std::system_error&) {
        // Held back so that the descriptor is closed and the queue emptied before the caller
        // learns of the failure.
        failure = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    ::close(fd_);  // also drops the lock
    fd_ = -1;
    pending_.clear();
    if (failure) std::rethrow_exception(failure);
}

bool LogFileStream::IsOpen() const {
    std::lock_guard lock(mutex_);
    return fd_ >= 0;
}

}  // namespace pev
