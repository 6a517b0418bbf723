#pragma once

#include <string>

namespace pev::engine {

// The calling thread's stack, one frame per line ("  at <function> (<file>:<line>)"), with
// demangled names and source lines where the binary has debug information, else the
// module and offset ("  at <function> (<module>+0x<offset>)"). Lines start with spaces, so
// a log reader never takes one for the start of an entry. `skip` leaves out the innermost
// frames (the caller's own). Safe from any thread.
std::string CaptureStackTrace(int skip);

}  // namespace pev::engine
