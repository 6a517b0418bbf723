/*
 * Pays a won level's coins into the piggy bank and shows the result on a win screen. One tick
 * computes and adds the coins, then records the amount in a shared carrier. Another opens the
 * screen and suspends until a popup of that name closes. The screen itself starts a full or normal
 * animation, waits for the length of its clip and closes itself, which is what releases the
 * waiting tick. The coins have to be added before the screen starts, because it picks its
 * animation from the bank's progress.
 */
#include "live_features/piggy_bank/win/piggy_bank_win_ticks.h"

#include <exception>
#include <utility>

#include "live_events/battle_pass/ticks/tick_battle_pass_reward.h"
#include "platform/engine/animation/named_methods.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace pev {

void TickPiggyBankReward::Construct(
    std::shared_ptr<PiggyBankController> piggyBankController,
    di::WithId<"GameWinPiggyBankReward", std::shared_ptr<CoinsCarrier>> piggyBankGameWinRewards,
    std::shared_ptr<HardLevelsBaseSO> hardLevelSO, std::shared_ptr<CoreDataModel> coreDataModel,
    di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndDataCarrier) {
    // The two carriers are bound under string ids and are unwrapped here to plain shared pointers.
    _piggyBankController = std::move(piggyBankController);
    _piggyBankGameWinRewards = std::move(piggyBankGameWinRewards).Get();
    _hardLevelSO = std::move(hardLevelSO);
    _coreDataModel = std::move(coreDataModel);
    _levelEndDataCarrier = std::move(levelEndDataCarrier).Get();
}

engine::Routine TickPiggyBankReward::Tick() {
    auto* bank = _piggyBankController.get();
    // A step that is already complete takes no more coins. On this path the reward carrier is left
    // untouched.
    if (!bank || !bank->IsPiggyBankActive() || bank->IsPiggyBankCompleted() ||
        bank->IsCurrentStepCompleted())
        co_return;
    // Uses the number one below the current level, so 21 gives 20. Without a core model the result
    // is 0.
    const int level = (_coreDataModel ? _coreDataModel->CurrentLevel() : 1) - 1;
    // The same difficulty rule as the pass's keys: hard first, then super-hard.
    const std::int32_t multiplier = TickBattlePassReward::KeysFor(_hardLevelSO.get(), level);
    // A missing carrier or missing data counts as zero coins.
    const std::int32_t coins = _levelEndDataCarrier && _levelEndDataCarrier->Data
                                   ? _levelEndDataCarrier->Data->coinFromGameWin
                                   : 0;
    // The carrier receives what the bank returns, not the amount asked for. A multiplier of 2 and
    // 40 coins ask for 80.
    const std::int32_t added = bank->GetProgressAsPossible(multiplier * coins);
    if (_piggyBankGameWinRewards) _piggyBankGameWinRewards->SetData(added);
    co_return;
}

void TickShowPiggyPopup::Construct(std::shared_ptr<PopupManager> popupManager,
                                   std::shared_ptr<PiggyBankController> piggyBankController) {
    _popupManager = std::move(popupManager);
    _piggyBankController = std::move(piggyBankController);
}

void TickShowPiggyPopup::SetCanContinue(Popup* popup) {
    // The event reports other popups as well, so the name decides whether this close ends the
    // wait.
    if (!popup || popup->name() != piggy_bank_win::kGameWinScreen) return;
    closed_.Reset();
    _canContinue = true;
}

engine::Routine TickShowPiggyPopup::Tick() {
    if (!_piggyBankController || !_popupManager || !_piggyBankController->IsPiggyBankActive() ||
        _piggyBankController->IsPiggyBankCompleted())
        co_return;
    Popup* screen = nullptr;
    // An exception here must not stop the win flow: it is logged and then handled like a screen
    // that did not open.
    try {
        screen = _popupManager->GetPopupWithGiveName(piggy_bank_win::kGameWinScreen);
        if (screen) {
            // Subscribed before the open, so a close raised during the open is not missed.
            closed_ = _popupManager->PopupClosed().Subscribe(
                [this](Popup* popup) { SetCanContinue(popup); });
            _popupManager->OpenPopup(screen, false);
        }
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        screen = nullptr;
    }
    // A screen that is missing or already open would never report this close.
    if (!screen || !_popupManager->IsPopupInStack(screen)) {
        closed_.Reset();
        engine::Debug::LogError(kNotOpened);
        co_return;
    }
    while (!_canContinue) co_yield nullptr;
}

void PiggyBankGameWinScreenUI::Construct(std::shared_ptr<PopupManager> popupManager,
                                         std::shared_ptr<AudioController> audioController,
                                         std::shared_ptr<PiggyBankController> piggyBankController) {
    _popupManager = std::move(popupManager);
    _audioController = std::move(audioController);
    _piggyBankController = std::move(piggyBankController);
}

void PiggyBankGameWinScreenUI::Start() {
    InstantiateCurrentPiggy();
    // The chosen clip's length becomes the screen's lifetime, so the animation has to be picked
    // before the closing coroutine starts.
    const float duration = SetPiggyAnimation();
    _popupCloseCoroutine = StartCoroutine(ClosePiggyPopup(duration));
}

void PiggyBankGameWinScreenUI::InstantiateCurrentPiggy() {
    if (!_piggyBankController || !_spawnPos) return;
    const PiggyBankConfig* config = _piggyBankController->Config();
    const engine::ObjectTemplate* piggy =
        config ? config->PiggyFor(_piggyBankController->Model().CurrentStep()) : nullptr;
    if (!piggy) {
        // A missing template only loses the piggy; the animation and the timed close still run.
        engine::Debug::LogWarning(
            "PiggyBankGameWinScreenUI | No piggy template for the current step.");
    } else {
        piggy->Instantiate(_spawnPos.Get());
    }
    // The scale is set on the parent, so it applies to the piggy placed under it.
    _spawnPos->SetLocalScale(_piggySizeMultiplier);
}

float PiggyBankGameWinScreenUI::SetPiggyAnimation() {
    // Reaching the last checkpoint exactly is already full: with a last value of 1000, 1000 is
    // full and 999 is not.
    const bool full =
        _piggyBankController && _piggyBankController->Model().CurrentStepTempProgress() >=
                                    _piggyBankController->GetCurrentStepData().Last();
    if (_animator) _animator->SetTrigger(full ? kCoinFull : kCoinEmpty);
    // The clip must belong to the trigger set above, since its length times the close. Without a
    // clip the wait is zero seconds.
    const engine::AnimationClip* clip = full ? _piggyFull.Get() : _piggyNormal.Get();
    return clip ? clip->length() : 0.0f;
}

engine::Routine PiggyBankGameWinScreenUI::ClosePiggyPopup(float seconds) {
    co_yield engine::WaitForSeconds(seconds);
    // The handle is cleared before the close, as this coroutine has nothing left to wait for.
    _popupCloseCoroutine = {};
    if (_popupManager) _popupManager->ClosePopup(piggy_bank_win::kGameWinScreen, false);
}

void PiggyBankGameWinScreenUI::PlaySound(const char* name) {
    // Without an audio controller the screen stays silent and its timing is unchanged.
    if (_audioController) _audioController->PlayOneShot(piggy_bank_win::kSounds, name);
}

void PiggyBankGameWinScreenUI::PiggyNotFullCoinSound() {
    PlaySound("CoinIntoPiggy");
}

void PiggyBankGameWinScreenUI::PiggyFullCoinSound() {
    PlaySound("CoinIntoPiggy");
}

void PiggyBankGameWinScreenUI::PiggySwoosh() {
    PlaySound("Swoosh");
}

// Maps strings to member functions so that they can be called by name. Renaming a method does not
// change its string, and callers that use the name depend on that string.
void PiggyBankGameWinScreenUI::RegisterNamedMethods() {
    using T = PiggyBankGameWinScreenUI;
    auto& table = engine::MessageTable::Instance();
    table.Register<T>("PiggyNotFullCoinSound", &T::PiggyNotFullCoinSound);
    table.Register<T>("PiggyFullCoinSound", &T::PiggyFullCoinSound);
    table.Register<T>("PiggySwoosh", &T::PiggySwoosh);
}

}  // namespace pev
