#include "foundation/logging/session_logger.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/async/task_extensions.h"
#include "foundation/logging/early_log_buffer.h"
#include "foundation/logging/log_file_stream.h"
#include "foundation/logging/log_stream_writer.h"
#include "platform/base/composite_format.h"
#include "platform/base/date_format.h"
#include "platform/base/device_clock.h"
#include "platform/base/event.h"
#include "platform/base/file_system.h"
#include "platform/base/write_retry.h"
#include "platform/engine/application.h"
#include "platform/engine/exception_text.h"
#include "platform/engine/time.h"
#include "platform/tasks/synchronization_context.h"
#include "platform/tasks/task.h"

namespace pev {

namespace session_logger_detail {

struct State {
    std::deque<std::string> _messageQueue;
    std::string _logFilePath;
    std::shared_ptr<LogFileStream> _fileStream;
    std::shared_ptr<LogStreamWriter> _writer;
    bool _isEnabled = false;
    bool _isQueueProcessorBusy = false;
    bool drainScheduled = false;
    // Set once the app quits: no frame will run a drain after that.
    bool quitting = false;
    // Set while the logger reports its own write failure, which must not be queued again.
    bool reportingFailure = false;
    // Paces writes after a failure; the unwritten lines stay queued meanwhile.
    WriteRetry retry;
    // Moves on with every Disable; a drain of an earlier period leaves the state alone.
    std::uint64_t period = 0;
    Subscription logSubscription;
    Subscription quitSubscription;
};

}  // namespace session_logger_detail

namespace {

using State = std::shared_ptr<session_logger_detail::State>;

}  // namespace

std::string SessionLogger::FormatEntry(const std::string& message, const std::string& stackTrace,
                                       engine::LogType logType) {
    std::string entry =
        FormatDateTime(DeviceClock::UtcNow(), SessionLogger::DateTimeFormat, Culture::Invariant());
    entry += ' ';
    entry += std::to_string(engine::Time::frameCount());
    entry += ' ';
    entry += SessionLogger::LogTypeToSingleCharString(logType);
    entry += " : ";
    entry += message;
    if (logType == engine::LogType::Error || logType == engine::LogType::Exception) {
        entry += '\n';
        entry += stackTrace;
    }
    return entry;
}

namespace {

// A failing disk is told once per run of failures, not at every drain.
void ReportWriteFailure(const State& state, const std::exception_ptr& failure) {
    if (!state->retry.Failed()) return;
    state->reportingFailure = true;
    engine::Debug::LogError("SessionLogger | Writing the session log failed: " +
                            engine::ExceptionText(failure));
    state->reportingFailure = false;
}

void ReportWriteWorked(const State& state) {
    if (state->retry.Succeeded())
        engine::Debug::Log("SessionLogger | Writing the session log works again.");
}

// Writes and flushes every queued entry on the calling thread.
void WriteQueuedNow(const State& state) {
    if (!state->_writer) return;
    try {
        while (!state->_messageQueue.empty()) {
            state->_writer->WriteLine(state->_messageQueue.front());
            state->_messageQueue.pop_front();
        }
        state->_writer->Flush();
    } catch (const std::exception&) {
        ReportWriteFailure(state, std::current_exception());
        return;
    }
    ReportWriteWorked(state);
}

tasks::Task<> ProcessMessageQueueAsync(State state) {
    if (state->_isQueueProcessorBusy || !state->_isEnabled) co_return;
    state->_isQueueProcessorBusy = true;
    const std::uint64_t period = state->period;
    const std::shared_ptr<LogStreamWriter> writer = state->_writer;
    std::exception_ptr failure;
    try {
        // Entries that came in during the flush are written before the drain ends; left in
        // the queue they would wait for a next message that may never come.
        do {
            while (!state->_messageQueue.empty()) {
                std::string entry = std::move(state->_messageQueue.front());
                state->_messageQueue.pop_front();
                auto write = writer->WriteLineAsync(entry);
                co_await write;
                if (state->period != period) co_return;
            }
            auto flush = writer->FlushAsync();
            co_await flush;
            if (state->period != period) co_return;
        } while (!state->_messageQueue.empty());
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (state->period != period) co_return;
    state->_isQueueProcessorBusy = false;
    // Reported here rather than thrown: a failure logged through the task helpers would
    // reach this logger as a new entry and start a drain that fails the same way.
    if (failure)
        ReportWriteFailure(state, failure);
    else
        ReportWriteWorked(state);
}

void StartDrain(const State& state, tasks::SynchronizationContext& main) {
    if (state->_isQueueProcessorBusy || state->drainScheduled) return;
    state->drainScheduled = true;
    // Started as main-thread work, so that the entries of one burst share one drain and
    // one flush.
    std::weak_ptr<session_logger_detail::State> weak = state;
    const bool posted = main.Post([weak] {
        auto locked = weak.lock();
        if (!locked) return;
        locked->drainScheduled = false;
        TaskExtensions::FireAndForget(ProcessMessageQueueAsync(locked));
    });
    if (!posted) {
        state->drainScheduled = false;
        WriteQueuedNow(state);
    }
}

// Drains on the main context; without a frame loop to resume a drain on, writes through.
void WriteQueued(const State& state) {
    const auto main = tasks::SynchronizationContext::Main();
    if (!main || state->quitting || !tasks::SynchronizationContext::IsOnMainContext()) {
        WriteQueuedNow(state);
        return;
    }
    StartDrain(state, *main);
}

void Receive(const State& state, const std::string& message, const std::string& stackTrace,
             engine::LogType logType) {
    if (!state->_isEnabled || state->reportingFailure) return;
    const auto main = tasks::SynchronizationContext::Main();
    if (main && std::this_thread::get_id() != tasks::SynchronizationContext::MainThreadId()) {
        return;  // main-thread state; the engine raises worker lines on the main thread
    }
    state->_messageQueue.push_back(SessionLogger::FormatEntry(message, stackTrace, logType));
    if (!state->quitting && !state->retry.Due()) return;  // waits out a failing disk
    WriteQueued(state);
}

void OnQuitting(const State& state) {
    state->quitting = true;
    WriteQueuedNow(state);
}

void Guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        engine::Debug::LogError(
            Format(SessionLogger::kCaughtException, engine::Debug::ExceptionText(e)));
    }
}

}  // namespace

const std::string& SessionLogger::DefaultLogDirectory() {
    static std::string dataPath;
    static std::string directory;
    const std::string& current = engine::Application::persistentDataPath();
    if (directory.empty() || current != dataPath) {
        dataPath = current;
        directory = Path::Combine(current, kLogFolderName);
    }
    return directory;
}

SessionLogger::SessionLogger(const std::string& logFileName)
    : state_(std::make_shared<session_logger_detail::State>()) {
    // The name comes from stored data; it must not lead out of the logs folder.
    if (!Path::IsPlainFileName(logFileName)) {
        throw std::invalid_argument("SessionLogger | '" + logFileName +
                                    "' is not a plain file name.");
    }
    state_->_logFilePath = Path::Combine(DefaultLogDirectory(), logFileName);
    Directory::Create(Path::GetDirectoryName(state_->_logFilePath));
    Enable();
}

SessionLogger::~SessionLogger() {
    if (state_->_isEnabled) Disable();
}

void SessionLogger::Enable() {
    auto& state = *state_;
    if (state._isEnabled) return;
    auto stream = std::make_shared<LogFileStream>(state._logFilePath);
    state._fileStream = stream;
    state._writer = std::make_shared<LogStreamWriter>(std::move(stream));
    state._isEnabled = true;
    std::weak_ptr<session_logger_detail::State> weak = state_;
    state.logSubscription = engine::Debug::LogMessageReceived().Subscribe(
        [weak](const std::string& message, const std::string& stackTrace, engine::LogType type) {
            if (auto locked = weak.lock()) Receive(locked, message, stackTrace, type);
        });
    state.quitSubscription = engine::Application::quitting().Subscribe([weak] {
        if (auto locked = weak.lock()) OnQuitting(locked);
    });
    // The lines logged before any session log opened come first.
    std::vector<std::string> early = EarlyLogBuffer::Take();
    if (!early.empty()) {
        state._messageQueue.insert(state._messageQueue.begin(),
                                   std::make_move_iterator(early.begin()),
                                   std::make_move_iterator(early.end()));
        WriteQueued(state_);
    }
}

void SessionLogger::Disable() {
    auto& state = *state_;
    state.logSubscription.Reset();
    state.quitSubscription.Reset();
    Guarded([&state] {
        if (!state._writer) throw std::logic_error(LogStreamWriter::kClosed);
        state._writer->Flush();
    });
    Guarded([&state] {
        auto writer = std::move(state._writer);
        if (writer) writer->Close();
    });
    Guarded([&state] {
        auto stream = std::move(state._fileStream);
        if (stream) stream->Close();
    });
    state._isEnabled = false;
    state._isQueueProcessorBusy = false;
    ++state.period;
}

void SessionLogger::WriteQueuedNow() {
    if (state_->_isEnabled) pev::WriteQueuedNow(state_);
}

void SessionLogger::Dispose() {
    Disable();
}

void SessionLogger::OnLogMessageReceived(const std::string& message, const std::string& stackTrace,
                                         engine::LogType logType) {
    Receive(state_, message, stackTrace, logType);
}

const char* SessionLogger::LogTypeToSingleCharString(engine::LogType logType) {
    switch (logType) {
        case engine::LogType::Error:
            return "E";
        case engine::LogType::Assert:
            return "A";
        case engine::LogType::Warning:
            return "W";
        case engine::LogType::Log:
            return "D";
        case engine::LogType::Exception:
            return "X";
    }
    return " ";
}

const std::string& SessionLogger::LogFilePath() const {
    return state_->_logFilePath;
}
bool SessionLogger::IsEnabled() const {
    return state_->_isEnabled;
}
bool SessionLogger::IsQueueProcessorBusy() const {
    return state_->_isQueueProcessorBusy;
}
std::size_t SessionLogger::QueuedMessageCount() const {
    return state_->_messageQueue.size();
}

}  // namespace pev
