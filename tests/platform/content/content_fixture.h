#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/content_system.h"
#include "platform/net/main_queue.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace pev::test {

// Writes zip archives entry by entry; names are stored exactly as given, so tests can
// build hostile archives too.
struct ZipEntry {
    std::string name;
    std::string data;
    bool symlink = false;
};
void WriteZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries);
std::string ReadAll(const std::filesystem::path& file);
void WriteText(const std::filesystem::path& file, const std::string& text);

// A downloadable content folder: catalogue, stamp and bundles, as the build would publish it.
class RemoteContent {
  public:
    explicit RemoteContent(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // A zip bundle with these files; returns its size. `location` defaults to "<name>.zip".
    std::int64_t AddZipBundle(const std::string& name,
                              const std::map<std::string, std::string>& files,
                              std::string location = {});
    // A bundle from an archive written elsewhere, with the hash the catalogue should carry.
    void AddRawBundle(const std::string& name, const std::filesystem::path& archive,
                      std::string hash, std::string location = {});
    // A folder bundle with these files.
    void AddFolderBundle(const std::string& name, const std::map<std::string, std::string>& files);
    void AddEntry(const std::string& key, const std::string& bundle, const std::string& location,
                  std::vector<std::string> labels = {}, std::string type = {},
                  std::vector<std::string> dependencies = {});
    // Writes "<name>.json" and "<name>.hash" (the stamp); call again after a change.
    void Publish(const std::string& stamp, const std::string& name = "catalog_tolvane");

    const std::filesystem::path& Folder() const { return folder_; }
    nlohmann::json& Document() { return doc_; }

  private:
    std::filesystem::path folder_;
    nlohmann::json doc_ = {{"bundles", nlohmann::json::array()},
                           {"entries", nlohmann::json::array()}};
};

// A content system over a temp shipped folder, a temp data folder and a local server.
class ContentTest {
  public:
    ContentTest();

    std::unique_ptr<content::ContentSystem> MakeSystem(std::string remoteAddress = {});
    std::string ServerAddress(const std::string& file = "catalog_tolvane.json") const {
        return server->BaseUrl() + "/" + file;
    }

    // Drains the main queue until the handle completes.
    bool Complete(const content::AsyncOperationHandle<>& handle,
                  std::chrono::milliseconds limit = std::chrono::seconds(60));

    bool CacheHasNoPartialFiles(const content::ContentSystem& system) const;

    TempFolder shipped;
    TempFolder served;
    TempFolder data;
    MainQueue main;
    RemoteContent remote{served.Path()};
    std::unique_ptr<LocalHttpServer> server;
};

// The innermost exception of a failure chain.
std::exception_ptr Innermost(std::exception_ptr error);

template <class E>
bool ChainHas(std::exception_ptr error) {
    while (error) {
        try {
            std::rethrow_exception(error);
        } catch (const E&) {
            return true;
        } catch (...) {
        }
        error = content::InnerException(error);
    }
    return false;
}

}  // namespace pev::test
