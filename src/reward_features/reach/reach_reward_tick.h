#pragma once

#include <memory>
#include <string>
#include <utility>

#include "foundation/player_data/consumable_data.h"
#include "platform/engine/debug.h"
#include "reward_features/reach/reach_outcome.h"
#include "startup/signals/analytics_signals.h"
#include "ticks/win/win_result_ticks.h"

namespace pev {

// The texts of one track's win step.
struct ReachRewardTexts {
    const char* grant;  // the step's name in the paid-win note
    const char* source;
    const char* successful;
    const char* failed;
};

// A track's win step: when the track's chest is due, its draw is granted through the win
// grant (commit, paid-win note, win-screen total), reported as earned with the level's
// numbers, logged, and the outcome left with the controller for the claim screen.
template <class Controller>
class ReachRewardTick : public WinGrantTickBase {
  public:
    void Constructor(std::shared_ptr<Controller> controller) {
        _controller = std::move(controller);
    }

    // The earn event of a chest of level `level`.
    static void Earned(di::SignalBus& bus, const char* source, const ConsumableData& reward,
                       int level, int subLevel, int revisionNumber) {
        IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency earned;
        earned.Source = source;
        earned.ConsumableData = reward.Copy();
        earned.CurrentLevel = level;
        earned.SubLevel = subLevel;
        earned.RevisionNumber = revisionNumber;
        bus.Fire(earned);
    }

  protected:
    void Run(const ReachRewardTexts& texts) {
        if (!_controller) return;
        _controller->SetWinOutcome(ReachChestOutcome::NotDue);
        if (!_controller->IsRewardAvailable()) return;
        const ConsumableData reward = _controller->GetCurrentReward();
        const auto& record = *_levelEndDataCarrier->Data;
        if (_playerData->PaidWin().Has(record.level, texts.grant)) {
            // The base logs it; the replayed win shows no chest either.
            Grant(texts.grant, reward);
            _controller->SetWinOutcome(ReachChestOutcome::AlreadyPaid);
            return;
        }
        if (!Grant(texts.grant, reward)) {
            engine::Debug::Log(texts.failed);
            _controller->SetWinOutcome(ReachChestOutcome::Refused);
            return;
        }
        _controller->SetWinOutcome(ReachChestOutcome::Granted);
        Earned(*_signalBus, texts.source, reward, record.level, record.subLevel,
               record.revisionNumber);
        engine::Debug::Log(texts.successful);
    }

  protected:
    std::shared_ptr<Controller> _controller;
};

}  // namespace pev
