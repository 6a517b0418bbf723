#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/event.h"
#include "platform/engine/engine_operation.h"
#include "platform/engine/scene.h"

namespace pev::engine {

class Runtime;

enum class LoadSceneMode { Single, Additive };

// Creates a scene's objects. It runs while the scene is being built: objects created with
// no parent land in that scene, and no callback runs until the builder has returned.
using SceneBuilder = std::function<void(Scene scene)>;

// Scenes by name, loads and unloads, the active scene and the scene events.
// Loads are carried out at the start of a frame: a direct load in the frame after the
// request, an asynchronous one when it has reached 0.9 and its activation is allowed.
class SceneManager {
  public:
    static constexpr const char* KeptSceneName = "KeptAcrossLoads";

    explicit SceneManager(Runtime& runtime);
    ~SceneManager();

    // Registration order is the build list order (build index).
    void RegisterScene(std::string name, SceneBuilder builder);
    const std::vector<std::string>& BuildList() const { return buildList_; }
    bool HasScene(std::string_view name) const;

    // Unknown names log an error and load nothing (the async form returns null).
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<EngineOperation> LoadSceneAsync(std::string_view name,
                                                    LoadSceneMode mode = LoadSceneMode::Single);
    // Null (and an error) when no loaded scene has the name or it is the only one.
    std::shared_ptr<EngineOperation> UnloadSceneAsync(std::string_view name);

    Scene GetActiveScene() const;
    bool SetActiveScene(const Scene& scene);
    Scene GetSceneByName(std::string_view name) const;
    int SceneCount() const;
    Scene GetSceneAt(int index) const;
    // The scene that holds objects kept across loads (not counted among the loaded ones).
    Scene KeptScene() const;

    // (scene, mode) after the scene's objects had Awake/OnEnable, before any Start.
    EventSink<Scene, LoadSceneMode> SceneLoaded() { return sceneLoaded_.AsSink(); }
    // (scene) after the scene's objects were destroyed.
    EventSink<Scene> SceneUnloaded() { return sceneUnloaded_.AsSink(); }
    // (previous, new); the previous may already be unloaded.
    EventSink<Scene, Scene> ActiveSceneChanged() { return activeSceneChanged_.AsSink(); }
    // (scene) after the builder returned and before any of its objects awakes: the hook
    // where a scene container injects the scene's components.
    EventSink<Scene> SceneBuilt() { return sceneBuilt_.AsSink(); }

    // Engine side.
    void ProcessPending();
    SceneData* CreationScene() const;
    SceneData* KeptData() const { return kept_.get(); }
    const std::vector<std::shared_ptr<SceneData>>& Loaded() const { return loaded_; }
    void UnloadEverything();

  private:
    struct Pending {
        enum class Kind { Load, Unload } kind;
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<EngineOperation> op;
        bool reachedHold = false;
    };
    const SceneBuilder* FindBuilder(std::string_view name, int* index) const;
    void Activate(const Pending& p);
    void Unload(const std::shared_ptr<SceneData>& data, bool reassignActive);
    void SetActive(const std::shared_ptr<SceneData>& data);
    std::shared_ptr<SceneData> NewScene(std::string name, int buildIndex);

    Runtime& runtime_;
    std::vector<std::string> buildList_;
    std::vector<SceneBuilder> builders_;
    std::vector<std::shared_ptr<SceneData>> loaded_;
    std::shared_ptr<SceneData> kept_;
    std::weak_ptr<SceneData> active_;
    SceneData* building_ = nullptr;
    std::deque<Pending> pending_;
    int nextHandle_ = 1;
    Event<Scene, LoadSceneMode> sceneLoaded_;
    Event<Scene> sceneUnloaded_;
    Event<Scene, Scene> activeSceneChanged_;
    Event<Scene> sceneBuilt_;
};

}  // namespace pev::engine
