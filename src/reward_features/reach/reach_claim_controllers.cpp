/*
 * Decides on each enable whether a reach track's chest is shown on the win screen or its close
 * signal fires at once. OnEnable reads the outcome that the win step left with the track's
 * controller: Granted starts the chest sequence, and the star screen may first turn a NotDue into
 * a grant of its own. FireChestClose is guarded by closed_, which lets one signal through per
 * enable. Construct has to run first, since it supplies the controller and the signal bus.
 */
#include "reward_features/reach/reach_claim_controllers.h"

#include "reward_features/reach/reach_reward_tick.h"
#include "reward_features/star_reach/tick_star_reach_reward.h"
#include "startup/signals/match3d_signals.h"

namespace pev {

void LevelReachChestClaimController::Construct(
    di::Optional<LevelReachController> levelReachController,
    engine::Ref<CoroutineRunner> coroutineRunner, std::shared_ptr<di::SignalBus> signalBus,
    std::shared_ptr<di::IInstantiator> instantiator) {
    _levelReachController = std::move(levelReachController).Get();
    Bind(coroutineRunner, std::move(signalBus), std::move(instantiator));
}

void LevelReachChestClaimController::OnEnable() {
    closed_ = false;
    if (!_levelReachController ||
        _levelReachController->WinOutcome() != ReachChestOutcome::Granted) {
        FireChestClose();
        return;
    }
    StartChestSequence(chestObjectPrefab.Get(), _levelReachController->GetLastRewardForUI());
}

void LevelReachChestClaimController::FireChestClose() {
    // Without a bus closed_ stays false, so such a call does not use up the one signal of this
    // enable.
    if (closed_ || !_signalBus) return;
    closed_ = true;
    _signalBus->Fire(PevSignalLevelReachChestClose{});
}

void StarReachChestClaimController::Construct(
    di::Optional<StarReachController> starReachController,
    engine::Ref<CoroutineRunner> coroutineRunner, std::shared_ptr<di::SignalBus> signalBus,
    std::shared_ptr<di::IInstantiator> instantiator, std::shared_ptr<PlayerData> playerData,
    di::WithId<"GameWinRewards", di::Optional<ConsumableData>> gameWinRewards,
    di::WithId<"LevelEndData", di::Optional<LevelEndCarrier>> levelEndData) {
    _starReachController = std::move(starReachController).Get();
    _playerData = std::move(playerData);
    // The first Get() takes off the id and the second the optional; GrantLateChest tests the
    // result for null.
    _gameWinRewards = std::move(gameWinRewards).Get().Get();
    _levelEndData = std::move(levelEndData).Get().Get();
    Bind(coroutineRunner, std::move(signalBus), std::move(instantiator));
}

// The controller is not tested here because OnEnable has already done so. If another piece is
// absent, the outcome stays NotDue and a later enable may try again.
bool StarReachChestClaimController::GrantLateChest() {
    if (!_playerData || !_gameWinRewards || !_levelEndData || !_levelEndData->Data) return false;
    const auto& record = *_levelEndData->Data;
    const ConsumableData reward = _starReachController->GetCurrentReward();
    // The note is looked up before granting so that a replayed win ends as AlreadyPaid and not as
    // Refused. Lookup and grant must use the same level and step name.
    if (_playerData->PaidWin().Has(record.level, TickStarReachReward::kTypeName)) {
        WinGrantTickBase::GrantFor(*_playerData, *_gameWinRewards, record.level,
                                   TickStarReachReward::kTypeName, reward);
        _starReachController->SetWinOutcome(ReachChestOutcome::AlreadyPaid);
        return false;
    }
    if (!WinGrantTickBase::GrantFor(*_playerData, *_gameWinRewards, record.level,
                                    TickStarReachReward::kTypeName, reward)) {
        engine::Debug::Log(TickStarReachReward::kFailed);
        _starReachController->SetWinOutcome(ReachChestOutcome::Refused);
        return false;
    }
    // With Granted recorded, another OnEnable goes straight to the chest and does not come back to
    // this grant.
    _starReachController->SetWinOutcome(ReachChestOutcome::Granted);
    if (_signalBus)
        ReachRewardTick<StarReachController>::Earned(*_signalBus, TickStarReachReward::kSource,
                                                     reward, record.level, record.subLevel,
                                                     record.revisionNumber);
    engine::Debug::Log(TickStarReachReward::kSuccessful);
    return true;
}

void StarReachChestClaimController::OnEnable() {
    closed_ = false;
    if (!_starReachController) {
        FireChestClose();
        return;
    }
    const ReachChestOutcome outcome = _starReachController->WinOutcome();
    const bool lateDue =
        outcome == ReachChestOutcome::NotDue && _starReachController->IsRewardAvailable();
    // The short circuit matters because GrantLateChest pays: it is reached only from NotDue with a
    // reward available.
    if (outcome != ReachChestOutcome::Granted && !(lateDue && GrantLateChest())) {
        FireChestClose();
        return;
    }
    StartChestSequence(chestObjectPrefab.Get(), _starReachController->GetLastRewardForUI());
}

void StarReachChestClaimController::FireChestClose() {
    if (closed_ || !_signalBus) return;
    closed_ = true;
    _signalBus->Fire(PevSignalStarReachChestClose{});
}

}  // namespace pev
