/*
 * Turns a catalogue document or a plain folder into an immutable index of entries and bundles.
 * Parse reads the bundles, then the entries that refer to them, then prunes dependencies, and
 * calls Index last. FromFolder builds on Parse and adds an entry for files the document does not
 * cover. A bad bundle or entry is logged and left out while the rest stays usable; only a document
 * that is not a JSON object yields null. Returned entry and bundle pointers point into the
 * catalogue and live no longer than it does.
 */
#include "platform/content/content_catalog.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/content/content_address.h"
#include "platform/content/content_hash.h"
#include "platform/engine/debug.h"

namespace pev::content {
namespace {

using engine::Debug;
using nlohmann::json;

// A missing member and one of another type both read as empty, so callers test for emptiness
// alone.
std::string Text(const json& o, const char* name) {
    auto it = o.find(name);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<std::string> TextList(const json& o, const char* name) {
    std::vector<std::string> out;
    auto it = o.find(name);
    if (it == o.end() || !it->is_array()) return out;
    for (const auto& v : *it) {
        if (v.is_string()) out.push_back(v.get<std::string>());
    }
    return out;
}

// -1 stands for a missing or non-integer size, which lets ReadBundle refuse it together with
// negative ones.
std::int64_t Size(const json& o) {
    auto it = o.find("size");
    return it != o.end() && it->is_number_integer() ? it->get<std::int64_t>() : -1;
}

// Shipped content is plain files under the folder; a bundle name is a plain file name.
bool IsPlainName(const std::string& name) {
    return IsSafeRelativePath(name) && name.find('/') == std::string::npos;
}

// Checks one bundle and fills `out` as it goes, so on false `out` is half filled and must be
// dropped. The name is read first because `fail` prints it. Name and hash become folder names in
// BundleCache::PathOf, which is why both must have a strict form.
bool ReadBundle(const json& b, const std::string& catalog, BundleInfo& out) {
    out.name = Text(b, "name");
    out.location = Text(b, "location");
    const std::string format = Text(b, "format");
    out.size = Size(b);
    out.hash = Text(b, "hash");
    auto fail = [&](const std::string& why) {
        Debug::LogErrorFormat("Catalogue {}: bundle '{}' left out: {}", catalog, out.name, why);
        return false;
    };
    if (!IsPlainName(out.name)) return fail("the name is not a plain file name");
    if (out.location.empty()) return fail("it has no location");
    if (!ContentAddress::IsAbsolute(out.location) && out.location.find("://") != std::string::npos)
        return fail("unsupported address " + out.location);
    if (format.empty() || format == "zip") {
        out.format = BundleFormat::Zip;
    } else if (format == "folder") {
        out.format = BundleFormat::Folder;
    } else {
        return fail("unknown format '" + format + "'");
    }
    if (out.size < 0) return fail("it has no size");
    if (!ContentHash::IsWellFormed(out.hash)) return fail("its hash is not a SHA-256 hex digest");
    // A folder bundle has no single archive to hash, so its hash is computed from the list of
    // paths and file hashes. Checking it here ties each listed file to the bundle's hash. The
    // sizes must add up too: files of 10 and 20 bytes need a bundle size of 30.
    if (out.format == BundleFormat::Folder) {
        auto files = b.find("files");
        if (files == b.end() || !files->is_array() || files->empty())
            return fail("a folder bundle must list its files");
        std::int64_t total = 0;
        std::vector<std::pair<std::string, std::string>> list;
        for (const auto& f : *files) {
            if (!f.is_object()) return fail("a file entry is not an object");
            BundleFile bf{Text(f, "path"), Size(f), Text(f, "hash")};
            if (!IsSafeRelativePath(bf.path)) return fail("unsafe file path '" + bf.path + "'");
            if (bf.size < 0 || !ContentHash::IsWellFormed(bf.hash))
                return fail("file '" + bf.path + "' needs a size and a hash");
            total += bf.size;
            list.emplace_back(bf.path, bf.hash);
            out.files.push_back(std::move(bf));
        }
        if (total != out.size) return fail("its size is not the sum of its files");
        if (ContentHash::OfFileList(list) != out.hash)
            return fail("its hash does not match its file list");
    }
    return true;
}

}  // namespace

std::shared_ptr<const ContentCatalog> ContentCatalog::Parse(std::string_view text, std::string id,
                                                            std::string address, bool builtIn) {
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception.
    auto doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogErrorFormat("Catalogue {} at {} is not a valid catalogue document.", id, address);
        return nullptr;
    }
    auto cat = std::make_shared<ContentCatalog>();
    cat->id_ = std::move(id);
    cat->address_ = std::move(address);
    cat->builtIn_ = builtIn;

    // Bundles come before entries because an entry is accepted only if its bundle is already in
    // bundles_. A missing or mistyped list counts as empty, not as an error.
    if (auto bundles = doc.find("bundles"); bundles != doc.end() && bundles->is_array()) {
        for (const auto& b : *bundles) {
            if (builtIn) {
                Debug::LogErrorFormat("Catalogue {}: shipped content cannot name bundles.",
                                      cat->id_);
                break;
            }
            BundleInfo info;
            if (!b.is_object() || !ReadBundle(b, cat->id_, info)) continue;
            if (cat->bundles_.count(info.name)) {
                Debug::LogErrorFormat("Catalogue {}: bundle '{}' is listed twice.", cat->id_,
                                      info.name);
                continue;
            }
            cat->bundles_.emplace(info.name, std::move(info));
        }
    }
    std::set<std::string> keys;
    if (auto entries = doc.find("entries"); entries != doc.end() && entries->is_array()) {
        for (const auto& e : *entries) {
            if (!e.is_object()) continue;
            CatalogEntry entry{Text(e, "key"),        Text(e, "location"),
                               Text(e, "type"),       Text(e, "bundle"),
                               TextList(e, "labels"), TextList(e, "dependencies")};
            auto fail = [&](const std::string& why) {
                Debug::LogErrorFormat("Catalogue {}: entry '{}' left out: {}", cat->id_, entry.key,
                                      why);
            };
            if (entry.key.empty()) {
                fail("it has no key");
            } else if (!IsSafeRelativePath(entry.location)) {
                fail("unsafe location '" + entry.location + "'");
            } else if (!entry.bundle.empty() && !cat->bundles_.count(entry.bundle)) {
                fail("unknown bundle '" + entry.bundle + "'");
            } else if (entry.bundle.empty() && !builtIn) {
                // Shipped catalogues hold no bundles, so their entries must leave the bundle
                // empty; downloaded ones must name one. No entry can thus pass without a known
                // source.
                fail("a downloaded catalogue must place every entry in a bundle");
            } else if (!keys.insert(entry.key).second) {
                fail("the key is listed twice");
            } else {
                cat->entries_.push_back(std::move(entry));
            }
        }
    }
    // Dependencies must name keys of the same catalogue.
    for (auto& entry : cat->entries_) {
        // Done once all entries are read, so an entry may depend on one listed after it. An
        // unknown dependency is dropped but the entry stays.
        std::erase_if(entry.dependencies, [&](const std::string& d) {
            if (keys.count(d)) return false;
            Debug::LogErrorFormat("Catalogue {}: entry '{}' depends on unknown key '{}'.", cat->id_,
                                  entry.key, d);
            return true;
        });
    }
    cat->Index();
    return cat;
}

// Never returns null: a missing or invalid document, or a missing folder, still gives a built-in
// catalogue, if need be an empty one.
std::shared_ptr<const ContentCatalog> ContentCatalog::FromFolder(
    const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const std::string address = ContentAddress::FromFilePath(folder);
    std::shared_ptr<ContentCatalog> cat;
    std::error_code ec;
    const fs::path doc = folder / kBuiltInDocument;
    if (fs::is_regular_file(doc, ec)) {
        std::ifstream in(doc, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (auto parsed = Parse(text.str(), kBuiltInId, address, true)) {
            // Parse returns a const catalogue, so a copy is made to add the files to. The copied
            // index holds positions, not pointers, and stays valid until Index rebuilds it.
            cat = std::make_shared<ContentCatalog>(*parsed);
        }
    }
    if (!cat) {
        cat = std::make_shared<ContentCatalog>();
        cat->id_ = kBuiltInId;
        cat->address_ = address;
        cat->builtIn_ = true;
    }
    if (!fs::is_directory(folder, ec)) {
        Debug::LogWarningFormat("Shipped content folder {} does not exist.", folder.string());
        cat->Index();
        return cat;
    }

    std::set<std::string> keys;
    // Keys from the document are reserved first, so a file can never take over a key that the
    // document defines.
    for (const auto& e : cat->entries_) keys.insert(e.key);
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        const auto name = it->path().filename().string();
        if (!name.empty() && name.front() == '.') {
            // Skipping the entry alone would still descend into it, so a dot folder must also be
            // closed to the recursion.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        auto rel = it->path().lexically_relative(folder).generic_string();
        if (rel == kBuiltInDocument || !IsSafeRelativePath(rel)) continue;
        files.push_back(std::move(rel));
    }
    // Folder order differs between systems. Sorting makes the winner of a shared key predictable:
    // of "ui/a.json" and "ui/a.png" the first gets "ui/a" and the second gets no key.
    std::sort(files.begin(), files.end());
    std::map<std::string, int> stemCount;
    for (const auto& f : files) ++stemCount[fs::path(f).stem().string()];
    for (const auto& f : files) {
        const std::string withoutExt =
            (fs::path(f).parent_path() / fs::path(f).stem()).generic_string();
        const std::string stem = fs::path(f).stem().string();
        // Each file is offered its path without extension and its bare stem. "ui/logo.png" answers
        // to "ui/logo" and "logo", but if "fx/logo.png" exists too, "logo" is ambiguous and
        // neither gets it. A "logo.png" directly in the folder keeps "logo" in any case, since
        // there the stem is its full path.
        for (const std::string& key : {withoutExt, stem}) {
            if (key == stem && key != withoutExt && stemCount[stem] > 1) continue;
            if (!keys.insert(key).second) continue;
            cat->entries_.push_back(CatalogEntry{key, f, {}, {}, {}, {}});
        }
    }
    cat->Index();
    return cat;
}

// Stores positions in entries_, so it must run again after entries are added or moved. Positions
// under a label rise in list order, and a label exists only with at least one entry.
void ContentCatalog::Index() {
    byKey_.clear();
    byLabel_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        byKey_.emplace(entries_[i].key, i);
        for (const auto& l : entries_[i].labels) byLabel_[l].push_back(i);
    }
}

// A key wins over a label of the same text; for a label the first listed entry is returned.
const CatalogEntry* ContentCatalog::Find(const std::string& key) const {
    if (auto it = byKey_.find(key); it != byKey_.end()) return &entries_[it->second];
    if (auto it = byLabel_.find(key); it != byLabel_.end()) return &entries_[it->second.front()];
    return nullptr;
}

// Gives the entry with that key first, then those with that label, none twice. If entry 0 has
// label "ui", entry 1 has key "ui" and entry 2 has label "ui", the result is 1, 0, 2.
std::vector<const CatalogEntry*> ContentCatalog::FindAll(const std::string& keyOrLabel) const {
    std::vector<const CatalogEntry*> out;
    std::set<std::size_t> seen;
    if (auto it = byKey_.find(keyOrLabel); it != byKey_.end()) {
        out.push_back(&entries_[it->second]);
        seen.insert(it->second);
    }
    if (auto it = byLabel_.find(keyOrLabel); it != byLabel_.end()) {
        for (auto i : it->second) {
            if (seen.insert(i).second) out.push_back(&entries_[i]);
        }
    }
    return out;
}

const BundleInfo* ContentCatalog::Bundle(const std::string& name) const {
    auto it = bundles_.find(name);
    return it == bundles_.end() ? nullptr : &it->second;
}

// Walks the dependencies with an explicit stack and collects each bundle once, the entry's own
// first. If a in bundle X and b in bundle Y depend on each other, it yields X, Y and stops when a
// comes up again. An entry without a bundle adds none but its dependencies are still followed.
std::vector<const BundleInfo*> ContentCatalog::BundlesFor(const CatalogEntry& entry) const {
    std::vector<const BundleInfo*> out;
    std::set<std::string> names;
    std::set<std::string> visited;
    std::vector<const CatalogEntry*> todo{&entry};
    while (!todo.empty()) {
        const CatalogEntry* e = todo.back();
        todo.pop_back();
        if (!visited.insert(e->key).second) continue;  // dependency cycles end here
        if (!e->bundle.empty() && names.insert(e->bundle).second) {
            if (const auto* b = Bundle(e->bundle)) out.push_back(b);
        }
        for (const auto& d : e->dependencies) {
            if (auto it = byKey_.find(d); it != byKey_.end()) todo.push_back(&entries_[it->second]);
        }
    }
    return out;
}

std::vector<std::string> ContentCatalog::Keys() const {
    std::vector<std::string> out;
    out.reserve(byKey_.size() + byLabel_.size());
    for (const auto& [k, i] : byKey_) out.push_back(k);
    for (const auto& [l, v] : byLabel_) {
        // A text that is both key and label is listed once, so the reserved size is an upper
        // bound.
        if (!byKey_.count(l)) out.push_back(l);
    }
    return out;
}

}  // namespace pev::content
