/*
 * Shares templates and a creation budget among coroutines that spawn items. FindTemplate keeps the
 * handle of each template it loads, and the destructor releases them, so returned pointers must
 * not outlive the context. WaitForBudget counts creations per frame and holds the surplus back.
 */
#include "gameplay/board/item_spawn_context.h"

#include "platform/content/i_content_system.h"
#include "platform/engine/time.h"
#include "platform/tasks/frame_tasks.h"

namespace pev {

ItemSpawnContext::ItemSpawnContext(di::Optional<SpawnRandomSource> randomSource)
    : _randomSource(std::move(randomSource)) {
    if (!_randomSource) _randomSource = std::make_shared<SpawnRandomSource>();
}

ItemSpawnContext::~ItemSpawnContext() {
    for (auto& [key, handle] : _found) {
        if (handle.IsValid()) handle.Release();
    }
}

RandomGenerator ItemSpawnContext::NewGenerator() {
    return _randomSource->NewGenerator();
}

tasks::FrameTask<const engine::ObjectTemplate*> ItemSpawnContext::FindTemplate(std::string key) {
    if (auto it = _found.find(key); it != _found.end() && it->second.IsValid()) {
        // A kept key still waits a frame, as a load would: items created in one burst at
        // one point start inside each other and blow the pile apart.
        co_await tasks::FrameTasks::NextFrame();
        // Looked up again because the map may have changed during the wait; if the entry is gone,
        // the code goes on to load.
        if (auto again = _found.find(key); again != _found.end() && again->second.IsValid())
            co_return again->second.Result().get();
    }
    auto content = content::IContentSystem::Instance();
    if (!content) throw std::runtime_error("no content system is installed");
    Handle handle = content->LoadAssetAsync<engine::ObjectTemplate>(key);
    std::shared_ptr<engine::ObjectTemplate> found;
    try {
        found = co_await handle.Task();
    } catch (...) {
        // A failed load keeps no handle, so the next request for the key tries again.
        if (handle.IsValid()) handle.Release();
        throw;
    }
    if (!found) {
        if (handle.IsValid()) handle.Release();
        co_return nullptr;
    }
    auto [it, inserted] = _found.try_emplace(key, handle);
    if (!inserted) handle.Release();  // another lookup of the key finished first
    co_return found.get();
}

// Each waiter checks again after waking, since another may have taken the slot. With a budget of
// 1, three calls in frame 10 finish in frames 10, 11 and 12.
tasks::FrameTask<> ItemSpawnContext::WaitForBudget() {
    while (true) {
        const int frame = engine::Time::frameCount();
        if (frame != _budgetFrame) {
            _budgetFrame = frame;
            _madeInBudgetFrame = 0;
        }
        if (_madeInBudgetFrame < kItemsPerFrame) {
            ++_madeInBudgetFrame;
            co_return;
        }
        co_await tasks::FrameTasks::NextFrame();
    }
}

}  // namespace pev
