/*
 * Lets object templates be loaded through the content system although the asset library owns them.
 * The loader turns the file's path into a library key relative to the assets folder, asks the
 * library for the template under that key, and hands out a pointer that never deletes it. A file
 * outside the folder has no key, so its load throws.
 */
#include "platform/content/engine_template_loader.h"

#include <memory>
#include <stdexcept>
#include <system_error>

#include "platform/content/asset_loaders.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/object_template.h"
#include "platform/engine/resources.h"

namespace pev::content {

namespace fs = std::filesystem;

std::optional<std::string> AssetLibraryKeyOf(const fs::path& file, const fs::path& assetsFolder) {
    if (assetsFolder.empty()) return std::nullopt;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(assetsFolder, ec);
    if (ec) return std::nullopt;
    const fs::path full = fs::weakly_canonical(file, ec);
    if (ec) return std::nullopt;
    // Both paths are canonical by now, so links and ".." parts cannot disguise where the file
    // lies.
    const fs::path relative = full.lexically_relative(root);
    // An empty result means the paths share no root, and a leading ".." means the file is outside.
    // Comparing the whole first component keeps a folder named "..items" acceptable.
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") {
        return std::nullopt;
    }
    fs::path key = relative;
    // Only the last extension goes: "items/Apple.v2.json" becomes "items/Apple.v2".
    key.replace_extension();
    return key.generic_string();
}

void RegisterEngineTemplateLoader() {
    AssetLoaders::Register<engine::ObjectTemplate>(
        "ObjectTemplate",
        [](const AssetData& data) -> std::shared_ptr<engine::ObjectTemplate> {
            const auto key =
                AssetLibraryKeyOf(data.path, fs::path(engine::Resources::AssetsDirectory()));
            if (!key) {
                throw std::runtime_error("'" + data.key +
                                         "' is not a template shipped in the assets folder");
            }
            engine::ObjectTemplate* prefab = engine::AssetLibrary::Instance().LoadTemplate(*key);
            if (prefab == nullptr) {
                throw std::runtime_error("'" + data.key + "' is not a readable object template");
            }
            // The library keeps the template; the handles only point at it.
            return std::shared_ptr<engine::ObjectTemplate>(prefab, [](engine::ObjectTemplate*) {});
        },
        LoaderThread::Main);
}

}  // namespace pev::content
