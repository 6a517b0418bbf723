/*
 * Reads a scene through a weak reference, so holding a Scene doesn't keep the scene's data alive.
 */
#include "platform/engine/scene.h"

#include "platform/engine/game_object.h"

namespace pev::engine {

Scene::Scene(const std::shared_ptr<SceneData>& data)
    : data_(data), name_(data->name), handle_(data->handle), buildIndex_(data->buildIndex) {}

// Unloaded data may still be held elsewhere, so a successful lock alone doesn't prove the scene is
// loaded.
bool Scene::isLoaded() const {
    auto d = data_.lock();
    return d && d->live;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    if (auto d = data_.lock())
        for (auto& r : d->roots) out.push_back(r.get());
    return out;
}

std::size_t Scene::rootCount() const {
    auto d = data_.lock();
    return d ? d->roots.size() : 0;
}

}  // namespace pev::engine
