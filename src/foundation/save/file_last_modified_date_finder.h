#pragma once

#include <string>

#include "platform/base/date_time.h"

namespace pev {

struct FileLastModifiedDateFinder {
    // Sets `lastModifiedUtc` to the Unix epoch, then, when the file exists, to its last write
    // time (UTC). Returns whether the file exists.
    static bool TryGetFileLastModifiedTimeUtc(const std::string& filePath,
                                              DateTime& lastModifiedUtc);
};

}  // namespace pev
