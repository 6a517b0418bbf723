/*
 * Keeps one process-wide table from C++ type to loader, guarded by a mutex and starting out with
 * the text and JSON loaders. Registering, unregistering and finding all go through that table,
 * while Accepts() judges a loader against an entry's type name without touching it.
 */
#include "platform/content/asset_loaders.h"

#include <map>
#include <mutex>
#include <stdexcept>

namespace pev::content {
namespace {

std::map<std::type_index, AssetLoaders::Loader> BuiltInLoaders() {
    std::map<std::type_index, AssetLoaders::Loader> m;
    m.emplace(typeid(TextAsset),
              AssetLoaders::Loader{"TextAsset",
                                   [](const AssetData& d) -> std::any {
                                       return std::make_shared<TextAsset>(d.bytes);
                                   },
                                   LoaderThread::Worker, true});
    m.emplace(
        typeid(JsonAsset),
        AssetLoaders::Loader{"JsonAsset",
                             [](const AssetData& d) -> std::any {
                                 // With exceptions turned off the parser returns a discarded value
                                 // for bad text, so the error thrown below can name the asset's
                                 // key.
                                 auto doc = nlohmann::json::parse(d.bytes, nullptr, false);
                                 if (doc.is_discarded()) {
                                     throw std::runtime_error("'" + d.key + "' is not valid JSON");
                                 }
                                 return std::make_shared<JsonAsset>(std::move(doc));
                             },
                             LoaderThread::Worker, true});
    return m;
}

struct Registry {
    std::mutex mutex;
    std::map<std::type_index, AssetLoaders::Loader> loaders = BuiltInLoaders();
};

// Built on first use, so a registration made during static initialization finds the table ready.
Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

void AssetLoaders::RegisterErased(std::type_index type, Loader loader) {
    std::lock_guard lock(R().mutex);
    // Replaces a loader already held for the type, a built-in one included.
    R().loaders[type] = std::move(loader);
}

void AssetLoaders::UnregisterErased(std::type_index type) {
    std::lock_guard lock(R().mutex);
    R().loaders.erase(type);
}

std::optional<AssetLoaders::Loader> AssetLoaders::Find(std::type_index type) {
    std::lock_guard lock(R().mutex);
    auto it = R().loaders.find(type);
    if (it == R().loaders.end()) return std::nullopt;
    // Hands out a copy, so the caller can run the loader without the lock, even if it is
    // unregistered meanwhile.
    return it->second;
}

bool AssetLoaders::Accepts(const Loader& loader, const std::string& entryType) {
    return loader.acceptsAnyType || entryType.empty() || entryType == loader.typeName;
}

}  // namespace pev::content
