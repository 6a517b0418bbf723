/*
 * Runs the rewarded campaign popup and its test copy, from the tap to the reward's flight. The
 * watch button asks for an ad and, once it was watched, fires a signal on the bus and then closes
 * the popup. The content object listens for that signal while it is enabled, starts the flight and
 * tells the campaign controller when the flight has ended. Button and content share no pointer in
 * the real popup; the bus is their link. The test pair works alike with its own signal, but its
 * button also reads the chosen campaign from the test content.
 */
#include "live_features/rewarded_campaign/popup/rewarded_campaign_popup.h"

#include <utility>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "live_features/rewarded_campaign/controller/rewarded_campaign_system_controller.h"
#include "live_features/rewarded_campaign/data/campaign_system_extensions.h"
#include "live_features/rewarded_campaign/map/rewarded_campaign_map_button.h"
#include "live_features/rewarded_campaign/schedule/rewarded_campaign_unlockables_system.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "startup/signals/feature_signals.h"

namespace pev {

namespace {

// The search gives npos when no character lies outside the set, so an empty key counts as blank
// just as "  \t" does.
bool IsBlankCampaignKey(const std::string& key) {
    return key.find_first_not_of(" \t\n\r\v\f") == std::string::npos;
}

// The flight of a campaign reward from the middle of the screen; without a flight the end
// still comes, so whoever waits for it goes on.
void FlyCampaignReward(InOutController<ConsumableData>* flight, const ConsumableData& reward,
                       std::shared_ptr<InOutControllerReferences> references, int layer,
                       std::function<void()> onEnded) {
    if (!flight) {
        engine::Debug::LogWarning(RewardedCampaignUI::kNoFlight);
        // The callback may be empty, as the test popup passes none, so it is checked before the
        // call. Here it runs at once, inside the caller's own call, and not some time later.
        if (onEnded) onEnded();
        return;
    }
    InOutController<ConsumableData>::EndAction end = std::move(onEnded);
    flight->StartInoutSequence(reward, engine::Vector3{0.0f, 0.0f, 0.0f}, end,
                               std::move(references), "", layer);
}

}  // namespace

// A missing label is skipped. The key is looked up without a blank check, unlike the slogan's, so
// a header label stays visible whatever the key.
void RewardedCampaignTexts::SetHeader(engine::Text* label, const std::string& key) {
    if (label) label->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(key));
}

void RewardedCampaignTexts::SetSlogan(engine::Text* label, const std::string& key) {
    if (!label) return;
    if (IsBlankCampaignKey(key)) {
        // The label's whole game object is switched off, so a campaign without a slogan shows no
        // empty text box.
        label->gameObject()->SetActive(false);
        return;
    }
    label->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(key));
}

// ---- Watch button ----------------------------------------------------------------------

void RewardedCampaignButton::Construct(
    std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<RewardedCampaignSystemController> rewardedCampaignSystemController,
    std::shared_ptr<di::SignalBus> signalBus) {
    _popupManager = std::move(popupManager);
    _rewardedCampaignSystemController = std::move(rewardedCampaignSystemController);
    _signalBus = std::move(signalBus);
    // Awake calls Listen too. Whichever of the two comes once claimButton is set makes the
    // subscription, and the other finds it active.
    Listen();
}

void RewardedCampaignButton::Listen() {
    // Without the Active check, the calls from Construct and Awake would both subscribe and one
    // tap would ask for two ads.
    if (click_.Active() || !claimButton) return;
    click_ = claimButton->onClick.Subscribe([this] { OnClickListener(); });
}

// The ad is tagged with the current campaign's description, or with an empty string when there is
// no controller.
std::string RewardedCampaignButton::_rewardedAdTag() const {
    return _rewardedCampaignSystemController
               ? _rewardedCampaignSystemController->GetCurrentRewardedCampaignDescription()
               : std::string();
}

void RewardedCampaignButton::OnClickListener() {
    auto* ads = rewardedButtonController.Get();
    if (!ads) return;
    // The ad answers later; a popup closed meanwhile takes this button with it.
    std::weak_ptr<bool> alive = alive_;
    ads->ShowRewarded(
        [this, alive] {
            // The check has to come before any use of a member: the lambda holds a plain this
            // pointer, which does not keep the button in existence.
            if (!alive.expired()) OnRewardedSuccess();
        },
        [this, alive] {
            if (!alive.expired()) OnRewardedFail();
        },
        _rewardedAdTag());
}

void RewardedCampaignButton::OnRewardedSuccess() {
    // The signal goes out before the popup closes, because the popup's content drops its
    // subscription in OnDisable. Closing first could leave nobody to start the reward's flight.
    if (_signalBus) _signalBus->Fire(ICampaignSystem::OnRewardedCampaignWatched{});
    ClosePopup();
}

// No signal is fired here, so neither the flight nor the campaign's completion follows from a
// failed ad.
void RewardedCampaignButton::OnRewardedFail() {
    ClosePopup();
}

void RewardedCampaignButton::ClosePopup() {
    if (_popupManager)
        _popupManager->ClosePopup(
            _popupManager->GetPopupWithGiveName(RewardedCampaignPopupNames::kPopup));
}

void RewardedCampaignButton::OnDestroy() {
    // alive_ is the one strong owner of the flag, so resetting it expires the weak copies in
    // pending ad callbacks, and a late answer then does nothing.
    alive_.reset();
    click_.Reset();
}

// ---- Popup content ---------------------------------------------------------------------

void RewardedCampaignUI::Construct(
    std::shared_ptr<RewardedCampaignSystemController> rewardedCampaignSystemController,
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<PopupManager> popupManager,
    di::Optional<InOutControllerReferences> inOutControllerReferences) {
    // The dependencies are only stored here. The subscription waits for OnEnable, which gives up
    // when the bus is not set, so Construct has to come before it.
    _rewardedCampaignSystemController = std::move(rewardedCampaignSystemController);
    _signalBus = std::move(signalBus);
    _popupManager = std::move(popupManager);
    _inOutControllerReferences = std::move(inOutControllerReferences).Get();
}

const ConsumableData& RewardedCampaignUI::consumableData() const {
    // The first call fixes the answer for the life of this object. A call made before Construct
    // would keep an empty reward for good, as the controller is not asked again.
    if (!consumableData_) {
        consumableData_.emplace(
            _rewardedCampaignSystemController
                ? _rewardedCampaignSystemController->GetCurrentRewardedConsumableData()
                : ConsumableData());
    }
    return *consumableData_;
}

void RewardedCampaignUI::OnEnable() {
    if (!_signalBus) return;
    // The handler captures this, so the subscription must not outlive the object; OnDisable drops
    // it, and the next OnEnable makes a new one.
    watched_ = _signalBus->Subscribe<ICampaignSystem::OnRewardedCampaignWatched>(
        [this](const auto&) { ControlRewardedCampaignState(); });
}

void RewardedCampaignUI::OnDisable() {
    watched_.Reset();
}

void RewardedCampaignUI::Start() {
    // Called for its side effect: it fills the cached reward before the content is set, if a
    // reward row has not done so already.
    consumableData();
    SetPackageUIContent();
    if (auto* behaviour = eventBehaviour.Get()) {
        // The opening is reported even without a controller; the description is then empty.
        behaviour->PopupOpenActions(
            nullptr,
            _rewardedCampaignSystemController
                ? _rewardedCampaignSystemController->GetCurrentRewardedCampaignDescription()
                : std::string());
    }
}

void RewardedCampaignUI::SetPackageUIContent() {
    // Without a controller both labels keep whatever they showed before.
    if (!_rewardedCampaignSystemController) return;
    SetRewardedCampaignHeaderText(
        _rewardedCampaignSystemController->GetCurrentRewardedCampaignLocalizedHeaderKey());
    SetRewardedCampaignSloganText(
        _rewardedCampaignSystemController->GetCurrentRewardedCampaignLocalizedSloganKey());
}

void RewardedCampaignUI::SetRewardedCampaignHeaderText(const std::string& title) {
    RewardedCampaignTexts::SetHeader(headerText.Get(), title);
}

void RewardedCampaignUI::SetRewardedCampaignSloganText(const std::string& sloganTextKey) {
    RewardedCampaignTexts::SetSlogan(sloganText.Get(), sloganTextKey);
}

void RewardedCampaignUI::ControlRewardedCampaignState() {
    if (!_rewardedCampaignSystemController) return;
    // The flight may end after the popup is gone, so its callback captures the controller and not
    // this. The weak pointer keeps the flight from prolonging the controller's life.
    std::weak_ptr<RewardedCampaignSystemController> controller = _rewardedCampaignSystemController;
    // The reward is read from the controller again and not from the cached copy. With no flight
    // object, the completion call happens before this method returns.
    FlyCampaignReward(tapToClaimInOutController.Get(),
                      _rewardedCampaignSystemController->GetCurrentRewardedConsumableData(),
                      _inOutControllerReferences, kFlightLayer, [controller] {
                          if (auto c = controller.lock()) c->OnRewardedCampaignInoutComplete();
                      });
}

// This and the two getters below each hand one part of the same cached reward to a content row.
// Without a helper they return empty entries, so a row gets nothing to list.
ConsumableItemDataHelper::EntryTexts RewardedCampaignUI::GetLifeAndCoinData() const {
    return dataHelper ? dataHelper->GetVirtualCurrencyAndEnergyData(consumableData())
                      : ConsumableItemDataHelper::EntryTexts{};
}

ConsumableItemDataHelper::EntryTexts RewardedCampaignUI::GetBottomBoosterData() const {
    return dataHelper ? dataHelper->GetGameplayBoostersData(consumableData())
                      : ConsumableItemDataHelper::EntryTexts{};
}

ConsumableItemDataHelper::EntryTexts RewardedCampaignUI::GetPowerUpsData() const {
    return dataHelper ? dataHelper->GetUnlimitedMenuPlayBoostersData(consumableData())
                      : ConsumableItemDataHelper::EntryTexts{};
}

// ---- Test variant ----------------------------------------------------------------------

void RewardedCampaignTestUI::Construct(
    std::shared_ptr<RewardedCampaignSystemController> rewardedCampaignSystemController,
    di::Optional<InOutControllerReferences> inOutControllerReferences,
    std::shared_ptr<RewardedCampaignUnlockablesSystem> rewardedCampaignUnlockablesSystem,
    std::shared_ptr<di::SignalBus> signalBus) {
    _rewardedCampaignSystemController = std::move(rewardedCampaignSystemController);
    _inOutControllerReferences = std::move(inOutControllerReferences).Get();
    _rewardedCampaignUnlockablesSystem = std::move(rewardedCampaignUnlockablesSystem);
    _signalBus = std::move(signalBus);
}

void RewardedCampaignTestUI::Start() {
    // Both services are dereferenced below. If either is missing, the campaign stays unset, and
    // the test button then refuses the tap.
    if (!_rewardedCampaignSystemController || !_rewardedCampaignUnlockablesSystem) return;
    const std::string description = _rewardedCampaignSystemController->CampaignPopupTestName;
    // The description chosen in the test panel selects the campaign, whatever the day or hour. An
    // unknown one ends Start here, with labels and background untouched.
    _currentRewardedCampaign =
        _rewardedCampaignUnlockablesSystem->GetSelectedRewardedCampaign(description);
    if (!_currentRewardedCampaign) return;
    // Only the guaranteed part of the reward is turned into consumables; OnWatchedTest later flies
    // and grants this stored value.
    consumableData = CampaignSystemExtensions::GetProductConsumableData(
        _currentRewardedCampaign->reward.guaranteed);
    RewardedCampaignTexts::SetHeader(
        headerText.Get(),
        _rewardedCampaignUnlockablesSystem->GetRewardedCampaignLocalizedHeaderKey(description));
    RewardedCampaignTexts::SetSlogan(
        sloganText.Get(),
        _rewardedCampaignUnlockablesSystem->GetRewardedCampaignLocalizedSloganKey(description));
    // The background is optional: when none is found for the description, the popup simply goes
    // without.
    if (const auto background =
            _rewardedCampaignUnlockablesSystem->GetCurrentCampaignPopupBg(description))
        background->Instantiate(parentBackgroundTransform.Get());
}

void RewardedCampaignTestUI::OnEnable() {
    if (!_signalBus) return;
    watched_ = _signalBus->Subscribe<ICampaignSystem::OnRewardedCampaignWatchedTest>(
        [this](const auto&) { OnWatchedTest(); });
}

void RewardedCampaignTestUI::OnDisable() {
    watched_.Reset();
}

void RewardedCampaignTestUI::OnWatchedTest() {
    // The campaign is empty if Start found none, and its description is read below, so this check
    // has to come first.
    if (!_currentRewardedCampaign || !_rewardedCampaignSystemController) return;
    // No end callback is passed. The test grant follows directly below and does not wait for the
    // flight to land.
    FlyCampaignReward(tapToClaimInOutController.Get(), consumableData, _inOutControllerReferences,
                      kFlightLayer, {});
    _rewardedCampaignSystemController->AttributionTokenTest(_currentRewardedCampaign->description,
                                                            consumableData);
}

void RewardedCampaignTestButton::Construct(std::shared_ptr<PopupManager> popupManager,
                                           std::shared_ptr<di::SignalBus> signalBus) {
    _popupManager = std::move(popupManager);
    _signalBus = std::move(signalBus);
}

void RewardedCampaignTestButton::Awake() {
    if (claimButton) click_ = claimButton->onClick.Subscribe([this] { OnClickListener(); });
}

void RewardedCampaignTestButton::OnClickListener() {
    auto* ads = rewardedButtonController.Get();
    auto* ui = _currentRewardedCampaign.Get();
    // The campaign is set by the content's Start, so a tap before that, or with an unknown
    // campaign, asks for no ad. The check also covers the description read for the ad tag below.
    if (!ads || !ui || !ui->CurrentRewardedCampaign()) return;
    std::weak_ptr<bool> alive = alive_;
    ads->ShowRewarded(
        [this, alive] {
            // As in the real button, the flag is tested before any member is touched, since the ad
            // may answer after this object is gone.
            if (alive.expired()) return;
            // Signal first, close second: the test content stops listening once it is disabled.
            if (_signalBus) _signalBus->Fire(ICampaignSystem::OnRewardedCampaignWatchedTest{});
            Close();
        },
        [this, alive] {
            if (!alive.expired()) Close();
        },
        ui->CurrentRewardedCampaign()->description);
}

void RewardedCampaignTestButton::Close() {
    if (_popupManager)
        _popupManager->ClosePopup(
            _popupManager->GetPopupWithGiveName(RewardedCampaignPopupNames::kTestPopup));
}

}  // namespace pev
