#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/time/i_date_time_now_provider.h"
#include "offers/config/offer_data_converter.h"
#include "offers/core/i_offer_controller.h"
#include "offers/core/offer_kind_names.h"
#include "offers/state/offers_state_models.h"
#include "offers/tiers/tier_data_model.h"
#include "offers/tiers/tier_manager.h"

namespace pev {

// Decides which offer runs: after a restart the stored one while its finish lies ahead,
// otherwise the first kind in priority whose remote ranges hold now. One for the app run.
class ActiveOfferHolder {
  public:
    static constexpr const char* kUnknownRunningKind =
        "ActiveOfferHolder | The running offer's kind '{0}' is not one of the offers; choosing "
        "an offer as if none were running.";
    static constexpr const char* kUnknownTestKind =
        "ActiveOfferHolder | SetOfferViaTestPopup: '{0}' is not one of the offers.";
    static constexpr const char* kWrongSlot =
        "ActiveOfferHolder | The controller given for {0} reports itself as '{1}'.";

    struct ActiveOfferModel {
        ActiveOfferModel(std::shared_ptr<IOfferController> controller,
                         std::shared_ptr<IOfferDataConverter> converter)
            : ActiveOfferController(std::move(controller)),
              ActiveOfferDataConverter(std::move(converter)) {}
        std::shared_ptr<IOfferController> ActiveOfferController;
        std::shared_ptr<IOfferDataConverter> ActiveOfferDataConverter;
    };

    ActiveOfferHolder(std::shared_ptr<IOfferController> buyOneGetTwoController,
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
                      std::shared_ptr<OffersDataModel> offersDataModel,
                      std::shared_ptr<TierDataModel> tierDataModel,
                      std::shared_ptr<TierManager> tierManager,
                      std::shared_ptr<OffersSequenceDataModel> offersSequenceDataModel,
                      std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider);
    ActiveOfferHolder(const ActiveOfferHolder&) = delete;
    ActiveOfferHolder& operator=(const ActiveOfferHolder&) = delete;

    // Restores the running offer, or walks the kinds and starts the first in range.
    void InitActiveOfferSystemControllers();
    // While no stored offer runs: walks and starts; true when an offer was started.
    bool ControlAvailability();
    void OnTimerFinished();
    // QA: starts the named kind now, for six days around now.
    void SetOfferViaTestPopup(const std::string& typeName);

    IOfferController* GetActiveOfferController() const { return _activeOfferController.get(); }
    IOfferDataConverter* GetActiveOfferDataConverter() const {
        return _activeOfferDataConverter.get();
    }
    IOfferController* GetLatestPurchasedOfferController() const {
        return _latestPurchasedOfferController.get();
    }
    IOfferController* SetLatestPurchasedOfferController();
    void ResetIsPopupShownForFirstLoseInCurrentSession();
    void ResetOfferSequenceDataModel();
    // Now, in whole Unix seconds, is before `value`.
    bool IsStillRemaining(std::int64_t value) const;
    // The same for the finish stored in "odm".
    bool IsStoredOfferStillRemaining() const {
        return IsStillRemaining(_offersDataModel->CurrentOfferFinishUtcUnixSeconds());
    }
    void ControlDecreaseTierLevel(const std::string& offerType);

    // The kinds in priority order.
    const std::vector<std::pair<std::string, ActiveOfferModel>>& Offers() const {
        return _offersDictionary;
    }

  private:
    const ActiveOfferModel* Find(std::string_view kindName) const;
    // The stored offer is still running and is one of the kinds (an unknown one is logged).
    const ActiveOfferModel* StoredRunningOffer() const;
    // Steps 2 to 4 of the selection; the entry started, or null.
    const ActiveOfferModel* WalkAndPrepare();
    void MakeActive(const ActiveOfferModel& entry);

    std::vector<std::pair<std::string, ActiveOfferModel>> _offersDictionary;
    std::shared_ptr<IOfferController> _activeOfferController;
    std::shared_ptr<IOfferDataConverter> _activeOfferDataConverter;
    std::shared_ptr<IOfferController> _latestPurchasedOfferController;
    std::shared_ptr<OffersDataModel> _offersDataModel;
    std::shared_ptr<TierDataModel> _tierDataModel;
    std::shared_ptr<TierManager> _tierManager;
    std::shared_ptr<OffersSequenceDataModel> _offersSequenceDataModel;
    std::shared_ptr<IDateTimeNowProvider> _dateTimeNowProvider;
};

}  // namespace pev
