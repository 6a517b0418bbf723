#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/async/frame_task_sequence.h"
#include "platform/base/event.h"
#include "platform/base/time_span.h"
#include "platform/tasks/task.h"
#include "platform/tasks/task_completion_source.h"

namespace pev {

namespace engine {
class EngineOperation;
}

// Switches the game's main scenes one at a time. Any part of the game may hang steps before
// the switch (bounded by the time-out, counted in scaled frame time) and after it; the new
// scene loads in the background meanwhile and is activated once the before-steps are done
// and the engine holds it at 0.9. Steps stay registered until the next load ends, whatever
// its target. Main thread only.
class SceneLoader {
  public:
    using TaskFactory = FrameTaskSequence::TaskFactory;

    struct SceneLoadEventArgs {
        std::string OldScene;
        std::string NewScene;
        // "SceneLoadEventArgs(Old->New)"
        std::string ToString() const;
    };
    using SceneLoadHandler = std::function<void(const SceneLoadEventArgs&)>;
    using SceneLoadEvent = EventSink<const SceneLoadEventArgs&>;

    static constexpr const char* kSceneLoadInProgress = "Scene load in progress";
    static constexpr const char* kLoadScene = "Load Scene {0}, time: {1}";
    static constexpr const char* kSceneLoaded = "Scene Loaded {0}, time: {1}";
    static constexpr const char* kLoadFailed = "SceneLoader | Loading scene {0} failed: {1}";

    explicit SceneLoader(TimeSpan timeout);
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    // Raised after the before-load steps with (CurrentScene, SceneToLoad).
    SceneLoadEvent OnSceneLoading();
    // Raised after the after-load steps with (PreviousScene, CurrentScene).
    SceneLoadEvent OnSceneLoaded();

    const std::string& PreviousScene() const;
    // Follows the engine's active scene only until first read or first set by a load.
    std::string CurrentScene();
    // Bare scene name: folders and extension are dropped when it is set.
    const std::string& SceneToLoad() const;
    TimeSpan Timeout() const;
    bool IsLoading() const;

    // Refused with the warning "Scene load in progress" while a load runs.
    void AppendBeforeLoad(TaskFactory taskFactory);
    void JoinBeforeLoad(TaskFactory taskFactory);
    void AppendAfterLoad(TaskFactory taskFactory);
    void JoinAfterLoad(TaskFactory taskFactory);

    // Starts a single-mode load of `sceneName`, or returns the running load's task (and drops
    // the name) while one runs. The task never fails: a load that cannot go on is logged, the
    // loader is freed and the task completes, so that the next request starts afresh.
    tasks::Task<> LoadSceneAsync(std::string_view sceneName);

  private:
    struct State;
    static tasks::Task<> RunLoad(std::shared_ptr<State> state, tasks::TaskCompletionSource<> done);
    static tasks::Task<> LoadSceneInternal(std::shared_ptr<State> state,
                                           std::shared_ptr<engine::EngineOperation> operation);
    bool RefuseWhileLoading() const;

    // The load holds the state too, so it may outlive the loader.
    std::shared_ptr<State> state_;
};

}  // namespace pev
