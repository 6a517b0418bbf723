#pragma once

#include <memory>
#include <string>

#include "platform/di/injection.h"
#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/tasks/frame_task.h"

namespace pev {

class SceneLoader;

// The curtain over every scene switch: one overlay that lives for the whole process. The
// scene loader runs its close animation before a switch and its open animation after it;
// each step lasts as long as its clip.
class LoadingScreenController : public engine::Behaviour {
  public:
    static constexpr const char* kCloseTrigger = "Close";
    static constexpr const char* kOpenTrigger = "Open";
    static constexpr const char* kNoAnimator =
        "LoadingScreenController | No animator to play the {0} animation.";
    static constexpr const char* kNoClip =
        "LoadingScreenController | No {0} animation clip; the step ends at once.";

    // Editor fields. The overlay's root is kept for the editor; the logic does not use it.
    engine::Ref<engine::GameObject> parentAnimationObject;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AnimationClip> openAnimationClip;
    engine::Ref<engine::AnimationClip> closeAnimationClip;

    // Fires the "Close" trigger; ends after the close clip's length in scaled frame time.
    tasks::FrameTask<> CloseAnimationAsync();
    // Fires the "Open" trigger; ends after the open clip's length in scaled frame time.
    tasks::FrameTask<> OpenAnimationAsync();
    // A test aid: loads the scene through the scene loader, waits for it, then opens.
    // Nothing awaits it; a failure is logged.
    void TestSceneLoad(std::string scene);

  protected:
    void Awake() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&LoadingScreenController::_sceneLoader))

    tasks::FrameTask<> Play(int triggerHash, const engine::Ref<engine::AnimationClip>& clip,
                            const char* triggerName);
    tasks::FrameTask<> TestSceneLoadAsync(std::string scene);

    std::shared_ptr<SceneLoader> _sceneLoader;
    const int _closeHash = engine::Animator::StringToHash(kCloseTrigger);
    const int _openHash = engine::Animator::StringToHash(kOpenTrigger);
};

}  // namespace pev
