/*
 * Runs the page turns of a play-on bar and its switch between the coin and the rewarded group.
 * Start gathers the pages, then calls the close handler itself to bring up the first one; later
 * clicks take the same path, through CloseButtonListener into the PageTurn routine. That routine
 * moves the page index only at its end, and the result of that step decides between going on and
 * declining. The fail count and the free play-on flag are read afresh from the shared model at
 * each check.
 */
#include "levelend/play_on/play_on_bar_ui.h"

#include <vector>

#include "platform/engine/debug.h"
#include "startup/signals/match3d_signals.h"

namespace pev {

void PlayOnBaseBarUI::ConstructBase(std::shared_ptr<di::SignalBus> signalBus,
                                    std::shared_ptr<PlayOnCommonDataModel> playOnCommonDataModel,
                                    std::shared_ptr<AudioController> audioController,
                                    std::shared_ptr<Vared3APlayOnController> playOnController,
                                    std::shared_ptr<BannersDataModel> bannersDataModel,
                                    std::shared_ptr<IPlayOnBannerViewLimit> bannerViewLimit) {
    _signalBus = std::move(signalBus);
    _playOnCommonDataModel = std::move(playOnCommonDataModel);
    _audioController = std::move(audioController);
    _vared3aPlayOnController = std::move(playOnController);
    _bannersDataModel = std::move(bannersDataModel);
    _bannerViewLimit = std::move(bannerViewLimit);
}

void PlayOnBaseBarUI::Start() {
    // The creation work waits until the whole window has woken: a page turn is a routine,
    // which needs the bar active, and the coin button raises the fail counter when it wakes,
    // which the free play-on check reads.
    std::vector<IPlayOnBarItem*> pages;
    // Filtered once: a later SetCanOpen does not change this bar's sequence.
    for (PlayOnBarItem* item : gameObject()->GetComponentsInChildren<PlayOnBarItem>(true)) {
        if (item->CanOpen()) pages.push_back(item);
    }
    // With no pages the controller is still made, but its transition has no target, so a press
    // returns before any turn starts.
    if (pages.empty()) engine::Debug::LogError(kNoPages, this);
    _playOnItemController.emplace(std::move(pages));

    if (closeButton) {
        _closeClick = closeButton->onClick.Subscribe([this] { CloseButtonListener(); });
    }
    CloseButtonListener();

    if (_audioController) {
        _audioController->StopGameSceneSounds();
        _audioController->PlayOneShot(kSoundDictionary, _audioSoundNameFirst);
    }
    // Must come after the opening call above: CloseButtonListener switches an active rewarded
    // group off, so a choice made earlier would be lost.
    SetPlayOnGroup();
    ControlIfItsPlayersFirstPlayOn();
}

void PlayOnBaseBarUI::OnDestroy() {
    // Both handlers capture a bare this, so neither may outlive the bar.
    _rewardedClaimFail.Reset();
    _closeClick.Reset();
}

void PlayOnBaseBarUI::ActivateGroups(bool rewarded) {
    if (rewardedPlayOnGroup) rewardedPlayOnGroup->SetActive(rewarded);
    if (standardPlayOnGroup) standardPlayOnGroup->SetActive(!rewarded);
}

void PlayOnBaseBarUI::RewardedGroupDeActive() {
    ActivateGroups(false);
}

// Needs an untaken free play-on and a count of exactly 1: untaken at a count of 2 is a paid
// play-on, and so is a missing model.
bool PlayOnBaseBarUI::IsFreePlayOn() const {
    return _playOnCommonDataModel && !_playOnCommonDataModel->HasPlayerGetFreePlayOn() &&
           _playOnCommonDataModel->GameFailCount() == 1;
}

bool PlayOnBaseBarUI::ControlIfItsPlayersFirstPlayOn() {
    if (!IsFreePlayOn()) return false;
    if (closeButton) closeButton->gameObject()->SetActive(false);
    if (_playOnFreeCoinSectionBaseController) {
        _playOnFreeCoinSectionBaseController->StartFreePlayOnAction();
    }
    return true;
}

void PlayOnBaseBarUI::CloseButtonListener() {
    if (rewardedPlayOnGroup && rewardedPlayOnGroup->activeSelf()) RewardedGroupDeActive();
    if (!_playOnItemController) return;
    if (IsTurning()) {
        // A second press finishes the running turn at once.
        StopCoroutine(_currentCoroutine);
        // Hide comes before Show because on the last page both are the same object, which has to
        // end up shown.
        if (_currentTransition.from != nullptr) _currentTransition.from->Hide();
        if (_currentTransition.to != nullptr) _currentTransition.to->Show();
        _currentCoroutine = {};
    }
    const auto transition = _playOnItemController->CurrentTransition();
    if (transition.to == nullptr) return;
    if (!isActiveAndEnabled()) {
        engine::Debug::LogError("PlayOnBaseBarUI | The bar is not active; no page turn.", this);
        return;
    }
    _currentTransition = transition;
    _currentCoroutine = StartCoroutine(PageTurn(transition));
}

engine::Routine PlayOnBaseBarUI::PageTurn(PlayOnItemController::Transition transition) {
    if (transition.from != nullptr) co_yield transition.from->HideCoroutine();
    if (_playOnCommonDataModel && _playOnCommonDataModel->GameFailCount() <= 0) {
        // Going on as for a counter of 1: stopping here would leave the bar without a
        // decline, and the lose chain waiting on it for ever.
        engine::Debug::LogWarning(kFailCountTooLow, this);
    }
    if (!ControlIfItsPlayersFirstPlayOn() && _audioController) {
        _audioController->PlayOneShot(kSoundDictionary, kFailSound);
    }
    co_yield transition.to->ShowCoroutine();
    // With two pages, opening takes the index from -1 to 0 and the first press from 0 to 1; the
    // second press turns the last page onto itself, MoveNext returns false and the decline is
    // sent.
    if (!_playOnItemController->MoveNext()) {
        if (_signalBus) _signalBus->Fire(PevSignalPlayOnFail{});
        ControlAndSetNumberOfView();
    }
    _currentTransition = {};
}

void PlayOnBaseBarUI::ControlAndSetNumberOfView() {
    if (IsFreePlayOn() || !_bannersDataModel || _bannersDataModel->IsBought()) return;
    if (!_bannerViewLimit) {
        engine::Debug::LogError(kNoBannerViewLimit, this);
        return;
    }
    // Compared first because the setter raises its change event on every call. With a limit of 3,
    // a count of 2 becomes 3 and then stays.
    if (_bannersDataModel->NumberOfViews() < _bannerViewLimit->BannerMaxShowCount())
        _bannersDataModel->SetNumberOfViews(_bannersDataModel->NumberOfViews() + 1);
}

}  // namespace pev
