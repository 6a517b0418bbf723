/*
 * Turns a campaign popup's opening and button clicks into analytics events, and writes localised
 * reward texts. PopupOpenActions sends the open event at once and subscribes to the button; both
 * ways run through the hooks of the derived class, which add the popup type, and then through
 * SendPopupEvent, which adds the level data and hands one EventData to the sink. Without a sink or
 * a sender nothing is sent and the popup carries on.
 */
#include "live_features/rewarded_campaign/analytics/campaign_system_events.h"

#include <exception>
#include <utility>

#include "ads_analytics/handlers/popup_events_handler.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "platform/engine/debug.h"

namespace pev {

CampaignSystemEventSender::CampaignSystemEventSender(std::shared_ptr<CoreDataModel> coreDataModel,
                                                     di::Optional<IAnalyticsEvent> analytics)
    : _coreDataModel(std::move(coreDataModel)), _analytics(std::move(analytics).Get()) {}

void CampaignSystemEventSender::PopupOpenEvent(const std::string& popupType,
                                               const std::string& itemId,
                                               const std::string& itemName) {
    SendPopupEvent(PopupEventsHandler::kPopupOpen, popupType, itemId, itemName);
}

void CampaignSystemEventSender::PopupClickEvent(const std::string& popupType,
                                                const std::string& itemId,
                                                const std::string& itemName) {
    SendPopupEvent(PopupEventsHandler::kPopupClick, popupType, itemId, itemName);
}

// The level figures are read at the moment of sending, so a click reports the level at the click,
// not at the opening. Without a core model they go out as 0; the level name parameter is 0 in
// either case.
void CampaignSystemEventSender::SendPopupEvent(const std::string& eventName,
                                               const std::string& popupType,
                                               const std::string& itemId,
                                               const std::string& itemName) {
    if (!_analytics) return;
    const auto* core = _coreDataModel.get();
    const EventData data(eventName,
                         {{kType, popupType}, {kItemId, itemId}, {kRewardedName, itemName}},
                         {{AnalyticsNames::kLevelNameParameter, 0},
                          {AnalyticsNames::kLevelParameter, core ? core->CurrentLevel() : 0},
                          {kRevisionNumber, core ? core->CurrentLevelRevision() : 0},
                          {kSubLevel, core ? core->CurrentLevelSubLevels() : 0}},
                         {});
    // Whatever the sink throws is logged and goes no further, so failing analytics cannot break
    // the popup or its button handler.
    try {
        _analytics->SendEvent(data);
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
}

void CampaignSystemEventBehaviour::PopupOpenActions(const KestrovaIAPPackageProductSO* data,
                                                    const std::string& itemName) {
    SendOnPopupOpenEvent(data, itemName);
    if (auto* button = clickButton.Get()) {
        // The handler copies itemName but keeps data as a plain pointer, so the product has to
        // outlive the subscription.
        clicks_.push_back(button->onClick.Subscribe(
            [this, data, itemName] { SendOnPopupClickEvent(data, itemName); }));
    }
}

// The product is unused and the item id goes out empty; itemName tells the campaigns apart.
void RewardedCampaignSystemEventBehaviour::SendOnPopupOpenEvent(const KestrovaIAPPackageProductSO*,
                                                                const std::string& itemName) {
    if (_campaignSystemEventSender)
        _campaignSystemEventSender->PopupOpenEvent(kPopupType, "", itemName);
}

void RewardedCampaignSystemEventBehaviour::SendOnPopupClickEvent(const KestrovaIAPPackageProductSO*,
                                                                 const std::string& itemName) {
    if (_campaignSystemEventSender)
        _campaignSystemEventSender->PopupClickEvent(kPopupType, "", itemName);
}

void CampaignSystemStaticCampaignRewardContentLocalization::Start() {
    // Number and translation are joined with no space: 5 and a translation of "h" give "5h".
    for (const auto& model : localizationModelsList) {
        if (auto* text = model.valueText.Get())
            text->SetText(
                std::to_string(model.value) +
                GetTranslationFromLocalizedTexts::GetLocalizedText(model.localizationKey));
    }
}

}  // namespace pev
