#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/result.h"

namespace pev::content {

// Writes zip archives of whole files (the contact form's log archive). The archive is built in
// a temporary file beside the target and renamed over it only when complete, so a failure
// leaves whatever was at the target before and no temporary file.
class ZipWriter {
  public:
    // The block size the contact form copies its logs with.
    static constexpr std::size_t kDefaultBlockSize = 4096;

    struct Entry {
        // The name inside the archive: a plain file name (no separator, not "." or "..").
        std::string name;
        // The file whose bytes the entry holds.
        std::string sourcePath;
    };

    // Copies each source in blocks of `blockSize` bytes, compressed with the best deflate
    // level, into a new archive that replaces `target` whole. The failure names the entry or
    // the file that failed; nothing is written then. An empty list writes an empty archive.
    static Result<void> Write(const std::string& target, const std::vector<Entry>& entries,
                              std::size_t blockSize = kDefaultBlockSize);
};

}  // namespace pev::content
