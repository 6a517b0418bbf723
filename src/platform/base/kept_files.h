#pragma once

#include <string>

#include "platform/base/result.h"

// Care of the files beside a data file: the copies of unreadable files kept for inspection
// and the temp files that a killed atomic replace leaves behind.
namespace pev::kept_files {

// At most this many bad copies per file: ".bad", ".bad.1" ... ".bad.4".
inline constexpr int kMaxBadCopies = 5;

struct BadCopy {
    std::string path;   // where the bytes are kept
    bool moved = true;  // false: copied, the unreadable file is still at its path
};

// The first free name of path + ".bad", ".bad.1", ...; when all are taken, the last one
// (older copies are never replaced: the first one is most often the player's real data).
std::string BadCopyPath(const std::string& path);

// Keeps an unreadable file under BadCopyPath: moved there, or copied when it cannot be
// moved. Fails (with both reasons) when neither works; the file is then untouched.
Result<BadCopy> KeepBadCopy(const std::string& path);

// True for "<name>.<16 hex digits>.tmp", the temp name of File::ReplaceAtomically.
bool IsReplaceTempName(const std::string& fileName);

// Deletes the temp files of atomic replaces in `folder` (not its subfolders) that were last
// written before this process started: a killed write leaves them for ever, while a newer
// one may belong to a write of this run. Returns how many were deleted.
int SweepStaleTempFiles(const std::string& folder);

}  // namespace pev::kept_files
