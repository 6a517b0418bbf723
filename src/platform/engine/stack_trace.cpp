#include "platform/engine/stack_trace.h"

#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include <fmt/format.h>

namespace pev::engine {
namespace {

constexpr int kMaxFrames = 48;
// The engine log's and the capture's own frames (a sanitizer's wrapper of the stack walk
// adds one more than the skip counts), left out at the top of a trace.
constexpr const char* kOwnFrames[] = {"  at pev::engine::Debug::", "  at pev::engine::StackTrace::",
                                      "  at pev::engine::CaptureStackTrace("};

bool IsOwnFrame(const std::string& frame) {
    for (const char* prefix : kOwnFrames) {
        if (frame.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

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

// The process's modules as the debug-information library sees them: one session for the
// process, reported once on first use (reporting again into a live session leaves modules
// behind that crash a later lookup), used by one thread at a time, and each address looked
// up once. Never destroyed: a trace written out from a static destructor, or by a thread
// still running at exit, must find it whole.
class Symbolizer {
  public:
    static Symbolizer& Instance() {
        // Leaked on purpose, see above.
        static Symbolizer* instance = new Symbolizer();
        return *instance;
    }

    std::string Describe(std::uintptr_t address) {
        std::lock_guard lock(mutex_);
        if (auto it = cache_.find(address); it != cache_.end()) return it->second;
        if (!reported_) Report();
        ++lookups_;
        return cache_.emplace(address, Lookup(address)).first->second;
    }

    std::size_t Lookups() {
        std::lock_guard lock(mutex_);
        return lookups_;
    }

  private:
    Symbolizer() = default;

    void Report() {
        reported_ = true;
        dwfl_ = dwfl_begin(&callbacks_);
        if (!dwfl_) return;
        dwfl_report_begin(dwfl_);
        dwfl_linux_proc_report(dwfl_, ::getpid());
        dwfl_report_end(dwfl_, nullptr, nullptr);
    }

    std::string Lookup(std::uintptr_t address) {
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

    std::mutex mutex_;
    std::unordered_map<std::uintptr_t, std::string> cache_;
    bool reported_ = false;
    std::size_t lookups_ = 0;
    char* debugInfoPath_ = nullptr;
    Dwfl_Callbacks callbacks_{dwfl_linux_proc_find_elf, dwfl_standard_find_debuginfo, nullptr,
                              &debugInfoPath_};
    Dwfl* dwfl_ = nullptr;
};

}  // namespace

struct StackTrace::Data {
    std::vector<std::uintptr_t> addresses;
    std::once_flag made;
    std::string text;
};

StackTrace::StackTrace(std::string text) {
    if (text.empty()) return;
    data_ = std::make_shared<Data>();
    std::call_once(data_->made, [&] { data_->text = std::move(text); });
}

StackTrace StackTrace::Capture(int skip) {
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    StackTrace trace;
    trace.data_ = std::make_shared<Data>();
    // Skips this function too.
    const int first = skip + 1;
    if (count > first) trace.data_->addresses.reserve(static_cast<std::size_t>(count - first));
    for (int i = first; i < count; ++i) {
        // A return address points after its call; one byte back is inside the call's line.
        trace.data_->addresses.push_back(reinterpret_cast<std::uintptr_t>(frames[i]) - 1);
    }
    return trace;
}

bool StackTrace::empty() const {
    return !data_ || (data_->addresses.empty() && Text().empty());
}

const std::vector<std::uintptr_t>& StackTrace::Addresses() const {
    static const std::vector<std::uintptr_t> none;
    return data_ ? data_->addresses : none;
}

const std::string& StackTrace::Text() const {
    static const std::string none;
    if (!data_) return none;
    std::call_once(data_->made, [this] {
        std::string out;
        bool leading = true;
        for (const std::uintptr_t address : data_->addresses) {
            std::string frame = DescribeFrame(address);
            // The engine log's own frames, however the compiler inlined them, are not the
            // caller.
            if (leading && IsOwnFrame(frame)) continue;
            leading = false;
            out += frame;
            out += '\n';
        }
        data_->text = std::move(out);
    });
    return data_->text;
}

std::string DescribeFrame(std::uintptr_t address) {
    return Symbolizer::Instance().Describe(address);
}

std::size_t SymbolLookupCount() {
    return Symbolizer::Instance().Lookups();
}

std::string CaptureStackTrace(int skip) {
    return StackTrace::Capture(skip + 1).Text();
}

}  // namespace pev::engine
