#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "foundation/models/win_streak_data_model.h"
#include "live_events/win_streak/audio/win_streak_audio_controller.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/tasks/frame_task.h"
#include "platform/tween/ease.h"

namespace pev {

class WinStreakAudioController;
class WinStreakDataController;
class WinStreakDataModel;
class WinStreakSystemController;
namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// One rung of the ladder: the stretch from the previous step's total to this step's, with a
// divider line per win, a fill, a badge with the total and the step's claim button. The
// character animation fills it and reads the cat's heights from it.
class WinStreakProgressBarUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "WinStreakProgressBarUI";
    static constexpr float kClaimButtonOpenDuration = 0.5f;
    static constexpr const char* kNoCatHeight =
        "WinStreakProgressBarUI | Rung {0} ({1} to {2}) has no cat height for progress {3}; "
        "the cat stands at the rung's bottom.";

    engine::Ref<engine::Image> _progressBarFill;
    engine::Ref<engine::Image> _completedBadgeImage;
    engine::Ref<engine::Image> _firstCompletedBadgeImage;
    engine::Ref<engine::Text> _badgeStepText;
    engine::Ref<engine::GameObject> _firstStepBadge;
    engine::Ref<engine::RectTransform> _claimButton;
    engine::Ref<engine::RectTransform> _progressBarLineObjectContainer;
    engine::Ref<engine::ObjectTemplate> _lineTemplate;

    void Construct(std::shared_ptr<WinStreakSystemController> winStreakSystemController,
                   std::shared_ptr<WinStreakDataController> winStreakDataController,
                   std::shared_ptr<WinStreakDataModel> winStreakDataModel,
                   std::shared_ptr<WinStreakAudioController> winStreakAudioController);

    int StepIndex() const { return _stepIndex; }
    int StepProgressStart() const { return _stepProgressStart; }
    int StepProgressFinished() const { return _stepProgressFinish; }
    const std::map<int, float>& CatFlyPositions() const { return _catFlyYPositionDictionary; }

    void InitStep(int stepIndex, int stepProgressStart, int stepProgressFinished);
    void SetStepStreak(int stepProgressStart, int stepProgressFinished);
    void OpenLineObjects(int lineCount);
    // The line container's height: the cat's height at the top of the rung.
    float GetMaxPosition() const;
    // The cat's height for a progress value of the rung; a value outside it is logged and
    // stands at the bottom.
    float GetCatFlyPositionInDictionary(int key) const;
    // The fill of progress `to` on this rung, 0 to 1 (0 for a rung without width).
    float FillFraction(int to) const;

    engine::Routine FillFullProgressBarAnimation(bool reverse, float duration);
    tasks::FrameTask<> FillFullProgressBarAnimationAsync(bool reverse, float duration);
    engine::Routine FillProgressBarAnimation(bool reverse, int to, float duration);
    tasks::FrameTask<> FillProgressBarAnimationAsync(bool reverse, int to, float duration,
                                                     tween::Ease ease);

    void OpenCompletedBackgrounds();
    void CheckAndSetClaimButton();
    void OpenClaimButtonAnimation();

  private:
    void SetBadgeStepText();
    void OpenFirstStepBadge();
    // Starts the fill tween; at its end, when it reached the top, the badges and the claim
    // button follow.
    tasks::FrameTask<> FillTo(float value, float duration, tween::Ease ease);

    std::shared_ptr<WinStreakSystemController> _winStreakSystemController;
    std::shared_ptr<WinStreakDataController> _winStreakDataController;
    std::shared_ptr<WinStreakDataModel> _winStreakDataModel;
    std::shared_ptr<WinStreakAudioController> _winStreakAudioController;
    std::int32_t _stepIndex = -1;
    std::int32_t _stepProgressStart = 0;
    std::int32_t _stepProgressFinish = 0;
    std::map<int, float> _catFlyYPositionDictionary;
};

}  // namespace pev
