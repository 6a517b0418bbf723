/*
 * Builds the content that the tests download. RemoteContent writes bundles into a folder and
 * collects their descriptions in a JSON document, and Publish then saves that document as the
 * catalogue. ContentTest serves a folder over a local HTTP server and creates content systems that
 * complete their work on the test's main queue. Bundle files reach the disk at once, but the
 * catalogue changes only on Publish, so it has to be called after the last addition.
 */
#include "platform/content/content_fixture.h"

#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/content/content_hash.h"

namespace pev::test {

namespace fs = std::filesystem;

void WriteZip(const fs::path& file, const std::vector<ZipEntry>& entries) {
    int err = 0;
    // Truncating means that an archive already at this path is replaced, not extended.
    zip_t* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) throw std::runtime_error("cannot create zip");
    for (const auto& e : entries) {
        // The library does not copy or free this buffer and reads it only when the archive is
        // closed, so the entries must stay alive and unchanged until then.
        zip_source_t* src = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
        zip_int64_t idx =
            zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (idx < 0) throw std::runtime_error("cannot add " + e.name);
        // Stored, not deflated: the archive is as big as its files, so transfers take time.
        zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_STORE, 0);
        if (e.symlink) {
            // Unix keeps the file mode in the upper 16 bits of the attributes. With the link type
            // set there, the entry's data is read as the target of the link.
            zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        }
    }
    // The archive is written here; until this call succeeds there is no finished file to hash or
    // measure.
    if (zip_close(za) != 0) throw std::runtime_error("cannot write zip");
}

// A file that cannot be opened gives an empty string, the same as an empty file. Binary mode keeps
// the bytes as they are.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk when the
    // function returns.
    std::ofstream(file, std::ios::binary) << text;
}

std::int64_t RemoteContent::AddZipBundle(const std::string& name,
                                         const std::map<std::string, std::string>& files,
                                         std::string location) {
    if (location.empty()) location = name + ".zip";
    std::vector<ZipEntry> entries;
    for (const auto& [path, data] : files) entries.push_back({path, data});
    const fs::path archive = folder_ / location;
    // The location may contain folders, which have to exist before the archive is written.
    fs::create_directories(archive.parent_path());
    WriteZip(archive, entries);
    // The hash is taken from the finished archive, so the catalogue entry matches the bytes that
    // are served. The size is returned for tests that check transfers.
    AddRawBundle(name, archive, *content::ContentHash::OfFile(archive), location);
    return static_cast<std::int64_t>(fs::file_size(archive));
}

// Records the hash exactly as given, without comparing it, so a test can list a bundle whose hash
// is wrong. The archive must already exist, because its size is read from disk.
void RemoteContent::AddRawBundle(const std::string& name, const fs::path& archive, std::string hash,
                                 std::string location) {
    if (location.empty()) location = name + ".zip";
    doc_["bundles"].push_back({{"name", name},
                               {"location", location},
                               {"format", "zip"},
                               {"size", static_cast<std::int64_t>(fs::file_size(archive))},
                               {"hash", hash}});
}

void RemoteContent::AddFolderBundle(const std::string& name,
                                    const std::map<std::string, std::string>& files) {
    // Starts as an explicit array, so that a bundle without files is written as [] and not as
    // null.
    nlohmann::json list = nlohmann::json::array();
    std::vector<std::pair<std::string, std::string>> hashes;
    std::int64_t total = 0;
    for (const auto& [path, data] : files) {
        WriteText(folder_ / name / path, data);
        // Text is written in binary mode, so the hash of the string is also the hash of the file.
        const auto h = content::ContentHash::OfText(data);
        list.push_back({{"path", path}, {"size", data.size()}, {"hash", h}});
        hashes.emplace_back(path, h);
        total += static_cast<std::int64_t>(data.size());
    }
    // The size is the sum of the files and the hash covers the list of paths and hashes, in the
    // sorted order of the map. Files "a" with 3 bytes and "b" with 4 give size 7.
    doc_["bundles"].push_back({{"name", name},
                               {"location", name},
                               {"format", "folder"},
                               {"size", total},
                               {"hash", content::ContentHash::OfFileList(hashes)},
                               {"files", list}});
}

// Adds the entry without checks, so a test can name a bundle or dependency that does not exist.
void RemoteContent::AddEntry(const std::string& key, const std::string& bundle,
                             const std::string& location, std::vector<std::string> labels,
                             std::string type, std::vector<std::string> dependencies) {
    doc_["entries"].push_back({{"key", key},
                               {"bundle", bundle},
                               {"location", location},
                               {"labels", labels},
                               {"type", type},
                               {"dependencies", dependencies}});
}

// The stamp is whatever the caller passes and is not computed from the catalogue, so the test
// decides whether a new catalogue also shows a new stamp.
void RemoteContent::Publish(const std::string& stamp, const std::string& name) {
    WriteText(folder_ / (name + ".json"), doc_.dump(2));
    WriteText(folder_ / (name + ".hash"), stamp);
}

// The server needs the path of the served folder, so that member has to be constructed before it.
ContentTest::ContentTest() : server(std::make_unique<LocalHttpServer>(served.Path())) {
    if (!server->Start()) throw std::runtime_error("cannot start the local server");
}

// Each call uses the same shipped and cache folders, so a second system finds what the first one
// stored, as after a restart.
std::unique_ptr<content::ContentSystem> ContentTest::MakeSystem(std::string remoteAddress) {
    content::ContentSettings s;
    s.builtInFolder = shipped.Path();
    s.cacheFolder = data.File("content");
    s.remoteCatalogAddress = std::move(remoteAddress);
    s.requestTimeoutSeconds = 5;
    s.post = main.Poster();
    return std::make_unique<content::ContentSystem>(s);
}

bool ContentTest::Complete(const content::AsyncOperationHandle<>& handle,
                           std::chrono::milliseconds limit) {
    // Runs the main queue while waiting, since completions arrive there. An invalid handle ends
    // the wait too: a released one never reports done, and the wait would last until the limit.
    return main.RunUntil([&] { return !handle.IsValid() || handle.IsDone(); }, limit);
}

bool ContentTest::CacheHasNoPartialFiles(const content::ContentSystem& system) const {
    // With an error code, a folder that does not exist yet is an ordinary answer and not an
    // exception.
    std::error_code ec;
    const fs::path tmp = fs::path(system.CacheFolder()) / "tmp";
    if (fs::exists(tmp, ec) && !fs::is_empty(tmp, ec)) return false;
    const fs::path bundles = fs::path(system.CacheFolder()) / "bundles";
    if (!fs::exists(bundles, ec)) return true;
    // Every bundle folder holds only complete versions (named by their hash).
    for (const auto& b : fs::directory_iterator(bundles, ec)) {
        for (const auto& v : fs::directory_iterator(b.path(), ec)) {
            // Looks only at the name, which must be a well-formed hash; the contents are not
            // hashed again.
            if (!content::ContentHash::IsWellFormed(v.path().filename().string())) return false;
        }
    }
    return true;
}

// Follows the chain of wrapped errors to its end: if A wraps B and B wraps C, the result is C. An
// error that wraps nothing comes back unchanged.
std::exception_ptr Innermost(std::exception_ptr error) {
    while (auto inner = content::InnerException(error)) error = inner;
    return error;
}

}  // namespace pev::test
