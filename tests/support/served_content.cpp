/*
 * Builds a content catalogue in memory, writes it to a folder with its bundle files, and runs app
 * frames against real time. AddFolderBundle and AddEntry append to one JSON document, and the
 * bundle files are kept beside it. Nothing reaches the disk until Publish, which writes all that
 * was added so far and can be called again for another subfolder or stamp.
 */
#include "support/served_content.h"

#include <fstream>
#include <thread>
#include <vector>

#include "platform/content/content_hash.h"

namespace pev::test {

namespace fs = std::filesystem;

void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // Binary mode keeps the bytes equal to those that were sized and hashed for the catalogue. The
    // temporary stream closes at the end of the statement, so the file is flushed before the
    // function returns.
    std::ofstream(file, std::ios::binary) << text;
}

void ServedContent::AddFolderBundle(const std::string& name, const std::string& location,
                                    const std::map<std::string, std::string>& files) {
    nlohmann::json list = nlohmann::json::array();
    std::vector<std::pair<std::string, std::string>> hashes;
    std::int64_t total = 0;
    // A std::map iterates in key order, so the file list and the hash over it do not depend on the
    // order in which the caller named the files.
    for (const auto& [path, data] : files) {
        const auto hash = content::ContentHash::OfText(data);
        list.push_back({{"path", path}, {"size", data.size()}, {"hash", hash}});
        hashes.emplace_back(path, hash);
        total += static_cast<std::int64_t>(data.size());
    }
    bundleFiles_[name] = files;
    bundleLocations_[name] = location;
    doc_["bundles"].push_back({{"name", name},
                               {"location", location},
                               {"format", "folder"},
                               {"size", total},
                               {"hash", content::ContentHash::OfFileList(hashes)},
                               {"files", list}});
}

void ServedContent::AddEntry(const std::string& key, const std::string& bundle,
                             const std::string& location, const std::string& type) {
    // The bundle is recorded by name without a lookup, so an entry can be added before its bundle.
    doc_["entries"].push_back({{"key", key},
                               {"bundle", bundle},
                               {"location", location},
                               {"type", type},
                               {"labels", nlohmann::json::array()},
                               {"dependencies", nlohmann::json::array()}});
}

void ServedContent::Publish(const std::string& subfolder, const std::string& stamp) {
    const fs::path base = folder_ / subfolder;
    for (const auto& [name, files] : bundleFiles_) {
        // The bundle's folder is its location's last segment, under the published folder.
        const std::string& location = bundleLocations_[name];
        // "packs/core" gives "core". Without a slash, find_last_of returns npos, and adding 1
        // wraps to 0, so the whole location is used.
        const std::string leaf = location.substr(location.find_last_of('/') + 1);
        for (const auto& [path, data] : files) WriteFile(base / leaf / path, data);
    }
    WriteFile(base / "catalog_tolvane.json", doc_.dump(2));
    // The stamp is written as given, not computed from the document, so a test can publish the
    // same content under a new stamp or changed content under the old one.
    WriteFile(base / "catalog_tolvane.hash", stamp);
}

bool RunFramesUntil(TestApp& app, const std::function<bool()>& done,
                    std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds returns true without
    // running a frame, even with a limit of zero.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        app.RunFrame();
        // Gives worker threads real time to deliver between frames, and keeps the loop from
        // spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace pev::test
