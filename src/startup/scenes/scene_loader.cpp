/*
 * Runs a scene switch as one coroutine, RunLoad, over a State that the loader and the load share.
 * LoadSceneAsync marks the state busy and starts RunLoad, which begins the engine load with
 * activation held, waits for the before-steps or the time-out, raises the loading event, has
 * LoadSceneInternal activate the scene, then runs the after-steps and raises the loaded event.
 * Success and failure end in the same clean-up, which empties both step sequences and frees the
 * loader before the caller's task completes.
 */
#include "startup/scenes/scene_loader.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/engine_operation.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/tasks/frame_tasks.h"
#include "platform/tasks/task_failures.h"
#include "platform/tasks/task_utilities.h"

namespace pev {
namespace {

// The engine holds a load that may not activate yet at this progress.
constexpr float kActivationProgress = 0.9f;
constexpr int kLoadPollMilliseconds = 16;

// The file-name part without folders and extension, as scene paths are given.
std::string BareSceneName(std::string_view path) {
    // Folders go first, so a dot in a folder name is not taken for an extension: "v1.2/Map"
    // becomes "Map" and "Scenes/Game.unity" becomes "Game".
    const auto slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    const auto dot = path.rfind('.');
    if (dot != std::string_view::npos) path = path.substr(0, dot);
    return std::string(path);
}

// A throwing subscriber is logged; the load goes on.
void RaiseEvent(const Event<const SceneLoader::SceneLoadEventArgs&>& event,
                const SceneLoader::SceneLoadEventArgs& args) {
    try {
        event.Invoke(args);
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
}

// Empty without a runtime; State::CurrentScene then stays unset and asks again on its next read.
std::string EngineActiveSceneName() {
    auto* runtime = engine::Runtime::Current();
    return runtime ? runtime->Scenes().GetActiveScene().name() : std::string();
}

tasks::FrameTask<> SignalWhenDone(tasks::FrameTask<> sequence,
                                  tasks::FrameTaskCompletionSource<> finished) {
    co_await std::move(sequence);  // a sequence never fails
    finished.TrySetResult();
}

// Waits for the sequence, but only until the token fires; the sequence then runs on.
tasks::FrameTask<> WaitForSequenceOrToken(tasks::FrameTask<> sequence,
                                          tasks::CancellationToken token) {
    // Copies of this source share one completion. The token's callback and SignalWhenDone both try
    // to set it: the first ends the wait, the later one changes nothing.
    tasks::FrameTaskCompletionSource<> finished;
    auto registration = token.Register([finished] { finished.TrySetResult(); });
    SignalWhenDone(std::move(sequence), finished).Forget();
    auto wait = finished.Task();
    co_await std::move(wait);
}

}  // namespace

struct SceneLoader::State {
    TimeSpan timeout;
    FrameTaskSequence sequenceBeforeLoad;
    FrameTaskSequence sequenceAfterLoad;
    tasks::Task<> runningTask;
    bool loading = false;
    std::string previousScene;
    std::string currentScene;
    std::string sceneToLoad;
    Event<const SceneLoadEventArgs&> onSceneLoading;
    Event<const SceneLoadEventArgs&> onSceneLoaded;

    const std::string& CurrentScene() {
        // The first read takes the name from the engine and leaves previousScene empty.
        if (currentScene.empty()) SetCurrentScene(EngineActiveSceneName());
        return currentScene;
    }
    void SetCurrentScene(std::string_view value) {
        // The old name has to move before it is overwritten. Reloading "Game" from "Game" leaves
        // both names equal.
        previousScene = BareSceneName(currentScene);
        currentScene = BareSceneName(value);
    }
};

std::string SceneLoader::SceneLoadEventArgs::ToString() const {
    return "SceneLoadEventArgs(" + OldScene + "->" + NewScene + ")";
}

SceneLoader::SceneLoader(TimeSpan timeout) : state_(std::make_shared<State>()) {
    state_->timeout = timeout;
}

SceneLoader::~SceneLoader() = default;

SceneLoader::SceneLoadEvent SceneLoader::OnSceneLoading() {
    return state_->onSceneLoading.AsSink();
}

SceneLoader::SceneLoadEvent SceneLoader::OnSceneLoaded() {
    return state_->onSceneLoaded.AsSink();
}

const std::string& SceneLoader::PreviousScene() const {
    return state_->previousScene;
}
std::string SceneLoader::CurrentScene() {
    return state_->CurrentScene();
}
const std::string& SceneLoader::SceneToLoad() const {
    return state_->sceneToLoad;
}
TimeSpan SceneLoader::Timeout() const {
    return state_->timeout;
}
bool SceneLoader::IsLoading() const {
    return state_->loading;
}

bool SceneLoader::RefuseWhileLoading() const {
    // The flag stays set until the clean-up, so steps offered from a running step or an event
    // handler are refused too.
    if (!state_->loading) return false;
    engine::Debug::LogWarning(kSceneLoadInProgress);
    return true;
}

void SceneLoader::AppendBeforeLoad(TaskFactory taskFactory) {
    if (!RefuseWhileLoading()) state_->sequenceBeforeLoad.Append(std::move(taskFactory));
}

void SceneLoader::JoinBeforeLoad(TaskFactory taskFactory) {
    if (!RefuseWhileLoading()) state_->sequenceBeforeLoad.Join(std::move(taskFactory));
}

void SceneLoader::AppendAfterLoad(TaskFactory taskFactory) {
    if (!RefuseWhileLoading()) state_->sequenceAfterLoad.Append(std::move(taskFactory));
}

void SceneLoader::JoinAfterLoad(TaskFactory taskFactory) {
    if (!RefuseWhileLoading()) state_->sequenceAfterLoad.Join(std::move(taskFactory));
}

tasks::Task<> SceneLoader::LoadSceneAsync(std::string_view sceneName) {
    if (state_->loading) return state_->runningTask;
    state_->sceneToLoad = BareSceneName(sceneName);
    state_->loading = true;
    // The running task exists before the load starts, so a request made from inside the
    // load's first synchronous part already finds it.
    tasks::TaskCompletionSource<> done;
    state_->runningTask = done.Task();
    // A copy is returned because RunLoad resets state_->runningTask when it ends, which can happen
    // inside the call below, for instance when there is no runtime.
    auto task = state_->runningTask;
    auto load = RunLoad(state_, done);
    (void)load;
    return task;
}

tasks::Task<> SceneLoader::RunLoad(std::shared_ptr<State> state,
                                   tasks::TaskCompletionSource<> done) {
    tasks::CancellationTokenSource timeoutSource;
    // Kept for the failure log: LoadSceneInternal clears sceneToLoad once the scene is in, and an
    // after-step can still fail later.
    const std::string target = state->sceneToLoad;
    std::shared_ptr<engine::EngineOperation> operation;
    std::exception_ptr failure;
    try {
        // The time-out limits only the before-steps; neither the engine load nor the after-steps
        // receive its token.
        tasks::FrameTasks::CancelAfterSlim(timeoutSource, state->timeout.TotalSeconds(),
                                           tasks::DelayType::DeltaTime, tasks::FramePhase::Update);
        auto* runtime = engine::Runtime::Current();
        if (runtime == nullptr) throw std::runtime_error("no engine runtime");
        // A scene the engine loaded past the loader (the boot scene again after a sign-in) is
        // where this load comes from.
        const std::string active = BareSceneName(EngineActiveSceneName());
        // With "Map" recorded and "Boot" active, previous becomes "Map" and current "Boot". An
        // unset current scene is left for its first read.
        if (!state->currentScene.empty() && !active.empty() && active != state->currentScene)
            state->SetCurrentScene(active);
        operation =
            runtime->Scenes().LoadSceneAsync(state->sceneToLoad, engine::LoadSceneMode::Single);
        if (!operation) throw std::runtime_error("the engine started no load");
        // Without this hold the new scene could replace the old one while the before-steps are
        // still running.
        operation->SetAllowActivation(false);

        auto token = timeoutSource.Token();
        // The token goes to the sequence and to the wait, so a step that ignores it cannot delay
        // the switch past the time-out.
        auto before = state->sequenceBeforeLoad.RunAsync(token);
        auto beforeWait = WaitForSequenceOrToken(std::move(before), token);
        co_await std::move(beforeWait);

        if (!state->onSceneLoading.Empty()) {
            // Built before LoadSceneInternal, which moves the current scene on and clears
            // sceneToLoad.
            const SceneLoadEventArgs args{state->CurrentScene(), state->sceneToLoad};
            RaiseEvent(state->onSceneLoading, args);
        }

        auto engineLoad = LoadSceneInternal(state, operation);
        co_await engineLoad;

        auto after = state->sequenceAfterLoad.RunAsync();
        co_await std::move(after);

        // The loader still counts as loading here: a handler that requests another scene gets this
        // load's task and its scene name is dropped.
        if (!state->onSceneLoaded.Empty()) {
            const SceneLoadEventArgs args{state->previousScene, state->CurrentScene()};
            RaiseEvent(state->onSceneLoaded, args);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A failed load must not hold the loader: log it and free it for the next request.
        engine::Debug::LogError(Format(kLoadFailed, target, tasks::ExceptionToString(failure)));
        state->sceneToLoad.clear();
        // A load held at 0.9 would hold back every engine load behind it.
        if (operation && !operation->isDone()) operation->SetAllowActivation(true);
    }
    state->sequenceAfterLoad.Clear();
    state->sequenceBeforeLoad.Clear();
    // The state is reset before done completes, so code resumed by the completion finds the loader
    // free and can start the next load at once.
    state->runningTask = {};
    state->loading = false;
    timeoutSource.Dispose();
    done.TrySetResult();
}

tasks::Task<> SceneLoader::LoadSceneInternal(std::shared_ptr<State> state,
                                             std::shared_ptr<engine::EngineOperation> operation) {
    engine::Debug::Log(Format(kLoadScene, state->sceneToLoad, engine::Time::time()));
    while (true) {
        if (operation->isDone()) {
            // The name is recorded before sceneToLoad is cleared, because SetCurrentScene receives
            // a view of that same string.
            state->SetCurrentScene(state->sceneToLoad);
            state->sceneToLoad.clear();
            engine::Debug::Log(Format(kSceneLoaded, state->currentScene, engine::Time::time()));
            co_return;
        }
        // At 0.5 the loop just polls again; at 0.9 it permits activation, and a later pass sees
        // isDone and finishes.
        if (operation->progress() >= kActivationProgress) operation->SetAllowActivation(true);
        auto pause = tasks::Delay(kLoadPollMilliseconds);
        co_await pause;
    }
}

}  // namespace pev
