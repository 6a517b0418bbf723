/*
 * Shows one of four offer groups, chosen by the kind of rewarded manager and the fail counter, and
 * takes the close button away while the free play-on is due. OnEnable picks the group; Start wires
 * the button and runs the close check once, and each press runs it again. Both read what Construct
 * stored, so injection has to come first.
 */
#include "levelend/play_on/play_on_bar_step_two_ui.h"

#include <utility>

#include "platform/di/injectable_registry.h"

namespace pev {

void PlayOnBarStepTwoUI::Construct(std::shared_ptr<PlayOnRewardedManagerVared3ABase> manager,
                                   std::shared_ptr<di::SignalBus> signalBus,
                                   std::shared_ptr<PlayOnCommonDataModel> playOnCommonDataModel,
                                   std::shared_ptr<PlayOnExtraItemsHolder> extraItemsHolder) {
    _manager = std::move(manager);
    _signalBus = std::move(signalBus);
    _playOnCommonDataModel = std::move(playOnCommonDataModel);
    _extraItemsHolder = std::move(extraItemsHolder);
}

void PlayOnBarStepTwoUI::Start() {
    if (closeButton) {
        _closeClick = closeButton->onClick.Subscribe([this] { CloseButtonListener(); });
    }
    CloseButtonListener();
}

void PlayOnBarStepTwoUI::CloseButtonListener() {
    // Replaces a routine still held from before, so presses do not pile up; an inactive bar starts
    // none and leaves the handle empty.
    if (_closeRoutine) StopCoroutine(_closeRoutine);
    _closeRoutine = {};
    if (isActiveAndEnabled()) _closeRoutine = StartCoroutine(CloseRoutine());
}

// Hides the close button only while the free play-on is unused and the counter is exactly 1; at 2
// the button stays. Nothing in this class switches it back on.
engine::Routine PlayOnBarStepTwoUI::CloseRoutine() {
    // The free play-on cannot be declined.
    if (_playOnCommonDataModel && !_playOnCommonDataModel->HasPlayerGetFreePlayOn() &&
        _playOnCommonDataModel->GameFailCount() == 1 && closeButton) {
        closeButton->gameObject()->SetActive(false);
    }
    co_yield nullptr;
}

void PlayOnBarStepTwoUI::OnEnable() {
    // All four go off first, so a group left on by data or by an earlier enable cannot stand
    // beside the chosen one.
    for (auto* group : {&outOfMovesStandardPlayOnGroup, &outOfMovesRewardedPlayOnGroup,
                        &timeoutStandardPlayOnGroup, &timeoutRewardedPlayOnGroup}) {
        if (*group) (*group)->SetActive(false);
    }
    const bool rewarded = _playOnCommonDataModel && _playOnCommonDataModel->GameFailCount() == 1;
    engine::Ref<engine::GameObject>* shown = nullptr;
    // The dynamic type of the manager tells the kind of loss; with another type, or no manager,
    // shown stays null and no group appears.
    if (dynamic_cast<PlayOnRewardedManagerVared3AOutOfSpace*>(_manager.get())) {
        shown = rewarded ? &outOfMovesRewardedPlayOnGroup : &outOfMovesStandardPlayOnGroup;
    } else if (dynamic_cast<PlayOnRewardedManagerVared3ATimeout*>(_manager.get())) {
        shown = rewarded ? &timeoutRewardedPlayOnGroup : &timeoutStandardPlayOnGroup;
    }
    if (shown && *shown) (*shown)->SetActive(true);
}

void RegisterPlayOnBarStepTwoTypes() {
    di::RegisterComponent<PlayOnBarStepTwoUI>("PlayOnBarStepTwoUI")
        .Field("textHeader", &PlayOnBarStepTwoUI::textHeader)
        .Field("descriptionText", &PlayOnBarStepTwoUI::descriptionText)
        .Field("closeButton", &PlayOnBarStepTwoUI::closeButton)
        .Field("outOfMovesStandardPlayOnGroup", &PlayOnBarStepTwoUI::outOfMovesStandardPlayOnGroup)
        .Field("outOfMovesRewardedPlayOnGroup", &PlayOnBarStepTwoUI::outOfMovesRewardedPlayOnGroup)
        .Field("timeoutStandardPlayOnGroup", &PlayOnBarStepTwoUI::timeoutStandardPlayOnGroup)
        .Field("timeoutRewardedPlayOnGroup", &PlayOnBarStepTwoUI::timeoutRewardedPlayOnGroup);
}

}  // namespace pev
