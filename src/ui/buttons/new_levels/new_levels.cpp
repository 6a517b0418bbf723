/*
 * Runs the wait for new levels: a countdown that polls the unlock manager, and a play button that
 * applies the unlock. Given its services, each timer pass closes the coming-soon popup, works from
 * network time, or asks for a connection. Once levels can open, the timer swaps in the popup whose
 * button unlocks them and moves on to level play. Both classes receive their services through
 * Construct and do nothing while a required one is missing.
 */
#include "ui/buttons/new_levels/new_levels.h"

#include <cmath>
#include <exception>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/network_time/network_time_manager.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "startup/levels/level_unlock_manager.h"
#include "ui/popup/popup_manager.h"

namespace pev {

std::string NewLevelsTimer::CountdownText(TimeSpan remaining) {
    // Part days round up: 30 hours is 1.25 days and shows as 2 with the day word, while 5 hours
    // rounds up to 1 and takes the hours format.
    const float days = std::ceil(static_cast<float>(remaining.TotalDays()));
    if (days <= 1.0f) return Format(kHoursFormat, remaining);
    return Format("{0} {1}", static_cast<int>(days),
                  GetTranslationFromLocalizedTexts::GetLocalizedText(kDayKey));
}

void NewLevelsTimer::Construct(std::shared_ptr<LevelUnlockManager> levelUnlockManager,
                               std::shared_ptr<PopupManager> popupManager,
                               std::shared_ptr<LevelUnlockConfigInitializer> initializer) {
    _levelUnlockManager = std::move(levelUnlockManager);
    _popupManager = std::move(popupManager);
    _initializer = std::move(initializer);
}

void NewLevelsTimer::OnEnable() {
    SlowBehaviour::OnEnable();
    // Fetched before Check, which writes the countdown into it during the same call.
    _countdownText = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    Check();
}

void NewLevelsTimer::SlowUpdate() {
    Check();
}

void NewLevelsTimer::Check() {
    if (!_levelUnlockManager || !_popupManager) return;
    if (_levelUnlockManager->AreAllLevelsUnlocked()) {
        _popupManager->ClosePopup(NewLevelsPopups::kComingSoon);
        return;
    }
    auto* clock = _levelUnlockManager->NowProvider();
    // Unlocking and the countdown both rely on network time; on any other clock the pass goes to
    // the no-connection popup instead.
    if (clock && clock->IsUsingNetworkTime()) {
        if (_levelUnlockManager->CanUnlockNewLevels())
            _popupManager->CloseThenOpenPopup(NewLevelsPopups::kComingSoon,
                                              NewLevelsPopups::kNewLevels);
        if (_countdownText)
            _countdownText->SetText(CountdownText(_levelUnlockManager->NextUnlockRemainingTime()));
        return;
    }
    // A standard exception from opening the popup is logged here, so it does not escape into
    // OnEnable or SlowUpdate.
    try {
        _popupManager->OpenPopup(NewLevelsPopups::kNoConnection);
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what(), this);
    }
}

void NewLevelsReadyButton::Construct(std::shared_ptr<LevelUnlockManager> levelUnlockManager,
                                     std::shared_ptr<LevelUnlockConfigInitializer> initializer,
                                     std::shared_ptr<PopupManager> popupManager,
                                     di::Optional<ILevelPlayOpener> levelPlayOpener,
                                     std::shared_ptr<CoroutineRunner> coroutineRunner) {
    _levelUnlockManager = std::move(levelUnlockManager);
    _initializer = std::move(initializer);
    _popupManager = std::move(popupManager);
    // May be null, as the opener is an optional binding; CloseThenOpenLevelPlay tests it before
    // use.
    _levelPlayOpener = levelPlayOpener.Get();
    _coroutineRunner = std::move(coroutineRunner);
}

void NewLevelsReadyButton::OnClickListener() {
    if (!_levelUnlockManager || !_popupManager || !_coroutineRunner) return;
    // The schedule is applied before the coroutine starts, so the unlock comes ahead of level play
    // opening.
    if (_initializer && _initializer->CurrentData())
        _levelUnlockManager->UnlockLevels(*_initializer->CurrentData());
    _coroutineRunner->TryStartCoroutine(CloseThenOpenLevelPlay());
}

engine::Routine NewLevelsReadyButton::CloseThenOpenLevelPlay() {
    // Local copies live in the coroutine frame, so nothing after the yield reads the button's own
    // members, even if closing the popup destroys it.
    auto popupManager = _popupManager;
    auto opener = _levelPlayOpener;
    co_yield popupManager->ClosePopup(NewLevelsPopups::kNewLevels);
    if (opener) {
        opener->TryOpenLevelPlay();
    } else {
        engine::Debug::LogError("NewLevelsReadyButton | No level-play opener bound.");
    }
}

}  // namespace pev
