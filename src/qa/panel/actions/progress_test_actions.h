#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/models/tutorial_data_model.h"
#include "foundation/models/win_streak_data_model.h"
#include "gameplay/crown/crown_manager.h"
#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "live_events/battle_pass/data/battle_pass_data_model.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "platform/di/injection.h"
#include "reward_features/daily_reward/model/daily_reward_data_model.h"

namespace pev {

// The panel's actions on the player's progress in the reward and live features: daily
// reward, crown streak, tutorials, battle pass and win streak. Each takes its field's text and
// answers the field's new text (empty: leave it).
class ProgressTestActions {
  public:
    static constexpr const char* kDone = "Done";
    static constexpr const char* kCrownDone = "DONE";
    static constexpr int kDaysInCalendar = 7;
    static constexpr int kClosedCrownLevel = 150000;

    PEV_INJECT(ProgressTestActions, di::Optional<DailyRewardDataModel> dailyRewardDataModel,
               di::Optional<CrownManager> crownManager,
               di::Optional<TutorialDataModel> tutorialDataModel,
               di::Optional<BattlePassController> battlePassController,
               di::Optional<BattlePassDataModel> battlePassDataModel,
               di::Optional<WinStreakDataModel> winStreakDataModel,
               di::Optional<WinStreakSystemController> winStreakSystemController);

    void ResetDailyRewardIndex();
    std::optional<std::string> SetDailyRewardIndex(const std::string& text);
    std::optional<std::string> SetCrownStage(const std::string& text);
    std::optional<std::string> ResetCrownStage();
    void CloseCrown();
    void ResetTutorialProgress();

    // True when the pass was restarted (the panel then goes back to the map).
    bool ResetBattlePass();
    std::optional<std::string> BattlePassSetKeyCount(const std::string& text);
    std::optional<std::string> BattlePassAddKey(const std::string& text);

    void SetWinStreakProgress(const std::string& text);
    void SetWinStreakLife(const std::string& text);
    void ResetWinStreakDataAndUIData();

  private:
    std::shared_ptr<DailyRewardDataModel> _dailyRewardDataModel;
    std::shared_ptr<CrownManager> _crownManager;
    std::shared_ptr<TutorialDataModel> _tutorialDataModel;
    std::shared_ptr<BattlePassController> _battlePassController;
    std::shared_ptr<BattlePassDataModel> _battlePassDataModel;
    std::shared_ptr<WinStreakDataModel> _winStreakDataModel;
    std::shared_ptr<WinStreakSystemController> _winStreakSystemController;
};

}  // namespace pev
