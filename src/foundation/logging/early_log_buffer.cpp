/*
 * Collects formatted engine log lines in one process-wide buffer until a session log takes them
 * over. Start subscribes, the callback appends, and Take unsubscribes and moves the entries out,
 * after which Start can begin a new round.
 */
#include "foundation/logging/early_log_buffer.h"

#include <thread>
#include <utility>

#include "foundation/logging/session_logger.h"
#include "platform/base/composite_format.h"
#include "platform/base/event.h"
#include "platform/engine/debug.h"

namespace pev {
namespace {

struct Buffer {
    std::thread::id owner;
    std::vector<std::string> entries;
    std::size_t dropped = 0;
    Subscription subscription;
    bool listening = false;
};

Buffer& TheBuffer() {
    static Buffer buffer;
    return buffer;
}

}  // namespace

void EarlyLogBuffer::Start() {
    Buffer& buffer = TheBuffer();
    if (buffer.listening) return;
    buffer.listening = true;
    buffer.owner = std::this_thread::get_id();
    buffer.subscription = engine::Debug::LogMessageReceived().Subscribe(
        [](const std::string& message, const std::string& stackTrace, engine::LogType type) {
            Buffer& b = TheBuffer();
            // The entries have no lock, so lines raised on a thread other than the one that called
            // Start are left out, without counting as dropped.
            if (std::this_thread::get_id() != b.owner) return;
            if (b.entries.size() >= kCapacity) {
                ++b.dropped;
                return;
            }
            // Formatted on arrival, because FormatEntry stamps the current time and frame.
            b.entries.push_back(SessionLogger::FormatEntry(message, stackTrace, type));
        });
}

std::vector<std::string> EarlyLogBuffer::Take() {
    Buffer& buffer = TheBuffer();
    buffer.subscription.Reset();
    buffer.listening = false;
    std::vector<std::string> entries = std::move(buffer.entries);
    buffer.entries.clear();
    // After 300 lines, 256 are kept and one warning reports the other 44, so the result can hold
    // 257 entries.
    if (buffer.dropped > 0) {
        entries.push_back(SessionLogger::FormatEntry(
            Format(kDroppedLines, static_cast<long long>(buffer.dropped)), {},
            engine::LogType::Warning));
        buffer.dropped = 0;
    }
    return entries;
}

bool EarlyLogBuffer::IsBuffering() {
    return TheBuffer().listening;
}

}  // namespace pev
