/*
 * Shows one step of the shop track and pays it out when claimed. The base view compares its
 * StepIndex with the model's CurrentStep to look locked, claimable or claimed, and refreshes when
 * that number changes. A claim runs CanClaim, MarkClaim, GrantAndAdvance and FlyRewards in that
 * order; the subclasses add a coin payment, a rewarded video before it, or a signal after it.
 * _playerData takes the real grant, while _uiPlayerData is the displayed balance, which catches up
 * separately.
 */
#include "reward_features/shop_rewards/ui/shop_reward_step_views.h"

#include <exception>
#include <sstream>
#include <utility>

#include "foundation/player_data/consumable_names.h"
#include "foundation/player_data/transaction.h"
#include "platform/engine/debug.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/feature_signals.h"
#include "ui/catalogue/consumable_item_data_helper.h"

namespace pev {

namespace {

EventListsData ShopClaimLists(const std::string& rewardType, std::int32_t step) {
    return EventListsData(EventListsData::StringList{{"RewardType", rewardType}},
                          EventListsData::LongList{{"RewardStep", step}}, std::nullopt);
}

// The default text form of a float: no trailing zeros, no point for a whole value.
std::string ShopFloatText(float value) {
    // The default stream format gives 12.5 as "12.5" and 20 as "20", with at most six significant
    // digits.
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

// ---- the base

void ShopRewardStepView::Construct(
    std::shared_ptr<ShopRewardsDataModel> model,
    di::Optional<InOutControllerReferences> inOutControllerReferences,
    di::Optional<PopoverProvider> popoverProvider, std::shared_ptr<pev::PlayerData> playerData,
    di::WithId<"UIPlayerData", std::shared_ptr<pev::PlayerData>> uiPlayerData,
    di::Optional<di::SignalBus> signalBus) {
    _model = std::move(model);
    _inOutControllerReferences = std::move(inOutControllerReferences).Get();
    _popoverProvider = std::move(popoverProvider).Get();
    _playerData = std::move(playerData);
    _uiPlayerData = std::move(uiPlayerData).Get();
    _signalBus = std::move(signalBus).Get();
    if (_model) {
        // The handler captures this, so the subscription is held in a member and dropped in
        // OnDestroy.
        modelChanged_ = _model->OnChanged(
            [this](ShopRewardsDataModel& updated, const ShopRewardsDataModel& old) {
                OnDataChanged(updated, old);
            });
    }
    ListenToClaimButton();
}

void ShopRewardStepView::Awake() {
    // The editor fields are in place only once the object wakes.
    ListenToClaimButton();
}

// Runs from both Construct and Awake, and whichever first finds the button subscribes. The Active
// check stops the other from adding a second listener, which would run ClaimReward twice per
// click.
void ShopRewardStepView::ListenToClaimButton() {
    if (claimClick_.Active() || !claimButton) return;
    auto* button = claimButton->GetComponent<engine::Button>();
    if (button == nullptr) return;
    // Kept for the view's life: the claim rule, not the listener, stops a second claim.
    claimClick_ = button->onClick.Subscribe([this] { ClaimReward(); });
}

void ShopRewardStepView::OnDestroy() {
    modelChanged_.Reset();
    claimClick_.Reset();
    popoverClick_.Reset();
}

// The fields are filled before SetStepUI because it reads both the index and the rewards. The
// rewards are copied, so the view does not share items with the caller's step.
void ShopRewardStepView::SetStepData(const ShopRewardsStepData& step) {
    StepConsumableRewards = step.ConsumableItemData.Copy();
    StepIndex = step.StepIndex;
    RewardIndexes = step.RewardIndexes;
    SetStepUI();
}

// Only the step whose turn it is can be claimed, and not while a claim is running. Claim paths
// call MarkClaim before they pay and ClearClaim if the payment is refused; after a success the
// flag is cleared by OnDataChanged when the step number moves on.
bool ShopRewardStepView::CanClaim() const {
    return _model && StepIndex == _model->CurrentStep() && !claimInProgress_;
}

void ShopRewardStepView::OnDataChanged(const ShopRewardsDataModel& updated,
                                       const ShopRewardsDataModel& old) {
    // The model also reports changes of its date, steps and label; those must neither end a
    // running claim nor redraw the view.
    if (updated.CurrentStep() == old.CurrentStep()) return;
    ClearClaim();
    SetStepUI();
}

// With CurrentStep at 3, step 2 shows as claimed, step 3 shows the claim button and step 4 is
// locked. The lock button is active for each step other than the current one, so also for claimed
// ones. Without a model, step 1 counts as current.
void ShopRewardStepView::SetStepUI() {
    const std::int32_t current = _model ? _model->CurrentStep() : 1;
    const std::int32_t s = StepIndex;
    if (claimButton) claimButton->SetActive(s == current);
    if (lockButton) lockButton->SetActive(s != current);
    if (claimedButton) claimedButton->SetActive(s < current);
    if (exclamationMark) exclamationMark->SetActive(s == current);
    if (lockObject) lockObject->SetActive(s > current);
    if (holeImage)
        holeImage->SetSprite(s > current ? lockedHoleBackground.Get()
                                         : unlockedHoleBackground.Get());
    if (s == current) {
        UnlockRewardUI();
    } else if (s > current) {
        if (rewardImage) rewardImage->gameObject()->SetActive(false);
    } else if (!isTutorialStep) {
        // A claimed step still shows what it gave, except in the tutorial, where the reward
        // display is left as it was.
        UnlockRewardUI();
    }
}

void ShopRewardStepView::UnlockRewardUI() {
    // Several items cannot share one picture and count, so the chest stands for them and the
    // popover lists them. A single item shows its own sprite and a count such as "+5".
    if (StepConsumableRewards.ConsumableItems.size() > 1) {
        if (rewardImage) rewardImage->SetSprite(chestImage.Get());
        if (rewardCount) rewardCount->gameObject()->SetActive(false);
        // This method runs again on later refreshes, so the check keeps one click from opening
        // several popovers.
        if (popoverButton && !popoverClick_.Active())
            popoverClick_ = popoverButton->onClick.Subscribe([this] { OpenPopover(); });
    } else if (consumableItemUIHelper && !StepConsumableRewards.ConsumableItems.empty()) {
        const auto [entry, amount] =
            consumableItemUIHelper->GetConsumableItemByDataStringSingle(StepConsumableRewards);
        if (rewardImage && entry) rewardImage->SetSprite(entry->sprite.Get());
        if (rewardCount) {
            rewardCount->gameObject()->SetActive(true);
            rewardCount->SetText("+" + amount);
        }
    }
    // Needed because a locked step hides the image, which has to come back when the step's turn
    // arrives.
    if (rewardImage) rewardImage->gameObject()->SetActive(true);
}

void ShopRewardStepView::OpenPopover() {
    if (!_popoverProvider || !popoverPrefab) return;
    _popoverProvider->CreatePopover(*popoverPrefab, false, StepConsumableRewards,
                                    popoverParent.Get(), transform()->position().x);
}

// Returns false before anything is changed or reported if the data is missing or the commit is
// refused, so callers can undo their own part. On success the step advances at once, which makes
// OnDataChanged run inside this call for the subscribed views.
bool ShopRewardStepView::GrantAndAdvance(const std::string& rewardType) {
    if (!_playerData || !_model) return false;
    if (!Transaction<ConsumableData>(_playerData->ConsumableData())
             .AddThenCommit(StepConsumableRewards))
        return false;
    if (_signalBus) {
        IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency earn;
        earn.Source = kSource;
        earn.ConsumableData = StepConsumableRewards.Copy();
        earn.EventListsData = ShopClaimLists(rewardType, StepIndex);
        _signalBus->Fire(std::move(earn));
    }
    // Saved with the grant, so a kill during the flight never pays the step again.
    _model->SetCurrentStep(_model->CurrentStep() + 1);
    return true;
}

// Deals only with the displayed balance and the end callback, as the real grant is already
// committed. If no flight can start or starting it throws, the display copy is credited here and
// the callback still runs, so a claim does not hang on the animation.
void ShopRewardStepView::FlyRewards(std::function<void()> onEnded, const std::string& failureLog) {
    const bool canFly = floatInOutController && _inOutControllerReferences &&
                        _inOutControllerReferences->UIPlayerData;
    if (!canFly) {
        // Nothing would land the rewards: the display copy takes them at once.
        if (_uiPlayerData)
            Transaction<ConsumableData>(_uiPlayerData->ConsumableData())
                .AddThenCommit(StepConsumableRewards);
        if (onEnded) onEnded();
        return;
    }
    engine::Vector3 start =
        rewardImage ? rewardImage->transform()->position() : transform()->position();
    InOutController<ConsumableData>::EndAction ended = std::move(onEnded);
    // Most claims pass nullptr, and calling an empty std::function throws, so an action that does
    // nothing takes its place. The copy below is kept for the catch branch.
    if (!ended) ended = [] {};
    auto endCopy = ended;
    try {
        floatInOutController->StartInoutSequence(StepConsumableRewards, start, ended,
                                                 _inOutControllerReferences, "", kLayerOrder);
    } catch (const std::exception& error) {
        engine::Debug::LogError(failureLog + error.what());
        if (_uiPlayerData)
            Transaction<ConsumableData>(_uiPlayerData->ConsumableData())
                .AddThenCommit(StepConsumableRewards);
        endCopy();
    }
}

// ---- free

void FreeShopRewardStepViewTutorial::ClaimReward() {
    // The free claim is the plain pattern: the mark blocks a second click until the step advances,
    // and a refused grant removes it so the player can try again.
    if (!CanClaim()) return;
    MarkClaim();
    if (!GrantAndAdvance(ShopRewardsData::kFree)) {
        ClearClaim();
        return;
    }
    FlyRewards(nullptr, kFlightFailedLog);
}

// ---- coin

void CurrencyShopRewardStepView::Constructor(
    di::Optional<FlyTextProvider> flyTextProvider,
    std::shared_ptr<ShopRewardsManager> shopRewardsManager) {
    _flyTextProvider = std::move(flyTextProvider).Get();
    _shopRewardsManager = std::move(shopRewardsManager);
}

// A step costs the sum of its drawn entries: indexes 0 and 2 with prices 100 and 250 give 350. The
// indexes may come from a save while the pool is the loaded one, hence the range check before each
// lookup.
std::int64_t CurrencyShopRewardStepView::GetVirtualCurrencyPrice() const {
    if (!_shopRewardsManager) return 0;
    const auto& entries =
        _shopRewardsManager->GetShopRewards().RewardPool.CurrencyRewardsPool.CurrencyPoolRewards;
    std::int64_t price = 0;
    for (std::int32_t k : RewardIndexes) {
        if (k >= 0 && static_cast<std::size_t>(k) < entries.size())
            price += entries[static_cast<std::size_t>(k)].VirtualCurrencyPrice;
    }
    return price;
}

// Shows the plain average, so discounts of 10 and 25 give 17.5. The early return for no indexes
// also avoids dividing by zero.
float CurrencyShopRewardStepView::GetVirtualCurrencyDiscount() const {
    if (!_shopRewardsManager || RewardIndexes.empty()) return 0.0f;
    const auto& entries =
        _shopRewardsManager->GetShopRewards().RewardPool.CurrencyRewardsPool.CurrencyPoolRewards;
    float sum = 0.0f;
    for (std::int32_t k : RewardIndexes) {
        if (k >= 0 && static_cast<std::size_t>(k) < entries.size())
            sum += entries[static_cast<std::size_t>(k)].Discount;
    }
    return sum / static_cast<float>(RewardIndexes.size());
}

void CurrencyShopRewardStepView::SetStepUI() {
    ShopRewardStepView::SetStepUI();
    // The base also unlocks the reward display of claimed steps, so the badge is switched
    // separately to appear only on the claimable one.
    if (discountBadge) discountBadge->SetActive(_model && StepIndex == _model->CurrentStep());
}

void CurrencyShopRewardStepView::UnlockRewardUI() {
    ShopRewardStepView::UnlockRewardUI();
    if (currencyText) currencyText->SetText(std::to_string(GetVirtualCurrencyPrice()));
    // The percent sign goes in front, so 17.5 reads "%17.5".
    if (discountText) discountText->SetText("%" + ShopFloatText(GetVirtualCurrencyDiscount()));
}

void CurrencyShopRewardStepView::ClaimReward() {
    if (!CanClaim() || !_playerData) return;
    const std::int64_t price = GetVirtualCurrencyPrice();
    const auto coins = _playerData->ConsumableData().Item(ConsumableNames::VirtualCurrency);
    // Having exactly the price is enough. A missing coin item counts as too few coins, and nothing
    // is marked yet, so the notice leaves the step claimable.
    if (!coins || coins->Amount() < price) {
        if (_flyTextProvider)
            _flyTextProvider->InstantiateAnimationText(transform(), kNotEnoughCoins, kNoticeScaleUp,
                                                       kNoticeScaleDown, kNoticeScale);
        return;
    }
    MarkClaim();
    const ConsumableData spend{ConsumableItem(ConsumableNames::VirtualCurrency, price)};
    // The coins leave the real balance before the reward is granted, so a refused spend ends the
    // claim with nothing given out.
    if (!Transaction<ConsumableData>(_playerData->ConsumableData()).RemoveThenCommit(spend)) {
        engine::Debug::LogError("CurrencyShopRewardStepView | The spend of " +
                                std::to_string(price) + " coins for step " +
                                std::to_string(StepIndex) + " was refused; nothing is granted");
        ClearClaim();
        return;
    }
    // The spend has no animation, so the displayed balance drops right away; a refund below has to
    // restore both balances.
    if (_uiPlayerData)
        Transaction<ConsumableData>(_uiPlayerData->ConsumableData()).RemoveThenCommit(spend);
    if (!GrantAndAdvance(ShopRewardsData::kCurrency)) {
        // The coins go back: a refused grant must not cost the player anything.
        Transaction<ConsumableData>(_playerData->ConsumableData()).AddThenCommit(spend);
        if (_uiPlayerData)
            Transaction<ConsumableData>(_uiPlayerData->ConsumableData()).AddThenCommit(spend);
        engine::Debug::LogError("CurrencyShopRewardStepView | The grant of step " +
                                std::to_string(StepIndex) + " was refused; " +
                                std::to_string(price) + " coins refunded");
        ClearClaim();
        return;
    }
    // Sent only once the grant has succeeded, so a refunded payment is never reported as spent.
    // The earn event has already gone out from GrantAndAdvance.
    if (_signalBus) {
        IAnalyticVirtualCurrencyEvent::SpendVirtualCurrency event;
        event.Source = kSource;
        event.ConsumableData = spend.Copy();
        _signalBus->Fire(std::move(event));
    }
    FlyRewards(nullptr, std::string(kFlightFailedLog) + " ");
}

// ---- rewarded

void RewardedShopRewardStepView::Constructor(
    di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>> attribution) {
    _attribution = std::move(attribution).Get().Get();
}

void RewardedShopRewardStepView::ClaimReward() {
    if (!CanClaim() || !rewardedButtonController) return;
    // The video may end after this view is destroyed, so the callbacks hold an engine reference
    // and test it instead of capturing this. The claim is not marked yet, so a failed or abandoned
    // video leaves nothing to undo.
    engine::Ref<RewardedShopRewardStepView> self(this);
    rewardedButtonController->ShowRewarded(
        [self] {
            if (self) self->OnRewardedSuccess();
        },
        [self] {
            if (self) self->OnRewardedFail();
        },
        kPlacement);
}

void RewardedShopRewardStepView::OnRewardedSuccess() {
    // Checked again because the step may have been claimed while the video ran; a second success
    // callback then pays nothing.
    if (!CanClaim()) return;
    MarkClaim();
    if (_attribution)
        _attribution->SendEvent(
            EventData(_attribution->TokenCollection().Rewarded_Show_ShopRewards));
    if (!GrantAndAdvance(ShopRewardsData::kRewarded)) {
        ClearClaim();
        return;
    }
    FlyRewards(nullptr, kFlightFailedLog);
}

void RewardedShopRewardStepView::OnRewardedFail() {
    engine::Debug::Log(kFailLog);
}

// ---- tutorial

void ShopRewardsTutorialStep::Constructor(std::shared_ptr<ShopRewardsManager> shopRewardsManager) {
    _shopRewardsManager = std::move(shopRewardsManager);
}

// Takes the first step each time the object is enabled, so it is claimable only while the model is
// still at step 1. Before any steps are drawn the view keeps what it had.
void ShopRewardsTutorialStep::OnEnable() {
    if (_shopRewardsManager && !_shopRewardsManager->RewardSteps().empty())
        SetStepData(_shopRewardsManager->RewardSteps().front());
}

void ShopRewardsTutorialStep::ClaimReward() {
    if (!CanClaim()) return;
    MarkClaim();
    if (!GrantAndAdvance(ShopRewardsData::kFree)) {
        ClearClaim();
        return;
    }
    // The callback holds its own copy of the bus rather than this, so the signal can still be sent
    // if the view is gone when the flight ends. Without a flight it fires immediately.
    auto bus = _signalBus;
    FlyRewards(
        [bus] {
            if (bus) bus->Fire(IShopRewardsTutorialEvent::TutorialRewardClaimed{});
        },
        kFlightFailedLog);
}

}  // namespace pev
