/*
 * Declares a track segment whose look is derived from two integers, its own row and the shown
 * step. SetRowProperties supplies them ahead of OnEnable, which draws the state and hooks up the
 * tap. Afterwards the step walk changes the same visuals through the public routines without
 * touching the stored step.
 */
#pragma once

#include <memory>

#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/text.h"
#include "ui/toolkit/popover/popover_provider.h"

namespace pev {

class BattlePassController;
class PopoverProvider;

// One segment of the ladder's track between a row's two cells: full and numbered once its
// step is shown as reached, glowing on the next step, explaining a future step when tapped.
class BattlePassRowProgressBar : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "BattlePassRowProgressBar";

    engine::Ref<engine::Image> _fillImage;
    engine::Ref<engine::Image> _glowImage;
    engine::Ref<engine::GameObject> _firstGroup;
    // SetStepUI switches on one group out of this, the complete group and the first group.
    // OpenCompleteGroup adds the complete group later without switching this one off.
    engine::Ref<engine::GameObject> _notCompGroup;
    engine::Ref<engine::Text> _notCompStepText;
    engine::Ref<engine::GameObject> _compGroup;
    engine::Ref<engine::Text> _compStepText;
    engine::Ref<engine::ObjectTemplate> _popoverObject;
    engine::Ref<engine::RectTransform> _rowRect;
    engine::Ref<engine::Button> _popoverButton;
    engine::Ref<engine::Transform> _topPopoverPosition;
    engine::Ref<engine::Transform> _botPopoverPosition;

    void SetRowProperties(int index, int uiStep, engine::Ref<engine::ScrollRect> scrollRect);
    int RowIndex() const { return _rowIndex; }

    // A target of 0 puts the glow out on the step being left, and 1 lights it on the step arrived
    // at.
    engine::Routine GlowImageAnimation(float targetScale, float duration);
    engine::Routine ProgressBarFillAnimation(float targetAmount, float duration);
    // The walk calls this after starting the fill; it is what makes a segment look complete
    // without a new SetStepUI.
    void OpenCompleteGroup();
    void OpenPopover();

  protected:
    void OnEnable() override;
    void OnDestroy() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopoverProvider> popoverProvider,
                   std::shared_ptr<BattlePassController> battlePassController);
    void SetStepUI();
    void SetPopoverButton();

    std::shared_ptr<PopoverProvider> _popoverProvider;
    std::shared_ptr<BattlePassController> _battlePassController;
    // Kept only to be handed to the popover placer along with the row's rectangle.
    engine::Ref<engine::ScrollRect> _scrollRect;
    int _rowIndex = 0;
    // The step as shown when the row was set up. Animations do not advance it, so it can lag
    // behind the controller's step.
    int _uiStep = 0;
    Subscription popoverClick_;
};

}  // namespace pev
