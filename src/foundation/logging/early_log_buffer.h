#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pev {

// Keeps the engine log's lines from the start of the app until the session log opens (the
// data handlers' warnings come that early), formatted as session-log entries, so that the
// session log can write them first. Small: past kCapacity lines only a count is kept.
// Main thread only.
class EarlyLogBuffer {
  public:
    static constexpr std::size_t kCapacity = 256;
    static constexpr const char* kDroppedLines =
        "SessionLogger | {0} lines from before the session log opened were left out.";

    // Starts listening to the engine log; nothing when it listens already.
    static void Start();
    // The kept entries in order (with a last entry for the left-out count, if any); stops
    // listening, so a second call returns nothing.
    static std::vector<std::string> Take();
    static bool IsBuffering();
};

}  // namespace pev
