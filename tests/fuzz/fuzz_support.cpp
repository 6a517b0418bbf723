/*
 * Silences console logging, aborts on a broken invariant and hands out one scratch folder per
 * process. The folder is made on the first request. Each request empties it, and normal exit
 * removes it.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/engine/debug.h"

namespace pev::fuzz {

namespace {

std::filesystem::path g_scratch;

void RemoveScratch() {
    std::error_code ec;
    if (!g_scratch.empty()) std::filesystem::remove_all(g_scratch, ec);
}

}  // namespace

void Init() {
    static const bool done = [] {
        engine::Debug::SetConsoleEnabled(false);
        return true;
    }();
    (void)done;
}

void Fail(const char* file, int line, std::string_view what) {
    std::fprintf(stderr, "%s:%d: fuzz invariant failed: %.*s\n", file, line,
                 static_cast<int>(what.size()), what.data());
    // abort() skips atexit handlers, so the scratch folder stays behind after a failure.
    std::abort();
}

const std::filesystem::path& ScratchFolder() {
    if (g_scratch.empty()) {
        // Memory-backed when there is one: the loaders fsync every write, which on a disk
        // slows the file-based targets to a crawl.
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        // A TMPDIR set by the caller wins over shared memory.
        if (!std::getenv("TMPDIR") && access("/dev/shm", W_OK) == 0) base = "/dev/shm";
        std::string pattern = base / "pev-fuzz-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so it needs a writable string.
        if (!mkdtemp(pattern.data())) Fail(__FILE__, __LINE__, "cannot make a scratch folder");
        g_scratch = pattern;
        std::atexit(RemoveScratch);
    }
    // Files left by an earlier request are gone after this.
    EmptyFolder(g_scratch);
    return g_scratch;
}

void EmptyFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::filesystem::remove_all(entry.path(), ec);
    }
}

}  // namespace pev::fuzz
