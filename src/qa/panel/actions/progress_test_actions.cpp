/*
 * Changes the player's progress in the reward and live features straight from the test panel. An
 * action that takes text parses it first, then tests its service for null, and only then writes to
 * the data model, manager or controller behind the feature. Bad text therefore ends an action
 * before a missing service is noticed. Most of the text actions answer a word for the field, while
 * the win streak ones answer nothing and log malformed text instead.
 */
#include "qa/panel/actions/progress_test_actions.h"

#include <utility>

#include "qa/panel/actions/panel_numbers.h"

namespace pev {

// Battle pass and win streak each bring a controller and a data model, and either may be null
// without the other. Each action therefore tests the very one it uses.
ProgressTestActions::ProgressTestActions(
    di::Optional<DailyRewardDataModel> dailyRewardDataModel,
    di::Optional<CrownManager> crownManager, di::Optional<TutorialDataModel> tutorialDataModel,
    di::Optional<BattlePassController> battlePassController,
    di::Optional<BattlePassDataModel> battlePassDataModel,
    di::Optional<WinStreakDataModel> winStreakDataModel,
    di::Optional<WinStreakSystemController> winStreakSystemController)
    : _dailyRewardDataModel(std::move(dailyRewardDataModel).Get()),
      _crownManager(std::move(crownManager).Get()),
      _tutorialDataModel(std::move(tutorialDataModel).Get()),
      _battlePassController(std::move(battlePassController).Get()),
      _battlePassDataModel(std::move(battlePassDataModel).Get()),
      _winStreakDataModel(std::move(winStreakDataModel).Get()),
      _winStreakSystemController(std::move(winStreakSystemController).Get()) {}

// Puts the calendar back to its start. Claimed and ready are separate flags, so both are written
// to make them agree: the reward is unclaimed and can be taken.
void ProgressTestActions::ResetDailyRewardIndex() {
    if (!_dailyRewardDataModel)
        return PanelNumbers::LogMissing("ResetDailyRewardIndex", "daily reward");
    _dailyRewardDataModel->SetDailyRewardIndex(0);
    _dailyRewardDataModel->SetDailyRewardStreak(0);
    _dailyRewardDataModel->SetIsDailyRewardClaimed(false);
    _dailyRewardDataModel->SetIsDailyRewardReady(true);
    _dailyRewardDataModel->SetDailyRewardSliderLastValue(0);
    _dailyRewardDataModel->SetDailyRewardLoseStreak(false);
}

std::optional<std::string> ProgressTestActions::SetDailyRewardIndex(const std::string& text) {
    const auto number = PanelNumbers::WholeNumber(text);
    // Bad text is not logged here; the empty answer just leaves the field as it is.
    if (!number) return std::nullopt;
    if (!_dailyRewardDataModel) {
        PanelNumbers::LogMissing("SetDailyRewardIndex", "daily reward");
        return std::nullopt;
    }
    const int n = *number;
    // The streak keeps the full number of days, while the index below is a place within one
    // calendar of 7 days.
    _dailyRewardDataModel->SetDailyRewardStreak(n);
    // From 7 upward the index wraps round: 7 gives 0, 10 gives 3 and 14 gives 0 again, with the
    // streak at 7, 10 and 14.
    if (n == kDaysInCalendar)
        _dailyRewardDataModel->SetDailyRewardIndex(0);
    else if (n > kDaysInCalendar)
        _dailyRewardDataModel->SetDailyRewardIndex(n % kDaysInCalendar);
    return kDone;
}

std::optional<std::string> ProgressTestActions::SetCrownStage(const std::string& text) {
    const auto number = PanelNumbers::WholeNumber(text);
    if (!number) return std::nullopt;
    if (!_crownManager) {
        PanelNumbers::LogMissing("SetCrownStage", "crown manager");
        return std::nullopt;
    }
    // No range is checked here; the number goes to the crown manager as typed.
    _crownManager->TrySetCrownStage(*number);
    return kCrownDone;
}

// Takes the same path as SetCrownStage with stage 0, but needs no text, so a missing manager is
// its one way to fail.
std::optional<std::string> ProgressTestActions::ResetCrownStage() {
    if (!_crownManager) {
        PanelNumbers::LogMissing("ResetCrownStage", "crown manager");
        return std::nullopt;
    }
    _crownManager->TrySetCrownStage(0);
    return kCrownDone;
}

void ProgressTestActions::CloseCrown() {
    if (!_crownManager) return PanelNumbers::LogMissing("CloseCrown", "crown manager");
    // Closes the crown by raising its minimum opening level to 150000; the crown stage is not
    // touched here.
    _crownManager->MinOpeningLevel = kClosedCrownLevel;
}

void ProgressTestActions::ResetTutorialProgress() {
    if (!_tutorialDataModel)
        return PanelNumbers::LogMissing("ResetTutorialProgress", "tutorial data");
    _tutorialDataModel->ShownTutorialsClear();
}

// Restarts the pass through its controller, whereas the two key actions below write to the data
// model directly.
bool ProgressTestActions::ResetBattlePass() {
    if (!_battlePassController) {
        PanelNumbers::LogMissing("ResetBattlePass", "battle pass");
        return false;
    }
    _battlePassController->StartBattlePass();
    return true;
}

std::optional<std::string> ProgressTestActions::BattlePassSetKeyCount(const std::string& text) {
    const auto number = PanelNumbers::WholeNumber(text);
    if (!number) return std::nullopt;
    if (!_battlePassDataModel) {
        PanelNumbers::LogMissing("BattlePassSetKeyCount", "battle pass data");
        return std::nullopt;
    }
    // Replaces the temporary key count, whatever it was before.
    _battlePassDataModel->SetTempKeyCount(*number);
    return kDone;
}

std::optional<std::string> ProgressTestActions::BattlePassAddKey(const std::string& text) {
    const auto number = PanelNumbers::WholeNumber(text);
    if (!number) return std::nullopt;
    if (!_battlePassDataModel) {
        PanelNumbers::LogMissing("BattlePassAddKey", "battle pass data");
        return std::nullopt;
    }
    // Adds to the temporary count instead of replacing it: with 5 keys, "3" makes 8 and "-2" makes
    // 3.
    _battlePassDataModel->SetTempKeyCount(_battlePassDataModel->TempKeyCount() + *number);
    return kDone;
}

// Has no answer for the field, so malformed text is reported in the log under the action's name.
// The model is looked at only once the text has parsed.
void ProgressTestActions::SetWinStreakProgress(const std::string& text) {
    const auto number = PanelNumbers::StrictWholeNumber(text, "SetWinStreakProgress");
    if (!number) return;
    if (!_winStreakDataModel) return PanelNumbers::LogMissing("SetWinStreakProgress", "win streak");
    _winStreakDataModel->SetProgress(*number);
}

void ProgressTestActions::SetWinStreakLife(const std::string& text) {
    const auto number = PanelNumbers::StrictWholeNumber(text, "SetWinStreakLife");
    if (!number) return;
    if (!_winStreakDataModel) return PanelNumbers::LogMissing("SetWinStreakLife", "win streak");
    // The life value is passed on as typed, with no check against the start life that the reset
    // uses.
    _winStreakDataModel->SetLife(*number);
}

void ProgressTestActions::ResetWinStreakDataAndUIData() {
    if (!_winStreakDataModel)
        return PanelNumbers::LogMissing("ResetWinStreakDataAndUIData", "win streak");
    // A fresh streak starts at progress 1, not 0.
    _winStreakDataModel->SetProgress(1);
    _winStreakDataModel->SetLife(WinStreakDataModel::kStartLife);
    // Comes after both writes, so the temporary model syncs when the reset values are in place.
    // Without the controller the data model is still reset and nothing is logged.
    if (_winStreakSystemController)
        _winStreakSystemController->GetTempDataModel().SyncTempDataModel();
}

}  // namespace pev
