#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "support/test_app.h"

namespace pev::test {

// A downloadable content folder as the build publishes it: a catalogue document with its
// stamp, and folder bundles with their files.
class ServedContent {
  public:
    explicit ServedContent(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // A folder bundle at `location` (relative to the catalogue, or starting with the remote
    // path marker) holding these files.
    void AddFolderBundle(const std::string& name, const std::string& location,
                         const std::map<std::string, std::string>& files);
    void AddEntry(const std::string& key, const std::string& bundle, const std::string& location,
                  const std::string& type = {});
    // Writes "catalog_tolvane.json" and "catalog_tolvane.hash" into `subfolder`; the bundle
    // files go under `subfolder` too.
    void Publish(const std::string& subfolder, const std::string& stamp);

    const std::filesystem::path& Folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
    std::map<std::string, std::map<std::string, std::string>> bundleFiles_;
    std::map<std::string, std::string> bundleLocations_;
    nlohmann::json doc_ = {{"bundles", nlohmann::json::array()},
                           {"entries", nlohmann::json::array()}};
};

void WriteFile(const std::filesystem::path& file, const std::string& text);

// Runs frames until `done` holds or `limit` of real time has passed (network replies come
// from worker threads in real time). Returns whether `done` held.
bool RunFramesUntil(TestApp& app, const std::function<bool()>& done,
                    std::chrono::milliseconds limit = std::chrono::seconds(60));

}  // namespace pev::test
