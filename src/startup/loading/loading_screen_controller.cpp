/*
 * Turns a request to open or close the loading curtain into an animator trigger plus a task that
 * lasts as long as the matching clip. Both public animations go through Play, which differs only
 * in hash, clip and the name used in log texts. The wait comes from the clip's length, not from
 * the animator's state, so clip and triggered animation must match. The test load chains a scene
 * load and the open animation.
 */
#include "startup/loading/loading_screen_controller.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"
#include "startup/scenes/scene_loader.h"

namespace pev {

void LoadingScreenController::Awake() {
    engine::Object::KeepAcrossSceneLoads(gameObject());
}

tasks::FrameTask<> LoadingScreenController::CloseAnimationAsync() {
    return Play(_closeHash, closeAnimationClip, kCloseTrigger);
}

tasks::FrameTask<> LoadingScreenController::OpenAnimationAsync() {
    return Play(_openHash, openAnimationClip, kOpenTrigger);
}

tasks::FrameTask<> LoadingScreenController::Play(int triggerHash,
                                                 const engine::Ref<engine::AnimationClip>& clip,
                                                 const char* triggerName) {
    engine::Animator* playing = animator.Get();
    if (!playing) {
        // Fails the step; the scene loader logs it and goes on with the switch.
        return tasks::FrameTasks::FromException<>(
            std::make_exception_ptr(std::runtime_error(Format(kNoAnimator, triggerName))));
    }
    // The trigger fires before the clip is checked, so without a clip the animator still changes
    // state and only the wait is dropped.
    playing->SetTrigger(triggerHash);
    if (!clip) {
        engine::Debug::LogError(Format(kNoClip, triggerName));
        return tasks::FrameTasks::CompletedTask();
    }
    return tasks::FrameTasks::DelaySeconds(clip->length());
}

void LoadingScreenController::TestSceneLoad(std::string scene) {
    TestSceneLoadAsync(std::move(scene)).Forget();
}

// The scene name is taken by value so that the coroutine keeps its own copy while suspended.
tasks::FrameTask<> LoadingScreenController::TestSceneLoadAsync(std::string scene) {
    // The controller lives for the whole process, so `this` outlives the load.
    std::shared_ptr<SceneLoader> loader = _sceneLoader;
    if (!loader)
        throw std::runtime_error("LoadingScreenController | No scene loader to test with.");
    tasks::FrameTask<> load = tasks::AsFrameTask(loader->LoadSceneAsync(scene));
    co_await std::move(load);
    tasks::FrameTask<> open = OpenAnimationAsync();
    co_await std::move(open);
}

}  // namespace pev
