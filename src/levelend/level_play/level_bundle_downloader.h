#pragma once

#include "platform/tasks/frame_task.h"

namespace pev {

// Makes a level's content local: true when its asset key is already local, or when its
// download ends well within the soft time-out. Main thread; resumes at a frame's drain at the
// earliest, even for a local key.
class LevelBundleDownloader {
  public:
    static constexpr int kSoftTimeoutSeconds = 10;

    virtual ~LevelBundleDownloader() = default;
    virtual tasks::FrameTask<bool> DownloadLevelAsync(int level);
};

}  // namespace pev
