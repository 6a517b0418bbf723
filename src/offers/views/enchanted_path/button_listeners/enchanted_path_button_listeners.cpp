/*
 * Handles taps on the steps of the path, free and paid. The window first gives a button its step's
 * reward or product and sets _availableToClaim; a tap then either claims or buys, or answers with
 * a fly text and the lock's shake. A free claim commits the reward, advances the saved progress
 * and announces the claim, all in one call. A paid tap only starts the store purchase and leaves
 * the progress alone.
 */
#include "offers/views/enchanted_path/button_listeners/enchanted_path_button_listeners.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "foundation/player_data/transaction.h"
#include "offers/core/offers_source_helpers.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

void EnchantedPathStepFeedback::FlyFeedbackText(FlyTextProvider* provider,
                                                const std::string& key) const {
    if (provider)
        provider->InstantiateAnimationText(animationTextPosition.Get(), key, kScaleUpSeconds,
                                           kScaleDownSeconds, kScale);
}

void EnchantedPathStepFeedback::ShakeStepLock(AudioController* audio) const {
    auto* parent = lockObjectAnimationParent.Get();
    // A parent that is set but hidden stops the sound as well as the shake.
    if (parent && !parent->activeInHierarchy()) return;
    if (audio) audio->PlayOneShot(kSounds, kWobble);
    if (auto* lock = lockObjectAnimator.Get()) lock->SetTrigger("LockShake");
}

// --- Free step

void EnchantedPathFreeButtonListener::Construct(
    di::Optional<OfferSystemController> offerSystemController,
    di::Optional<EnchantedPathController> enchantedPathController,
    di::Optional<EnchantedPathDataModel> enchantedPathDataModel,
    di::Optional<PlayerData> playerData, di::Optional<FlyTextProvider> animationTextProvider) {
    _offerSystemController = std::move(offerSystemController).Get();
    _enchantedPathController = std::move(enchantedPathController).Get();
    _enchantedPathDataModel = std::move(enchantedPathDataModel).Get();
    _playerData = std::move(playerData).Get();
    _animationTextProvider = std::move(animationTextProvider).Get();
}

void EnchantedPathFreeButtonListener::SetEndlessTreasureStepDataModel(
    const EnchantedPathOfferTierModel& step) {
    SetRewards(step.ConsumableData);
}

void EnchantedPathFreeButtonListener::OnClickListener() {
    // False until SetOnClickListener says otherwise, so a window that was never set up cannot
    // claim.
    if (_availableToClaim)
        ClaimRewards();
    else
        CannotBeCollectedActions();
}

void EnchantedPathFreeButtonListener::SendPopupClickEvent() {
    if (!_enchantedPathController) return;
    _enchantedPathController->SendPopupClickEvent(
        OffersSourceHelpers::GetOffersSource(_enchantedPathController->Source(),
                                             _enchantedPathController->GetOfferType().name),
        "");
}

void EnchantedPathFreeButtonListener::ClaimTreasureRewards(const ConsumableData& rewards) {
    // Sent before the checks, so the click is counted even when the grant is then refused.
    SendPopupClickEvent();
    if (!_playerData || !_enchantedPathDataModel) return;
    // A refused change grants nothing and leaves the step to be claimed again.
    if (!Transaction<ConsumableData>(_playerData->ConsumableData()).AddThenCommit(rewards)) return;
    // Taken: every later tap on this window is told it cannot be collected.
    _availableToClaim = false;
    // Comes after the commit, so that only currency really granted is reported.
    if (_enchantedPathController) _enchantedPathController->SendEarnVirtualCurrency(rewards);
    // Saved in the grant's turn, so the grant and the step it took land together.
    _enchantedPathDataModel->SetCurrentStepProgress(_enchantedPathDataModel->CurrentStepProgress() +
                                                    1);
    // Last on purpose: listeners that read the progress now find the new step. With progress 4
    // before the claim, they see 5.
    if (_offerSystemController) _offerSystemController->OnOnOfferClaimed();
}

void EnchantedPathFreeButtonListener::CannotBeCollectedActions() {
    FlyFeedbackText(_animationTextProvider.get(), CAN_NOT_COLLECT);
    ShakeStepLock(_audioController.get());
}

// --- Paid step

void EnchantedPathIAPButtonListener::Constructor(
    di::Optional<EnchantedPathController> enchantedPathController,
    di::Optional<EnchantedPathDataConverter> enchantedPathDataConverter,
    di::Optional<EnchantedPathDataModel> enchantedPathDataModel,
    di::Optional<FlyTextProvider> animationTextProvider,
    di::Optional<INetworkConnectionChecker> connectionChecker) {
    _enchantedPathController = std::move(enchantedPathController).Get();
    _enchantedPathDataConverter = std::move(enchantedPathDataConverter).Get();
    _enchantedPathDataModel = std::move(enchantedPathDataModel).Get();
    _animationTextProvider = std::move(animationTextProvider).Get();
    _connectionChecker = std::move(connectionChecker).Get();
}

// The base's Construct must have run before this, since SetOfferProduct shows the unknown-product
// text when there is no store controller. Without a converter the previous product stays.
void EnchantedPathIAPButtonListener::SetEnchantedPathStepDataModel(int tierLevel) {
    if (!_enchantedPathDataConverter) return;
    SetOfferProduct(_enchantedPathDataConverter->GetOfferProduct(tierLevel));
}

// Replaces the base's click entirely, so a lost connection is answered with a fly text by BuyInApp
// and not with the base's popup.
void EnchantedPathIAPButtonListener::OnClickListener() {
    if (_availableToClaim)
        BuyInApp();
    else
        CannotBeCollectedActions();
}

void EnchantedPathIAPButtonListener::BuyInApp() {
    try {
        if (!_connectionChecker || !_connectionChecker->CanConnect()) {
            // This overload only flies the text; the lock is not shaken, because the step itself
            // is open.
            CannotBeCollectedActions(NO_INTERNET);
            return;
        }
        // Thrown to reach the catch below, which gathers every std::exception of the purchase
        // start in one log entry.
        if (!IAPController_ || !_enchantedPathDataConverter || !_enchantedPathDataModel)
            throw std::runtime_error("the store or the path is missing");
        SetEventAnalyticAdditionalParameters();
        // The price shown is this step's; the package bought is the current paid tier's.
        auto current = _enchantedPathDataConverter->GetOfferProduct(
            _enchantedPathDataModel->CurrentInnerTier());
        if (!current) throw std::runtime_error("no product for the current paid step");
        IAPController_->OnPurchaseClicked(productID, current->ConsumableDataPackage,
                                          "offers:" + productID);
        // Reached only once the purchase call has returned, so a tap that fails earlier sends no
        // click event, unlike in the base's handler.
        SendPopupClickEvent();
    } catch (const std::exception& e) {
        // The reason replaces {0}: a missing product logs "Exception on
        // EnchantedPathIAPButtonListener BuyInApp. no product for the current paid step". The
        // exception goes no further than this.
        engine::Debug::LogException(std::runtime_error(Format(kBuyFailure, e.what())), this);
    }
}

void EnchantedPathIAPButtonListener::CannotBeCollectedActions() {
    CannotBeCollectedActions(CAN_NOT_COLLECT);
    ShakeStepLock(_audioController.get());
}

void EnchantedPathIAPButtonListener::CannotBeCollectedActions(const std::string& localizationKey) {
    FlyFeedbackText(_animationTextProvider.get(), localizationKey);
}

}  // namespace pev
