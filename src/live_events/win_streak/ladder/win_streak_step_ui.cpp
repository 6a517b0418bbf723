/*
 * Runs one step view of the ladder: it places the step's chest, opens a popover with the step's
 * rewards on a click, and withdraws the buttons once the reward is claimed. Construct has to come
 * before Awake, which subscribes to data changes only when the model is already there.
 * InitCatHomeObject sets the step index that both the claimed check and the popover use, and later
 * data changes repeat the claimed check.
 */
#include "live_events/win_streak/ladder/win_streak_step_ui.h"

#include <cmath>
#include <exception>
#include <utility>

#include "foundation/models/win_streak_data_model.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "live_events/win_streak/ladder/win_streak_chest_helper.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/scroll_rect.h"
#include "ui/toolkit/popover/popover_provider.h"

namespace pev {

void WinStreakStepUI::Construct(std::shared_ptr<WinStreakDataController> winStreakDataController,
                                std::shared_ptr<WinStreakDataModel> winStreakDataModel,
                                std::shared_ptr<PopoverProvider> popoverProvider,
                                engine::Ref<engine::ScrollRect> scrollRect) {
    _winStreakDataController = std::move(winStreakDataController);
    _winStreakDataModel = std::move(winStreakDataModel);
    _popoverProvider = std::move(popoverProvider);
    _scrollRect = scrollRect;
}

void WinStreakStepUI::Awake() {
    if (_winStreakDataModel)
        dataChanged_ =
            _winStreakDataModel->OnChanged([this](WinStreakDataModel&, const WinStreakDataModel&) {
                CheckClaimedRewardAndCloseInfoButton();
            });
}

void WinStreakStepUI::Start() {
    // The template's own listeners go; both buttons open this step's popover.
    for (engine::Button* button : {popoverButton.Get(), catHomePopoverButton.Get()}) {
        if (!button) continue;
        button->onClick.Clear();
        button->onClickCalls().calls.clear();
    }
    // Subscribed after the loop, whose clearing would otherwise take these listeners too.
    if (popoverButton) popoverClick_ = popoverButton->onClick.Subscribe([this] { OpenPopover(); });
    if (catHomePopoverButton)
        catHomeClick_ = catHomePopoverButton->onClick.Subscribe([this] { OpenPopover(); });
}

void WinStreakStepUI::OnDestroy() {
    // The callbacks capture this view, so the subscriptions must not outlive it.
    dataChanged_.Reset();
    popoverClick_.Reset();
    catHomeClick_.Reset();
}

void WinStreakStepUI::InitCatHomeObject(int stepIndex, bool isFinalStep) {
    if (stepIndex < 0) return;
    _stepIndex = stepIndex;
    const engine::ObjectTemplate* chest =
        winStreakChestHelper ? winStreakChestHelper->GetChestObject(stepIndex, isFinalStep)
                             : nullptr;
    if (chest) {
        engine::GameObject* model = chest->Instantiate(catHomeInitPosition.Get());
        _chest = engine::Ref<engine::GameObject>(model);
    }
    // Needs the index stored above; a step claimed earlier thus starts with its buttons already
    // off.
    CheckClaimedRewardAndCloseInfoButton();
    if (_chest) _chest->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

// Until InitCatHomeObject has run, the index is -1 and a data change does nothing here. The
// buttons are only ever switched off, so repeated calls do no harm.
void WinStreakStepUI::CheckClaimedRewardAndCloseInfoButton() {
    if (!_winStreakDataModel || _stepIndex < 0 || !_winStreakDataModel->IsRewardClaimed(_stepIndex))
        return;
    if (popoverButton && popoverButton->gameObject()->activeSelf()) {
        popoverButton->SetInteractable(false);
        popoverButton->gameObject()->SetActive(false);
    }
    // This button stays visible and only stops reacting, unlike the one above, which disappears.
    if (catHomePopoverButton) catHomePopoverButton->SetInteractable(false);
}

void WinStreakStepUI::OpenPopover() {
    if (!_popoverProvider || !popoverObject || !_winStreakDataController) return;
    auto* view = dynamic_cast<engine::RectTransform*>(transform());
    engine::ScrollRect* scroll = _scrollRect.Get();
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!view || !content) return;
    const float a = std::fabs(view->anchoredPosition().y);
    const float b = view->rect().height;
    const float c = content->rect().height;
    const float d = std::fabs(content->anchoredPosition().y);
    // With a = 400, b = 200, c = 2000 and d = 900, 600 < 1100 holds, so the popover takes the
    // arrow-at-the-top form and the view's bottom anchor; with a = 1000, 1200 < 1100 fails and the
    // top anchor is used.
    const bool topPopover = UsesTopPopover(a, b, c, d);
    engine::Transform* anchor = topPopover ? bottomPopoverPosition.Get() : topPopoverPosition.Get();
    // An exception from the reward lookup ends in the log instead of escaping into the click
    // handler.
    try {
        const ConsumableData& rewards = _winStreakDataController->GetConsumableRewards(_stepIndex);
        _popoverProvider->CreatePopover(*popoverObject, topPopover, rewards, anchor,
                                        transform()->position().x);
    } catch (const std::exception& e) {
        engine::Debug::LogError(
            Format("WinStreakStepUI | Step {0} has no reward to show: {1}", _stepIndex, e.what()));
    }
}

}  // namespace pev
