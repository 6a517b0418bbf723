#include "qa/test_panel/test_popup_manager.h"

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"

#if PEV_QA_PANEL
#include <string>
#include <utility>

#include "foundation/async/i_initialize_async.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "foundation/network_time/network_time_manager.h"
#include "platform/base/device_clock.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/qa_tools/debug_console.h"
#include "platform/engine/qa_tools/immediate_gui.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "platform/sdk/analytics.h"
#include "qa/panel/test_panel_access.h"
#include "qa/utilities/enum_extensions.h"
#include "startup/bundles/level_number_validator.h"
#include "startup/content_address/custom_url_evaluator.h"
#endif

namespace pev {

TestUserTimeOption TestPopupManager::CurrentTimeOption() {
    if constexpr (!kQaPanelBuilt) return TestUserTimeOption::NetworkTime;
    const int stored = TimeOptionIndex();
    switch (static_cast<TestUserTimeOption>(stored)) {
        case TestUserTimeOption::NetworkTime:
        case TestUserTimeOption::DeviceTime:
        case TestUserTimeOption::DeviceTimeAsNetworkTime:
            return static_cast<TestUserTimeOption>(stored);
    }
    engine::Debug::LogWarning(Format(kUnknownTimeOption, stored));
    return TestUserTimeOption::NetworkTime;
}

int TestPopupManager::TimeOptionIndex() {
    return engine::Preferences::GetInt(kTimeOptionKey,
                                       static_cast<int>(TestUserTimeOption::NetworkTime));
}

void TestPopupManager::SetTimeOptionIndex(int value) {
    engine::Preferences::SetInt(kTimeOptionKey, value);
}

#if PEV_QA_PANEL

namespace {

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

void TestPopupManager::Construct(
    di::Optional<PlayerData> playerData,
    di::WithId<"UIPlayerData", di::Optional<PlayerData>> uiPlayerData,
    di::Optional<CoreDataModel> coreDataModel,
    di::Optional<PlayerDataSynchronizer> playerDataSynchronizer,
    di::WithId<"AnalyticsSdkInitializer", di::Optional<IInitializeAsync>> analyticsInitializer,
    di::Optional<CustomUrlEvaluator> customUrlEvaluator,
    di::Optional<LevelNumberValidator> levelNumberValidator) {
    _playerData = std::move(playerData).Get();
    _uiPlayerData = std::move(uiPlayerData).Get().Get();
    _coreDataModel = std::move(coreDataModel).Get();
    _playerDataSynchronizer = std::move(playerDataSynchronizer).Get();
    _analyticsInitializer = std::move(analyticsInitializer).Get().Get();
    _customUrlEvaluator = std::move(customUrlEvaluator).Get();
    _levelNumberValidator = std::move(levelNumberValidator).Get();
}

void TestPopupManager::Awake() {
    instance_ = this;
    if (!accessSettings) {
        accessSettings = engine::Ref<TestPanelAccessSettings>(
            engine::AssetLibrary::Instance().Load<TestPanelAccessSettings>(
                TestPanelAccessSettings::kAssetKey));
    }
    if (!accessSettings)
        engine::Debug::LogError(
            "TestPopupManager | No access settings: the panel cannot be unlocked by password.");
}

void TestPopupManager::OnEnable() {
    CloseAllFeatureArea();
    _guiPass = engine::ImmediateGui::AddDrawer([this] { OnGui(); });
}

void TestPopupManager::OnDisable() {
    _guiPass.Reset();
}

void TestPopupManager::OnDestroy() {
    _guiPass.Reset();
    if (instance_ == this) instance_ = nullptr;
}

void TestPopupManager::Start() {
    if (completeLevelInputField && _levelNumberValidator)
        completeLevelInputField->SetText(std::to_string(_levelNumberValidator->Max()));
    const bool testUser = IsTestUser();
    SetActive(currentSpentTimeHolder, testUser);
    if (debugConsole) debugConsole->gameObject()->SetActive(testUser);
    _timeOptions = EnumExtensions::Elements<TestUserTimeOption>();
    if (testUser) {
        _isShow = true;
        _passwordActive = true;
        Unlock();
    }
}

void TestPopupManager::OnGui() {
    SetActive(currentSpentTimeHolder, IsTestUser());
    engine::ImmediateGui::BeginVertical();
    if (_isShow &&
        engine::ImmediateGui::Button(kShowButtonLabel, kShowButtonWidth, kShowButtonHeight))
        OpenPopup();
    engine::ImmediateGui::EndVertical();
}

const std::vector<int>& TestPopupManager::ExpectedSequence() const {
    static const std::vector<int> none;
    return accessSettings ? accessSettings->buttonSequenceExpected : none;
}

void TestPopupManager::PressTestButton(int index) {
    const std::vector<int>& expected = ExpectedSequence();
    while (!_buttonSequenceActual.empty() && _buttonSequenceActual.size() >= expected.size())
        _buttonSequenceActual.erase(_buttonSequenceActual.begin());
    _buttonSequenceActual.push_back(index);
    // An empty setting would match at once: no sequence, no button.
    if (!expected.empty() && _buttonSequenceActual == expected) _isShow = true;
}

void TestPopupManager::OpenPopup() {
    SetActive(mainPanel, true);
    SetActive(popupContainer, true);
    SetActive(lockPassword, !_passwordActive);
    SetActive(testPanel, _passwordActive);
}

void TestPopupManager::ClosePopup() {
    SetActive(mainPanel, false);
    SetActive(popupContainer, false);
}

void TestPopupManager::ActiveTest() {
    const std::string password =
        TestPanelAccessSettings::PasswordFromInput(passwordInput ? passwordInput->text() : "");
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

void TestPopupManager::Unlock() {
    if (!_graphyInstance && _graphy) {
        // In the panel's scene: a scene loaded later makes its own panel and monitor.
        _graphyInstance = engine::Ref<engine::GameObject>(_graphy->Instantiate());
    }
    if (debugConsole) debugConsole->gameObject()->SetActive(true);
    SetActive(currentSpentTimeHolder, true);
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
        if (_customUrlEvaluator) _customUrlEvaluator->RefreshRemotePath();
    }
}

void TestPopupManager::CloseTests() {
    if (_coreDataModel) _coreDataModel->SetIsTestUser(false);
    if (_customUrlEvaluator) _customUrlEvaluator->RefreshRemotePath();
    SetTestUserProperty(false);
    gameObject()->SetActive(false);
    _isShow = false;
}

void TestPopupManager::CloseTestUser() {
    if (_coreDataModel && _coreDataModel->IsTestUser())
        _coreDataModel->SetIsTestUser(false);
    else
        engine::Debug::Log(kNotTestUser);
}

void TestPopupManager::OpenGivenFeatureActionsArea(engine::GameObject* area) {
    CloseAllFeatureArea();
    if (area) area->SetActive(true);
}

void TestPopupManager::CloseAllFeatureArea() {
    for (const auto& area : featureAreas) SetActive(area, false);
}

void TestPopupManager::ToggleGraphy() {
    if (!_graphyInstance) return;
    _graphyInstance->SetActive(!_graphyInstance->activeSelf());
}

void TestPopupManager::ShowLunarConsole() {
    if (!debugConsole) {
        engine::Debug::LogError("TestPopupManager | No debug console in this scene.");
        return;
    }
    debugConsole->gameObject()->SetActive(true);
    debugConsole->Show();
}

void TestPopupManager::ToggleNetworkDeviceTime() {
    const int count = static_cast<int>(_timeOptions.empty() ? 3 : _timeOptions.size());
    int index = (TimeOptionIndex() + 1) % count;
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

void TestPopupManager::SetTestUserProperty(bool isTestUser) const {
    if (!_analyticsInitializer || !_analyticsInitializer->IsInitialized()) return;
    if (auto analytics = sdk::IMainAnalytics::Instance())
        analytics->SetUserProperty(kIsTestUserProperty, isTestUser ? "True" : "False");
}

void TestPopupManager::SetActive(const engine::Ref<engine::GameObject>& object, bool active) const {
    if (object) object->SetActive(active);
}

#endif

}  // namespace pev
