/*
 * Holds the three names that locate a data set and derives the cache path from the first.
 */
#include "startup/remote_data/path_data.h"

#include <utility>

#include "platform/base/file_system.h"
#include "platform/engine/application.h"

namespace pev {

PathData::PathData(std::string persistentFileName, std::string remoteConfigKey,
                   std::string resourcesFilePath)
    : persistentFileName_(std::move(persistentFileName)),
      remoteConfigKey_(std::move(remoteConfigKey)),
      resourcesFilePath_(std::move(resourcesFilePath)) {}

// With a data folder of "/data", "lvlck" gives "/data/lvlck"; no extension is added and the name
// is not checked here.
std::string PathData::PersistentFilePath() const {
    return engine::Application::persistentDataPath() + "/" + persistentFileName_;
}

bool PathData::HasPlainPersistentFileName() const {
    return Path::IsPlainFileName(persistentFileName_);
}

}  // namespace pev
