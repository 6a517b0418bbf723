#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pev::engine {

// A call stack as raw return addresses. Capturing costs only the walk of the stack; the text
// is made on the first call of Text() (by whoever writes the trace out: the session log's
// writer, a crash report), one frame per line ("  at <function> (<file>:<line>)"), with
// demangled names and source lines where the binary has debug information, else the module
// and offset ("  at <function> (<module>+0x<offset>)"). Lines start with spaces, so a log
// reader never takes one for the start of an entry. Each address is looked up once per
// process and kept. Copies share one capture. Safe from any thread, also while the process
// exits: the lookup state is never torn down.
class StackTrace {
  public:
    StackTrace() = default;
    // A trace that is already text (a trace read back, or made up by a test).
    StackTrace(std::string text);  // NOLINT(google-explicit-constructor)
    StackTrace(const char* text) : StackTrace(std::string(text)) {}  // NOLINT

    // The calling thread's stack; `skip` leaves out the innermost frames (the caller's own),
    // and the engine log's own frames at the top are left out of the text.
    static StackTrace Capture(int skip);

    bool empty() const;
    const std::vector<std::uintptr_t>& Addresses() const;
    // Made on first use and kept; later calls cost nothing.
    const std::string& Text() const;

  private:
    struct Data;
    std::shared_ptr<Data> data_;
};

// The text of one frame, as a line of Text() without its line feed.
std::string DescribeFrame(std::uintptr_t address);

// How many addresses have been looked up in the debug information so far.
std::size_t SymbolLookupCount();

// Capture and text at once, for callers that want the text on their own thread.
std::string CaptureStackTrace(int skip);

}  // namespace pev::engine
