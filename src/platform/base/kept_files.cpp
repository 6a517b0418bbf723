/*
 * Sets unreadable files aside and clears what interrupted atomic replaces left. KeepBadCopy gets a
 * name beside the file from BadCopyPath, then tries a move and falls back to a copy.
 * SweepStaleTempFiles works apart from that: it deletes only files that pass both
 * IsReplaceTempName and a comparison with the start time taken at load.
 */
#include "platform/base/kept_files.h"

#include <chrono>
#include <cstdint>
#include <string_view>

#include "platform/base/file_system.h"

namespace pev::kept_files {
namespace {

constexpr const char* kBadSuffix = ".bad";

std::int64_t NowUnixMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Taken while the program loads, before any data folder is opened.
const std::int64_t g_processStartMs = NowUnixMs();

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

}  // namespace

std::string BadCopyPath(const std::string& path) {
    std::string candidate = path + kBadSuffix;
    // Ends at ".bad.4" even when that name is taken too, so the result is not sure to be free.
    for (int i = 1; i < kMaxBadCopies && File::Exists(candidate); ++i)
        candidate = path + kBadSuffix + "." + std::to_string(i);
    return candidate;
}

Result<BadCopy> KeepBadCopy(const std::string& path) {
    const std::string target = BadCopyPath(path);
    if (File::Move(path, target)) return BadCopy{target, true};
    // Read before the copy is tried, so that a second failure can report both reasons.
    const std::string moveError = File::LastError();
    if (File::Copy(path, target)) return BadCopy{target, false};
    return Fail(moveError + "; " + File::LastError());
}

bool IsReplaceTempName(const std::string& fileName) {
    constexpr std::string_view kTmp = ".tmp";
    constexpr std::size_t kHexDigits = 16;
    const std::size_t tail = 1 + kHexDigits + kTmp.size();
    // The tail is 1 + 16 + 4 = 21 characters, so a 21-character name has nothing before its dot.
    if (fileName.size() <= tail) return false;
    const std::string_view name(fileName);
    if (!name.ends_with(kTmp)) return false;
    const std::size_t dot = name.size() - tail;
    if (name[dot] != '.') return false;
    for (std::size_t i = dot + 1; i < dot + 1 + kHexDigits; ++i)
        if (!IsHex(name[i])) return false;
    return true;
}

int SweepStaleTempFiles(const std::string& folder) {
    int deleted = 0;
    for (const std::string& file : Directory::GetFiles(folder, "*.tmp")) {
        if (!IsReplaceTempName(Path::GetFileName(file))) continue;
        const auto written = File::LastWriteTimeUtcUnixMs(file);
        // A file with no readable time is kept, as is one written in the start millisecond itself.
        if (!written || *written >= g_processStartMs) continue;
        if (File::Delete(file)) ++deleted;
    }
    return deleted;
}

}  // namespace pev::kept_files
