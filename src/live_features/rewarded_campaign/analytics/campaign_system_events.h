/*
 * Declares the analytics side of the campaign popups: a sender that builds the events, and
 * behaviours that call it when a popup opens or its button is clicked. The abstract behaviour
 * holds the flow and the click subscriptions, a derived class supplies the popup type through two
 * hooks, and the injected sender does the sending. A separate behaviour fills fixed reward texts
 * and shares no state with the rest.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/models/core_data_model.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "purchases/products/kestrova_products.h"
#include "startup/signals/event_data.h"

namespace pev {

// The campaign popups' open and click events on the game's main analytics sink.
class CampaignSystemEventSender {
  public:
    // These strings are the parameter keys that go out with the event, so changing one changes the
    // data that is received, not just a name in the code. Their spelling follows two styles and
    // has to stay exact.
    static constexpr const char* kType = "type";
    static constexpr const char* kItemId = "item_id";
    static constexpr const char* kRewardedName = "rewarded_name";
    static constexpr const char* kRevisionNumber = "RevisionNumber";
    static constexpr const char* kSubLevel = "SubLevel";

    // The sink is optional: without one the sender is still built, and its calls do nothing.
    PEV_INJECT(CampaignSystemEventSender, std::shared_ptr<CoreDataModel> coreDataModel,
               di::Optional<IAnalyticsEvent> analytics);

    void PopupOpenEvent(const std::string& popupType, const std::string& itemId,
                        const std::string& itemName);
    void PopupClickEvent(const std::string& popupType, const std::string& itemId,
                         const std::string& itemName);
    void SendPopupEvent(const std::string& eventName, const std::string& popupType,
                        const std::string& itemId, const std::string& itemName);

  private:
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<IAnalyticsEvent> _analytics;
};

// A campaign popup's analytics: one open event per PopupOpenActions, and its button's clicks.
class CampaignSystemEventBehaviour : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> clickButton;
    // Filled by injection through PEV_INJECT_FIELDS; the rewarded campaign's hooks test it for
    // null before use.
    std::shared_ptr<CampaignSystemEventSender> _campaignSystemEventSender;

    void PopupOpenActions(const KestrovaIAPPackageProductSO* data, const std::string& itemName);

  protected:
    // The base passes product and name through unchanged; the derived class decides which of them
    // reach the event.
    virtual void SendOnPopupOpenEvent(const KestrovaIAPPackageProductSO* data,
                                      const std::string& itemName) = 0;
    virtual void SendOnPopupClickEvent(const KestrovaIAPPackageProductSO* data,
                                       const std::string& itemName) = 0;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&CampaignSystemEventBehaviour::_campaignSystemEventSender))

    std::vector<Subscription> clicks_;
};

class RewardedCampaignSystemEventBehaviour : public CampaignSystemEventBehaviour {
  public:
    static constexpr const char* kPopupType = "campaign_rewarded";

  protected:
    void SendOnPopupOpenEvent(const KestrovaIAPPackageProductSO* data,
                              const std::string& itemName) override;
    void SendOnPopupClickEvent(const KestrovaIAPPackageProductSO* data,
                               const std::string& itemName) override;
};

// Fixed reward texts: each value followed by its localised unit, written once at start.
struct CampaignRewardContentLocalizationModel {
    std::int32_t value = 0;
    engine::Ref<engine::Text> valueText;
    std::string localizationKey;
};

class CampaignSystemStaticCampaignRewardContentLocalization : public engine::Behaviour {
  public:
    // Entries whose valueText is not set are passed over at start.
    std::vector<CampaignRewardContentLocalizationModel> localizationModelsList;

  protected:
    void Start() override;
};

}  // namespace pev
