#include "foundation/save/file_last_modified_date_finder.h"

#include <stdexcept>

#include "foundation/time/date_time_common.h"
#include "platform/base/file_system.h"

namespace pev {

bool FileLastModifiedDateFinder::TryGetFileLastModifiedTimeUtc(const std::string& filePath,
                                                               DateTime& lastModifiedUtc) {
    lastModifiedUtc = Common::UnixEpoch();
    if (!File::Exists(filePath)) return false;
    if (const auto ms = File::LastWriteTimeUtcUnixMs(filePath)) {
        // A stamp outside the calendar (a broken file system) keeps the epoch.
        try {
            lastModifiedUtc = DateTime::FromUnixMilliseconds(*ms);
        } catch (const std::out_of_range&) {
        }
    }
    return true;
}

}  // namespace pev
