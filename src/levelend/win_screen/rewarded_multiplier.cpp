/*
 * Swings an arrow over a bar of multipliers on the win screen, freezes it on a tap and, once the
 * ad has been watched, grants the bonus under it. The controller fills the slots at Start and runs
 * the swing as a routine, which the button ends by clearing canPlay. GameWinRewardedManager
 * carries the stopped multiplier from the swing to the grant, so it has to be set before the ad
 * can answer. The base classes hold the shared flow, while the star and coin subclasses supply
 * amounts, label text and events.
 */
#include "levelend/win_screen/rewarded_multiplier.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/helpers/bezier_helper.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/player_data/transaction.h"
#include "platform/base/composite_format.h"
#include "platform/base/number_text.h"
#include "platform/engine/debug.h"
#include "platform/engine/time.h"
#include "startup/signals/match3d_signals.h"

namespace pev {

namespace {

// A consumable that is not in the data counts as 0, so callers need no check of their own.
std::int64_t AmountOf(const ConsumableData& data, const char* name) {
    auto item = data.Item(name);
    return item ? item->Amount() : 0;
}

}  // namespace

// The value is stored even when the slot has no text object, so GetCurrentMultiplier also works
// for a bar without labels.
void RewardedMultiplierContainerBase::SetMultiplier(float multiplier) {
    _multiplier = multiplier;
    if (_tmpText) _tmpText->SetText(std::string(LabelPrefix()) + FloatToText(multiplier));
}

void RewardedMultiplierControllerBase::Construct(
    std::shared_ptr<IRewardedAdsRemoteConfigManager> rewardedAds,
    std::shared_ptr<GameWinRewardedManager> rewardedManager,
    di::WithId<"GameWinRewards", std::shared_ptr<ConsumableData>> gameWinRewards,
    di::Optional<AudioController> audioController) {
    _rewardedAds = std::move(rewardedAds);
    _rewardedManager = std::move(rewardedManager);
    _audioController = std::move(audioController).Get();
    // Without a rewards set OnConstruct is skipped and the subclass's amount stays 0.
    if (const std::shared_ptr<ConsumableData>& rewards = gameWinRewards.Get()) {
        OnConstruct(*rewards);
    }
}

void RewardedMultiplierControllerBase::Start() {
    // The slots are filled before the swing starts, because its frames read the multipliers back
    // from them.
    SetContainerValues();
    StartCoroutine(ArrowMove());
}

void RewardedMultiplierControllerBase::SetContainerValues() {
    // Static, so the reference below has a lasting empty list to bind to when there is no remote
    // entry.
    static const std::vector<float> kNone;
    const RewardedAdsWithDeeplink* entry = _rewardedAds ? _rewardedAds->CurrentEntry() : nullptr;
    const std::vector<float>& values = entry ? entry->RewardedMultiplies : kNone;
    const std::size_t slots = RewardedMultiplierContainers.size();
    // A short remote list is a configuration fault: the slots past it show and grant 0
    // rather than reading beyond the list.
    if (values.size() < slots) {
        engine::Debug::LogError(Format(kShortList, slots, values.size()), this);
    }
    for (std::size_t i = 0; i < slots; ++i) {
        // An unassigned slot is skipped but keeps its index, so the later ones still line up with
        // their remote values and arrow zones.
        if (auto* slot = RewardedMultiplierContainers[i].Get()) {
            slot->SetMultiplier(i < values.size() ? values[i] : 0.0f);
        }
    }
}

engine::Routine RewardedMultiplierControllerBase::ArrowMove() {
    co_yield MoveArrow(true);
}

// Moves t up to duration and back down, one step a frame, until canPlay goes false. Position,
// angle and label all follow _arrowPosValue, so the picture agrees with GetCurrentMultiplier. With
// duration 0.55, t = 0.275 gives position 0.5, slot 2 and an angle of 51 - 102 * 0.5 = 0.
engine::Routine RewardedMultiplierControllerBase::MoveArrow(bool isFirstMove) {
    (void)isFirstMove;
    float t = 0.0f;
    bool forward = true;
    const auto local = [](const engine::Ref<engine::Transform>& point) {
        return point ? point->localPosition().XY() : engine::Vector2{};
    };
    const engine::Vector2 p0 = local(startPos);
    const engine::Vector2 p1 = local(centerPos);
    const engine::Vector2 p2 = local(endPos);
    while (canPlay) {
        co_yield nullptr;
        const float dt = engine::Time::deltaTime();
        t += forward ? dt : -dt;
        // A duration of zero or less cannot be divided by; the arrow then stays at position 0.
        _arrowPosValue = duration > 0.0f ? t / duration : 0.0f;
        if (auto* arrow = _rewardedArrow.Get()) {
            arrow->transform()->SetLocalPosition(
                engine::Vector3(BezierHelper::QuadraticBezier(p0, p1, p2, _arrowPosValue), 0.0f));
            // Since t can overshoot either end by part of a frame, the angle is clamped to 51 and
            // -51; position 1.04 still gives 51 - 102 = -51.
            const float angle = _arrowPosValue < 0.0f
                                    ? kStartAngle
                                    : kStartAngle - kSweepAngle * std::min(_arrowPosValue, 1.0f);
            arrow->transform()->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, angle));
        }
        SetCoinMultipyButtonText();
        if (t >= duration) {
            forward = false;
            PlayArrowTickSound();
        } else if (t <= 0.0f) {
            forward = true;
            PlayArrowTickSound();
        }
    }
    const float multiplier = GetCurrentMultiplier();
    engine::Debug::Log(std::string(kFinalPos) + FloatToText(multiplier), this);
    if (_rewardedManager) _rewardedManager->SetRewardedMultiplier(multiplier);
}

// The five zones differ in width, the middle one being the widest, and a bound belongs to the zone
// above it: 0.09 is slot 0, 0.33 is slot 2, 0.95 is slot 4. Overshoot below 0 or above 1 lands in
// the outer slots.
int RewardedMultiplierControllerBase::SlotIndexAt(float arrowPosValue) {
    // NaN fails all the comparisons below and would come out as slot 4, so it is caught first.
    if (std::isnan(arrowPosValue)) {
        engine::Debug::LogError(Format(kNoPosition, arrowPosValue));
        return 0;
    }
    if (arrowPosValue < 0.10f) return 0;
    if (arrowPosValue < 0.33f) return 1;
    if (arrowPosValue < 0.68f) return 2;
    if (arrowPosValue < 0.91f) return 3;
    return 4;
}

// The accessor differs by slot type, hence the two casts. A null slot fails both, and a bar with
// fewer slots than zones stops at the size check; either way the result is 0.
float RewardedMultiplierControllerBase::GetCurrentMultiplier() const {
    const auto index = static_cast<std::size_t>(SlotIndexAt(_arrowPosValue));
    if (index >= RewardedMultiplierContainers.size()) return 0.0f;
    const auto* slot = RewardedMultiplierContainers[index].Get();
    if (auto* star = dynamic_cast<const RewardedMultiplierContainerVared3A*>(slot)) {
        return star->Multiplier();
    }
    if (auto* coin = dynamic_cast<const RewardedMultiplierContainer*>(slot)) {
        return coin->Mulitplier();
    }
    return 0.0f;
}

void RewardedMultiplierControllerBase::PlayArrowTickSound() {
    if (_audioController) _audioController->PlayOneShot(kSoundBank, kTickSound);
}

void RewardedMultiplierControllerVared3A::OnConstruct(const ConsumableData& gameWinRewards) {
    _metaAmount = AmountOf(gameWinRewards, ConsumableNames::CollectablePoint1);
}

// Truncates, so a slot of 2.5 counts as 2 stars. The label and the star button's GrantAmount cut
// the same way; change them together or the player gets something other than the label said.
std::int64_t RewardedMultiplierControllerVared3A::GetMetaAmountByArrowPos() const {
    return static_cast<std::int64_t>(GetCurrentMultiplier());
}

void RewardedMultiplierControllerVared3A::SetCoinMultipyButtonText() {
    if (coinMultipyButtonText) {
        coinMultipyButtonText->SetText(
            Format(kButtonLabel, static_cast<std::int64_t>(GetCurrentMultiplier())));
    }
}

void RewardedMultiplierController::OnConstruct(const ConsumableData& gameWinRewards) {
    _coinAmount = AmountOf(gameWinRewards, ConsumableNames::VirtualCurrency);
}

// This is the total after multiplying: 100 won coins under 2.5 show 250, of which the button's
// GrantAmount adds the missing 150.
std::int64_t RewardedMultiplierController::GetCoinAmountByArrowPos() const {
    return static_cast<std::int64_t>(GetCurrentMultiplier() * static_cast<float>(_coinAmount));
}

void RewardedMultiplierController::SetCoinMultipyButtonText() {
    if (coinMultipyButtonText)
        coinMultipyButtonText->SetText(Format(kButtonLabel, GetCoinAmountByArrowPos()));
}

void RewardedAdGameWinMultiplierButtonBase::Construct(
    std::shared_ptr<PlayerData> playerData,
    di::WithId<"GameWinRewards", std::shared_ptr<ConsumableData>> gameWinRewards,
    std::shared_ptr<GameWinRewardedManager> gameWinRewardedManager) {
    _playerData = std::move(playerData);
    _gameWinRewards = std::move(gameWinRewards).Get();
    _gameWinRewardedManager = std::move(gameWinRewardedManager);
}

void RewardedAdGameWinMultiplierButtonBase::Awake() {
    if (auto* controller = rewardedButtonController.Get()) {
        rewardedButton = controller->Button();
    }
    if (rewardedButton) {
        // The callback captures this, so the subscription is kept as a member and reset in
        // OnDestroy.
        clickSubscription_ = rewardedButton->onClick.Subscribe([this] { ShowRewarded(); });
    }
}

void RewardedAdGameWinMultiplierButtonBase::ShowRewarded() {
    // The arrow is stopped before the ad is asked for, so the multiplier is fixed before either
    // callback can run.
    StopAnimation();
    _consumableName = ConsumableName();
    if (auto* controller = rewardedButtonController.Get()) {
        controller->ShowRewarded([this] { OnRewardedSuccess(); }, [this] { OnRewardedFail(); },
                                 kPlacement);
    }
}

void RewardedAdGameWinMultiplierButtonBase::StopAnimation() {
    // Disabled first, so that a second tap cannot ask for another ad.
    if (rewardedButton) rewardedButton->SetInteractable(false);
    auto* controller = _rewardedMultiplierController.Get();
    if (controller) controller->canPlay = false;
    const float multiplier = controller ? controller->GetCurrentMultiplier() : 0.0f;
    engine::Debug::Log(std::string(kStopped) + FloatToText(multiplier), this);
    // An ad service may answer within the show call, before the arrow's routine has had its
    // last frame; the grant then reads the multiplier the player stopped on.
    if (_gameWinRewardedManager) _gameWinRewardedManager->SetRewardedMultiplier(multiplier);
}

// Commits to the saved model first; the event, the win's rewards set and AfterGrant follow only on
// success, so a failed transaction leaves them untouched. The multiplier comes from the manager,
// not from the arrow.
void RewardedAdGameWinMultiplierButtonBase::OnRewardedSuccess() {
    if (rewardedButton) rewardedButton->gameObject()->SetActive(false);
    if (!_playerData) {
        engine::Debug::LogError(kTransactionFailed, this);
        return;
    }
    const float multiplier =
        _gameWinRewardedManager ? _gameWinRewardedManager->CurrentRewardedMultiplier() : 0.0f;
    const ConsumableData changeSet{ConsumableItem(ConsumableName(), GrantAmount(multiplier), -1)};
    if (!Transaction<ConsumableData>(_playerData->ConsumableData()).AddThenCommit(changeSet)) {
        engine::Debug::LogError(kTransactionFailed, this);
        return;
    }
    EventListsData parameters;
    parameters.DoubleParameters->emplace_back(kMultiplierParameter, multiplier);
    Announce(changeSet, parameters);
    engine::Debug::Log(kTransactionSucceeded, this);
    // The same change goes into the win's rewards set, so its later readers see the bonus too.
    if (_gameWinRewards) _gameWinRewards->Add(changeSet);
    AfterGrant();
}

void RewardedAdGameWinMultiplierButtonBase::OnRewardedFail() {
    engine::Debug::Log(kFailed, this);
}

const char* RewardedAdGameWinMultiplierButtonVared3A::ConsumableName() const {
    return ConsumableNames::CollectablePoint1;
}

std::int64_t RewardedAdGameWinMultiplierButtonVared3A::GrantAmount(float multiplier) const {
    return static_cast<std::int64_t>(multiplier);
}

void RewardedAdGameWinMultiplierButtonVared3A::Announce(const ConsumableData& changeSet,
                                                        const EventListsData& parameters) {
    if (_gameWinRewardedManager)
        _gameWinRewardedManager->SendEvents(kSource, changeSet, parameters);
}

void RewardedAdGameWinMultiplierButtonVared3A::AfterGrant() {
    // The grant is already committed here, so a missing bus costs only the signal.
    if (_signalBus) _signalBus->Fire(PevSignalStarRewardedSuccess{});
}

const char* RewardedAdGameWinMultiplierButton::ConsumableName() const {
    return ConsumableNames::VirtualCurrency;
}

// Returns the extra coins only: 100 won at 2.5 gives 250 - 100 = 150. The coin controller's amount
// comes first because the label was calculated from it; the rewards set is the fallback for a bar
// without a coin controller.
std::int64_t RewardedAdGameWinMultiplierButton::GrantAmount(float multiplier) const {
    std::int64_t won = 0;
    if (auto* coins = dynamic_cast<const RewardedMultiplierController*>(
            _rewardedMultiplierController.Get())) {
        won = coins->CoinAmount();
    } else if (_gameWinRewards) {
        won = AmountOf(*_gameWinRewards, ConsumableNames::VirtualCurrency);
    }
    return static_cast<std::int64_t>(multiplier * static_cast<float>(won)) - won;
}

void RewardedAdGameWinMultiplierButton::Announce(const ConsumableData& changeSet,
                                                 const EventListsData& parameters) {
    // The manager owns the event; the coin edition announces through it like the stars.
    if (_gameWinRewardedManager)
        _gameWinRewardedManager->SendEvents(kSource, changeSet, parameters);
}

}  // namespace pev
