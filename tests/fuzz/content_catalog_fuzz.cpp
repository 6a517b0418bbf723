// A downloaded (or shipped) content catalogue document, then every look-up a loader makes on
// it. What the parser keeps is consistent: each entry is found by its key, has a safe location
// and (downloaded) a bundle that exists; each key and label finds entries; an entry's bundles
// exist and are listed once; bundle names are plain file names and folder files safe paths.
#include <cstdint>
#include <exception>
#include <set>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/content/content_address.h"
#include "platform/content/content_catalog.h"

namespace {

using namespace pev;
using namespace pev::content;

void CheckCatalog(const ContentCatalog& catalog) {
    std::set<std::string> keys;
    for (const CatalogEntry& entry : catalog.Entries()) {
        PEV_FUZZ_CHECK(keys.insert(entry.key).second, "key kept twice: " + entry.key);
        PEV_FUZZ_CHECK(catalog.Find(entry.key) == &entry, "entry not found by key: " + entry.key);
        PEV_FUZZ_CHECK(IsSafeRelativePath(entry.location),
                       "unsafe location kept: " + entry.location);
        if (!catalog.IsBuiltIn()) {
            PEV_FUZZ_CHECK(catalog.Bundle(entry.bundle) != nullptr,
                           "entry without a bundle kept: " + entry.key);
        }
        std::set<const BundleInfo*> seen;
        for (const BundleInfo* bundle : catalog.BundlesFor(entry)) {
            PEV_FUZZ_CHECK(bundle && catalog.Bundle(bundle->name) == bundle,
                           "an entry needs an unknown bundle: " + entry.key);
            PEV_FUZZ_CHECK(seen.insert(bundle).second, "bundle listed twice: " + bundle->name);
        }
        for (const std::string& label : entry.labels) {
            bool found = false;
            for (const CatalogEntry* e : catalog.FindAll(label)) found = found || e == &entry;
            PEV_FUZZ_CHECK(found, "entry not found by its label: " + label);
        }
    }
    for (const std::string& key : catalog.Keys()) {
        PEV_FUZZ_CHECK(!catalog.FindAll(key).empty(), "a listed key finds nothing: " + key);
    }
    for (const CatalogEntry& entry : catalog.Entries()) {
        if (entry.bundle.empty()) continue;
        const BundleInfo* bundle = catalog.Bundle(entry.bundle);
        PEV_FUZZ_CHECK(
            IsSafeRelativePath(bundle->name) && bundle->name.find('/') == std::string::npos,
            "unsafe bundle name kept: " + bundle->name);
        for (const BundleFile& file : bundle->files) {
            PEV_FUZZ_CHECK(IsSafeRelativePath(file.path), "unsafe bundle file kept: " + file.path);
        }
    }
    catalog.Find("");
    catalog.FindAll("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Init();
    const std::string_view text = fuzz::AsText(data, size);
    try {
        for (bool builtIn : {false, true}) {
            auto catalog = ContentCatalog::Parse(
                text, "catalog_fuzz", "https://content.invalid/catalog_fuzz.json", builtIn);
            if (!catalog) continue;
            CheckCatalog(*catalog);
            if (builtIn) {
                for (const CatalogEntry& entry : catalog->Entries()) {
                    PEV_FUZZ_CHECK(entry.bundle.empty(), "a shipped catalogue names a bundle");
                }
            }
        }
    } catch (const std::exception& e) {
        fuzz::Fail(__FILE__, __LINE__, std::string("exception escaped: ") + e.what());
    }
    return 0;
}
