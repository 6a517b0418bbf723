/*
 * Finds asset files under one base folder and reads them as text or JSON. LoadJson goes through
 * LoadText, which goes through ResolvePath, and a path that does not resolve comes back up as
 * nullopt. The folder is a single string shared by the process.
 */
#include "platform/engine/resources.h"

#include <cstdlib>

#include "platform/base/file_system.h"
#include "platform/engine/debug.h"

namespace pev::engine {
namespace {
std::string& Dir() {
    // Built on first use, so the environment is read once and later changes to the variable have
    // no effect.
    static std::string dir = [] {
        const char* env = std::getenv("PEV_ASSETS_DIR");
        return std::string(env ? env : "assets");
    }();
    return dir;
}

bool SafeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    std::size_t start = 0;
    // Compares whole segments between slashes: "a/../b" is refused, while "a..b/c" passes.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}
}  // namespace

void Resources::SetAssetsDirectory(std::string dir) {
    Dir() = std::move(dir);
}
const std::string& Resources::AssetsDirectory() {
    return Dir();
}

std::optional<std::string> Resources::ResolvePath(const std::string& path) {
    // Asset paths are relative names inside the assets folder, never a way out of it.
    if (!SafeRelative(path)) return std::nullopt;
    const std::string base = Path::Combine(Dir(), path);
    for (const char* ext : {"", ".json", ".txt"}) {
        std::string candidate = base + ext;
        if (File::Exists(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = ResolvePath(path);
    if (!file) return std::nullopt;
    return File::ReadAllText(*file);
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path) {
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    // With exceptions turned off, malformed text gives a discarded value instead of a throw.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        Debug::LogError("Resource is not valid JSON: " + path);
        return std::nullopt;
    }
    return doc;
}

}  // namespace pev::engine
