/*
 * Looks up the commit hash once, during construction, first in a folder on disk and then through
 * the engine's resources. If both come up empty-handed, an error is logged and the hash stays
 * empty, so callers must accept an empty string.
 */
#include "startup/version/commit_hash_loader.h"

#include <optional>

#include "platform/base/file_system.h"
#include "platform/engine/debug.h"
#include "platform/engine/resources.h"

namespace pev {
namespace {

// The names the engine's resources try for a text: bare, then with ".txt".
std::optional<std::string> ReadFromFolder(const std::string& folder) {
    if (folder.empty()) return std::nullopt;
    const std::string base = Path::Combine(folder, CommitHashLoader::kResourceName);
    // The bare name wins: if both files exist, the one ending in ".txt" is not read.
    for (const char* ext : {"", ".txt"}) {
        if (File::Exists(base + ext)) return File::ReadAllText(base + ext);
    }
    return std::nullopt;
}

}  // namespace

CommitHashLoader::CommitHashLoader() : CommitHashLoader(GeneratedResourceFolder()) {}

CommitHashLoader::CommitHashLoader(const std::string& resourceFolder) {
    Load(resourceFolder);
}

std::string CommitHashLoader::GeneratedResourceFolder() {
#ifdef PEV_GENERATED_RESOURCES_DIR
    return PEV_GENERATED_RESOURCES_DIR;
#else
    return {};
#endif
}

void CommitHashLoader::Load(const std::string& resourceFolder) {
    _commitHash.clear();
    auto text = ReadFromFolder(resourceFolder);
    // Only an absent text triggers the fallback; one that is present but empty counts as found.
    if (!text) text = engine::Resources::LoadText(kResourceName);
    if (!text) {
        engine::Debug::LogError(kMissingError);
        return;
    }
    _commitHash = std::move(*text);
}

}  // namespace pev
