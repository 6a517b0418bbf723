#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "offers/core/offer_controller.h"
#include "offers/kinds/traditional/traditional_data_converter.h"
#include "offers/kinds/traditional/traditional_data_model.h"
#include "platform/di/injection.h"

namespace pev {

// One package per tier, sold once: the first purchase ends the offer.
class TraditionalController final : public OfferController {
  public:
    PEV_INJECT(
        TraditionalController, std::shared_ptr<TierManager> tierManager,
        std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
        std::shared_ptr<TutorialsContainerRemoteInitializer> tutorialsContainerRemoteInitializer,
        std::shared_ptr<CoreDataModel> coreDataModel,
        std::shared_ptr<OffersDataModel> offersDataModel,
        std::shared_ptr<OffersNotificationDataModel> offersNotificationDataModel,
        std::shared_ptr<TraditionalDataConverter> traditionalDataConverter,
        std::shared_ptr<TraditionalDataModel> traditionalDataModel)
        : OfferController(std::move(tierManager), std::move(dateTimeNowProvider),
                          std::move(tutorialsContainerRemoteInitializer), std::move(coreDataModel),
                          std::move(offersDataModel), std::move(offersNotificationDataModel)),
          _traditionalDataConverter(std::move(traditionalDataConverter)),
          _traditionalDataModel(std::move(traditionalDataModel)) {}

    void OnPurchaseRestoreSucceed() override { OnPurchaseSucceededActions(); }
    void OnPurchaseFailedActions() override {}
    void OnTimerFinished() override {}
    void Initialize(bool isRemaining) override;
    void Reset() override;
    bool IsAvailable() override;
    bool IsActive() const override { return _isActive; }
    void SetIsActive(bool value) override { _isActive = value; }
    const OfferType& GetOfferType() const override;
    bool CanPurchaseSucceeded(const std::string& productID) override;
    void OnPurchaseSucceededActions() override;
    std::string PopupName() const override;
    std::int64_t GetDuration() override;
    void OnOfferAnimationDone() override {}
    bool IsActiveInDateRange() override;
    void OnPurchaseCompletePopupClaimButtonClick() override;

    [[nodiscard]] Subscription OnTraditionalPurchaseCompletePopupClaimButtonClick(
        std::function<void()> handler) {
        return onClaimButtonClick_.Subscribe(std::move(handler));
    }

  private:
    std::shared_ptr<TraditionalDataConverter> _traditionalDataConverter;
    std::shared_ptr<TraditionalDataModel> _traditionalDataModel;
    bool _isActive = false;
    Event<> onClaimButtonClick_;
};

}  // namespace pev
