#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/time/test_user_time_option.h"
#include "qa/qa_build.h"

#if PEV_QA_PANEL
// Complete types for the injection of the panel.
#include "foundation/async/i_initialize_async.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "startup/bundles/level_number_validator.h"
#include "startup/content_address/custom_url_evaluator.h"
#endif

namespace pev {

#if PEV_QA_PANEL
class AdsTestActions;
class CampaignTestActions;
class CurrencyTestActions;
class DailyEventTestActions;
class FeatureTestActions;
class LevelTestActions;
class ProgressTestActions;
class RoomTestActions;
class StoredDataTestActions;
class TestPanelAccessSettings;
class UIHapticConstantAsset;
namespace di {
class Container;
}
namespace engine {
class Button;
class DebugConsole;
class GameObject;
class InputField;
class ObjectTemplate;
class Text;
}  // namespace engine
#endif

// The QA test panel: hidden behind a press sequence on toggles and a password, it makes the
// device a test user and drives the features for testers. Only QA builds have the panel;
// every build reads the stored clock choice.
class TestPopupManager
#if PEV_QA_PANEL
    : public engine::Behaviour
#endif
{
  public:
    static constexpr const char* kTimeOptionKey = "testTimeOptionIndex";
    static constexpr const char* kTestAdsStatusKey = "TestAdsStatus";
    static constexpr const char* kUnknownTimeOption =
        "TestPopupManager | Unknown time option {0} in \"testTimeOptionIndex\"; NetworkTime is "
        "used.";

    // The tester's stored clock choice (NetworkTime when never stored, or when the stored
    // number names no option, with a warning). Does not look at the tester flag. Without the
    // panel in the build it is always NetworkTime and the preference is not read.
    static TestUserTimeOption CurrentTimeOption();
    // The stored "testTimeOptionIndex" (0 when absent).
    static int TimeOptionIndex();
    static void SetTimeOptionIndex(int value);

#if PEV_QA_PANEL
    static constexpr const char* kShowButtonLabel = "Show Pevrona Test";
    static constexpr float kShowButtonWidth = 200.0f;
    static constexpr float kShowButtonHeight = 100.0f;
    static constexpr const char* kWrongPassword = " WRONG PASSWORD! \nPlease try again..";
    static constexpr const char* kNotTestUser =
        "TestManager | Test User Settings | You aren't already TestUser!";
    static constexpr const char* kIsTestUserProperty = "isTestUser";
    static constexpr const char* kTestAdsEnabled = "TestAds Enabled";
    static constexpr const char* kTestAdsDisabled = "TestAds Disabled";

    // The most recently created panel, or null.
    static TestPopupManager* Instance() {
        return instance_;
    }

    // Scene references.
    engine::Ref<engine::GameObject> mainPanel;
    engine::Ref<engine::GameObject> popupContainer;
    engine::Ref<engine::GameObject> testPanel;
    engine::Ref<engine::GameObject> lockPassword;
    std::vector<engine::Ref<engine::GameObject>> featureAreas;
    engine::Ref<engine::InputField> passwordInput;
    engine::Ref<engine::Text> lockStatusText;
    engine::Ref<engine::GameObject> currentSpentTimeHolder;
    engine::Ref<const engine::ObjectTemplate> _graphy;
    engine::Ref<engine::Button> toggleNetworkDeviceTimeButton;
    engine::Ref<engine::Text> _adsStatusButtonText;
    engine::Ref<engine::InputField> completeLevelInputField;
    engine::Ref<engine::DebugConsole> debugConsole;
    engine::Ref<TestPanelAccessSettings> accessSettings;

    // The actions' fields and labels.
    engine::Ref<engine::InputField> coinInputField;
    engine::Ref<engine::InputField> lifeInputField;
    engine::Ref<engine::InputField> battlePassInputField;
    engine::Ref<engine::InputField> roomInputField;
    engine::Ref<engine::InputField> interstitialInputField;
    engine::Ref<engine::InputField> vibrationAmplitude;
    engine::Ref<engine::InputField> vibrationFreq;
    engine::Ref<engine::InputField> vibrationDuration;
    engine::Ref<engine::InputField> crownStageInputField;
    engine::Ref<engine::InputField> winStreakStepProgressInputField;
    engine::Ref<engine::InputField> winStreakLifeInputField;
    engine::Ref<engine::InputField> dailyRewardInputField;
    engine::Ref<engine::InputField> endlessTreasureStepProgressInputField;
    engine::Ref<engine::InputField> offersTierInputField;
    // The language's index (the engine has no dropdown; the index is typed).
    engine::Ref<engine::InputField> languageInputField;
    engine::Ref<engine::Text> tutorialsEnabledText;
    engine::Ref<engine::Text> zoomButtonText;
    engine::Ref<engine::InputField> dailyEventInputField;
    // The daily event type's index (typed, as the language's).
    engine::Ref<engine::InputField> dailyEventTypeInputField;
    engine::Ref<engine::GameObject> debugClickerTextObj;
    engine::Ref<engine::Text> debugClickerButtonText;
    engine::Ref<UIHapticConstantAsset> hapticPresets;

    // Access.
    void PressTestButton(int index);
    void OpenPopup();
    void ClosePopup();
    void ActiveTest();
    void CloseTests();
    void CloseTestUser();

    // Panel tools.
    void OpenGivenFeatureActionsArea(engine::GameObject* area);
    void CloseAllFeatureArea();
    void ToggleGraphy();
    void ShowLunarConsole();
    void ToggleNetworkDeviceTime();
    void UpdateNetworkTimeTestButton();
    void UpdateTestAdsButton();
    // Flips "TestAdsStatus" between 1 and 0 and relabels the button.
    void SetTestAdsStatus();

    // Level and gameplay.
    void CompleteXLevels();
    void GameWin();
    void GameLose();
    void NoPossibleMoves();
    void SetRemainingMoves();
    void SetRemainingMovesTo1() {}
    void SetObjectPoolingLoggerMinCount();
    void ToggleRightClicker();
    void CameraZoomInOut(engine::Text* label);
    void CameraZoomInOut() {
        CameraZoomInOut(zoomButtonText.Get());
    }

    // Currencies, lives and purchase flags.
    void SetCoin();
    // Reads and marks the level field, as the coin action does with its own.
    void SetStar();
    void AddUnlimitedLife();
    void AddSingleLife();
    void SpendSingleLife();
    void ResetUnlimitedLife();
    void SetRemoveAdsFalse();
    void SetIsBuyerFalse();

    // Rooms.
    void CompleteRoom();
    void SetConcept();
    void CompleteQuest();
    void ResetRoom();
    void ResetAllRoomData();

    // Ads and haptics.
    void SetGameTimeSpent();
    void SetShownInterstitialCount();
    void SetVibrationValues();
    void OpenRemoveAdsCampaignPopup1();
    void OpenRemoveAdsCampaignPopup2();
    void OpenRemoveAdsCampaignPopup3();
    void OpenRemoveAdsCampaignPopup4();

    // Rewarded campaigns, each in the test popup.
    void OpenMorningRewardedCampaign();
    void OpenAfternoonRewardedCampaign();
    void OpenNightRewardedCampaign();
    void OpenNewWeekRewardedCampaign();
    void OpenMondayAfternoonRewardedCampaign();
    void OpenMondayNightRewardedCampaign();

    // Daily reward, crown streak and tutorials.
    void ResetDailyRewardIndex();
    void SetDailyRewardIndex();
    void SetCrownStage();
    void ResetCrownStage();
    void CloseCrown();
    void DisableTutorials(bool disable);
    void ResetTutorialProgress();

    // Battle pass and win streak.
    void ResetBattlePass();
    void BattlePassSetKeyCount();
    void BattlePassAddKey();
    void SetWinStreakProgress();
    void SetWinStreakLife();
    void ResetWinStreakDataAndUIData();

    // Daily event.
    void SetDailyEventType(int index);
    void SetDailyEventType();
    void SetDailyEventStep();
    void SetDailyEventProgress();
    void DailyEventResetData();
    void SetDailyStepToLast();

    // Offers, shop rewards and the endless treasure.
    void SetCurrentOffer(const std::string& controllerName);
    void SetNormalLowBanner();
    void SetNormalBigBanner();
    void SetHardLevelLowBanner();
    void SetHardLevelBigBanner();
    void SetVeryHardLevelLowBanner();
    void SetVeryHardLevelBigBanner();
    void ShopRewardsResetClaimData();
    void ShopRewardsReset();
    void SetEndlessTreasureProgress();
    void SetNextEndlessTreasure();

    // Language, by the index of the language list.
    void SetLanguage(int index);
    void SetLanguage();

    // Stored data.
    void DeleteNakamaAllData();
    void ClearDeviceData();

    RoomTestActions* Rooms() const {
        return _roomActions.get();
    }

    bool IsShow() const {
        return _isShow;
    }
    bool PasswordActive() const {
        return _passwordActive;
    }
    const std::vector<TestUserTimeOption>& TimeOptions() const {
        return _timeOptions;
    }
    engine::GameObject* GraphyInstance() const;
    const std::vector<int>& ButtonSequenceActual() const {
        return _buttonSequenceActual;
    }

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend struct di::InjectAccess;
    void Construct(
        di::Optional<PlayerData> playerData,
        di::WithId<"UIPlayerData", di::Optional<PlayerData>> uiPlayerData,
        di::Optional<CoreDataModel> coreDataModel,
        di::Optional<PlayerDataSynchronizer> playerDataSynchronizer,
        di::WithId<"AnalyticsSdkInitializer", di::Optional<IInitializeAsync>> analyticsInitializer,
        di::Optional<CustomUrlEvaluator> customUrlEvaluator,
        di::Optional<LevelNumberValidator> levelNumberValidator,
        std::shared_ptr<di::Container> container);

    void OnGui();
    void Unlock();
    bool IsTestUser() const;
    void SetTestUserProperty(bool isTestUser) const;
    void SetActive(const engine::Ref<engine::GameObject>& object, bool active) const;
    const std::vector<int>& ExpectedSequence() const;

    static inline TestPopupManager* instance_ = nullptr;

    bool _isShow = false;
    bool _passwordActive = false;
    std::vector<TestUserTimeOption> _timeOptions;
    engine::Ref<engine::GameObject> _graphyInstance;
    std::vector<int> _buttonSequenceActual;

    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PlayerData> _uiPlayerData;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<PlayerDataSynchronizer> _playerDataSynchronizer;
    std::shared_ptr<IInitializeAsync> _analyticsInitializer;
    std::shared_ptr<CustomUrlEvaluator> _customUrlEvaluator;
    std::shared_ptr<LevelNumberValidator> _levelNumberValidator;
    Subscription _guiPass;

    static constexpr float kMaxOrthographicSize = 32.0f;
    float _minOrthographicSize = -1.0f;
    float _maxOrthographicSize = kMaxOrthographicSize;
    std::shared_ptr<LevelTestActions> _levelActions;
    std::shared_ptr<CurrencyTestActions> _currencyActions;
    std::shared_ptr<RoomTestActions> _roomActions;
    std::shared_ptr<AdsTestActions> _adsActions;
    std::shared_ptr<ProgressTestActions> _progressActions;
    std::shared_ptr<FeatureTestActions> _featureActions;
    std::shared_ptr<DailyEventTestActions> _dailyEventActions;
    std::shared_ptr<CampaignTestActions> _campaignActions;
    std::shared_ptr<StoredDataTestActions> _storedDataActions;
    bool _isDebugClickerOn = false;
#endif
};

}  // namespace pev
