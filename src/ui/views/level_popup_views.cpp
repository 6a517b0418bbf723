/*
 * Fills the popups and buttons around a level from the goals, level number, player data and remote
 * settings handed to them. Much of the work is done once, in Awake or Start, by reading a source
 * and writing into whichever text, image or button is set. The tutorial and the map button instead
 * work in OnEnable, so they start afresh at each showing. Goal slots share a base class that finds
 * the slot's goal, while the derived classes supply the list and may add to what is shown.
 */
#include "ui/views/level_popup_views.h"

#include <string>
#include <utility>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/localization/system_language.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/routines/wait_for.h"
#include "platform/base/composite_format.h"
#include "platform/base/number_text.h"
#include "platform/engine/debug.h"
#include "platform/engine/transform.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {

namespace {
std::string Localized(const std::string& key) {
    return GetTranslationFromLocalizedTexts::GetLocalizedText(key);
}
}  // namespace

void MissionObjectUIBase::Awake() {
    MissionSlotData mission;
    if (TryGetMission(mission)) UpdateMissionObjectUI(mission);
}

// The slot's position under its parent is the index into the goals, so any sibling placed before
// it shifts which goal it shows. With 3 goals, indices 0 to 2 succeed; index 3 logs the error,
// returns false and leaves `mission` as it was, and Awake then leaves the slot unchanged.
bool MissionObjectUIBase::TryGetMission(MissionSlotData& mission) {
    const auto goals = GetGoalData();
    const int index = transform()->GetSiblingIndex();
    if (index < 0 || index >= static_cast<int>(goals.size())) {
        engine::Debug::LogError(kSlotBeyondGoals, this);
        return false;
    }
    mission = goals[static_cast<std::size_t>(index)];
    return true;
}

void MissionObjectUIBase::UpdateMissionObjectUI(const MissionSlotData& mission) {
    if (missionImage) missionImage->SetSprite(mission.GoalIcon.Get());
}

void MissionObjectUILevelPlay::UpdateMissionObjectUI(const MissionSlotData& mission) {
    MissionObjectUIBase::UpdateMissionObjectUI(mission);
    if (targetCountText) targetCountText->SetText(std::to_string(mission.ItemCount));
}

// A null source counts as having no goals, so the slot ends in the logged index error instead of a
// null access.
std::vector<MissionSlotData> MissionObjectUIBase::GoalsOf(const ILevelGoalsSource* source) {
    return source ? source->GetLevelGoals() : std::vector<MissionSlotData>{};
}

std::vector<MissionSlotData> MissionObjectUILevelPlay::GetGoalData() {
    return GoalsOf(_levelDataProvider.get());
}

std::vector<MissionSlotData> MissionObjectUIRetryLevel::GetGoalData() {
    return GoalsOf(_levelDataProvider.get());
}

void LevelPlayPopupUI::Awake() {
    // The key is localized before the number goes in, so each translation must carry its own {0}.
    // For level 12, "Level {0}" becomes "Level 12".
    if (popupHeaderText && _coreDataModel)
        popupHeaderText->SetText(Format(Localized(kHeaderKey), _coreDataModel->CurrentLevel()));
    if (_menuPlayPowerUps) _menuPlayPowerUps->ResetData();
}

// "7" gives 7, while "0" and "-3" parse as numbers but are turned down by the range test.
std::optional<std::int32_t> GameLiteLevelPlayPopupUI::ParseLevel(const std::string& text) {
    const auto level = ParseInt32(text);
    if (!level || *level < 1) return std::nullopt;
    return level;
}

void GameLiteLevelPlayPopupUI::Awake() {
    // Shows one below the current level: 7 while level 8 is current. At level 1 the field reads 0,
    // which ParseLevel rejects, so pressing play unedited keeps level 1.
    if (levelInputField && _coreDataModel)
        levelInputField->SetText(std::to_string(_coreDataModel->CurrentLevel() - 1));
    if (levelPlayButton)
        playSubscription_ = levelPlayButton->onClick.Subscribe([this] { OnPlay(); });
}

void GameLiteLevelPlayPopupUI::OnPlay() {
    if (!levelInputField || !_coreDataModel) return;
    const auto level = ParseLevel(levelInputField->text());
    if (!level) {
        engine::Debug::LogWarning("GameLiteLevelPlayPopupUI | '" + levelInputField->text() +
                                  "' is no level; the current level stays.");
        return;
    }
    _coreDataModel->SetCurrentLevel(*level);
}

void LevelQuitPopupUI::Awake() {
    bool unlimited = false;
    if (_playerData && _dateTimeNowProvider) {
        const auto item = _playerData->ConsumableData().Item(ConsumableNames::UnlimitedEnergy);
        // For an unlimited item the amount is compared with the current timestamp, so it acts as
        // the end time. The comparison is strict: an end equal to now already counts as over. A
        // missing item or service leaves the normal life icon and text.
        unlimited =
            item && item->IsUnlimited() && item->Amount() > _dateTimeNowProvider->UtcNowTimestamp();
    }
    if (lifeImage) lifeImage->SetSprite((unlimited ? unlimitedLifeIcon : normalLifeIcon).Get());
    if (descriptionText)
        descriptionText->SetText(Localized(unlimited ? kUnlimitedText : kNormalText));
}

// Each setting is taken only if its key exists and the read succeeds; otherwise type 0 and not
// forced hold. Type 2 picks the app update texts and any other value the new levels texts. The two
// settings are independent, so a forced popup loses its close button with either text.
void UpdatePopupUI::Start() {
    int updateType = 0;
    bool forced = false;
    if (_remoteConfig) {
        int value = 0;
        if (_remoteConfig->HasKey(kUpdateTypeKey) &&
            _remoteConfig->TryGetInt(kUpdateTypeKey, value))
            updateType = value;
        bool force = false;
        if (_remoteConfig->HasKey(kForceKey) && _remoteConfig->TryGetBool(kForceKey, force))
            forced = force;
    }
    if (closeButton) closeButton->SetActive(!forced);
    const bool appUpdate = updateType == 2;
    if (headerText)
        headerText->SetText(
            Localized(appUpdate ? "Title_Popup_Update" : "Title_Popup_Update_NewLevels"));
    if (updateContentText)
        updateContentText->SetText(Localized(appUpdate ? "Description_Popup_Update"
                                                       : "Description_Popup_Update_NewLevels"));
    engine::Debug::Log("Update Popup Created");
}

// Reads layer 0 at the moment of the call, so the answer depends on which state the animator is in
// by then. Without an animator the length is 0.
float PreWinScreenUI::GetAnimLength() const {
    return animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
}

// The three timers run side by side, not one after another. With the defaults the text appears
// after 1 second, the button answers after 2.5 and the popup closes after 5. The button is
// disabled first because an earlier showing may have left it enabled.
void TutorialScreenUI::OnEnable() {
    if (closeButton) closeButton->SetInteractable(false);
    CloseCor();
    OpenTapToContinueTextCor();
    OpenCloseButtonCor();
}

// An editor event may come while the view is hidden, where no routine can start.
void TutorialScreenUI::CloseCor() {
    if (isActiveAndEnabled()) StartCoroutine(Close());
}
void TutorialScreenUI::OpenTapToContinueTextCor() {
    if (isActiveAndEnabled()) StartCoroutine(OpenTapToContinueText());
}
void TutorialScreenUI::OpenCloseButtonCor() {
    if (isActiveAndEnabled()) StartCoroutine(OpenCloseButton());
}

// Each call of CloseCor starts another of these waits and cancels none already running, so the
// earliest one closes the popup.
engine::Routine TutorialScreenUI::Close() {
    co_yield WaitFor::Seconds(waitDuration);
    if (_popupManager) _popupManager->ClosePopup(level_popups::kTutorial, false);
}

engine::Routine TutorialScreenUI::OpenTapToContinueText() {
    co_yield WaitFor::Seconds(textDelayDuration);
    if (tapToContinueText) tapToContinueText->SetActive(true);
}

engine::Routine TutorialScreenUI::OpenCloseButton() {
    co_yield WaitFor::Seconds(kCloseButtonDelay);
    if (closeButton) closeButton->SetInteractable(true);
}

// Both objects are switched from the same flag, so with both set exactly one is visible. The
// language is read once; a later change does not reach this view.
void GameWinNextButtonLocalizationUI::Start() {
    const bool english = DeviceLanguage::Current() == SystemLanguage::English;
    if (buttonText) buttonText->gameObject()->SetActive(english);
    if (nextImage) nextImage->gameObject()->SetActive(!english);
}

// The number is read on enabling, so a level change while the button is showing appears at its
// next enabling.
void MapLevelButtonUI::OnEnable() {
    if (_levelText && _coreDataModel)
        _levelText->SetText(std::to_string(_coreDataModel->CurrentLevel()));
}

}  // namespace pev
