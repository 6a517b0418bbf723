/*
 * Queues scene loads and unloads and carries them out in request order when ProcessPending runs. A
 * load passes from the queue to Activate, which in Single mode first unloads the open scenes, then
 * runs the builder with building_ set so that new objects land in the new scene, and finally wakes
 * them. The open scenes are held in loaded_, while active_ is a weak reference and the kept scene
 * stays outside the list.
 */
#include "platform/engine/scene_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"

namespace pev::engine {

namespace {
constexpr float kHeldProgress = 0.9f;
constexpr const char* kUntitled = "Untitled";
}  // namespace

SceneManager::SceneManager(Runtime& runtime) : runtime_(runtime) {
    kept_ = NewScene(KeptSceneName, -1);
    kept_->hidden = true;
    kept_->live = true;
    // Objects created before the first load go to an empty starting scene.
    auto first = NewScene(kUntitled, -1);
    first->live = true;
    loaded_.push_back(first);
    active_ = first;
}

SceneManager::~SceneManager() = default;

std::shared_ptr<SceneData> SceneManager::NewScene(std::string name, int buildIndex) {
    auto d = std::make_shared<SceneData>();
    // Handles count up from 1 and aren't reused: the kept scene gets 1 and the starting scene 2.
    // Zero stays free for the empty Scene, which IsValid rejects.
    d->handle = nextHandle_++;
    d->name = std::move(name);
    d->buildIndex = buildIndex;
    return d;
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    // A known name gets its builder replaced in place, so its build index doesn't change. Both
    // vectors must stay parallel, as the position in one is used in the other.
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    if (it != buildList_.end()) {
        builders_[it - buildList_.begin()] = std::move(builder);
        return;
    }
    buildList_.push_back(std::move(name));
    builders_.push_back(std::move(builder));
}

bool SceneManager::HasScene(std::string_view name) const {
    return std::find(buildList_.begin(), buildList_.end(), name) != buildList_.end();
}

const SceneBuilder* SceneManager::FindBuilder(std::string_view name, int* index) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i] == name) {
            if (index) *index = static_cast<int>(i);
            return &builders_[i];
        }
    }
    return nullptr;
}

// The operation isn't handed out, so the caller can't hold this load back.
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    LoadSceneAsync(name, mode);
}

std::shared_ptr<EngineOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                              LoadSceneMode mode) {
    if (!FindBuilder(name, nullptr)) {
        Debug::LogError(fmt::format(
            "Scene '{}' couldn't be loaded because it has not been added to the build list", name));
        return nullptr;
    }
    auto op = std::make_shared<EngineOperation>();
    pending_.push_back({Pending::Kind::Load, std::string(name), mode, op});
    return op;
}

std::shared_ptr<EngineOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    // Looks at the scenes loaded now, not at the queue: a scene whose load is still pending can't
    // be unloaded yet.
    auto it = std::find_if(loaded_.begin(), loaded_.end(),
                           [&](const auto& d) { return d->name == name; });
    if (it == loaded_.end()) {
        Debug::LogError(fmt::format("Scene '{}' can't be unloaded: it is not loaded", name));
        return nullptr;
    }
    if (loaded_.size() == 1) {
        Debug::LogError(
            fmt::format("Scene '{}' can't be unloaded: it is the only loaded scene", name));
        return nullptr;
    }
    auto op = std::make_shared<EngineOperation>();
    // The mode only fills the field; unloads don't read it.
    pending_.push_back({Pending::Kind::Unload, std::string(name), LoadSceneMode::Additive, op});
    return op;
}

void SceneManager::ProcessPending() {
    // One operation after another: a load held at 0.9 holds back everything behind it.
    while (!pending_.empty()) {
        Pending& p = pending_.front();
        if (p.kind == Pending::Kind::Unload) {
            // Leaves the queue before any callback runs. Requests made by callbacks join the back,
            // and this same loop reaches them unless a held load stops it.
            Pending done = std::move(p);
            pending_.pop_front();
            auto it = std::find_if(loaded_.begin(), loaded_.end(),
                                   [&](const auto& d) { return d->name == done.name; });
            // Checked again because the list may have changed since the request. With A and B
            // loaded and both asked to unload, both requests are accepted, but after A goes B is
            // the last one and stays; its operation still completes.
            if (it != loaded_.end() && loaded_.size() > 1) Unload(*it, true);
            done.op->Complete();
            continue;
        }
        if (!p.reachedHold) {
            p.reachedHold = true;
            p.op->SetProgress(kHeldProgress);
        }
        // The load stays at the front and is tried again on the next call.
        if (!p.op->allowActivation()) return;
        Pending done = std::move(p);
        pending_.pop_front();
        Activate(done);
        done.op->Complete();
    }
}

void SceneManager::Unload(const std::shared_ptr<SceneData>& data, bool reassignActive) {
    auto keepAlive = data;
    // Cleared first, so isLoaded is already false for callbacks that run during the destroys.
    data->live = false;
    // Destroy every root with its callbacks; whatever their OnDestroy creates goes too.
    std::vector<GameObject*> roots;
    for (auto& r : data->roots) roots.push_back(r.get());
    for (GameObject* r : roots) runtime_.DestroyNow(*r);
    data->roots.clear();
    std::erase(loaded_, data);
    Scene gone(data);
    bool wasActive = active_.lock() == data;
    sceneUnloaded_.Invoke(gone);
    if (reassignActive && wasActive && !loaded_.empty()) SetActive(loaded_.front());
}

void SceneManager::Activate(const Pending& p) {
    int index = -1;
    const SceneBuilder* builder = FindBuilder(p.name, &index);
    if (!builder) return;
    // Holding the old active scene's data keeps active_ lockable through the unloads, so SetActive
    // can still report it as the previous scene.
    auto previousActive = active_.lock();
    if (p.mode == LoadSceneMode::Single) {
        auto old = loaded_;
        // Walks a copy because Unload erases from loaded_. Passing false avoids making another old
        // scene active just before the new one takes over.
        for (auto& d : old) Unload(d, false);
    }
    auto data = NewScene(p.name, index);
    loaded_.push_back(data);
    Scene scene(data);
    // The outer value is put back after the build, also when the builder throws a std::exception;
    // the scene then goes on with the objects made so far.
    SceneData* outer = building_;
    building_ = data.get();
    try {
        (*builder)(scene);
    } catch (const std::exception& e) {
        Debug::LogError(
            fmt::format("Building scene '{}' failed: {}", p.name, Debug::ExceptionText(e)));
    }
    building_ = outer;
    sceneBuilt_.Invoke(scene);
    data->live = true;
    // The size is read again on each step, so roots added by callbacks during the loop are reached
    // too.
    for (std::size_t i = 0; i < data->roots.size(); ++i) runtime_.RefreshActive(*data->roots[i]);
    // An additive load leaves the active scene alone.
    if (p.mode == LoadSceneMode::Single || !previousActive || !previousActive->live)
        SetActive(data);
    // Raised after the active scene is settled, so listeners to a Single load already see the new
    // one as active.
    sceneLoaded_.Invoke(scene, p.mode);
}

void SceneManager::SetActive(const std::shared_ptr<SceneData>& data) {
    auto old = active_.lock();
    // Choosing the scene that is already active raises no event.
    if (old == data) return;
    Scene previous = old ? Scene(old) : Scene();
    active_ = data;
    activeSceneChanged_.Invoke(previous, Scene(data));
}

Scene SceneManager::GetActiveScene() const {
    auto d = active_.lock();
    return d ? Scene(d) : Scene();
}

bool SceneManager::SetActiveScene(const Scene& scene) {
    auto d = scene.Data();
    // The kept scene is live too, so the hidden flag is what stops it from becoming active.
    if (!d || !d->live || d->hidden) {
        Debug::LogError(
            fmt::format("SetActiveScene failed: scene '{}' is not loaded", scene.name()));
        return false;
    }
    SetActive(d);
    return true;
}

// Scenes are searched in load order, so of two with the same name the one loaded earlier is
// returned.
Scene SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& d : loaded_)
        if (d->name == name) return Scene(d);
    return Scene();
}

int SceneManager::SceneCount() const {
    return static_cast<int>(loaded_.size());
}

Scene SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= SceneCount()) return Scene();
    return Scene(loaded_[index]);
}

Scene SceneManager::KeptScene() const {
    return Scene(kept_);
}

// The scene being built comes first, because the active scene may still be another one while the
// builder runs. Null only when nothing is being built, active or loaded.
SceneData* SceneManager::CreationScene() const {
    if (building_) return building_;
    auto d = active_.lock();
    return d ? d.get() : (loaded_.empty() ? nullptr : loaded_.front().get());
}

// Raises no scene events and picks no new active scene. Queued operations are dropped without
// being completed.
void SceneManager::UnloadEverything() {
    pending_.clear();
    auto old = loaded_;
    for (auto& d : old) {
        d->live = false;
        std::vector<GameObject*> roots;
        for (auto& r : d->roots) roots.push_back(r.get());
        for (GameObject* r : roots) runtime_.DestroyNow(*r);
        d->roots.clear();
    }
    loaded_.clear();
    // Kept objects go after those of the loaded scenes; the kept scene itself remains, empty.
    if (kept_) {
        std::vector<GameObject*> roots;
        for (auto& r : kept_->roots) roots.push_back(r.get());
        for (GameObject* r : roots) runtime_.DestroyNow(*r);
        kept_->roots.clear();
    }
}

}  // namespace pev::engine
