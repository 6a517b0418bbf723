#pragma once

#include <cstdint>
#include <memory>

#include "foundation/models/win_streak_data_model.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "platform/base/event.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/scroll_rect.h"
#include "ui/toolkit/popover/popover_provider.h"

namespace pev {

class PopoverProvider;
class WinStreakChestHelper;
class WinStreakDataController;
class WinStreakDataModel;
namespace engine {
class Button;
class ScrollRect;
class Transform;
}  // namespace engine

// One step of the ladder: the cat's home with the chest of the step's reward, and buttons
// that show the reward in a popover until the step is claimed.
class WinStreakStepUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "WinStreakStepUI";

    engine::Ref<WinStreakChestHelper> winStreakChestHelper;
    engine::Ref<engine::Transform> catHomeInitPosition;
    engine::Ref<engine::ObjectTemplate> popoverObject;
    engine::Ref<engine::Transform> topPopoverPosition;
    engine::Ref<engine::Transform> bottomPopoverPosition;
    engine::Ref<engine::Button> popoverButton;
    engine::Ref<engine::Button> catHomePopoverButton;

    // The scroll view comes as the creator's extra argument.
    void Construct(std::shared_ptr<WinStreakDataController> winStreakDataController,
                   std::shared_ptr<WinStreakDataModel> winStreakDataModel,
                   std::shared_ptr<PopoverProvider> popoverProvider,
                   engine::Ref<engine::ScrollRect> scrollRect);

    int StepIndex() const { return _stepIndex; }
    engine::GameObject* ChestObject() const { return _chest.Get(); }

    void InitCatHomeObject(int stepIndex, bool isFinalStep);
    void CheckClaimedRewardAndCloseInfoButton();
    void OpenPopover();

    // The arrow-at-the-top form fits below the view when the view's bottom lies above the
    // visible part's bottom: a + b < c - d.
    static bool UsesTopPopover(float a, float b, float c, float d) { return a + b < c - d; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<WinStreakDataController> _winStreakDataController;
    std::shared_ptr<WinStreakDataModel> _winStreakDataModel;
    std::shared_ptr<PopoverProvider> _popoverProvider;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::GameObject> _chest;
    std::int32_t _stepIndex = -1;
    Subscription dataChanged_;
    Subscription popoverClick_;
    Subscription catHomeClick_;
};

}  // namespace pev
