/*
 * Declares a listener that subscribes itself on construction, holds its subscriptions in one bag
 * and does not subscribe again once disposed.
 */
#pragma once

#include <memory>
#include <string>

#include "offers/banners/banners_data_converter.h"
#include "offers/banners/banners_system_controller.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/event_lists_data.h"

namespace pev {

// Turns a scene's banner events into the popup analytics and the purchase context: "item_id",
// "popup_source", "popup_name" "BannerPacks", "type" "inapp", "FeatureType"; no tier.
class BannerSystemEventHandler : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;
    static constexpr const char* kPopupName = "BannerPacks";

    PEV_INJECT(BannerSystemEventHandler, std::shared_ptr<di::SignalBus> signalBus,
               std::shared_ptr<BannersSystemController> bannersSystemController,
               di::Optional<BannersDataConverter> bannersDataConverter);

    void Dispose() override;

    // Gives the same five entries for an opening and a click, as nothing in its arguments tells
    // the two apart.
    EventListsData::StringList GetPopupEventsStringParameters(const std::string& source,
                                                              const BannerTypeModel& pair) const;

  private:
    // Called once, by the constructor; a second call without UnsubEvents in between would add a
    // second set of handlers and report one click twice.
    void SubEvents();
    void UnsubEvents() { _subscriptions.Clear(); }
    void SetPopupOpenEventVariables(const std::string& source, const BannerTypeModel& pair);
    void SetPopupClickEventVariables(const std::string& source, const BannerTypeModel& pair);
    void SetEventAnalyticAdditionalVariables(const std::string& source,
                                             const BannerTypeModel& pair);
    EventListsData PopupEvent(const std::string& source, const BannerTypeModel& pair) const;

    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<BannersSystemController> _bannersSystemController;
    std::shared_ptr<BannersDataConverter> _bannersDataConverter;
    // As the last field it is destroyed first, while the bus, controller and converter that the
    // handlers use are still held.
    SubscriptionBag _subscriptions;
};

}  // namespace pev
