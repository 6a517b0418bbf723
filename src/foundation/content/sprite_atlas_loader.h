#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/base/event.h"
#include "platform/content/async_operation_handle.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/engine/rendering/sprite_atlas.h"
#include "platform/tasks/frame_task.h"

namespace pev {

// Supplies late-bound sprite atlases from the content system when the engine asks for one,
// and keeps each loaded until disposal: one load handle per atlas key, shared by every
// request of that key. Main thread only.
class SpriteAtlasLoader : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;
    using Callback = std::function<void(engine::SpriteAtlas*)>;
    using AtlasHandle = content::AsyncOperationHandle<std::shared_ptr<engine::SpriteAtlas>>;

    static constexpr const char* kReleased = "Released sprite atlas handles.";

    // Subscribes to the engine's atlas requests.
    SpriteAtlasLoader();
    ~SpriteAtlasLoader() override;
    SpriteAtlasLoader(const SpriteAtlasLoader&) = delete;
    SpriteAtlasLoader& operator=(const SpriteAtlasLoader&) = delete;

    // Logs "Sprite atlas (<key>) requested." and loads it for the engine, unawaited.
    void OnAtlasRequested(const std::string& key, const Callback& callback);
    // Loads unawaited, without the log; `callback` may be empty (a preload).
    void LoadSpriteAtlas(const std::string& key, Callback callback);
    // Starts the key's load on its first request (the handle is stored before it is
    // awaited), awaits the key's handle and hands the atlas to `callback`. A failed load
    // fails the task without calling back; its handle stays, so later requests of the key
    // share the same outcome.
    tasks::FrameTask<> LoadSpriteAtlasAsync(std::string key, Callback callback);

    void ReleaseAllHandles();
    // Stops listening, releases every atlas and drops the table; later loads are refused.
    void Dispose() override;

    std::size_t HandleCount() const { return _atlasHandles ? _atlasHandles->size() : 0; }

  private:
    using HandleTable = std::map<std::string, AtlasHandle>;

    // Null after disposal.
    std::shared_ptr<HandleTable> _atlasHandles;
    Subscription requestSubscription_;
};

}  // namespace pev
