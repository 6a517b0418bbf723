#include "platform/engine/stack_trace.h"

#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <execinfo.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include <fmt/format.h>

namespace pev::engine {
namespace {

constexpr int kMaxFrames = 48;
constexpr const char* kLogFrames = "  at pev::engine::Debug::";

std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

std::string BaseName(const char* path) {
    const std::string text = path ? path : "?";
    const auto slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// The process's modules as the debug-information library sees them, one session per thread,
// made on the thread's first capture: the library's sessions keep per-thread memory, and one
// session used from two threads, even one after the other, has crashed.
class Symbolizer {
  public:
    Symbolizer() : dwfl_(dwfl_begin(&callbacks_)) {
        if (!dwfl_) return;
        dwfl_report_begin(dwfl_);
        dwfl_linux_proc_report(dwfl_, ::getpid());
        dwfl_report_end(dwfl_, nullptr, nullptr);
    }
    ~Symbolizer() {
        if (dwfl_) dwfl_end(dwfl_);
    }
    Symbolizer(const Symbolizer&) = delete;
    Symbolizer& operator=(const Symbolizer&) = delete;

    std::string Describe(std::uintptr_t address) {
        Dwfl_Module* module = dwfl_ ? dwfl_addrmodule(dwfl_, address) : nullptr;
        if (!module) return fmt::format("  at 0x{:x}", address);
        const char* moduleName = nullptr;
        Dwarf_Addr start = 0;
        dwfl_module_info(module, nullptr, &start, nullptr, nullptr, nullptr, &moduleName, nullptr);
        const char* symbol = dwfl_module_addrname(module, address);
        const std::string function = symbol ? Demangle(symbol) : std::string("??");
        if (Dwfl_Line* line = dwfl_module_getsrc(module, address)) {
            int lineNumber = 0;
            const char* file = dwfl_lineinfo(line, nullptr, &lineNumber, nullptr, nullptr, nullptr);
            if (file && lineNumber > 0) {
                return fmt::format("  at {} ({}:{})", function, file, lineNumber);
            }
        }
        return fmt::format("  at {} ({}+0x{:x})", function, BaseName(moduleName), address - start);
    }

  private:
    char* debugInfoPath_ = nullptr;
    Dwfl_Callbacks callbacks_{dwfl_linux_proc_find_elf, dwfl_standard_find_debuginfo, nullptr,
                              &debugInfoPath_};
    Dwfl* dwfl_ = nullptr;
};

}  // namespace

std::string CaptureStackTrace(int skip) {
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    thread_local Symbolizer symbolizer;
    std::string out;
    bool leading = true;
    // Skips this function too.
    for (int i = skip + 1; i < count; ++i) {
        // A return address points after its call; one byte back is inside the call's line.
        const auto address = reinterpret_cast<std::uintptr_t>(frames[i]) - 1;
        std::string frame = symbolizer.Describe(address);
        // The engine log's own frames, however the compiler inlined them, are not the caller.
        if (leading && frame.rfind(kLogFrames, 0) == 0) continue;
        leading = false;
        out += frame;
        out += '\n';
    }
    return out;
}

}  // namespace pev::engine
