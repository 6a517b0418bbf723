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

struct PackedFile {
    std::string path;  // inside its bundle, '/'-separated
    std::string key;   // the path inside the assets folder without extension
    std::string hash;
    std::uintmax_t size = 0;
};

bool WriteText(const fs::path& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) error = "cannot write " + file.string();
    return static_cast<bool>(out);
}

std::string WithoutExtension(const fs::path& relative) {
    fs::path p = relative;
    p.replace_extension();
    return p.generic_string();
}

}  // namespace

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
    for (fs::recursive_directory_iterator it(assets, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    if (ec) {
        error = "cannot read " + assets.string() + ": " + ec.message();
        return false;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const fs::path relative = fs::relative(file, assets);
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
    const std::string text = catalog.dump(2) + "\n";
    return WriteText(output / (catalogName + ".json"), text, error) &&
           WriteText(output / (catalogName + ".hash"), content::ContentHash::OfText(text) + "\n",
                     error);
}

}  // namespace pev::tools
