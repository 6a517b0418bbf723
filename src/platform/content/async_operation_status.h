#pragma once

#include <algorithm>
#include <cstdint>

namespace pev::content {

// The outcome of a content operation, with the values the game stores and compares.
enum class AsyncOperationStatus : std::int32_t { None = 0, Succeeded = 1, Failed = 2 };

inline const char* ToString(AsyncOperationStatus status) {
    switch (status) {
        case AsyncOperationStatus::None:
            return "None";
        case AsyncOperationStatus::Succeeded:
            return "Succeeded";
        case AsyncOperationStatus::Failed:
            return "Failed";
    }
    return "Unknown";
}

// Bytes of a dependency download: what must come in, what has come in, and whether the
// operation has ended.
struct DownloadStatus {
    std::int64_t TotalBytes = 0;
    std::int64_t DownloadedBytes = 0;
    bool IsDone = false;

    // 0 to 1; a download with nothing to fetch is complete once done.
    float Percent() const {
        if (TotalBytes > 0) {
            return std::clamp(static_cast<float>(DownloadedBytes) / static_cast<float>(TotalBytes),
                              0.0f, 1.0f);
        }
        return IsDone ? 1.0f : 0.0f;
    }
};

}  // namespace pev::content
