#pragma once

#include "app/installers/parent_container_installer.h"
#include "offers/notifications/offers_notification.h"
#include "platform/engine/ref.h"
#include "ui/notifications/local_notification_base.h"

namespace pev {

// An offer kind's notification with its content, one for the app run and made at once. It
// needs the kind's controller, which the boot scene binds into the project container, so it
// is bound there from the boot scene (after the offer system's installer) too.
template <class Derived, class TNotification>
class OfferNotificationInstaller : public ParentContainerInstaller<Derived> {
  public:
    engine::Ref<LocalNotificationContentBaseSo> localNotificationContentBaseSo;

  protected:
    void InstallBindingsInParent(di::Container& parent) override {
        parent.BindInterfacesAndSelfTo<TNotification>().AsSingle().NonLazy().WithArguments(
            localNotificationContentBaseSo);
    }
};

#define PEV_OFFER_NOTIFICATION_INSTALLER(Class, Notification, Content)           \
    class Class final : public OfferNotificationInstaller<Class, Notification> { \
      public:                                                                    \
        static constexpr const char* kDefaultContent = "notifications/" Content; \
    }

PEV_OFFER_NOTIFICATION_INSTALLER(BuyOneGetTwoNotificationInstaller, BuyOneGetTwoNotification,
                                 "OffersNotificationBuyOneGetTwo");
PEV_OFFER_NOTIFICATION_INSTALLER(ChooseOneNotificationInstaller, ChooseOneNotification,
                                 "OffersNotificationChooseOne");
PEV_OFFER_NOTIFICATION_INSTALLER(EnchantedPathNotificationInstaller, EnchantedPathNotification,
                                 "OffersNotificationEnchantedPath");
PEV_OFFER_NOTIFICATION_INSTALLER(GrowingNotificationInstaller, GrowingNotification,
                                 "OffersNotificationGrowing");
PEV_OFFER_NOTIFICATION_INSTALLER(PickOneBuyAllNotificationInstaller, PickOneBuyAllNotification,
                                 "OffersNotificationPickOneBuyAll");
PEV_OFFER_NOTIFICATION_INSTALLER(TraditionalNotificationInstaller, TraditionalNotification,
                                 "OffersNotificationTraditional");

#undef PEV_OFFER_NOTIFICATION_INSTALLER

}  // namespace pev
