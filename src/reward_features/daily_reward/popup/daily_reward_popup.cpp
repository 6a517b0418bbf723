/*
 * Draws the daily reward calendar and carries out the claim made on it. When enabled, the calendar
 * reads the current day from the model and paints the cells as claimed, current or default. The
 * claim commits the day's sets and any streak chest to the player data, marks the day claimed and
 * fires the event that moves the streak on, all before the items fly. Once the flight ends, a
 * coroutine repaints the calendar, starts the chest if one was due and makes the button close the
 * popup.
 */
#include "reward_features/daily_reward/popup/daily_reward_popup.h"

#include <string>
#include <utility>

#include "foundation/extensions/string_extensions.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/player_data/transaction.h"
#include "foundation/routines/wait_for.h"
#include "platform/engine/debug.h"
#include "platform/engine/transform.h"

namespace pev {

// ---- cells

void DailyRewardPopupGrid::CloseRewardDataImages() {
    for (auto& image : RewardDataImage)
        if (image) image->gameObject()->SetActive(false);
}

void DailyRewardPopupGrid::SetStateClaimedImages(bool state) {
    if (RewardDarkBackground) RewardDarkBackground->gameObject()->SetActive(state);
    if (RewardTick) RewardTick->gameObject()->SetActive(state);
}

void DailyRewardPopupGrid::OpenRewardDataImages(int count) {
    // A surplus is logged and the images that exist are still shown: four entries on three images
    // light all three.
    if (count > static_cast<int>(RewardDataImage.size())) engine::Debug::LogError(kInvalidData);
    for (int i = 0; i < count && i < static_cast<int>(RewardDataImage.size()); ++i)
        if (auto& image = RewardDataImage[static_cast<std::size_t>(i)])
            image->gameObject()->SetActive(true);
}

// ---- calendar

void DailyRewardPopupManager::Construct(
    std::shared_ptr<DailyRewardConsumableDataHandler> dataHandler,
    std::shared_ptr<DailyRewardDataModel> model) {
    _dataHandler = std::move(dataHandler);
    _model = std::move(model);
}

void DailyRewardPopupManager::OnEnable() {
    // SetDayIndexText counts this up as it writes, so without the restart a second opening with
    // seven labels would begin at day 8.
    _dayIndex = 1;
    _currentDailyRewardIndex = _model ? _model->DailyRewardIndex() : 0;
    InitConsumableItems();
}

void DailyRewardPopupManager::InitConsumableItems() {
    // The filling step comes first because it clears the claimed marks of the cells; run after the
    // claimed step, it would wipe what that step had set.
    SetConsumableDatas();
    SetInActiveDailyRewardImages();
    SetActiveDailyRewardImages();
    SetInActiveClaimedDailyRewardImages();
    SetDayIndexText();
}

void DailyRewardPopupManager::SetConsumableDatas() {
    if (!_dataHandler) return;
    const auto& days = _dataHandler->GetAllConsumableDatas();
    for (std::size_t i = 0; i < _dailyRewardPopupGridList.size(); ++i) {
        auto& cell = _dailyRewardPopupGridList[i];
        // Cleared before the checks below, so a cell with no day in the table ends up blank
        // instead of keeping images from an earlier opening.
        cell.CloseRewardDataImages();
        cell.SetStateClaimedImages(false);
        if (i >= days.size() || days[i].ConsumableDataReward.empty() || !_consumableItemUI)
            continue;
        const ConsumableData& shown = days[i].ConsumableDataReward.front();
        const auto entries = _consumableItemUI->GetConsumableItemByDataString(shown);
        cell.OpenRewardDataImages(static_cast<int>(entries.size()));
        for (std::size_t k = 0; k < entries.size(); ++k) {
            // Images and texts are bounded separately, since the two lists may differ in length or
            // hold empty slots.
            if (k < cell.RewardDataImage.size() && cell.RewardDataImage[k] && entries[k].first)
                cell.RewardDataImage[k]->SetSprite(entries[k].first->sprite.Get());
            if (k < cell.RewardDataText.size() && cell.RewardDataText[k])
                cell.RewardDataText[k]->SetText(entries[k].second);
        }
    }
}

// Paints the cells other than the current one, so _currentDailyRewardIndex has to be up to date
// before the call; SetActiveDailyRewardImages covers the cell skipped here.
void DailyRewardPopupManager::SetInActiveDailyRewardImages() {
    engine::Sprite* sprite =
        _defaultRewardBackground ? _defaultRewardBackground->sprite() : nullptr;
    for (std::size_t i = 0; i < _dailyRewardPopupGridList.size(); ++i) {
        if (static_cast<std::int32_t>(i) == _currentDailyRewardIndex) continue;
        if (auto& background = _dailyRewardPopupGridList[i].RewardBackground)
            background->SetSprite(sprite);
    }
}

void DailyRewardPopupManager::SetActiveDailyRewardImages() {
    // An index outside the grid highlights nothing: with seven cells, 0 to 6 are valid and 7
    // returns here.
    if (_currentDailyRewardIndex < 0 ||
        static_cast<std::size_t>(_currentDailyRewardIndex) >= _dailyRewardPopupGridList.size())
        return;
    if (auto& background =
            _dailyRewardPopupGridList[static_cast<std::size_t>(_currentDailyRewardIndex)]
                .RewardBackground)
        background->SetSprite(_currentRewardBackground ? _currentRewardBackground->sprite()
                                                       : nullptr);
}

void DailyRewardPopupManager::SetInActiveClaimedDailyRewardImages() {
    // The current day itself is left out: index 3 marks cells 0, 1 and 2, and index 0 marks none.
    for (std::int32_t i = 0; i < _currentDailyRewardIndex &&
                             i < static_cast<std::int32_t>(_dailyRewardPopupGridList.size());
         ++i)
        _dailyRewardPopupGridList[static_cast<std::size_t>(i)].SetStateClaimedImages(true);
}

void DailyRewardPopupManager::SetDayIndexText() {
    const std::string format = GetTranslationFromLocalizedTexts::GetLocalizedText(kDayFormatKey);
    for (auto& label : _dailyRewardDayIndexList) {
        if (label) label->SetText(StringExtensions::Format(format, _dayIndex));
        // Counted for an empty slot as well, so a missing third label still leaves the fourth one
        // reading day 4.
        ++_dayIndex;
    }
}

void DailyRewardPopupManager::SetInActiveClaimedDailyRewardImagesLastDay(int dayIndex) {
    if (dayIndex >= 0 && static_cast<std::size_t>(dayIndex) < _dailyRewardPopupGridList.size())
        _dailyRewardPopupGridList[static_cast<std::size_t>(dayIndex)].SetStateClaimedImages(true);
}

void DailyRewardPopupManager::SetUIAfterClaim() {
    // The claim event has already moved the model on, so _currentDailyRewardIndex is the last
    // record of the day just claimed and is kept before it is overwritten.
    const std::int32_t claimed = _currentDailyRewardIndex;
    const std::int32_t next = _model ? _model->DailyRewardIndex() : 0;
    // The first and the last day: the other cells keep their marks, so after the seventh
    // day all seven show claimed.
    if (claimed == 0 || claimed == 6) {
        // Marked by its own index: should next be 0, the loop in
        // SetInActiveClaimedDailyRewardImages would mark no cell at all.
        SetInActiveClaimedDailyRewardImagesLastDay(claimed);
        _currentDailyRewardIndex = next;
        SetInActiveDailyRewardImages();
        SetActiveDailyRewardImages();
        return;
    }
    _currentDailyRewardIndex = next;
    SetInActiveDailyRewardImages();
    SetActiveDailyRewardImages();
    // Marks everything below the new index: a claim of index 2 that moves on to 3 marks cells 0 to
    // 2.
    SetInActiveClaimedDailyRewardImages();
}

// ---- claim

void DailyRewardClaimButtonListener::Construct(
    std::shared_ptr<DailyRewardDataModel> model, std::shared_ptr<pev::PlayerData> playerData,
    di::Optional<InOutControllerReferences> references, std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<DailyRewardConsumableDataHandler> dataHandler,
    std::shared_ptr<DailyRewardEventHandler> eventHandler,
    std::shared_ptr<DailyRewardBigPackageController> bigPackageController,
    std::shared_ptr<DailyRewardAnalyticsEventHandler> analytics) {
    _model = std::move(model);
    _playerData = std::move(playerData);
    _references = std::move(references).Get();
    _popupManager = std::move(popupManager);
    _dataHandler = std::move(dataHandler);
    _eventHandler = std::move(eventHandler);
    _bigPackageController = std::move(bigPackageController);
    _analytics = std::move(analytics);
}

namespace {

// Commits each set on its own transaction, so a refused one stages nothing for the next;
// the total of the committed ones.
ConsumableData CommitDailyRewardSets(PlayerData& player, const std::vector<ConsumableData>& sets,
                                     const std::string& what) {
    ConsumableData total;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (Transaction<ConsumableData>(player.ConsumableData()).AddThenCommit(sets[i])) {
            total.Add(sets[i]);
        } else {
            engine::Debug::LogError("DailyRewardClaimButtonListener | Reward set " +
                                    std::to_string(i + 1) + " of " + what +
                                    " was refused and is not paid");
        }
    }
    return total;
}

}  // namespace

// Picks the first visible image in the current day's cell, or the button's own position when there
// is none. It reads the model's index, so it has to run before the claim event moves that index
// on; later it would point at another day's cell.
engine::Vector3 DailyRewardClaimButtonListener::FlightStart() const {
    if (_dailyRewardPopupManager && _model) {
        auto& cells = _dailyRewardPopupManager->GetRewardGrids();
        // A negative index turns into a huge one here and fails the bound check below, which leads
        // to the fallback.
        const auto index = static_cast<std::size_t>(_model->DailyRewardIndex());
        if (index < cells.size()) {
            for (const auto& image : cells[index].RewardDataImage)
                if (image && image->gameObject()->activeInHierarchy())
                    return image->transform()->position();
        }
    }
    return transform()->position();
}

void DailyRewardClaimButtonListener::ClaimTreasureRewards() {
    // The flag is set before anything is paid, so a second call pays nothing. A missing service
    // returns before the flag is set and does not use up the claim.
    if (claimed_ || !_model || !_playerData || !_dataHandler) return;
    claimed_ = true;
    _bigRewardAvailable = false;
    const std::int32_t day = _model->DailyRewardIndex();
    const ConsumableData dayTotal = CommitDailyRewardSets(
        *_playerData, _dataHandler->GetCurrentIndexReward(), "day " + std::to_string(day + 1));
    // An empty total, as when every set was refused, is not reported.
    if (_analytics && !dayTotal.ConsumableItems.empty())
        _analytics->DailyRewardEarnVirtualCurrency(dayTotal, _model->DailyRewardStreak(),
                                                   DailyRewardAnalyticsEventHandler::kDayItem);
    // Has to come before the claim event, because the chest is chosen from the streak as it stood
    // before this claim: a streak of 6 looks for the chest of level 7.
    if (_bigPackageController && _bigPackageController->CalculateBigPackageData()) {
        _bigRewardAvailable = true;
        const std::int32_t level = _bigPackageController->GetBigDailyRewardLevel();
        _consumableBigDataInout =
            CommitDailyRewardSets(*_playerData, _bigPackageController->GetAvailableBigDailyReward(),
                                  "the chest of streak " + std::to_string(level));
        // The step is the streak before the claim, as for the day: level 7 passes 6, which the
        // analytics handler reports as RewardStep 7.
        if (_analytics && !_consumableBigDataInout.ConsumableItems.empty())
            _analytics->DailyRewardEarnVirtualCurrency(
                _consumableBigDataInout, level - 1, DailyRewardAnalyticsEventHandler::kChestItem);
    }
    _model->SetIsDailyRewardClaimed(true);
    _model->SetIsDailyRewardReady(true);
    // Until the flight has landed the button does nothing.
    if (auto* button = Button()) button->onClick.Clear();
    const engine::Vector3 start = FlightStart();
    // The streak moves on in the same turn as the grant, so both are saved together.
    if (_eventHandler) _eventHandler->FireRewardClaimed();
    // The flight may end after this component is gone, so the callback tests the reference before
    // using it.
    engine::Ref<DailyRewardClaimButtonListener> self(this);
    InOutController<ConsumableData>::EndAction ended = [self] {
        if (self) self->OnInoutEnded();
    };
    // The player data is already paid by now; the flight only brings the displayed amounts up to
    // date.
    if (_inOutController && _references && _references->UIPlayerData) {
        _inOutController->StartInoutSequence(dayTotal, start, ended, _references, "", kLayerOrder);
    } else {
        // Nothing would land the day: the display copy takes it at once.
        if (_references && _references->UIPlayerData)
            Transaction<ConsumableData>(_references->UIPlayerData->ConsumableData())
                .AddThenCommit(dayTotal);
        // Called by hand, so the calendar, the chest and the close button follow just as they do
        // after a flight.
        ended();
    }
}

// The end callback is a plain function and cannot wait, so the timed steps run in a coroutine.
void DailyRewardClaimButtonListener::OnInoutEnded() {
    StartCoroutine(InoutActions());
}

engine::Routine DailyRewardClaimButtonListener::InoutActions() {
    if (_buttonText)
        _buttonText->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(kContinueKey));
    if (_dailyRewardPopupManager) _dailyRewardPopupManager->SetUIAfterClaim();
    co_yield WaitFor::Seconds(kStepWait);
    if (_dailyRewardBigRewardUIManager) _dailyRewardBigRewardUIManager->SetUIAfterClaim();
    if (_bigRewardAvailable) {
        co_yield WaitFor::Seconds(kStepWait);
        if (auto* chest = _dailyRewardBigRewardClaimController.Get()) {
            // What was paid, not the table: a refused set shows nowhere.
            chest->SetPaidContents(_consumableBigDataInout);
            // The screen first, so the chest is made on an active screen.
            if (auto* screen = chest->_chestScreenReferenceHolder.Get())
                screen->gameObject()->SetActive(true);
            // This also depends on the parent objects, so it is read only after the screen has
            // been switched on.
            if (chest->gameObject()->activeInHierarchy()) {
                chest->StartChestInOut();
            } else {
                chest->gameObject()->SetActive(true);
            }
        } else if (_references && _references->UIPlayerData) {
            // No chest screen to fly it: the display copy takes the chest at once.
            Transaction<ConsumableData>(_references->UIPlayerData->ConsumableData())
                .AddThenCommit(_consumableBigDataInout);
        }
    }
    // Subscribed last: the claim cleared the button's handlers, so taps during the waits above
    // cannot close the popup before the chest has been started.
    if (auto* button = Button()) {
        // The handler keeps its own shared pointer instead of this, and looks the popup up by name
        // at the moment of the tap.
        auto popups = _popupManager;
        close_ = button->onClick.Subscribe([popups] {
            if (popups) popups->ClosePopup(popups->GetPopupWithGiveName(kPopupName));
        });
    }
}

}  // namespace pev
