/*
 * Turns purchases and restores into ownership of "RemoveAds" and decides when the offer is due.
 * The store's two events lead to Grant, which changes the player model; IsOwned reads the same
 * model back, so no separate flag is kept here. Both offer rules first check ownership, then
 * compare the number of shown interstitials with the remote data or its defaults.
 */
#include "purchases/remove_ads/remove_ads.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "foundation/player_data/consumable_names.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {
namespace {

// Rethrowing is the way to get at the text behind an exception_ptr. The pointer must not be null,
// which holds because Grant calls this inside its catch block.
std::string WhatOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

RemoveAds::RemoveAds(std::shared_ptr<PlayerData> playerData,
                     std::shared_ptr<InterstitialShownModel> interstitialShownModel,
                     std::shared_ptr<RemoveAdsInitializer> initializer,
                     std::shared_ptr<IAPController<PlayerData>> iapController)
    : _playerData(std::move(playerData)),
      _interstitialShownModel(std::move(interstitialShownModel)),
      _initializer(std::move(initializer)),
      _iapController(std::move(iapController)) {
    if (!_iapController) return;
    // The product is ignored, so buying anything at all grants the item. The handlers capture a
    // bare this, so the subscriptions must not outlive the object; Dispose resets both.
    _purchaseSubscription = _iapController->OnPurchaseSucceededAction().Subscribe(
        [this](const IAPControllerBase::ProductPtr&, double, const std::string&) {
            Grant(kPurchaseException);
        });
    _restoreSubscription = _iapController->OnPurchaseRestoredAction().Subscribe(
        [this](const ConsumableData&, const std::string&, bool) { Grant(kRestoreException); });
}

RemoveAds::~RemoveAds() = default;

void RemoveAds::Dispose() {
    _purchaseSubscription.Reset();
    _restoreSubscription.Reset();
}

// Exceptions end here as a log entry, so a failed grant does not disturb the store event that
// called it. The text passed in tells a purchase from a restore.
void RemoveAds::Grant(const char* exceptionText) {
    try {
        if (!_playerData) throw std::runtime_error("no player data");
        // Straight onto the model: its change event saves the player file. An item the
        // catalogue caps keeps its cap through ConsumableItem::Add.
        _playerData->ConsumableData().Add(
            ConsumableData{ConsumableItem(ConsumableNames::RemoveAds, 1, -1)});
    } catch (...) {
        engine::Debug::LogException(
            std::runtime_error(Format(exceptionText, WhatOf(std::current_exception()))));
    }
}

bool RemoveAds::IsOwned() const {
    if (!_playerData) return false;
    const auto item = _playerData->ConsumableData().Item(ConsumableNames::RemoveAds);
    // At least one, not exactly one, because repeated purchases can add up.
    return item && item->Amount() >= 1;
}

int RemoveAds::ShownCount() const {
    return _interstitialShownModel ? _interstitialShownModel->ShownInterstitialCount() : 0;
}

std::shared_ptr<const RemoveAdsRemoteData> RemoveAds::CurrentData() const {
    std::shared_ptr<const RemoveAdsRemoteData> data =
        _initializer ? _initializer->CurrentData() : nullptr;
    if (!data) {
        // One shared default object, built on first use, means that callers can dereference the
        // result without a null check.
        static const auto kDefaults = std::make_shared<const RemoveAdsRemoteData>();
        data = kDefaults;
    }
    return data;
}

bool RemoveAds::CanShowRemoveAdsTickPopup() const {
    if (IsOwned()) return false;
    const int count = ShownCount();
    // Zero is a multiple of any interval, so without this line the offer would be due before the
    // first interstitial.
    if (count == 0) return false;
    const int every = CurrentData()->showAfterEveryXInterstitialShown;
    // Zero turns the rule off and also guards the division. With an interval of 3 the offer is due
    // at 3, 6 and 9.
    return every != 0 && count % every == 0;
}

// With the list {3, 10} and an interval of 4, the counts 3 and 10 match directly, 14 and 18 lie 4
// and 8 after the last entry, and 6 and 2 lie 4 and 8 before it. An empty list measures from 0, so
// there a count of 0 qualifies, unlike in the tick rule.
bool RemoveAds::CanShowRemoveAdsPopup() const {
    if (IsOwned()) return false;
    // Held in a local because counts refers into this object.
    const auto data = CurrentData();
    const int count = ShownCount();
    const auto& counts = data->showRemoveAdsOnInterstitialShownCounts;
    for (const int listed : counts)
        if (listed == count) return true;
    const long long last = counts.empty() ? 0 : counts.back();
    const long long d = count - last;
    const int every = data->showAfterEveryXInterstitialShown;
    // C++'s remainder takes the sign of the dividend, so negative multiples qualify too.
    if (every == 0) return d == 0;
    return d % every == 0;
}

}  // namespace pev
