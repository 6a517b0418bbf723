#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pev::content {

enum class BundleFormat { Zip, Folder };

struct BundleFile {
    std::string path;  // inside the bundle
    std::int64_t size = 0;
    std::string hash;
};

// A downloadable package: a zip archive, or a folder whose files the catalogue lists.
struct BundleInfo {
    std::string name;      // a plain file name; the cache folder is named after it
    std::string location;  // address as written: relative to the catalogue, or absolute
    BundleFormat format = BundleFormat::Zip;
    std::int64_t size = 0;
    std::string hash;               // SHA-256 of the archive, or of the folder's file list
    std::vector<BundleFile> files;  // folder bundles only
};

struct CatalogEntry {
    std::string key;
    std::string location;  // relative to its bundle, or to the catalogue folder when loose
    std::string type;      // asset type name; empty when any loader may read it
    std::string bundle;    // empty for a loose (shipped) file
    std::vector<std::string> labels;
    std::vector<std::string> dependencies;  // keys whose bundles this entry also needs
};

// One catalogue: which keys exist, where their content is, and what must be downloaded.
// Immutable once built, so worker threads may read it freely.
//
// Document form:
//   { "bundles": [ { "name", "location", "format": "zip"|"folder", "size", "hash",
//                    "files": [ { "path", "size", "hash" } ] } ],
//     "entries": [ { "key", "location", "type", "bundle", "labels", "dependencies" } ] }
class ContentCatalog {
  public:
    static constexpr const char* kBuiltInId = "BuiltIn";
    static constexpr const char* kBuiltInDocument = "catalog.json";

    // Null when the text is not a catalogue document. Entries and bundles that fail a check
    // (unsafe location, missing bundle, malformed hash) are left out with a logged error.
    // A shipped catalogue may not name bundles.
    static std::shared_ptr<const ContentCatalog> Parse(std::string_view json, std::string id,
                                                       std::string address, bool builtIn);
    // The shipped content: every file under `folder` is an entry keyed by its path without
    // extension ("levels/Level_1") and, when no other file shares it, by its bare name
    // ("Level_1"). An optional "catalog.json" there adds labels, types and other keys.
    static std::shared_ptr<const ContentCatalog> FromFolder(const std::filesystem::path& folder);

    const std::string& Id() const { return id_; }
    // The address the catalogue came from, before the address transform: the document for a
    // downloaded catalogue, the folder for the shipped one.
    const std::string& Address() const { return address_; }
    bool IsBuiltIn() const { return builtIn_; }

    const CatalogEntry* Find(const std::string& key) const;
    // Entries with this key or carrying this label.
    std::vector<const CatalogEntry*> FindAll(const std::string& keyOrLabel) const;
    const BundleInfo* Bundle(const std::string& name) const;
    // The bundles an entry needs, through its dependencies too; each once.
    std::vector<const BundleInfo*> BundlesFor(const CatalogEntry& entry) const;

    // Every key and label.
    std::vector<std::string> Keys() const;
    const std::vector<CatalogEntry>& Entries() const { return entries_; }

  private:
    void Index();

    std::string id_;
    std::string address_;
    bool builtIn_ = false;
    std::vector<CatalogEntry> entries_;
    std::map<std::string, BundleInfo> bundles_;
    std::map<std::string, std::size_t> byKey_;
    std::map<std::string, std::vector<std::size_t>> byLabel_;
};

}  // namespace pev::content
