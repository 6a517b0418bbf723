/*
 * Copies an input folder into folder bundles and writes a catalogue that maps keys to the packed
 * files. PackContent gathers and sorts the files, reads the optional key list, then hashes and
 * copies each file while noting its bundle, path and bare name. The catalogue is built only after
 * that loop, because a bare name is known to be unique only once all files are counted. The
 * catalogue and its stamp are written last, so a step that fails earlier leaves copied files but
 * no new catalogue.
 */
#include "content_packer.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/content_hash.h"

namespace pev::tools {
namespace fs = std::filesystem;
namespace {

constexpr const char* kRootBundle = "root";
// The input folder's own key list, as the shipped catalogue has one: its entries give files
// further keys (the rooms' guids), a type and labels. It is not content itself.
constexpr const char* kKeyList = "catalog.json";

struct ExtraKey {
    std::string key;
    nlohmann::ordered_json type;
    nlohmann::ordered_json labels;
};

// The extra keys by file location ('/'-separated, inside the input folder).
bool ReadKeyList(const fs::path& file, std::map<std::string, std::vector<ExtraKey>>& keys,
                 std::string& error) {
    // Exceptions are switched off in parse, so broken JSON comes back as a discarded value and is
    // reported through error.
    std::ifstream in(file, std::ios::binary);
    const auto document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = "not a JSON object: " + file.string();
        return false;
    }
    const auto entries = document.find("entries");
    if (entries == document.end()) return true;
    if (!entries->is_array()) {
        error = "\"entries\" is not a list in " + file.string();
        return false;
    }
    for (const auto& entry : *entries) {
        // On an entry that is not an object find returns end(), so both lookups can come before
        // the test of its type.
        const auto key = entry.find("key");
        const auto location = entry.find("location");
        if (!entry.is_object() || key == entry.end() || !key->is_string() ||
            location == entry.end() || !location->is_string()) {
            error = "an entry without a text key and location in " + file.string();
            return false;
        }
        // A null type or labels means none was given, and PackContent then leaves the field out.
        ExtraKey extra{key->get<std::string>(), nullptr, nullptr};
        if (auto type = entry.find("type"); type != entry.end()) extra.type = *type;
        if (auto labels = entry.find("labels"); labels != entry.end()) extra.labels = *labels;
        keys[location->get<std::string>()].push_back(std::move(extra));
    }
    return true;
}

struct PackedFile {
    std::string path;  // inside its bundle, '/'-separated
    std::string key;   // the path inside the assets folder without extension
    std::string hash;
    std::uintmax_t size = 0;
};

bool WriteText(const fs::path& file, const std::string& text, std::string& error) {
    // Binary mode keeps line ends as they are, so the catalogue on disk has the same bytes as the
    // text that was hashed.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // close flushes the buffer, so a full disk shows in the stream state tested next.
    out.close();
    if (!out) error = "cannot write " + file.string();
    return static_cast<bool>(out);
}

// Only the last extension goes: rooms/a.b.json gives rooms/a.b.
std::string WithoutExtension(const fs::path& relative) {
    fs::path p = relative;
    p.replace_extension();
    return p.generic_string();
}

}  // namespace

// The output folder is not emptied first: files of an earlier run stay unless overwritten, though
// the new catalogue does not list them. It must already exist when there is nothing to pack, as
// only the copy loop creates folders.
bool PackContent(const fs::path& assets, const fs::path& output, const std::string& catalogName,
                 std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(assets, ec)) {
        error = "not a folder: " + assets.string();
        return false;
    }
    std::map<std::string, std::vector<PackedFile>> bundles;
    std::map<std::string, int> bareNames;
    std::vector<fs::path> files;
    // increment(ec) reports an unreadable folder through ec, where ++ would throw.
    for (fs::recursive_directory_iterator it(assets, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    if (ec) {
        error = "cannot read " + assets.string() + ": " + ec.message();
        return false;
    }
    // Directory order is unspecified; sorting gives the same catalogue text, and so the same
    // stamp, for the same input.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::vector<ExtraKey>> extraKeys;
    // Read before the first copy, so a malformed list fails with nothing written.
    if (fs::is_regular_file(assets / kKeyList, ec) &&
        !ReadKeyList(assets / kKeyList, extraKeys, error))
        return false;
    // The key list names files by their place in the input, the catalogue by bundle and path
    // inside it. This map turns rooms/a/hall.json into rooms and a/hall.json.
    std::map<std::string, std::pair<std::string, std::string>>
        packedAt;  // location -> bundle, path
    for (const fs::path& file : files) {
        const fs::path relative = fs::relative(file, assets);
        // Only the list at the top is skipped; rooms/catalog.json is packed like other files.
        if (relative == fs::path(kKeyList)) continue;
        auto part = relative.begin();
        const bool atTop = std::next(part) == relative.end();
        const std::string bundle = atTop ? kRootBundle : part->string();
        const fs::path inBundle = atTop ? relative : fs::relative(file, assets / bundle);
        const auto hash = content::ContentHash::OfFile(file);
        if (!hash) {
            error = "cannot read " + file.string();
            return false;
        }
        const fs::path target = output / bundle / inBundle;
        fs::create_directories(target.parent_path(), ec);
        if (ec || !fs::copy_file(file, target, fs::copy_options::overwrite_existing, ec)) {
            error = "cannot write " + target.string() + (ec ? ": " + ec.message() : "");
            return false;
        }
        bundles[bundle].push_back(
            {inBundle.generic_string(), WithoutExtension(relative), *hash, fs::file_size(file)});
        packedAt[relative.generic_string()] = {bundle, inBundle.generic_string()};
        ++bareNames[file.stem().string()];
    }

    nlohmann::ordered_json catalog;
    catalog["bundles"] = nlohmann::ordered_json::array();
    catalog["entries"] = nlohmann::ordered_json::array();
    for (const auto& [name, packed] : bundles) {
        std::vector<std::pair<std::string, std::string>> list;
        std::uintmax_t size = 0;
        nlohmann::ordered_json fileList = nlohmann::ordered_json::array();
        for (const PackedFile& f : packed) {
            list.emplace_back(f.path, f.hash);
            size += f.size;
            fileList.push_back({{"path", f.path}, {"size", f.size}, {"hash", f.hash}});
            const std::string bare = fs::path(f.key).filename().string();
            // A lone rooms/hall.json gets the keys rooms/hall and hall. With a hall.png anywhere
            // else the count is 2 and neither gets the bare key. A file at the top already has its
            // bare name as key, so the second test keeps it from being entered twice.
            const bool uniqueBare = bareNames[bare] == 1 && bare != f.key;
            nlohmann::ordered_json entry{{"key", f.key}, {"bundle", name}, {"location", f.path}};
            catalog["entries"].push_back(entry);
            if (uniqueBare) {
                entry["key"] = bare;
                catalog["entries"].push_back(entry);
            }
        }
        catalog["bundles"].push_back({{"name", name},
                                      {"location", name},
                                      {"format", "folder"},
                                      {"size", size},
                                      {"hash", content::ContentHash::OfFileList(std::move(list))},
                                      {"files", fileList}});
    }
    for (const auto& [location, keys] : extraKeys) {
        auto at = packedAt.find(location);
        if (at == packedAt.end()) {
            error = std::string(kKeyList) + " names a file that is not there: " + location;
            return false;
        }
        for (const ExtraKey& extra : keys) {
            nlohmann::ordered_json entry{
                {"key", extra.key}, {"bundle", at->second.first}, {"location", at->second.second}};
            if (!extra.type.is_null()) entry["type"] = extra.type;
            if (!extra.labels.is_null()) entry["labels"] = extra.labels;
            catalog["entries"].push_back(entry);
        }
    }
    // The stamp covers the exact text, final newline included, so a change of indentation or field
    // order changes it too. It is written only once the catalogue has been.
    const std::string text = catalog.dump(2) + "\n";
    return WriteText(output / (catalogName + ".json"), text, error) &&
           WriteText(output / (catalogName + ".hash"), content::ContentHash::OfText(text) + "\n",
                     error);
}

}  // namespace pev::tools
