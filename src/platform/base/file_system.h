#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pev {

// Whole-file operations on the data folder. Every call reports failure through its result
// (false / nullopt) and never throws; the reason of the last failure on this thread is in
// LastError().
class File {
  public:
    static constexpr std::uint64_t kNoSizeLimit = UINT64_MAX;

    // Reads a UTF-8 text; a leading byte-order mark is dropped. Only a regular file is read
    // (a folder, a device or a pipe fails with "not a regular file"), and one longer than
    // `maxBytes` fails without being read further.
    static std::optional<std::string> ReadAllText(const std::string& path,
                                                  std::uint64_t maxBytes = kNoSizeLimit);
    // Writes a UTF-8 text without byte-order mark (plain truncate-and-write).
    static bool WriteAllText(const std::string& path, std::string_view text);
    // As ReadAllText, the bytes as they are.
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(
        const std::string& path, std::uint64_t maxBytes = kNoSizeLimit);
    static bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

    // Replaces the file so that a reader sees either the old content or the new one, never a
    // mix: writes a temp file in the same folder, flushes and fsyncs it, renames it over the
    // target and fsyncs the folder.
    static bool ReplaceAtomically(const std::string& path, std::string_view content);

    static bool Exists(const std::string& path);
    static bool Delete(const std::string& path);
    // Moves (renames) a file, replacing the destination when it exists.
    static bool Move(const std::string& from, const std::string& to);
    static bool Copy(const std::string& from, const std::string& to);
    // Last write time as Unix milliseconds (UTC); nullopt when the file is missing.
    static std::optional<std::int64_t> LastWriteTimeUtcUnixMs(const std::string& path);

    static const std::string& LastError();

    // Test hook: called with the temp path after it is written and synced, before the rename.
    // Returning false abandons the replace there, as a kill at that moment would.
    using BeforeRenameHook = std::function<bool(const std::string& tempPath)>;
    static void SetBeforeRenameHookForTests(BeforeRenameHook hook);
};

class Directory {
  public:
    static bool Exists(const std::string& path);
    // Creates the folder and any missing parents; true when it exists afterwards.
    static bool Create(const std::string& path);
    // Files (not folders) directly inside `path` whose names match `pattern` ('*' and '?'
    // wildcards), as full paths sorted by name.
    static std::vector<std::string> GetFiles(const std::string& path,
                                             std::string_view pattern = "*");
    static bool DeleteAllFiles(const std::string& path);
    static bool DeleteRecursive(const std::string& path);
};

class Path {
  public:
    static std::string Combine(std::string_view a, std::string_view b);
    static std::string GetFileName(std::string_view path);
    static std::string GetDirectoryName(std::string_view path);
    static std::string GetExtension(std::string_view path);
    static std::string GetFileNameWithoutExtension(std::string_view path);
    // True when `name` is a plain file name: no separators, not "." or "..", no NUL.
    static bool IsPlainFileName(std::string_view name);
};

}  // namespace pev
