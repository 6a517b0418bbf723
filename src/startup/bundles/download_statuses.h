#pragma once

#include "platform/content/async_operation_status.h"

namespace pev {

// The fixed statuses of a downloader with no download running. Both count one byte, so in a
// sum of progress an idle downloader is 0 of 1 byte and an ended one 1 of 1 byte.
struct DownloadStatuses {
    static constexpr content::DownloadStatus DownloadNotStarted{1, 0, false};
    static constexpr content::DownloadStatus DownloadComplete{1, 1, true};
};

}  // namespace pev
