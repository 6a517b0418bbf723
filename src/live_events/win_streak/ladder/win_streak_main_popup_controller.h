#pragma once

#include <memory>
#include <vector>

#include "foundation/models/win_streak_data_model.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "platform/base/event.h"
#include "platform/di/container.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/tasks/frame_task.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "ui/popup/popup_manager.h"

namespace pev {

class Popup;
class PopupManager;
class WinStreakChestHelper;
class WinStreakDataController;
class WinStreakDataModel;
class WinStreakProgressBarUI;
class WinStreakStepUI;
namespace engine {
class GameObject;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

// The ladder popup ("Popup_WinStreak"): builds one step view and one rung bar per ladder step
// when the popup is made, shows the run's slogan and, for an ended run with rewards left, the
// claim-all button, and scrolls the ladder for the character animation.
class WinStreakMainPopupController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "WinStreakMainPopupController";
    static constexpr const char* kPopupName = "Popup_WinStreak";
    // Layout units per second of the first opening's scroll to the bottom.
    static constexpr float kTopToBottomSpeed = 2500.0f;

    engine::Ref<engine::ObjectTemplate> _stepTemplate;
    engine::Ref<engine::ObjectTemplate> _finalStepTemplate;
    engine::Ref<engine::ObjectTemplate> _progressBarTemplate;
    engine::Ref<engine::Transform> _templeInstantiatePoint;
    engine::Ref<engine::Transform> _progressBarInstantiatePoint;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::Text> _headerText;
    engine::Ref<engine::GameObject> _claimAllButtonBackground;
    engine::Ref<engine::GameObject> _claimAllButton;
    engine::Ref<WinStreakChestHelper> winStreakChestHelper;

    // Index i is the rung bar / the view of ladder step i.
    std::vector<engine::Ref<WinStreakProgressBarUI>> ProgressBarList;
    std::vector<engine::Ref<WinStreakStepUI>> StepList;

    void Construct(std::shared_ptr<WinStreakDataController> winStreakDataController,
                   std::shared_ptr<WinStreakSystemController> winStreakSystemController,
                   std::shared_ptr<WinStreakDataModel> winStreakDataModel,
                   std::shared_ptr<di::IInstantiator> instantiator,
                   std::shared_ptr<PopupManager> popupManager);

    engine::ScrollRect* ScrollRect() const { return _scrollRect.Get(); }
    const std::shared_ptr<WinStreakDataModel>& DataModel() const { return _winStreakDataModel; }
    WinStreakSystemController::TempDataModel* TempDataModel() const { return _tempDataModel; }

    // The progress the popup starts from: what it showed last, never above the lowest
    // reached step still unclaimed.
    int GetInitTotalStreak() const;
    // The list's vertical position of progress `targetValue` on rung `sectionIndex`.
    float ScrollPosition(int targetValue, int sectionIndex) const;

    engine::Routine ScrollAnimation(int targetValue, int sectionIndex, float duration);
    tasks::FrameTask<> ScrollAnimationAsync(int targetValue, int sectionIndex, float duration,
                                            tween::Ease ease);
    engine::Routine ScrollAnimationTopToBottom();
    void SetScrollRectValue(float value);
    void SetScrollRect(float value);

    void InitialWinStreakStep();
    void SetHeaderText();
    void InstantiateStepObjects();
    void GetTempDataModel();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void WinStreakDataModelChanged(const WinStreakDataModel& newData);
    void OnPopupClosed(Popup* popup);
    tween::Tween ScrollTween(float to, float duration);

    std::shared_ptr<WinStreakDataController> _winStreakDataController;
    std::shared_ptr<WinStreakSystemController> _winStreakSystemController;
    std::shared_ptr<WinStreakDataModel> _winStreakDataModel;
    std::shared_ptr<di::IInstantiator> _instantiator;
    std::shared_ptr<PopupManager> _popupManager;
    WinStreakSystemController::TempDataModel* _tempDataModel = nullptr;
    Subscription dataChanged_;
    Subscription popupClosed_;
};

}  // namespace pev
