/*
 * Declares a scoped recorder of engine log lines that tests can query and empty between steps.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/engine/debug.h"

namespace pev::test {

// Records every engine log line while alive; mutes the console meanwhile.
class LogCapture {
  public:
    struct Entry {
        std::string message;
        std::string stackTrace;
        engine::LogType type;
    };

    LogCapture();
    ~LogCapture();
    // The subscribed callback is bound to this object's address, so a copy would not receive lines
    // of its own.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Refers to the live list, so later log lines and Clear change what the caller sees; Messages
    // returns an independent copy.
    const std::vector<Entry>& Entries() const { return entries_; }
    bool Contains(const std::string& text) const;
    bool ContainsExact(const std::string& message) const;
    int Count(engine::LogType type) const;
    std::vector<std::string> Messages() const;
    void Clear() { entries_.clear(); }

  private:
    std::vector<Entry> entries_;
    Subscription sub_;
    bool consoleWas_;
};

}  // namespace pev::test
