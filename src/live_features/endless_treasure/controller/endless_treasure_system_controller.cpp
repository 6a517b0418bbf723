/*
 * Connects the treasure chain to the store, the popups and analytics. It decides whether the
 * feature is open to the player, moves progress on when a purchase succeeds, runs the rewarded
 * step's timer and picks the popup for the current layout. The data controller supplies the active
 * treasure and its steps, while the data model holds the progress that both controllers change.
 * When the treasure's time runs out, its popups are closed, the treasure is chosen again and the
 * map button is told.
 */
#include "live_features/endless_treasure/controller/endless_treasure_system_controller.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "foundation/time/unix_time.h"
#include "platform/base/composite_format.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"

namespace pev {

void EndlessTreasureSystemController::Construct(
    std::shared_ptr<EndlessTreasureDataController> endlessTreasureDataController,
    std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel,
    std::shared_ptr<IDateTimeNowProvider> dateTimeManager,
    std::shared_ptr<IAPController<PlayerData>> iapController,
    di::Optional<PopupManager> popupManager, std::shared_ptr<CoreDataModel> coreDataModel,
    std::shared_ptr<EndlessTreasureLiveEvent> endlessTreasureLiveEvent,
    std::shared_ptr<TutorialsContainerRemoteInitializer> tutorialsContainerRemoteInitializer) {
    _endlessTreasureDataController = std::move(endlessTreasureDataController);
    _endlessTreasureDataModel = std::move(endlessTreasureDataModel);
    _dateTimeManager = std::move(dateTimeManager);
    _iapController = std::move(iapController);
    // Kept as a weak reference, so this controller does not keep the popup manager alive; use
    // Popups() and check the result for null.
    _popupManager = popupManager.Get();
    _coreDataModel = std::move(coreDataModel);
    _endlessTreasureLiveEvent = std::move(endlessTreasureLiveEvent);
    _tutorialsContainerRemoteInitializer = std::move(tutorialsContainerRemoteInitializer);
    if (_iapController) {
        // The callback captures a raw this, so Dispose has to drop the subscription before this
        // object goes away.
        purchased_ = _iapController->OnPurchaseSucceededAction().Subscribe(
            [this](const IAPControllerBase::ProductPtr& product, double price,
                   const std::string& code) { OnPurchaseSuccess(product, price, code); });
    }
}

void EndlessTreasureSystemController::UsePopupManager(
    const std::shared_ptr<PopupManager>& popupManager) {
    // A null argument is ignored and the previous manager stays in place.
    if (popupManager) _popupManager = popupManager;
}

std::shared_ptr<PopupManager> EndlessTreasureSystemController::Popups() const {
    return _popupManager.lock();
}

void EndlessTreasureSystemController::Dispose() {
    purchased_.Reset();
}

// Needs a working treasure system, a high enough player level and an active treasure, in that
// order.
bool EndlessTreasureSystemController::IsAnyEndlessTreasureAvailable() const {
    if (!_endlessTreasureDataController ||
        !_endlessTreasureDataController->CanTreasureSystemActivate)
        return false;
    // Without a tutorial schedule the required level stays 0, and without a core model the player
    // counts as level 1, so a missing schedule does not lock the feature at that default.
    std::int32_t level = 0;
    if (_tutorialsContainerRemoteInitializer) {
        if (const auto schedule = _tutorialsContainerRemoteInitializer->CurrentData())
            level = schedule->GetTutorialLevel(kTutorialName);
    }
    const std::int32_t current = _coreDataModel ? _coreDataModel->CurrentLevel() : 1;
    return level <= current && _endlessTreasureDataController->IsThereAnActiveTreasure();
}

bool EndlessTreasureSystemController::CanTutorialPopupShown() const {
    return IsAnyEndlessTreasureAvailable() &&
           !_endlessTreasureDataModel->IsEndlessTreasureTutorialPopupShown();
}

std::string EndlessTreasureSystemController::GetPopupSource() const {
    return IsPopupSourceMap ? kPopupSourceMap : kPopupSourceTutorial;
}

// The result is zero or negative once the time has passed; callers have to expect that.
std::int64_t EndlessTreasureSystemController::RemainingTimeSeconds(std::int64_t value) const {
    return value - _dateTimeManager->UtcNowTimestamp();
}

std::int64_t EndlessTreasureSystemController::GetActiveEndlessTreasureDuration() const {
    return RemainingTimeSeconds(
        Extensions::ToUnixTimeSeconds(_endlessTreasureDataController->GetFinishTime()));
}

std::int64_t EndlessTreasureSystemController::GetRewardedEndlessTreasureDuration() const {
    return RemainingTimeSeconds(
        _endlessTreasureDataModel->CurrentRewardedStepFinishUtcUnixSeconds());
}

// Starts a new wait for the rewarded step only when the last one has run out and its reward was
// watched. With value 3600 at time 1000 the finish becomes 4600, and further calls change nothing
// while at least one second remains.
void EndlessTreasureSystemController::ControlAndSetRewardedUnixTime(std::int64_t value) {
    auto& model = *_endlessTreasureDataModel;
    if (value <= 0 || GetRewardedEndlessTreasureDuration() >= 1 ||
        !model.CurrentRewardedStepWatched())
        return;
    model.SetCurrentRewardedStepFinishUtcUnixSeconds(_dateTimeManager->UtcNowTimestamp() + value);
    // Clearing the flag makes the next wait depend on another watched reward, even after this one
    // has expired.
    model.SetCurrentRewardedStepWatched(false);
}

// Moves progress by one when the bought product belongs to the current step; price and code are
// not used.
void EndlessTreasureSystemController::OnPurchaseSuccess(
    const IAPControllerBase::ProductPtr& product, double, const std::string&) {
    // The store reports its other purchases here as well, so without an available treasure they
    // are left alone.
    if (!IsAnyEndlessTreasureAvailable()) return;
    try {
        if (!product) throw std::invalid_argument("no product was bought");
        auto& model = *_endlessTreasureDataModel;
        // The pending sale carries the key from the purchase click, which tells this step's sale
        // from an older one of the same product.
        const IAPSaleRecord* sale = _iapController ? _iapController->PendingSale() : nullptr;
        if (_endlessTreasureDataController->IsDeliveryOfCurrentStep(product->ProductID(), sale))
            model.SetCurrentStepProgress(model.CurrentStepProgress() + 1);
    } catch (const std::exception& e) {
        engine::Debug::LogException(std::runtime_error(Format(kPurchaseException, e.what())));
    }
}

// Ownership is decided by a part of the popup's name, so renaming a popup asset can take it out of
// the sweep.
bool EndlessTreasureSystemController::IsOwnPopup(const Popup* popup) {
    return popup && popup->name().find(kOwnPopupMark) != std::string::npos;
}

// Closes the treasure's popups from the top of the stack down, one at a time. It takes a weak
// pointer and locks it again on each pass, since the manager may disappear while a popup is
// closing.
engine::Routine EndlessTreasureSystemController::CloseOwnPopupsRoutine(
    std::weak_ptr<PopupManager> popupManager) {
    // Remembers the last popup asked to close and is only compared, not dereferenced, because that
    // popup may be gone by the next pass.
    const Popup* closed = nullptr;
    for (;;) {
        auto manager = popupManager.lock();
        if (!manager) co_return;
        Popup* top = manager->ActivePopup();
        // Another popup stops the sweep and stays; one that did not go stops it too.
        if (!IsOwnPopup(top) || top == closed) co_return;
        closed = top;
        engine::Coroutine close = manager->ClosePopup(top);
        // Released before the wait, so the suspended routine does not hold the manager alive.
        manager.reset();
        if (!close) co_return;
        // Waits for the closing to finish before the next pass looks at the top popup again.
        co_yield close;
    }
}

void EndlessTreasureSystemController::OnEndlessTreasureWhileActiveDurationTimerFinished() {
    if (auto manager = Popups(); manager && IsOwnPopup(manager->ActivePopup())) {
        // The sweep needs a runner to spread it over several frames; without one, just the top
        // popup is closed.
        if (_coroutineRunner) {
            _coroutineRunner->TryStartCoroutine(CloseOwnPopupsRoutine(_popupManager));
        } else {
            manager->ClosePopup(manager->ActivePopup());
        }
    }
    // The new treasure has to be chosen before the event goes out, so that listeners updating the
    // map button read the new state.
    _endlessTreasureDataController->InitEndlessTreasureEndlessPart();
    UpdateEndlessTreasureMapButtonAction.Invoke();
}

Popup* EndlessTreasureSystemController::LoadPopup(const std::string& address) const {
    if (auto manager = Popups()) return manager->GetPopupWithGiveName(address);
    // Outside a scene with a stack the asset is loaded as the stack would load it.
    return dynamic_cast<Popup*>(
        engine::AssetLibrary::Instance().Load(std::string(PopupManager::kAssetFolder) + address));
}

// Tries the address mapped by the live event first, then the default one. A failure of the first
// is logged and does not stop the second, but the result can still be null.
Popup* EndlessTreasureSystemController::GetCurrentEndlessPopup() const {
    // Each layout other than Three uses the popup for six.
    const std::string key =
        _endlessTreasureDataController->GetLayoutType() == EndlessTreasureLayOutTypeEnum::Three
            ? kThreePopupKey
            : kSixPopupKey;
    std::string address;
    try {
        try {
            const auto current = _endlessTreasureLiveEvent
                                     ? _endlessTreasureLiveEvent->GetCurrentAssetAddress(key)
                                     : std::nullopt;
            if (!current) throw std::runtime_error("the live event maps no address to " + key);
            address = *current;
            if (Popup* popup = LoadPopup(address)) return popup;
            throw std::runtime_error("no popup asset " + address);
        } catch (...) {
            // The failed lookup stays nested as the cause, and the outer message adds the address,
            // which is empty when none was mapped.
            std::throw_with_nested(std::runtime_error(Format(kPopupException, address)));
        }
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
    const auto fallback = _endlessTreasureLiveEvent
                              ? _endlessTreasureLiveEvent->GetDefaultAssetAddress(key)
                              : std::nullopt;
    // Without a default address the key itself is used as the address.
    return LoadPopup(fallback ? *fallback : key);
}

// Describes the current step for analytics. If the step cannot be read, the error is logged and
// type and item id stay empty, while the source and treasure key are still sent.
EventListsData::StringList EndlessTreasureSystemController::GetPopupEventsStringParameters() const {
    std::string type;
    std::string itemId;
    try {
        const auto& step = _endlessTreasureDataController->GetStepViaStepsOrder(
            _endlessTreasureDataModel->CurrentStepProgress());
        switch (step.EndlessTreasureStepType) {
            case EndlessTreasureStepType::Free:
                type = "free";
                break;
            case EndlessTreasureStepType::Rewarded:
                type = "rewarded";
                break;
            // Any type other than free or rewarded counts as a purchase, the one case that carries
            // a product id.
            default:
                type = "inapp";
                itemId = step.ProductIdForPlatform();
                break;
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(Format(kParametersException, e.what()));
    }
    return {{"type", type},
            {"item_id", itemId},
            {"rewarded_name", ""},
            {"popup_source", GetPopupSource()},
            {"FeatureType", _endlessTreasureDataController->GetActiveTreasureKey()}};
}

// Progress counts from 0 but is reported from 1, so progress 0 is sent as step 1.
EventListsData EndlessTreasureSystemController::PopupEventLists() const {
    return EventListsData(
        GetPopupEventsStringParameters(),
        EventListsData::LongList{{"step", _endlessTreasureDataModel->CurrentStepProgress() + 1}},
        EventListsData::DoubleList{});
}

void EndlessTreasureSystemController::SendPopupOpenEvent() {
    OnEndlessTreasurePopupOpenAction.Invoke(PopupEventLists());
}

void EndlessTreasureSystemController::SendPopupClickEvent() {
    OnEndlessTreasurePopupClickAction.Invoke(PopupEventLists());
}

// Gives listeners the source, treasure key and step number ahead of a purchase. The number counts
// from 1, as in PopupEventLists, so the two can be matched.
void EndlessTreasureSystemController::SetEventAnalyticAdditionalParameters() {
    OnSetEventAnalyticAdditionalParametersAction.Invoke(EventListsData(
        EventListsData::StringList{
            {"popup_source", GetPopupSource()},
            {"FeatureType", _endlessTreasureDataController->GetActiveTreasureKey()}},
        EventListsData::LongList{
            {"RewardStep", _endlessTreasureDataModel->CurrentStepProgress() + 1}},
        EventListsData::DoubleList{}));
}

}  // namespace pev
