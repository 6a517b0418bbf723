#include "platform/engine/qa_tools/debug_console.h"

#include <algorithm>

namespace pev::engine {

void DebugConsole::OnEnable() {
    listening_ =
        Debug::LogMessageReceived().Subscribe([this](const std::string& message, const std::string&,
                                                     LogType type) { Append(message, type); });
}

void DebugConsole::Append(const std::string& message, LogType type) {
    lines_.push_back({message, type});
    const std::size_t limit = static_cast<std::size_t>(std::max(1, capacity));
    while (lines_.size() > limit) lines_.pop_front();
}

}  // namespace pev::engine
