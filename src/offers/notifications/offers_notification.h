/*
 * Defines the offer notifications in layers. OffersNotification holds the shared models and the
 * common conditions, and leaves one question, whether the kind's offer is available, to
 * IsOfferSystemAvailable. OfferKindNotification answers it by asking the kind's controller, and
 * the macro at the end makes one injectable class per kind. Objects are filled in two steps: the
 * constructor takes the content, then Construct passes on the shared dependencies and keeps the
 * controller.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "foundation/models/core_data_model.h"
#include "foundation/models/settings_data_model.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "offers/kinds/buy_one_get_two/buy_one_get_two_controller.h"
#include "offers/kinds/choose_one/choose_one_controller.h"
#include "offers/kinds/enchanted_path/enchanted_path_controller.h"
#include "offers/kinds/growing/growing_controller.h"
#include "offers/kinds/pick_one_buy_all/pick_one_buy_all_controller.h"
#include "offers/kinds/traditional/traditional_controller.h"
#include "offers/state/offers_state_models.h"
#include "platform/di/injection.h"
#include "ui/notifications/local_notification_base.h"

namespace pev {

// One notification 12 hours after an offer started, for a buyer who left during those
// 12 hours while the kind's offer is available and no block runs.
class OffersNotification : public SingleLocalNotificationAbstractBase {
  public:
    // 12 * 60 * 60 seconds. Both the window check and the fire time use it, so a notification
    // allowed by the check is not set for a past moment.
    static constexpr std::int64_t kFirstHoursSeconds = 43200;
    using Interfaces = di::TypeList<LocalNotificationAbstractBase, di::IDisposable>;

    using SingleLocalNotificationAbstractBase::SingleLocalNotificationAbstractBase;

    // Second step of the set-up, called by the kind's Construct. Until it has run, the pointers
    // below are null and IsSystemAvailable returns false.
    void ConstructOffers(std::shared_ptr<INotificationCenter> notificationController,
                         std::shared_ptr<di::SignalBus> signalBus,
                         std::shared_ptr<SettingsDataModel> settingsData,
                         std::shared_ptr<OffersDataModel> offersDataModel,
                         std::shared_ptr<OffersNotificationDataModel> offersNotificationDataModel,
                         std::shared_ptr<CoreDataModel> coreDataModel,
                         std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider);

    // True only when the player's notification setting is on, no block runs, the kind's offer is
    // available, its first 12 hours are not over and the player is a buyer.
    bool IsSystemAvailable() override;
    void CancelNotification() override;
    void AddNewNotification() override;
    // The only condition that differs by kind; it is asked after the setting and the block have
    // been checked.
    virtual bool IsOfferSystemAvailable() = 0;

    // Reads the offer model and the clock without null checks, so call it only after
    // ConstructOffers was given both.
    bool IsWithinFirst12Hours() const;

  protected:
    // Shared with the rest of the game; a null one makes the notification unavailable instead of
    // failing.
    std::shared_ptr<SettingsDataModel> _settingsData;
    std::shared_ptr<OffersDataModel> _offersDataModel;
    std::shared_ptr<OffersNotificationDataModel> _offersNotificationDataModel;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<IDateTimeNowProvider> _dateTimeNowProvider;
};

// The notification of one kind: available while its controller says so.
template <class TController>
class OfferKindNotification : public OffersNotification {
  public:
    using OffersNotification::OffersNotification;

    // Takes the shared dependencies plus the controller of the kind, which is why each kind needs
    // its own instantiation.
    void Construct(std::shared_ptr<INotificationCenter> notificationController,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<SettingsDataModel> settingsData,
                   std::shared_ptr<OffersDataModel> offersDataModel,
                   std::shared_ptr<OffersNotificationDataModel> offersNotificationDataModel,
                   std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
                   std::shared_ptr<TController> controller) {
        ConstructOffers(std::move(notificationController), std::move(signalBus),
                        std::move(settingsData), std::move(offersDataModel),
                        std::move(offersNotificationDataModel), std::move(coreDataModel),
                        std::move(dateTimeNowProvider));
        _controller = std::move(controller);
    }
    // A missing controller counts as no offer. TController needs an IsAvailable() whose result
    // converts to bool.
    bool IsOfferSystemAvailable() override { return _controller && _controller->IsAvailable(); }

  protected:
    std::shared_ptr<TController> _controller;
};

// Only the content goes through the constructor, the rest through Construct. The closing semicolon
// is left to the place of use, and the macro is undefined after the list so that it does not leak
// into including files.
#define PEV_OFFER_NOTIFICATION(Class, Controller)                              \
    class Class final : public OfferKindNotification<Controller> {             \
      public:                                                                  \
        PEV_INJECT(Class, engine::Ref<LocalNotificationContentBaseSo> content) \
            : OfferKindNotification(std::move(content)) {}                     \
    }

// A new kind needs a line here and the include of its controller above.
PEV_OFFER_NOTIFICATION(BuyOneGetTwoNotification, BuyOneGetTwoController);
PEV_OFFER_NOTIFICATION(ChooseOneNotification, ChooseOneController);
PEV_OFFER_NOTIFICATION(EnchantedPathNotification, EnchantedPathController);
PEV_OFFER_NOTIFICATION(GrowingNotification, GrowingController);
PEV_OFFER_NOTIFICATION(PickOneBuyAllNotification, PickOneBuyAllController);
PEV_OFFER_NOTIFICATION(TraditionalNotification, TraditionalController);

#undef PEV_OFFER_NOTIFICATION

}  // namespace pev
