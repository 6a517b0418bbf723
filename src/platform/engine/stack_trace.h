#pragma once

#include <string>
#include <string_view>

namespace pev::engine {

// The calling thread's stack as raw return addresses, one frame per line ("  at 0x<hex>").
// Cheap: nothing is looked up, so a logged error costs its caller a few microseconds. Lines
// start with spaces, so a log reader never takes one for the start of an entry. `skip`
// leaves out the innermost frames (the caller's own). Safe from any thread.
std::string CaptureStackTrace(int skip);

// Whether a looked-up frame names its source line. Source lines need the binary's whole line
// tables unpacked (hundreds of MiB with compressed debug sections), so the session log, which
// every run writes, names functions only; a crash report names the lines.
enum class SourceLines { Omit, Include };

// `text` with every raw frame line replaced by its function and source line where the
// binary has debug information and `sourceLines` asks ("  at <function> (<file>:<line>)"),
// else its module and offset ("  at <function> (<module>+0x<offset>)"); other lines stay as
// they are. The
// engine log's own frames leading a trace are left out. Each address is looked up once per
// run; the look-ups run on one thread of their own, which the caller waits for, so call it
// where the text is written (the session log's writer, a crash report), never on a hot
// path. Once the process has begun to exit the text comes back as it is. Safe from any
// thread.
std::string SymbolizeStackTrace(std::string_view text,
                                SourceLines sourceLines = SourceLines::Include);

}  // namespace pev::engine
