#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/content/content_catalog.h"

namespace pev::content {

// Downloaded bundles in the data folder: <root>/bundles/<name>/<hash>/ holds the unpacked
// files of one version. A version appears there only complete and checked (it is unpacked in
// <root>/tmp and renamed into place), so a crash or a failed download leaves no half bundle.
// <root>/catalogs keeps the downloaded catalogues. Thread-safe.
class BundleCache {
  public:
    explicit BundleCache(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path BundlesFolder() const { return root_ / "bundles"; }
    std::filesystem::path CatalogFolder() const { return root_ / "catalogs"; }
    std::filesystem::path TempFolder() const { return root_ / "tmp"; }

    bool IsCached(const BundleInfo& bundle) const;
    std::filesystem::path PathOf(const BundleInfo& bundle) const;

    // Moves an unpacked, checked bundle into place; older versions of it are removed.
    bool Install(const BundleInfo& bundle, const std::filesystem::path& unpacked,
                 std::string* error);
    // Every version of the bundle; true when none is left.
    bool Remove(const std::string& bundleName);
    // All bundles; true when the folder is gone.
    bool Clear();

    // A fresh path under the temp folder (not created).
    std::filesystem::path NewTempPath(std::string_view hint);
    // Removes what an interrupted run left in the temp folder.
    void SweepTemp();

    // Serialises work on one bundle, so two downloads of it never race.
    std::shared_ptr<std::mutex> LockFor(const std::string& bundleName);

  private:
    std::filesystem::path root_;
    std::atomic<unsigned> counter_{0};
    std::mutex locksMutex_;
    std::map<std::string, std::shared_ptr<std::mutex>> locks_;
};

}  // namespace pev::content
