#pragma once

#include <string>

namespace pev {

// Where one service-data set lives: its cache file in the data folder, its remote
// configuration key and its built-in default resource.
class PathData {
  public:
    PathData() = default;
    PathData(std::string persistentFileName, std::string remoteConfigKey,
             std::string resourcesFilePath);

    // The cache file's name in the data folder, without folder or extension ("lvlck").
    const std::string& PersistentFileName() const { return persistentFileName_; }
    // The remote-configuration key whose string value is the remote copy.
    const std::string& RemoteConfigKey() const { return remoteConfigKey_; }
    // The built-in default text resource ("levelUnlockConfig").
    const std::string& ResourcesFilePath() const { return resourcesFilePath_; }

    // The data folder, "/", then the file name.
    std::string PersistentFilePath() const;
    // Only a plain file name may be used as the cache: a name with separators or ".." would
    // read or write outside the data folder.
    bool HasPlainPersistentFileName() const;

  private:
    std::string persistentFileName_;
    std::string remoteConfigKey_;
    std::string resourcesFilePath_;
};

}  // namespace pev
