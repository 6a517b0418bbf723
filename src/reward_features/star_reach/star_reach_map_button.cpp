/*
 * Shows the star track on the map button and in its popup. Enabling the button takes a snapshot of
 * the level-start and present progress, and the bar rests at the former until CheckInOut plays the
 * in-out and OnLanded moves it to the latter. The popup has no such snapshot: it reads the live
 * progress whenever it is enabled. Without a controller the button logs an error and the popup
 * shows an empty bar.
 */
#include "reward_features/star_reach/star_reach_map_button.h"

#include <algorithm>
#include <utility>

#include "platform/engine/debug.h"
#include "reward_features/reach/reach_progress_bars.h"

namespace pev {

namespace {

constexpr const char* kNoStarController =
    "StarReachMapButtonController | No star reach controller in this scene; the button stays "
    "hidden.";

void ShowStarPart(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

// An image fill stops at 1; a track without a range shows nothing.
float StarFill(std::int32_t progress, std::int32_t range) {
    if (range <= 0) return 0.0f;
    return std::clamp(static_cast<float>(progress) / static_cast<float>(range), 0.0f, 1.0f);
}

}  // namespace

void StarReachMapButtonController::OnEnable() {
    if (!_starReachController) {
        engine::Debug::LogError(kNoStarController);
        return;
    }
    _previousProgress = _starReachController->GetPlayerPreviousProgress();
    _currentProgress = _starReachController->GetProgress();
    // Pairs the start count with the present range, so both ends of the later fill share one
    // scale. With threshold 0, range 30, a start of 25 and 40 stars now, the bar goes from 25/30
    // to 10/30.
    _uiBarValues = {_previousProgress.first, _currentProgress.second};
    SetUI();
    CheckAndOpenButton();
    UpdateUI();
}

void StarReachMapButtonController::SetUI() {
    if (auto* bar = _progressBar.Get())
        bar->SetFillAmount(StarFill(_uiBarValues.first, _uiBarValues.second));
}

void StarReachMapButtonController::CheckAndOpenButton() {
    // This can only show the button; hiding it again is left to CloseButton.
    if (_starReachController && _starReachController->IsSystemAvailable())
        ShowStarPart(_buttonParent, true);
}

void StarReachMapButtonController::UpdateUI() {
    ShowStarPart(_claimGroup, false);
    if (!_starReachController) return;
    if (auto* bar = _progressBar.Get())
        bar->SetFillAmount(
            StarFill(_previousProgress.first, _starReachController->GetProgress().second));
}

void StarReachMapButtonController::CloseButton() {
    ShowStarPart(_buttonParent, false);
}

bool StarReachMapButtonController::CheckInOut(std::function<void()> inoutFinished) {
    // Equal snapshots mean there is nothing to animate. A start past a chest differs even with no
    // stars gained: 45 stars at range 30 give {45, 30} against {15, 30}. On false, inoutFinished
    // is neither kept nor called, so the caller has to carry on by itself.
    if (!_starReachController || !_starReachController->IsSystemAvailable() ||
        _previousProgress == _currentProgress)
        return false;
    PlayInOutThen([this, inoutFinished = std::move(inoutFinished)]() mutable {
        OnLanded(std::move(inoutFinished));
    });
    return true;
}

void StarReachMapButtonController::OnLanded(std::function<void()> inoutFinished) {
    // The bar's end is handed inoutFinished, so the claim mark below does not wait for the fill.
    FillBarTo(_progressBar.Get(), StarFill(_currentProgress.first, _uiBarValues.second),
              kFillDuration, std::move(inoutFinished));
    // The level-start progress is not reduced by the range: a whole range or more means the
    // start already stood past a chest.
    if (_uiBarValues.second > 0 && _uiBarValues.first >= _uiBarValues.second)
        ShowStarPart(_claimGroup, true);
}

void StarReachMapButtonListener::OnClickListener() {
    if (!_starReachController || !_popupManager) return;
    _popupManager->OpenPopup(_starReachController->GetMapButtonPopup(), true);
}

void StarReachPopupUI::OnEnable() {
    const ReachProgress progress =
        _starReachController ? _starReachController->GetProgress() : ReachProgress{0, 0};
    if (auto* bar = progressBar.Get()) bar->SetValue(StarFill(progress.first, progress.second));
    // No range means no step applies, and the text is cleared rather than showing a count out of
    // zero.
    if (auto* text = progressText.Get())
        text->SetText(progress.second > 0 ? reach::ProgressText(progress.first, progress.second)
                                          : "");
}

}  // namespace pev
