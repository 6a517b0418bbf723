/*
 * Keeps unpacked bundles on disk by creating, renaming and deleting folders under one root. A new
 * version is built at a path from NewTempPath, then Install moves it to the place PathOf computes.
 * IsCached tests only that this folder exists, so it relies on nothing unfinished being written
 * there. NewTempPath and SweepTemp share one name format and must change together.
 */
#include "platform/content/bundle_cache.h"

#include <unistd.h>

#include <random>

#include "platform/engine/debug.h"

namespace pev::content {

namespace fs = std::filesystem;

BundleCache::BundleCache(fs::path root) : root_(std::move(root)) {}

fs::path BundleCache::PathOf(const BundleInfo& b) const {
    return BundlesFolder() / b.name / b.hash;
}

bool BundleCache::IsCached(const BundleInfo& b) const {
    std::error_code ec;
    return fs::is_directory(PathOf(b), ec);
}

bool BundleCache::Install(const BundleInfo& b, const fs::path& unpacked, std::string* error) {
    std::error_code ec;
    const fs::path target = PathOf(b);
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        if (error) *error = "cannot create " + target.parent_path().string() + ": " + ec.message();
        return false;
    }
    // A rename cannot replace a folder that still has files in it, so an earlier copy of this
    // version goes first. `unpacked` must be on the same file system as the cache, which holds for
    // paths under TempFolder().
    fs::remove_all(target, ec);
    fs::rename(unpacked, target, ec);
    if (ec) {
        if (error) *error = "cannot move the bundle into the cache: " + ec.message();
        return false;
    }
    // Only the catalogue's current version is of use.
    for (const auto& old : fs::directory_iterator(target.parent_path(), ec)) {
        if (old.path().filename() != b.hash) {
            std::error_code ignored;
            fs::remove_all(old.path(), ignored);
        }
    }
    return true;
}

bool BundleCache::Remove(const std::string& name) {
    std::error_code ec;
    fs::remove_all(BundlesFolder() / name, ec);
    if (ec) engine::Debug::LogErrorFormat("Cannot clear cached bundle {}: {}", name, ec.message());
    return !fs::exists(BundlesFolder() / name, ec);
}

bool BundleCache::Clear() {
    std::error_code ec;
    fs::remove_all(BundlesFolder(), ec);
    if (ec) engine::Debug::LogErrorFormat("Cannot clear the bundle cache: {}", ec.message());
    return !fs::exists(BundlesFolder(), ec);
}

fs::path BundleCache::NewTempPath(std::string_view hint) {
    static thread_local std::mt19937 rng{std::random_device{}()};
    const auto n = counter_.fetch_add(1);
    std::error_code ec;
    fs::create_directories(TempFolder(), ec);
    // Hint "ui" in process 4321 gives "ui.4321.2.918273" on the third call, say. counter_ starts
    // at 0 in each BundleCache, so the random tail separates two caches in one process.
    return TempFolder() / (std::string(hint) + "." + std::to_string(::getpid()) + "." +
                           std::to_string(n) + "." + std::to_string(rng() % 1000000));
}

void BundleCache::SweepTemp() {
    // Files of this process belong to downloads still running (another content system on the
    // same folder); everything else was left by a run that ended mid-download.
    const std::string mine = "." + std::to_string(::getpid()) + ".";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(TempFolder(), ec)) {
        // The dots on both sides of the id keep process 432 from claiming the files of process
        // 4321.
        if (e.path().filename().string().find(mine) != std::string::npos) continue;
        std::error_code ignored;
        fs::remove_all(e.path(), ignored);
    }
}

std::shared_ptr<std::mutex> BundleCache::LockFor(const std::string& name) {
    std::lock_guard lock(locksMutex_);
    auto& m = locks_[name];
    // Entries are never erased, so a name yields the same mutex for the life of the cache.
    if (!m) m = std::make_shared<std::mutex>();
    return m;
}

}  // namespace pev::content
