#include "platform/engine/stack_trace.h"

#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

#include "platform/base/file_system.h"
#include "platform/engine/elf_symbols.h"

namespace pev::engine {
namespace {

constexpr int kMaxFrames = 48;
constexpr std::string_view kRawFrame = "  at 0x";
constexpr std::string_view kLogFrames = "  at pev::engine::Debug::";

// Set when exit begins: from then on the look-up thread may be gone or the debug-information
// library's state torn down, so traces stay raw.
std::atomic<bool> g_exiting{false};
[[maybe_unused]] const bool g_exitWatched = [] {
    std::atexit([] { g_exiting = true; });
    return true;
}();

std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

std::string RawFrame(std::uintptr_t address) {
    return fmt::format("{}{:x}", kRawFrame, address);
}

// Function names from the modules' own symbol tables (the session log's look-ups).
class NameFinder {
  public:
    std::string Describe(std::uintptr_t address) {
        const std::optional<LoadedModule> module = FindLoadedModule(address);
        if (!module) return RawFrame(address);
        auto [it, added] = tables_.try_emplace(module->path);
        if (added) it->second = ElfSymbols::Load(module->path);
        const std::optional<std::string> symbol =
            it->second ? it->second->NameAt(address - module->bias) : std::nullopt;
        const std::string function = symbol ? Demangle(symbol->c_str()) : std::string("??");
        return fmt::format("  at {} ({}+0x{:x})", function, module->name, address - module->start);
    }

  private:
    // By path; null where a module has no table.
    std::unordered_map<std::string, std::unique_ptr<ElfSymbols>> tables_;
};

// The process's modules as the debug-information library sees them (source lines for crash
// reports).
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
        if (!module) return RawFrame(address);
        const char* moduleName = nullptr;
        Dwarf_Addr start = 0;
        dwfl_module_info(module, nullptr, &start, nullptr, nullptr, nullptr, &moduleName, nullptr);
        const char* symbol = dwfl_module_addrname(module, address);
        const std::string function = symbol ? Demangle(symbol) : std::string("??");
        Dwfl_Line* line = dwfl_module_getsrc(module, address);
        if (line) {
            int lineNumber = 0;
            const char* file = dwfl_lineinfo(line, nullptr, &lineNumber, nullptr, nullptr, nullptr);
            if (file && lineNumber > 0) {
                return fmt::format("  at {} ({}:{})", function, file, lineNumber);
            }
        }
        return fmt::format("  at {} ({}+0x{:x})", function,
                           Path::GetFileName(moduleName ? moduleName : "?"), address - start);
    }

  private:
    char* debugInfoPath_ = nullptr;
    Dwfl_Callbacks callbacks_{dwfl_linux_proc_find_elf, dwfl_standard_find_debuginfo, nullptr,
                              &debugInfoPath_};
    Dwfl* dwfl_ = nullptr;
};

// Every look-up runs on this one thread, with one session: the library's sessions keep
// per-thread memory, and one session used from two threads, even one after the other, has
// crashed. Answers are kept for the run. Never destroyed, so that a line logged late in the
// run still finds it.
class LookupThread {
  public:
    std::vector<std::string> Describe(const std::vector<std::uintptr_t>& addresses,
                                      bool withSourceLines) {
        const int kind = withSourceLines ? 1 : 0;
        auto& cache = cache_[kind];
        std::unique_lock lock(mutex_);
        bool missing = false;
        for (const std::uintptr_t address : addresses) {
            if (cache.count(address) != 0) continue;
            missing = true;
            if (queued_[kind].insert(address).second) wanted_.push_back({address, kind});
        }
        if (missing) {
            if (!started_) {
                started_ = true;
                std::thread([this] { Loop(); }).detach();
            }
            wake_.notify_one();
            answered_.wait(lock, [&] {
                for (const std::uintptr_t address : addresses)
                    if (cache.count(address) == 0) return false;
                return true;
            });
        }
        std::vector<std::string> out;
        out.reserve(addresses.size());
        for (const std::uintptr_t address : addresses) out.push_back(cache.at(address));
        return out;
    }

  private:
    void Loop() {
        NameFinder names;
        // Only a crash report asks for source lines; the library's session is made then.
        std::optional<Symbolizer> lines;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return !wanted_.empty(); });
            std::vector<Wanted> batch;
            batch.swap(wanted_);
            lock.unlock();
            std::vector<std::string> described;
            described.reserve(batch.size());
            for (const Wanted& wanted : batch) {
                if (wanted.kind == 0) {
                    described.push_back(names.Describe(wanted.address));
                    continue;
                }
                if (!lines) lines.emplace();
                described.push_back(lines->Describe(wanted.address));
            }
            lock.lock();
            for (std::size_t i = 0; i < batch.size(); ++i) {
                cache_[batch[i].kind].emplace(batch[i].address, std::move(described[i]));
                queued_[batch[i].kind].erase(batch[i].address);
            }
            answered_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable answered_;
    struct Wanted {
        std::uintptr_t address;
        int kind;  // 1: with source lines
    };
    // By kind: names only [0], names with source lines [1].
    std::unordered_map<std::uintptr_t, std::string> cache_[2];
    std::unordered_set<std::uintptr_t> queued_[2];
    std::vector<Wanted> wanted_;
    bool started_ = false;
};

std::atomic<LookupThread*> g_lookup{nullptr};

LookupThread& Lookup() {
    static const bool forkWatched = [] {
        // A forked child has no look-up thread; it starts its own (the parent's is left be).
        pthread_atfork(nullptr, nullptr, [] { g_lookup = nullptr; });
        return true;
    }();
    (void)forkWatched;
    LookupThread* current = g_lookup.load();
    if (current) return *current;
    auto* made = new LookupThread();
    if (g_lookup.compare_exchange_strong(current, made)) return *made;
    delete made;
    return *current;
}

bool ParseRawFrame(std::string_view line, std::uintptr_t& address) {
    if (line.size() <= kRawFrame.size() || line.substr(0, kRawFrame.size()) != kRawFrame)
        return false;
    std::uintptr_t value = 0;
    for (const char c : line.substr(kRawFrame.size())) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return false;
        value = value * 16 + static_cast<std::uintptr_t>(digit);
    }
    address = value;
    return true;
}

}  // namespace

std::string CaptureStackTrace(int skip) {
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    std::string out;
    out.reserve(static_cast<std::size_t>(count > 0 ? count : 0) * 24);
    // Skips this function too.
    for (int i = skip + 1; i < count; ++i) {
        // A return address points after its call; one byte back is inside the call's line.
        const auto address = reinterpret_cast<std::uintptr_t>(frames[i]) - 1;
        fmt::format_to(std::back_inserter(out), "{}{:x}\n", kRawFrame, address);
    }
    return out;
}

std::string SymbolizeStackTrace(std::string_view text, SourceLines sourceLines) {
    if (text.find(kRawFrame) == std::string_view::npos || g_exiting.load())
        return std::string(text);
    struct Line {
        std::string_view text;
        bool raw = false;
        bool ended = false;  // by a line feed
    };
    std::vector<Line> lines;
    std::vector<std::uintptr_t> addresses;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool ended = end != std::string_view::npos;
        if (!ended) end = text.size();
        Line line{text.substr(start, end - start), false, ended};
        std::uintptr_t address = 0;
        if (ParseRawFrame(line.text, address)) {
            line.raw = true;
            addresses.push_back(address);
        }
        lines.push_back(line);
        start = end + 1;
    }
    const std::vector<std::string> described =
        Lookup().Describe(addresses, sourceLines == SourceLines::Include);
    std::string out;
    out.reserve(text.size() * 4);
    std::size_t next = 0;
    bool leading = true;  // within a trace, before its first frame outside the engine log
    for (const Line& line : lines) {
        if (!line.raw) {
            leading = true;
            out.append(line.text);
        } else {
            const std::string& frame = described[next++];
            // The engine log's own frames, however the compiler inlined them, are not the
            // caller.
            if (leading && frame.rfind(kLogFrames, 0) == 0) continue;
            leading = false;
            out += frame;
        }
        if (line.ended) out += '\n';
    }
    return out;
}

}  // namespace pev::engine
