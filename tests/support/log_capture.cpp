/*
 * Listens to the engine's log event and keeps the lines in arrival order for tests to search.
 */
#include "support/log_capture.h"

#include <algorithm>

namespace pev::test {

// The console setting is read in the initialiser list, before the body mutes it, so the destructor
// can restore what was there.
LogCapture::LogCapture() : consoleWas_(engine::Debug::ConsoleEnabled()) {
    engine::Debug::SetConsoleEnabled(false);
    sub_ = engine::Debug::LogMessageReceived().Subscribe(
        [this](const std::string& m, const std::string& t, engine::LogType type) {
            entries_.push_back({m, t, type});
        });
}

LogCapture::~LogCapture() {
    // The callback holds a pointer to this object, so the subscription has to end before entries_
    // is destroyed.
    sub_.Reset();
    engine::Debug::SetConsoleEnabled(consoleWas_);
}

// Matches any part of a message: "changed" finds "Version is changed: 1.0 -> 2.0", where
// ContainsExact would need the full line.
bool LogCapture::Contains(const std::string& text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.message.find(text) != std::string::npos; });
}

bool LogCapture::ContainsExact(const std::string& message) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.message == message; });
}

int LogCapture::Count(engine::LogType type) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const Entry& e) { return e.type == type; }));
}

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.message);
    return out;
}

}  // namespace pev::test
