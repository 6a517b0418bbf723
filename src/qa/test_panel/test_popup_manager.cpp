/*
 * Runs the testers' in-game panel: it reveals an entry button, checks a password and passes button
 * presses on to action objects. A tester reaches the panel by pressing the expected button
 * sequence and then giving the password, while a stored test user is let in at start. After that
 * nearly every handler has the same shape: read an input field, call an action if it exists, and
 * show the text it returns. The test-user flag lives in the core data model, while the time option
 * and the test-ads status live in preferences. Without the QA panel build flag just the
 * time-option functions remain.
 */
#include "qa/test_panel/test_popup_manager.h"

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"

#if PEV_QA_PANEL
#include <optional>
#include <string>
#include <utility>

#include "foundation/async/i_initialize_async.h"
#include "foundation/async/task_extensions.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "foundation/network_time/network_time_manager.h"
#include "platform/base/device_clock.h"
#include "platform/di/container.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/object_template.h"
#include "platform/engine/qa_tools/debug_console.h"
#include "platform/engine/qa_tools/immediate_gui.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "platform/sdk/analytics.h"
#include "qa/panel/actions/ads_test_actions.h"
#include "qa/panel/actions/campaign_test_actions.h"
#include "qa/panel/actions/currency_test_actions.h"
#include "qa/panel/actions/daily_event_test_actions.h"
#include "qa/panel/actions/feature_test_actions.h"
#include "qa/panel/actions/level_test_actions.h"
#include "qa/panel/actions/panel_numbers.h"
#include "qa/panel/actions/progress_test_actions.h"
#include "qa/panel/actions/room_test_actions.h"
#include "qa/panel/actions/stored_data_test_actions.h"
#include "qa/panel/test_panel_access.h"
#include "qa/utilities/enum_extensions.h"
#include "startup/bundles/level_number_validator.h"
#include "startup/content_address/custom_url_evaluator.h"
#endif

namespace pev {

// Stays outside the panel's build flag so that code asking for the time option needs no flag of
// its own; without the panel the answer is NetworkTime, whatever the preferences hold.
TestUserTimeOption TestPopupManager::CurrentTimeOption() {
    if constexpr (!kQaPanelBuilt) return TestUserTimeOption::NetworkTime;
    const int stored = TimeOptionIndex();
    // The stored number is checked before it is used as the enum, since preferences can hold any
    // integer. The three known values pass through; anything else leaves the switch, logs a
    // warning with the number and counts as NetworkTime.
    switch (static_cast<TestUserTimeOption>(stored)) {
        case TestUserTimeOption::NetworkTime:
        case TestUserTimeOption::DeviceTime:
        case TestUserTimeOption::DeviceTimeAsNetworkTime:
            return static_cast<TestUserTimeOption>(stored);
    }
    engine::Debug::LogWarning(Format(kUnknownTimeOption, stored));
    return TestUserTimeOption::NetworkTime;
}

// Gives the raw stored number, unchecked, with NetworkTime as the default when nothing is stored.
// Callers that need a valid option go through CurrentTimeOption.
int TestPopupManager::TimeOptionIndex() {
    return engine::Preferences::GetInt(kTimeOptionKey,
                                       static_cast<int>(TestUserTimeOption::NetworkTime));
}

// Writes the number as given and does not save the preferences; the caller does that, as
// ToggleNetworkDeviceTime does.
void TestPopupManager::SetTimeOptionIndex(int value) {
    engine::Preferences::SetInt(kTimeOptionKey, value);
}

#if PEV_QA_PANEL

namespace {

// The switch has no default, so a compiler can warn when an option is added without a label. The
// return after it covers a number outside the enum.
const char* TimeOptionLabel(TestUserTimeOption option) {
    switch (option) {
        case TestUserTimeOption::NetworkTime:
            return "NetworkTime";
        case TestUserTimeOption::DeviceTime:
            return "DeviceTime";
        case TestUserTimeOption::DeviceTimeAsNetworkTime:
            return "DeviceTime as NetworkTime";
    }
    return "NetworkTime";
}

}  // namespace

// Takes what the scene can offer. The optional dependencies may be missing, so the pointers kept
// here can be null and each use tests them first.
void TestPopupManager::Construct(
    di::Optional<PlayerData> playerData,
    di::WithId<"UIPlayerData", di::Optional<PlayerData>> uiPlayerData,
    di::Optional<CoreDataModel> coreDataModel,
    di::Optional<PlayerDataSynchronizer> playerDataSynchronizer,
    di::WithId<"AnalyticsSdkInitializer", di::Optional<IInitializeAsync>> analyticsInitializer,
    di::Optional<CustomUrlEvaluator> customUrlEvaluator,
    di::Optional<LevelNumberValidator> levelNumberValidator,
    std::shared_ptr<di::Container> container) {
    _playerData = std::move(playerData).Get();
    // Two Get calls: the first unwraps the id, the second the optional inside it.
    _uiPlayerData = std::move(uiPlayerData).Get().Get();
    _coreDataModel = std::move(coreDataModel).Get();
    _playerDataSynchronizer = std::move(playerDataSynchronizer).Get();
    _analyticsInitializer = std::move(analyticsInitializer).Get().Get();
    _customUrlEvaluator = std::move(customUrlEvaluator).Get();
    _levelNumberValidator = std::move(levelNumberValidator).Get();
    // The actions reach their features through the scene's container; a feature the scene
    // lacks leaves its actions logging and changing nothing.
    if (container) {
        // Without a container these pointers stay null, and the handlers that test them do
        // nothing. The panel shares ownership of the actions; SetConcept and CompleteRoom hand out
        // weak pointers to the level actions.
        _levelActions = container->Instantiate<LevelTestActions>();
        _currencyActions = container->Instantiate<CurrencyTestActions>();
        _roomActions = container->Instantiate<RoomTestActions>();
        _adsActions = container->Instantiate<AdsTestActions>();
        _progressActions = container->Instantiate<ProgressTestActions>();
        _featureActions = container->Instantiate<FeatureTestActions>();
        _dailyEventActions = container->Instantiate<DailyEventTestActions>();
        _campaignActions = container->Instantiate<CampaignTestActions>();
        _storedDataActions = container->Instantiate<StoredDataTestActions>();
    }
}

void TestPopupManager::Awake() {
    instance_ = this;
    // Settings assigned in the scene win; the asset library is asked only when there are none. If
    // both fail, the expected sequence is empty and no password can be verified, but the panel
    // still runs and a stored test user is still let in by Start.
    if (!accessSettings) {
        accessSettings = engine::Ref<TestPanelAccessSettings>(
            engine::AssetLibrary::Instance().Load<TestPanelAccessSettings>(
                TestPanelAccessSettings::kAssetKey));
    }
    if (!accessSettings)
        engine::Debug::LogError(
            "TestPopupManager | No access settings: the panel cannot be unlocked by password.");
}

// Starts with the feature areas closed and registers the GUI drawer. The drawer captures this, so
// its subscription must end before the panel does: OnDisable and OnDestroy both reset it.
void TestPopupManager::OnEnable() {
    CloseAllFeatureArea();
    _guiPass = engine::ImmediateGui::AddDrawer([this] { OnGui(); });
}

void TestPopupManager::OnDisable() {
    _guiPass.Reset();
}

void TestPopupManager::OnDestroy() {
    _guiPass.Reset();
    // A newer panel may have put itself in instance_ during its own Awake. Clearing it without
    // this test would drop the newer panel's pointer.
    if (instance_ == this) instance_ = nullptr;
}

void TestPopupManager::Start() {
    // Offers the highest valid level number as the starting text of the level field, if both the
    // field and the validator exist.
    if (completeLevelInputField && _levelNumberValidator)
        completeLevelInputField->SetText(std::to_string(_levelNumberValidator->Max()));
    const bool testUser = IsTestUser();
    SetActive(currentSpentTimeHolder, testUser);
    if (debugConsole) debugConsole->gameObject()->SetActive(testUser);
    _timeOptions = EnumExtensions::Elements<TestUserTimeOption>();
    // A stored test user skips both the button sequence and the password. Unlock then finds the
    // flag already set, so it sends no analytics property and does not refresh the remote path.
    if (testUser) {
        _isShow = true;
        _passwordActive = true;
        Unlock();
    }
}

void TestPopupManager::OnGui() {
    // Repeated on every GUI pass so the holder follows the test-user flag when something else
    // changes it, such as CloseTestUser.
    SetActive(currentSpentTimeHolder, IsTestUser());
    engine::ImmediateGui::BeginVertical();
    // The test of _isShow comes first, so the button is neither drawn nor able to take a click
    // until the sequence was entered or Start let a test user in.
    if (_isShow &&
        engine::ImmediateGui::Button(kShowButtonLabel, kShowButtonWidth, kShowButtonHeight))
        OpenPopup();
    engine::ImmediateGui::EndVertical();
}

// Returns a reference, so the empty case needs a vector that outlives the call; hence the static
// one.
const std::vector<int>& TestPopupManager::ExpectedSequence() const {
    static const std::vector<int> none;
    return accessSettings ? accessSettings->buttonSequenceExpected : none;
}

// Keeps a sliding window of the latest presses, as long as the expected sequence, so a wrong start
// needs no reset. If three presses are expected, then after 1, 2, 3 a press of 4 drops the 1 and
// compares 2, 3, 4. The entry button shows up on the next GUI pass.
void TestPopupManager::PressTestButton(int index) {
    const std::vector<int>& expected = ExpectedSequence();
    // Makes room before the push, so the window never grows past the expected length. With an
    // empty expectation it is emptied each time and holds just the latest press.
    while (!_buttonSequenceActual.empty() && _buttonSequenceActual.size() >= expected.size())
        _buttonSequenceActual.erase(_buttonSequenceActual.begin());
    _buttonSequenceActual.push_back(index);
    // An empty setting would match at once: no sequence, no button.
    if (!expected.empty() && _buttonSequenceActual == expected) _isShow = true;
}

// Despite its name, _passwordActive means the password step has been passed: true shows the test
// panel, false shows the password lock. The two are set to opposite states, so one of them is
// visible at a time.
void TestPopupManager::OpenPopup() {
    SetActive(mainPanel, true);
    SetActive(popupContainer, true);
    SetActive(lockPassword, !_passwordActive);
    SetActive(testPanel, _passwordActive);
}

// Hides the outer objects only. The inner choice between lock and test panel is made again by
// OpenPopup.
void TestPopupManager::ClosePopup() {
    SetActive(mainPanel, false);
    SetActive(popupContainer, false);
}

// Checks the typed password. A try during a lock-out is not compared and not recorded as a further
// failure; an accepted one is reported to the lock and opens the panel. Other outcomes clear the
// field and show the same message.
void TestPopupManager::ActiveTest() {
    const std::string password =
        TestPanelAccessSettings::PasswordFromInput(passwordInput ? passwordInput->text() : "");
    // Read once, so the lock-out check and a recorded failure use the same moment, in Unix seconds
    // of the device clock.
    const std::int64_t now = DeviceClock::UtcNow().ToUnixSeconds();
    bool matches = false;
    if (TestPanelLock::IsLocked(now)) {
        engine::Debug::LogWarning(
            "TestPopupManager | Too many wrong passwords; this try is refused unchecked.");
    } else if (accessSettings && accessSettings->Verify(password)) {
        matches = true;
    } else {
        TestPanelLock::RecordFailure(now);
    }
    if (matches) {
        TestPanelLock::RecordSuccess();
        Unlock();
        return;
    }
    if (passwordInput) passwordInput->SetText("");
    if (lockStatusText) lockStatusText->SetText(kWrongPassword);
}

// Opens the test tools and makes the player a test user. It runs both after a correct password and
// from Start, so the steps that mark a new test user are skipped when the flag was already set.
void TestPopupManager::Unlock() {
    // Created once per panel: a second Unlock keeps the existing monitor instead of adding
    // another.
    if (!_graphyInstance && _graphy) {
        // In the panel's scene: a scene loaded later makes its own panel and monitor.
        _graphyInstance = engine::Ref<engine::GameObject>(_graphy->Instantiate());
    }
    if (debugConsole) debugConsole->gameObject()->SetActive(true);
    SetActive(currentSpentTimeHolder, true);
    // Remembered before the model changes further down; reading the flag again there would lose
    // the difference between a new test user and an old one.
    const bool wasTestUser = IsTestUser();
    if (!wasTestUser) SetTestUserProperty(true);
    if (passwordInput) passwordInput->SetText("");
    SetActive(testPanel, true);
    SetActive(lockPassword, false);
    UpdateNetworkTimeTestButton();
    UpdateTestAdsButton();
    _passwordActive = true;
    if (!wasTestUser && _coreDataModel) {
        _coreDataModel->SetIsTestUser(true);
        // Comes after the flag is set, so a path that depends on the flag is worked out from the
        // new value. CloseTests keeps the same order.
        if (_customUrlEvaluator) _customUrlEvaluator->RefreshRemotePath();
    }
}

// Leaves test mode: clears the flag, refreshes the remote path, reports the change to analytics,
// then switches the panel's own object off and withdraws the entry button.
void TestPopupManager::CloseTests() {
    if (_coreDataModel) _coreDataModel->SetIsTestUser(false);
    if (_customUrlEvaluator) _customUrlEvaluator->RefreshRemotePath();
    SetTestUserProperty(false);
    gameObject()->SetActive(false);
    _isShow = false;
}

// Clears the model's flag and leaves the panel open, unlike CloseTests. For a player who is no
// test user, or with no model, it just logs.
void TestPopupManager::CloseTestUser() {
    if (_coreDataModel && _coreDataModel->IsTestUser())
        _coreDataModel->SetIsTestUser(false);
    else
        engine::Debug::Log(kNotTestUser);
}

// Closing the areas first keeps at most one of the listed ones open. A null area therefore just
// closes them all.
void TestPopupManager::OpenGivenFeatureActionsArea(engine::GameObject* area) {
    CloseAllFeatureArea();
    if (area) area->SetActive(true);
}

void TestPopupManager::CloseAllFeatureArea() {
    for (const auto& area : featureAreas) SetActive(area, false);
}

void TestPopupManager::ToggleGraphy() {
    // The monitor exists only after Unlock has created it; until then the button has no effect.
    if (!_graphyInstance) return;
    _graphyInstance->SetActive(!_graphyInstance->activeSelf());
}

void TestPopupManager::ShowLunarConsole() {
    if (!debugConsole) {
        engine::Debug::LogError("TestPopupManager | No debug console in this scene.");
        return;
    }
    // The console's object may be switched off, as Start does for players who are not test users,
    // so it is activated before Show is called.
    debugConsole->gameObject()->SetActive(true);
    debugConsole->Show();
}

// Steps to the next time option and wraps after the last. The label reads the stored value back,
// so the write must come before the button update. With no clock instance the choice is still
// stored.
void TestPopupManager::ToggleNetworkDeviceTime() {
    // The list is filled in Start; before that the count falls back to 3, the number of options.
    const int count = static_cast<int>(_timeOptions.empty() ? 3 : _timeOptions.size());
    int index = (TimeOptionIndex() + 1) % count;
    // The remainder of a negative number is negative in C++. A stored -5 gives -4 % 3 = -1, which
    // becomes 2 here; a stored 2 simply wraps to 0.
    if (index < 0) index += count;
    SetTimeOptionIndex(index);
    engine::Preferences::Save();
    UpdateNetworkTimeTestButton();
    if (auto* clock = NetworkTimeManager::Instance())
        clock->SetTestUserTimeOption(static_cast<TestUserTimeOption>(index));
}

void TestPopupManager::UpdateNetworkTimeTestButton() {
    if (!toggleNetworkDeviceTimeButton) return;
    auto* label =
        toggleNetworkDeviceTimeButton->gameObject()->GetComponentInChildren<engine::Text>(true);
    if (label) label->SetText(TimeOptionLabel(CurrentTimeOption()));
}

void TestPopupManager::UpdateTestAdsButton() {
    if (!_adsStatusButtonText) return;
    _adsStatusButtonText->SetText(
        engine::Preferences::GetInt(kTestAdsStatusKey, 0) > 0 ? kTestAdsEnabled : kTestAdsDisabled);
}

void TestPopupManager::SetTestAdsStatus() {
    // Treats any stored value below 1 as off, matching the label's test for above 0: 0 or -2
    // becomes 1, while 1 or 5 becomes 0.
    const int status = engine::Preferences::GetInt(kTestAdsStatusKey, 0) < 1 ? 1 : 0;
    engine::Preferences::SetInt(kTestAdsStatusKey, status);
    engine::Preferences::Save();
    UpdateTestAdsButton();
}

engine::GameObject* TestPopupManager::GraphyInstance() const {
    return _graphyInstance.Get();
}

bool TestPopupManager::IsTestUser() const {
    return _coreDataModel && _coreDataModel->IsTestUser();
}

// Takes the state as an argument instead of reading the model, because Unlock reports it before
// the model has changed. Nothing is sent, or kept for later, while analytics is not initialized.
void TestPopupManager::SetTestUserProperty(bool isTestUser) const {
    if (!_analyticsInitializer || !_analyticsInitializer->IsInitialized()) return;
    if (auto analytics = sdk::IMainAnalytics::Instance())
        analytics->SetUserProperty(kIsTestUserProperty, isTestUser ? "True" : "False");
}

// Lets a scene leave out any of the panel's objects: an empty reference is skipped without a log.
void TestPopupManager::SetActive(const engine::Ref<engine::GameObject>& object, bool active) const {
    if (object) object->SetActive(active);
}

namespace {

// A missing field reads as an empty string, so an action cannot tell it from a field left blank.
std::string FieldText(const engine::Ref<engine::InputField>& field) {
    return field ? field->text() : std::string();
}

// Writes an action's answer back to its field. No value leaves the tester's text as it is, whereas
// an empty string would clear it.
void ShowInField(const engine::Ref<engine::InputField>& field,
                 const std::optional<std::string>& text) {
    if (field && text) field->SetText(*text);
}

}  // namespace

// Level and gameplay.

void TestPopupManager::CompleteXLevels() {
    if (_levelActions)
        ShowInField(completeLevelInputField,
                    _levelActions->CompleteXLevels(FieldText(completeLevelInputField)));
}

void TestPopupManager::GameWin() {
    // The panel closes only if the action reports success, so after a refusal it stays open for
    // another try. GameLose and NoPossibleMoves work the same way.
    if (_levelActions && _levelActions->GameWin()) ClosePopup();
}

void TestPopupManager::GameLose() {
    if (_levelActions && _levelActions->GameLose()) ClosePopup();
}

void TestPopupManager::NoPossibleMoves() {
    if (_levelActions && _levelActions->NoPossibleMoves()) ClosePopup();
}

// Has no field of its own: the number of moves is typed into the coin field, which SetCoin and
// SetObjectPoolingLoggerMinCount read as well.
void TestPopupManager::SetRemainingMoves() {
    if (_levelActions)
        ShowInField(coinInputField, _levelActions->SetRemainingMoves(FieldText(coinInputField)));
}

void TestPopupManager::SetObjectPoolingLoggerMinCount() {
    if (_levelActions)
        ShowInField(coinInputField,
                    _levelActions->SetObjectPoolingLoggerMinCount(FieldText(coinInputField)));
}

void TestPopupManager::ToggleRightClicker() {
    // The wanted state is passed on first, and the local flag flips only once the action accepts
    // it. That keeps the text and the flag in step with the clicker.
    if (!_levelActions || !_levelActions->SetRightClicker(!_isDebugClickerOn)) return;
    _isDebugClickerOn = !_isDebugClickerOn;
    SetActive(debugClickerTextObj, _isDebugClickerOn);
    if (debugClickerButtonText)
        debugClickerButtonText->SetText(
            std::string("<color=white>Debug Clicker:") +
            (_isDebugClickerOn ? "<color=green> ON </color>" : "<color=#9a9a9a> OFF </color>"));
}

// Switches the main camera between two sizes. A size that matches neither, for example after
// something else moved the zoom, changes nothing. The label names what the next press will do.
void TestPopupManager::CameraZoomInOut(engine::Text* label) {
    auto* camera = engine::Camera::main();
    if (!camera) {
        engine::Debug::LogError("TestPopupManager | CameraZoomInOut | No main camera.");
        return;
    }
    // -1 marks a size not captured yet. The camera's size at that press becomes the smaller end:
    // if it is 5, later presses return to 5.
    if (_minOrthographicSize == -1.0f) _minOrthographicSize = camera->orthographicSize();
    const float size = camera->orthographicSize();
    if (engine::Mathf::Approximately(size, _minOrthographicSize)) {
        camera->SetOrthographicSize(_maxOrthographicSize);
        if (label) label->SetText("Zoom In");
    } else if (engine::Mathf::Approximately(size, _maxOrthographicSize)) {
        camera->SetOrthographicSize(_minOrthographicSize);
        if (label) label->SetText("Zoom Out");
    }
}

// Currencies, lives and purchase flags.

void TestPopupManager::SetCoin() {
    if (_currencyActions)
        ShowInField(coinInputField, _currencyActions->SetCoin(FieldText(coinInputField)));
}

// Reads the star amount from the level field, which CompleteXLevels also uses.
void TestPopupManager::SetStar() {
    if (_currencyActions)
        ShowInField(completeLevelInputField,
                    _currencyActions->SetStar(FieldText(completeLevelInputField)));
}

void TestPopupManager::AddUnlimitedLife() {
    if (_currencyActions) _currencyActions->AddUnlimitedLife(FieldText(lifeInputField));
}

void TestPopupManager::AddSingleLife() {
    if (_currencyActions) _currencyActions->AddSingleLife();
}

void TestPopupManager::SpendSingleLife() {
    if (_currencyActions) _currencyActions->SpendSingleLife();
}

void TestPopupManager::ResetUnlimitedLife() {
    if (_currencyActions) _currencyActions->ResetUnlimitedLife();
}

void TestPopupManager::SetRemoveAdsFalse() {
    if (_currencyActions) _currencyActions->SetRemoveAdsFalse();
}

void TestPopupManager::SetIsBuyerFalse() {
    if (_currencyActions) _currencyActions->SetIsBuyerFalse();
}

// Rooms.

void TestPopupManager::SetConcept() {
    if (!_roomActions) return;
    // The task can outlive this panel, so the callbacks capture a copy of the field reference and
    // a weak pointer instead of this. If the panel's actions are gone when the task finishes, the
    // map reload is skipped.
    engine::Ref<engine::InputField> field = roomInputField;
    std::weak_ptr<LevelTestActions> level = _levelActions;
    TaskExtensions::FireAndForget(_roomActions
                                      ->SetConceptAsync(
                                          FieldText(roomInputField),
                                          [field](std::string text) { ShowInField(field, text); },
                                          [level] {
                                              if (auto actions = level.lock()) actions->ReloadMap();
                                          })
                                      .AsTask());
}

void TestPopupManager::CompleteRoom() {
    if (!_roomActions) return;
    // A weak pointer, for the same reason as in SetConcept: a pending completion must not keep the
    // level actions alive or call them after they are destroyed.
    std::weak_ptr<LevelTestActions> level = _levelActions;
    TaskExtensions::FireAndForget(_roomActions
                                      ->CompleteRoomAsync([level] {
                                          if (auto actions = level.lock()) actions->ReloadMap();
                                      })
                                      .AsTask());
}

void TestPopupManager::CompleteQuest() {
    if (_roomActions) _roomActions->CompleteQuest();
}

void TestPopupManager::ResetRoom() {
    if (_roomActions) _roomActions->ResetRoom();
}

void TestPopupManager::ResetAllRoomData() {
    if (!_roomActions) return;
    _roomActions->ResetAllRoomData([this] {
        if (_levelActions) _levelActions->ReloadMap();
    });
}

// Ads and haptics.

void TestPopupManager::SetGameTimeSpent() {
    // The interstitial field serves two buttons, this one for time spent and the next for a count;
    // the button pressed decides how the number is used.
    if (_adsActions)
        ShowInField(interstitialInputField,
                    _adsActions->SetGameTimeSpent(FieldText(interstitialInputField)));
}

void TestPopupManager::SetShownInterstitialCount() {
    if (_adsActions)
        ShowInField(interstitialInputField,
                    _adsActions->SetShownInterstitialCount(FieldText(interstitialInputField)));
}

void TestPopupManager::SetVibrationValues() {
    if (_adsActions)
        _adsActions->SetVibrationValues(hapticPresets.Get(), FieldText(vibrationAmplitude),
                                        FieldText(vibrationFreq), FieldText(vibrationDuration));
}

void TestPopupManager::OpenRemoveAdsCampaignPopup1() {
    // The handlers count popups from 1 and the action from 0, so popup 1 passes 0 and popup 4
    // passes 3.
    if (_adsActions) _adsActions->OpenRemoveAdsCampaignPopup(0);
}

void TestPopupManager::OpenRemoveAdsCampaignPopup2() {
    if (_adsActions) _adsActions->OpenRemoveAdsCampaignPopup(1);
}

void TestPopupManager::OpenRemoveAdsCampaignPopup3() {
    if (_adsActions) _adsActions->OpenRemoveAdsCampaignPopup(2);
}

void TestPopupManager::OpenRemoveAdsCampaignPopup4() {
    if (_adsActions) _adsActions->OpenRemoveAdsCampaignPopup(3);
}

// Rewarded campaigns.

void TestPopupManager::OpenMorningRewardedCampaign() {
    if (_campaignActions) _campaignActions->OpenRewardedCampaign(CampaignTestActions::kMorning);
}

void TestPopupManager::OpenAfternoonRewardedCampaign() {
    if (_campaignActions) _campaignActions->OpenRewardedCampaign(CampaignTestActions::kAfternoon);
}

void TestPopupManager::OpenNightRewardedCampaign() {
    if (_campaignActions) _campaignActions->OpenRewardedCampaign(CampaignTestActions::kNight);
}

void TestPopupManager::OpenNewWeekRewardedCampaign() {
    if (_campaignActions) _campaignActions->OpenRewardedCampaign(CampaignTestActions::kNewWeek);
}

void TestPopupManager::OpenMondayAfternoonRewardedCampaign() {
    if (_campaignActions)
        _campaignActions->OpenRewardedCampaign(CampaignTestActions::kMondayAfternoon);
}

void TestPopupManager::OpenMondayNightRewardedCampaign() {
    if (_campaignActions) _campaignActions->OpenRewardedCampaign(CampaignTestActions::kMondayNight);
}

// Daily reward, crown streak and tutorials.

void TestPopupManager::ResetDailyRewardIndex() {
    if (_progressActions) _progressActions->ResetDailyRewardIndex();
}

void TestPopupManager::SetDailyRewardIndex() {
    if (_progressActions)
        ShowInField(dailyRewardInputField,
                    _progressActions->SetDailyRewardIndex(FieldText(dailyRewardInputField)));
}

void TestPopupManager::SetCrownStage() {
    if (_progressActions)
        ShowInField(crownStageInputField,
                    _progressActions->SetCrownStage(FieldText(crownStageInputField)));
}

void TestPopupManager::ResetCrownStage() {
    if (_progressActions) ShowInField(crownStageInputField, _progressActions->ResetCrownStage());
}

void TestPopupManager::CloseCrown() {
    if (_progressActions) _progressActions->CloseCrown();
}

void TestPopupManager::DisableTutorials(bool disable) {
    if (!tutorialsEnabledText) return;
    tutorialsEnabledText->SetText(disable ? "DISABLED" : "ENABLED");
    tutorialsEnabledText->SetColor(disable ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f}
                                           : engine::Color{0.15f, 0.5f, 0.15f, 1.0f});
}

void TestPopupManager::ResetTutorialProgress() {
    if (_progressActions) _progressActions->ResetTutorialProgress();
}

// Battle pass and win streak.

void TestPopupManager::ResetBattlePass() {
    // Returns to the map only after a reset that succeeded and only if level actions exist; the
    // order of the tests keeps a refused reset from leaving the screen.
    if (_progressActions && _progressActions->ResetBattlePass() && _levelActions)
        _levelActions->BackToMap();
}

void TestPopupManager::BattlePassSetKeyCount() {
    if (_progressActions)
        ShowInField(battlePassInputField,
                    _progressActions->BattlePassSetKeyCount(FieldText(battlePassInputField)));
}

void TestPopupManager::BattlePassAddKey() {
    if (_progressActions)
        ShowInField(battlePassInputField,
                    _progressActions->BattlePassAddKey(FieldText(battlePassInputField)));
}

void TestPopupManager::SetWinStreakProgress() {
    if (_progressActions)
        _progressActions->SetWinStreakProgress(FieldText(winStreakStepProgressInputField));
}

void TestPopupManager::SetWinStreakLife() {
    if (_progressActions) _progressActions->SetWinStreakLife(FieldText(winStreakLifeInputField));
}

void TestPopupManager::ResetWinStreakDataAndUIData() {
    if (_progressActions) _progressActions->ResetWinStreakDataAndUIData();
}

// Daily event.

void TestPopupManager::SetDailyEventStep() {
    if (_dailyEventActions) _dailyEventActions->SetDailyEventStep(FieldText(dailyEventInputField));
}

void TestPopupManager::SetDailyEventProgress() {
    if (_dailyEventActions)
        _dailyEventActions->SetDailyEventProgress(FieldText(dailyEventInputField));
}

void TestPopupManager::DailyEventResetData() {
    if (_dailyEventActions) _dailyEventActions->DailyEventResetData();
}

void TestPopupManager::SetDailyEventType(int index) {
    if (_dailyEventActions) _dailyEventActions->SetDailyEventType(index);
}

// The typed form of the overload above. Text that does not parse as a whole number gives no index,
// and the event type stays as it was. The name passed along identifies the caller to the parser.
void TestPopupManager::SetDailyEventType() {
    const auto index =
        PanelNumbers::StrictWholeNumber(FieldText(dailyEventTypeInputField), "SetDailyEventType");
    if (index) SetDailyEventType(*index);
}

void TestPopupManager::SetDailyStepToLast() {
    if (_dailyEventActions) _dailyEventActions->SetDailyStepToLast();
}

// Offers, shop rewards and the endless treasure.

void TestPopupManager::SetCurrentOffer(const std::string& controllerName) {
    if (_featureActions)
        _featureActions->SetCurrentOffer(controllerName, FieldText(offersTierInputField));
}

// The banner handlers pair a level kind with a price type; Low in a name stands for LowPrice and
// Big for HighPrice.
void TestPopupManager::SetNormalLowBanner() {
    if (_featureActions)
        _featureActions->SetBanner(BannersType::Normal, BannersPriceType::LowPrice);
}

void TestPopupManager::SetNormalBigBanner() {
    if (_featureActions)
        _featureActions->SetBanner(BannersType::Normal, BannersPriceType::HighPrice);
}

void TestPopupManager::SetHardLevelLowBanner() {
    if (_featureActions)
        _featureActions->SetBanner(BannersType::HardLevel, BannersPriceType::LowPrice);
}

void TestPopupManager::SetHardLevelBigBanner() {
    if (_featureActions)
        _featureActions->SetBanner(BannersType::HardLevel, BannersPriceType::HighPrice);
}

void TestPopupManager::SetVeryHardLevelLowBanner() {
    if (_featureActions)
        _featureActions->SetBanner(BannersType::VeryHardLevel, BannersPriceType::LowPrice);
}

void TestPopupManager::SetVeryHardLevelBigBanner() {
    if (_featureActions)
        _featureActions->SetBanner(BannersType::VeryHardLevel, BannersPriceType::HighPrice);
}

void TestPopupManager::ShopRewardsResetClaimData() {
    if (_featureActions) _featureActions->ShopRewardsResetClaimData();
}

void TestPopupManager::ShopRewardsReset() {
    if (_featureActions) _featureActions->ShopRewardsReset();
}

void TestPopupManager::SetEndlessTreasureProgress() {
    if (_featureActions)
        _featureActions->SetEndlessTreasureProgress(
            FieldText(endlessTreasureStepProgressInputField));
}

void TestPopupManager::SetNextEndlessTreasure() {
    if (_featureActions) _featureActions->SetNextEndlessTreasure();
}

// Language.

void TestPopupManager::SetLanguage(int index) {
    FeatureTestActions::SetLanguage(index);
}

void TestPopupManager::SetLanguage() {
    const auto index =
        PanelNumbers::StrictWholeNumber(FieldText(languageInputField), "SetLanguage");
    if (index) SetLanguage(*index);
}

// Stored data.

void TestPopupManager::DeleteNakamaAllData() {
    // Started without waiting: the handler returns at once and the panel keeps taking input while
    // the task runs.
    if (_storedDataActions)
        TaskExtensions::FireAndForget(_storedDataActions->DeleteNakamaAllData());
}

// Static like SetLanguage, so it needs neither a container nor a stored-data object, unlike
// DeleteNakamaAllData.
void TestPopupManager::ClearDeviceData() {
    StoredDataTestActions::ClearDeviceData();
}

#endif

}  // namespace pev
