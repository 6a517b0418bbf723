/*
 * Loads sprite atlases by key and hands each to a callback. Engine requests and direct calls all
 * pass through LoadSpriteAtlasAsync, which keeps one handle per key in a table, so a repeated key
 * awaits the stored handle. ReleaseAllHandles empties that table and leaves the loader usable,
 * whereas Dispose drops it for good.
 */
#include "foundation/content/sprite_atlas_loader.h"

#include <utility>

#include <fmt/format.h>

#include "platform/content/i_content_system.h"
#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"

namespace pev {
namespace {

// Works on the table it was given, not on the loader, so a loader disposed or destroyed
// while an atlas loads is never touched again.
tasks::FrameTask<> AwaitAtlas(SpriteAtlasLoader::AtlasHandle handle,
                              SpriteAtlasLoader::Callback callback) {
    auto loaded = handle.Task();
    // The local shared pointer keeps the atlas alive during the callback, which receives a bare
    // pointer.
    std::shared_ptr<engine::SpriteAtlas> atlas = co_await loaded;
    if (callback) callback(atlas.get());
}

}  // namespace

SpriteAtlasLoader::SpriteAtlasLoader() : _atlasHandles(std::make_shared<HandleTable>()) {
    // The handler captures this, so the subscription must not outlast the loader; Dispose resets
    // it.
    requestSubscription_ = engine::SpriteAtlasManager::atlasRequested().Subscribe(
        [this](const std::string& key, const engine::SpriteAtlasManager::Bind& callback) {
            OnAtlasRequested(key, callback);
        });
}

SpriteAtlasLoader::~SpriteAtlasLoader() {
    // The table is null after Dispose, so a loader already disposed does not release and log a
    // second time.
    if (_atlasHandles) Dispose();
}

void SpriteAtlasLoader::OnAtlasRequested(const std::string& key, const Callback& callback) {
    engine::Debug::Log("Sprite atlas (" + key + ") requested.");
    LoadSpriteAtlasAsync(key, callback).Forget();
}

void SpriteAtlasLoader::LoadSpriteAtlas(const std::string& key, Callback callback) {
    LoadSpriteAtlasAsync(key, std::move(callback)).Forget();
}

// Not a coroutine itself: the lookup and the start of the load happen during the call, and only
// the wait lies in AwaitAtlas.
tasks::FrameTask<> SpriteAtlasLoader::LoadSpriteAtlasAsync(std::string key, Callback callback) {
    if (!_atlasHandles) {
        engine::Debug::LogError(fmt::format(
            "SpriteAtlasLoader | Sprite atlas ({}) not loaded: the loader was disposed.", key));
        // A refused load gives a completed task and no callback, so finishing the await does not
        // prove that an atlas arrived.
        return tasks::FrameTasks::CompletedTask();
    }
    auto found = _atlasHandles->find(key);
    if (found == _atlasHandles->end()) {
        auto system = content::IContentSystem::Instance();
        if (!system) {
            engine::Debug::LogError(fmt::format(
                "SpriteAtlasLoader | Sprite atlas ({}) not loaded: no content system is installed.",
                key));
            return tasks::FrameTasks::CompletedTask();
        }
        found = _atlasHandles->emplace(key, system->LoadAssetAsync<engine::SpriteAtlas>(key)).first;
    }
    // The handle is passed by value, so clearing the table does not pull it from under a waiting
    // task.
    return AwaitAtlas(found->second, std::move(callback));
}

void SpriteAtlasLoader::ReleaseAllHandles() {
    if (_atlasHandles) {
        for (auto& [key, handle] : *_atlasHandles) {
            if (handle.IsValid()) handle.Release();
        }
        _atlasHandles->clear();
    }
    engine::Debug::Log(kReleased);
}

void SpriteAtlasLoader::Dispose() {
    // Unsubscribing comes first so that no engine request can start a load once the handles are
    // being released.
    requestSubscription_.Reset();
    ReleaseAllHandles();
    _atlasHandles.reset();
}

}  // namespace pev
