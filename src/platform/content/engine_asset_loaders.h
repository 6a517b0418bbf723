#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/content/asset_loaders.h"
#include "platform/engine/asset_library.h"

namespace pev::content {

// Loads one of the engine's data-asset types from its document ({"type": "<name>",
// "fields": {...}}) through the content system. Each load makes a new object that its load
// handles own; assets it refers to by key come from the engine's asset library. Engine
// objects, so the loader runs on the main thread.
template <class T>
void RegisterEngineAssetLoader(const std::string& typeName) {
    AssetLoaders::Register<T>(
        typeName,
        [typeName](const AssetData& data) -> std::shared_ptr<T> {
            std::unique_ptr<engine::Object> made =
                engine::AssetLibrary::Instance().ReadUncachedDataAsset(data.key, data.bytes);
            if (!dynamic_cast<T*>(made.get())) {
                throw std::runtime_error("'" + data.key + "' is not a " + typeName);
            }
            return std::shared_ptr<T>(static_cast<T*>(made.release()));
        },
        LoaderThread::Main);
}

// The loaders of the engine's asset types: sprite atlases, sprites, textures, materials,
// animation clips and animator controllers, and object templates (engine_template_loader.h). The
// game's start-up calls it once, after the engine's types are registered.
void RegisterEngineAssetLoaders();

}  // namespace pev::content
