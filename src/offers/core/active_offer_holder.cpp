/*
 * Picks the offer that runs and keeps its controller and converter as the active pair. The
 * constructor builds the priority list, then restores the stored offer if its finish lies ahead,
 * or else walks the list for the first kind in range. An offer found by the walk passes through
 * configuration reset, tier control, Initialize and Reset in that order; a restored one gets
 * Initialize alone, so its configuration and tier stay as they were.
 */
#include "offers/core/active_offer_holder.h"

#include <fmt/format.h>

#include "platform/engine/debug.h"

namespace pev {

ActiveOfferHolder::ActiveOfferHolder(
    std::shared_ptr<IOfferController> buyOneGetTwoController,
    std::shared_ptr<IOfferDataConverter> buyOneGetTwoDataConverter,
    std::shared_ptr<IOfferController> chooseOneController,
    std::shared_ptr<IOfferDataConverter> chooseOneDataConverter,
    std::shared_ptr<IOfferController> enchantedPathController,
    std::shared_ptr<IOfferDataConverter> enchantedPathDataConverter,
    std::shared_ptr<IOfferController> growingOfferController,
    std::shared_ptr<IOfferDataConverter> growingOfferDataConverter,
    std::shared_ptr<IOfferController> pickOneBuyAllController,
    std::shared_ptr<IOfferDataConverter> pickOneBuyAllDataConverter,
    std::shared_ptr<IOfferController> traditionalController,
    std::shared_ptr<IOfferDataConverter> traditionalDataConverter,
    std::shared_ptr<OffersDataModel> offersDataModel, std::shared_ptr<TierDataModel> tierDataModel,
    std::shared_ptr<TierManager> tierManager,
    std::shared_ptr<OffersSequenceDataModel> offersSequenceDataModel,
    std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider)
    : _offersDataModel(std::move(offersDataModel)),
      _tierDataModel(std::move(tierDataModel)),
      _tierManager(std::move(tierManager)),
      _offersSequenceDataModel(std::move(offersSequenceDataModel)),
      _dateTimeNowProvider(std::move(dateTimeNowProvider)) {
    // Paired with OfferKindNames::InPriority by index, so both must keep the same order and
    // length. A mismatch in order is only logged below: the entry is still stored under the
    // table's name.
    std::pair<std::shared_ptr<IOfferController>, std::shared_ptr<IOfferDataConverter>> kinds[] = {
        {std::move(buyOneGetTwoController), std::move(buyOneGetTwoDataConverter)},
        {std::move(chooseOneController), std::move(chooseOneDataConverter)},
        {std::move(enchantedPathController), std::move(enchantedPathDataConverter)},
        {std::move(growingOfferController), std::move(growingOfferDataConverter)},
        {std::move(pickOneBuyAllController), std::move(pickOneBuyAllDataConverter)},
        {std::move(traditionalController), std::move(traditionalDataConverter)}};
    _offersDictionary.reserve(OfferKindNames::InPriority.size());
    for (std::size_t i = 0; i < OfferKindNames::InPriority.size(); ++i) {
        const char* name = OfferKindNames::InPriority[i];
        auto& [controller, converter] = kinds[i];
        if (controller && controller->GetOfferType().name != name)
            engine::Debug::LogError(fmt::format(kWrongSlot, name, controller->GetOfferType().name));
        _offersDictionary.emplace_back(
            name, ActiveOfferModel(std::move(controller), std::move(converter)));
    }
    // Needs the filled list. The popup flag is cleared separately afterwards because the restore
    // path does not reset the sequence model.
    InitActiveOfferSystemControllers();
    ResetIsPopupShownForFirstLoseInCurrentSession();
}

// An entry lacking its controller or converter counts as not found, so callers can use both
// without a null check. The pointer stays valid because the list is filled only in the
// constructor.
const ActiveOfferHolder::ActiveOfferModel* ActiveOfferHolder::Find(
    std::string_view kindName) const {
    for (const auto& [name, entry] : _offersDictionary) {
        if (name == kindName && entry.ActiveOfferController && entry.ActiveOfferDataConverter)
            return &entry;
    }
    return nullptr;
}

// Null means either that the finish has passed or that the stored kind is unknown; callers then
// choose a new offer in both cases.
const ActiveOfferHolder::ActiveOfferModel* ActiveOfferHolder::StoredRunningOffer() const {
    if (!IsStillRemaining(_offersDataModel->CurrentOfferFinishUtcUnixSeconds())) return nullptr;
    const auto* entry = Find(_offersDataModel->ActiveOfferType());
    if (!entry)
        engine::Debug::LogWarning(
            fmt::format(kUnknownRunningKind, _offersDataModel->ActiveOfferType()));
    return entry;
}

void ActiveOfferHolder::MakeActive(const ActiveOfferModel& entry) {
    _activeOfferController = entry.ActiveOfferController;
    _activeOfferDataConverter = entry.ActiveOfferDataConverter;
}

const ActiveOfferHolder::ActiveOfferModel* ActiveOfferHolder::WalkAndPrepare() {
    const ActiveOfferModel* found = nullptr;
    for (const auto& [name, entry] : _offersDictionary) {
        if (!entry.ActiveOfferController || !entry.ActiveOfferDataConverter) continue;
        // Each kind adopts its newest configuration before its date range is asked. The walk stops
        // at the first match: if the third kind is in range, the first three have been reset and
        // the rest keep their frozen configuration.
        entry.ActiveOfferDataConverter->ResetData();
        if (entry.ActiveOfferController->IsActiveInDateRange()) {
            found = &entry;
            break;
        }
    }
    if (found) {
        MakeActive(*found);
        ControlDecreaseTierLevel(found->ActiveOfferController->GetOfferType().name);
    }
    // Runs even when no kind is in range; the active pair is then left untouched.
    _offersSequenceDataModel->ResetData();
    return found;
}

void ActiveOfferHolder::InitActiveOfferSystemControllers() {
    if (const auto* running = StoredRunningOffer()) {
        MakeActive(*running);
        // No Reset here, since that would start the offer anew instead of continuing it.
        _activeOfferController->Initialize(true);
        return;
    }
    if (WalkAndPrepare()) {
        _activeOfferController->Initialize(false);
        _activeOfferController->Reset();
    }
}

bool ActiveOfferHolder::ControlAvailability() {
    if (StoredRunningOffer()) return false;
    if (!WalkAndPrepare()) return false;
    _activeOfferController->Initialize(false);
    _activeOfferController->Reset();
    return true;
}

void ActiveOfferHolder::OnTimerFinished() {
    // Cleared first so that the getters return null if no kind is in range now.
    _activeOfferController.reset();
    _activeOfferDataConverter.reset();
    InitActiveOfferSystemControllers();
}

// Skips the date check and tier control. An unknown name returns before anything changes, so the
// current offer goes on.
void ActiveOfferHolder::SetOfferViaTestPopup(const std::string& typeName) {
    const auto* entry = Find(typeName);
    if (!entry) {
        engine::Debug::LogError(fmt::format(kUnknownTestKind, typeName));
        return;
    }
    _offersSequenceDataModel->SetIsPopupShownForFirstLoseInCurrentSession(false);
    MakeActive(*entry);
    _activeOfferDataConverter->ResetData();
    _activeOfferController->Initialize(true);
    _activeOfferController->ResetViaTestPopup();
    _activeOfferController->Reset();
}

// Shares ownership, so the purchased offer's controller outlives the change of the active one;
// null when no offer is active.
IOfferController* ActiveOfferHolder::SetLatestPurchasedOfferController() {
    _latestPurchasedOfferController = _activeOfferController;
    return _latestPurchasedOfferController.get();
}

void ActiveOfferHolder::ResetIsPopupShownForFirstLoseInCurrentSession() {
    _offersSequenceDataModel->SetIsPopupShownForFirstLoseInCurrentSession(false);
}

void ActiveOfferHolder::ResetOfferSequenceDataModel() {
    _offersSequenceDataModel->ResetData();
}

bool ActiveOfferHolder::IsStillRemaining(std::int64_t value) const {
    // The finish second itself is already over: with a finish of 1000, 999 still remains and 1000
    // does not.
    return _dateTimeNowProvider->UtcNowTimestamp() < value;
}

// Gives the last bought kind one offer's grace. If A was bought last and A is chosen again, only
// the flag is set; the next chosen offer, whatever its kind, then tries the decrease for A. With
// the flag clear, choosing B tries the decrease for B at once.
void ActiveOfferHolder::ControlDecreaseTierLevel(const std::string& offerType) {
    if (_tierDataModel->MustTierDecreaseAtNextOffer()) {
        _tierManager->TryDecreaseTierLevel(_tierDataModel->LastBoughtOfferType());
    } else if (offerType == _tierDataModel->LastBoughtOfferType()) {
        _tierDataModel->SetMustTierDecreaseAtNextOffer(true);
    } else {
        _tierManager->TryDecreaseTierLevel(offerType);
    }
}

}  // namespace pev
