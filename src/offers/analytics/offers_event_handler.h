/*
 * Ties one offer kind to analytics through an abstract base and six final subclasses. The base
 * owns the signal bus, the tier manager, a general controller pointer and the bag of
 * subscriptions, while a subclass supplies the strings and numbers of its kind through virtual
 * hooks. Two of the hooks have to be overridden; the others default to doing nothing or to an
 * empty list. A handler listens from construction until Dispose empties the bag.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/player_data/consumable_data.h"
#include "offers/core/offer_controller.h"
#include "offers/kinds/buy_one_get_two/buy_one_get_two_controller.h"
#include "offers/kinds/choose_one/choose_one_controller.h"
#include "offers/kinds/enchanted_path/enchanted_path_controller.h"
#include "offers/kinds/growing/growing_controller.h"
#include "offers/kinds/pick_one_buy_all/pick_one_buy_all_controller.h"
#include "offers/kinds/traditional/traditional_controller.h"
#include "offers/tiers/tier_manager.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/event_lists_data.h"

namespace pev {

// An offer kind's popup, click, purchase-context and free-claim events as analytics. Every
// value is read at the moment of the event.
class OffersEventHandler : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    // Ends the listening only: the shared pointers to the bus, the tier manager and the controller
    // stay held until the handler itself is destroyed.
    void Dispose() override { UnsubEvents(); }
    // Nothing calls it; the constructor subscribes.
    void SetControllerAndSubEvents(std::shared_ptr<OfferController> controller);

    // Returns nothing, so an override has to pass its values on itself;
    // SetEventAnalyticAdditionalParameters below accepts the same source together with the popup
    // name, feature type, tier and longs.
    virtual void SetEventAnalyticAdditionalVariables(const std::string& source) = 0;
    // Optional hook: BuyOneGetTwoEventHandler and EnchantedPathEventHandler override it, and for
    // the other four kinds the call does nothing.
    virtual void SetEarnVirtualCurrencyVariables(const ConsumableData& consumableData) {}
    // Required of every kind. PopupStrings builds a list with the shared keys, so an override that
    // goes through it keeps those keys the same across kinds.
    virtual EventListsData::StringList GetPopupEventsStringParameters(
        const std::string& source, bool isPopupOpen, const std::string& itemID) = 0;
    // Receives neither the source nor the item ID, so an override has to take its numbers from
    // what the handler holds. Growing and enchanted path override it; the rest contribute an empty
    // list.
    virtual EventListsData::LongList GetPopupEventsLongParameters(bool isPopupOpen) { return {}; }
    // None of the six kinds here overrides this, so their double list is empty.
    virtual EventListsData::DoubleList GetPopupEventsDoubleParameters(bool isPopupOpen) {
        return {};
    }

  protected:
    // Runs before any subclass field exists, yet already subscribes. The hooks are virtual and two
    // are pure, so no event may be delivered until the subclass constructor has finished as well.
    OffersEventHandler(std::shared_ptr<di::SignalBus> signalBus,
                       std::shared_ptr<TierManager> tierManager,
                       std::shared_ptr<OfferController> controller);

    // "item_id", "popup_source", "popup_name", "type", "Tier", "FeatureType".
    static EventListsData::StringList PopupStrings(const std::string& itemId,
                                                   const std::string& source,
                                                   const std::string& popupName,
                                                   const std::string& type, std::int64_t tier,
                                                   const std::string& featureType);
    // "popup_source", "popup_name", "FeatureType", "Tier", then the long list.
    static void SetEventAnalyticAdditionalParameters(const std::string& source,
                                                     const std::string& popupName,
                                                     const std::string& featureType,
                                                     std::int64_t tier,
                                                     EventListsData::LongList longs = {});
    // Subclasses can call this but not replace it; the part a kind may vary is
    // SetEarnVirtualCurrencyVariables, which takes the same ConsumableData.
    void SendOfferEarnVirtualCurrencyEvent(const std::string& source,
                                           const ConsumableData& consumableData,
                                           const EventListsData& eventListsData);
    // Asks the manager at each call instead of caching, so a tier change shows up in the next
    // event. A null manager yields 0, which in the data looks the same as a manager that reports
    // level 0.
    int TierLevel() const { return tierManager ? tierManager->TierLevel() : 0; }

    std::shared_ptr<di::SignalBus> _signalBus;
    // May be null, see TierLevel. A constructor parameter with this same name hides the field, so
    // a constructor body that wants the field has to write this->tierManager.
    std::shared_ptr<TierManager> tierManager;
    // The general view of the controller. Subclasses keep their own typed pointer in a private
    // field that base code cannot reach, so replacing this one does not by itself replace theirs.
    std::shared_ptr<OfferController> _controller;

  private:
    // Whatever is subscribed has to end up in _subscriptions, because UnsubEvents clears that bag
    // and nothing else.
    void SubEvents();
    void UnsubEvents() { _subscriptions.Clear(); }
    // Takes together the arguments that the three GetPopupEvents hooks need, and returns the lists
    // as one value.
    EventListsData PopupEvent(const std::string& source, bool isPopupOpen,
                              const std::string& itemID);
    void SetPopupOpenEventVariables(const std::string& source, const std::string& itemID);
    void SetPopupClickEventVariables(const std::string& source, const std::string& itemID);

    // Keep this as the last field: members are destroyed in reverse order, so the bag goes before
    // the controller, tier manager and bus above it. Subclass fields are gone even earlier, which
    // is why Dispose should end the subscriptions while the whole object still stands.
    SubscriptionBag _subscriptions;
};

// Overrides just the two required hooks, so its popup events carry no longs or doubles and its
// earn-currency hook stays empty.
class TraditionalEventHandler final : public OffersEventHandler {
  public:
    PEV_INJECT(TraditionalEventHandler, std::shared_ptr<di::SignalBus> signalBus,
               std::shared_ptr<TierManager> tierManager,
               std::shared_ptr<TraditionalController> traditionalController,
               std::shared_ptr<TraditionalDataConverter> traditionalDataConverter);
    void SetEventAnalyticAdditionalVariables(const std::string& source) override;
    EventListsData::StringList GetPopupEventsStringParameters(const std::string& source,
                                                              bool isPopupOpen,
                                                              const std::string& itemID) override;

  private:
    std::shared_ptr<TraditionalController> _traditionalController;
    std::shared_ptr<TraditionalDataConverter> _traditionalDataConverter;
};

// Relies on the same base defaults as the traditional kind; only the controller and converter
// types differ.
class ChooseOneEventHandler final : public OffersEventHandler {
  public:
    PEV_INJECT(ChooseOneEventHandler, std::shared_ptr<di::SignalBus> signalBus,
               std::shared_ptr<TierManager> tierManager,
               std::shared_ptr<ChooseOneController> chooseOneController,
               std::shared_ptr<ChooseOneDataConverter> chooseOneDataConverter);
    void SetEventAnalyticAdditionalVariables(const std::string& source) override;
    EventListsData::StringList GetPopupEventsStringParameters(const std::string& source,
                                                              bool isPopupOpen,
                                                              const std::string& itemID) override;

  private:
    std::shared_ptr<ChooseOneController> _chooseOneController;
    std::shared_ptr<ChooseOneDataConverter> _chooseOneDataConverter;
};

// Needs no data model: the controller and the converter are the only sources it holds beyond the
// base.
class PickOneBuyAllEventHandler final : public OffersEventHandler {
  public:
    PEV_INJECT(PickOneBuyAllEventHandler, std::shared_ptr<di::SignalBus> signalBus,
               std::shared_ptr<TierManager> tierManager,
               std::shared_ptr<PickOneBuyAllController> pickOneBuyAllController,
               std::shared_ptr<PickOneBuyAllDataConverter> pickOneBuyAllDataConverter);
    void SetEventAnalyticAdditionalVariables(const std::string& source) override;
    EventListsData::StringList GetPopupEventsStringParameters(const std::string& source,
                                                              bool isPopupOpen,
                                                              const std::string& itemID) override;

  private:
    std::shared_ptr<PickOneBuyAllController> _pickOneBuyAllController;
    std::shared_ptr<PickOneBuyAllDataConverter> _pickOneBuyAllDataConverter;
};

// Adds a list of longs to the popup events and holds the kind's data model besides controller and
// converter.
class GrowingEventHandler final : public OffersEventHandler {
  public:
    PEV_INJECT(GrowingEventHandler, std::shared_ptr<di::SignalBus> signalBus,
               std::shared_ptr<TierManager> tierManager,
               std::shared_ptr<GrowingController> growingController,
               std::shared_ptr<GrowingDataConverter> growingDataConverter,
               std::shared_ptr<GrowingDataModel> growingDataModel);
    void SetEventAnalyticAdditionalVariables(const std::string& source) override;
    EventListsData::StringList GetPopupEventsStringParameters(const std::string& source,
                                                              bool isPopupOpen,
                                                              const std::string& itemID) override;
    EventListsData::LongList GetPopupEventsLongParameters(bool isPopupOpen) override;

  private:
    std::shared_ptr<GrowingController> _growingController;
    std::shared_ptr<GrowingDataConverter> _growingDataConverter;
    // Shared, not copied, so that a value read during an event is the current one; copying it into
    // a field at construction would freeze it.
    std::shared_ptr<GrowingDataModel> _growingDataModel;
};

// Overrides the earn-currency hook but not the long list, so its popup events carry strings alone.
class BuyOneGetTwoEventHandler final : public OffersEventHandler {
  public:
    PEV_INJECT(BuyOneGetTwoEventHandler, std::shared_ptr<di::SignalBus> signalBus,
               std::shared_ptr<TierManager> tierManager,
               std::shared_ptr<BuyOneGetTwoController> buyOneGetTwoController,
               std::shared_ptr<BuyOneGetTwoDataConverter> buyOneGetTwoDataConverter,
               std::shared_ptr<BuyOneGetTwoDataModel> buyOneGetTwoDataModel);
    void SetEventAnalyticAdditionalVariables(const std::string& source) override;
    void SetEarnVirtualCurrencyVariables(const ConsumableData& consumableData) override;
    EventListsData::StringList GetPopupEventsStringParameters(const std::string& source,
                                                              bool isPopupOpen,
                                                              const std::string& itemID) override;

  private:
    std::shared_ptr<BuyOneGetTwoController> _buyOneGetTwoController;
    std::shared_ptr<BuyOneGetTwoDataConverter> _buyOneGetTwoDataConverter;
    std::shared_ptr<BuyOneGetTwoDataModel> _buyOneGetTwoDataModel;
};

// The one kind that overrides both the earn-currency hook and the long list.
class EnchantedPathEventHandler final : public OffersEventHandler {
  public:
    PEV_INJECT(EnchantedPathEventHandler, std::shared_ptr<di::SignalBus> signalBus,
               std::shared_ptr<TierManager> tierManager,
               std::shared_ptr<EnchantedPathController> enchantedPathController,
               std::shared_ptr<EnchantedPathDataConverter> enchantedPathDataConverter,
               std::shared_ptr<EnchantedPathDataModel> enchantedPathDataModel);
    void SetEventAnalyticAdditionalVariables(const std::string& source) override;
    void SetEarnVirtualCurrencyVariables(const ConsumableData& consumableData) override;
    EventListsData::StringList GetPopupEventsStringParameters(const std::string& source,
                                                              bool isPopupOpen,
                                                              const std::string& itemID) override;
    // Called with the open flag alone, so anything about a particular item has to come from the
    // controller, converter or model below.
    EventListsData::LongList GetPopupEventsLongParameters(bool isPopupOpen) override;

  private:
    std::shared_ptr<EnchantedPathController> _enchantedPathController;
    std::shared_ptr<EnchantedPathDataConverter> _enchantedPathDataConverter;
    std::shared_ptr<EnchantedPathDataModel> _enchantedPathDataModel;
};

}  // namespace pev
