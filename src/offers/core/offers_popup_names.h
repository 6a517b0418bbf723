#pragma once

namespace pev {

// The popups and screens of the offer kinds, and the popup after an offer purchase on the map.
struct OffersPopupNames {
    static constexpr const char* OffersGrowingPopupName = "Screen_LiveOpsOffers_GrowingOffer";
    static constexpr const char* OffersPurchaseCompletePopupName =
        "Popup_Offer_PurchaseComplete_Multiple";
    static constexpr const char* OffersChooseOnePopupName = "Screen_LiveOpsOffers_ChooseOne";
    static constexpr const char* OffersTraditionalPopupName = "Popup_LiveOpsOffers_Traditional";
    static constexpr const char* OffersEnchantedPathPopupName =
        "Screen_LiveOpsOffers_EnchantedPath";
    static constexpr const char* OffersPickOnePopupName = "Screen_LiveOpsOffers_PickOneBuyAll";
    static constexpr const char* OffersBuyOneGetTwoPopupName = "Screen_LiveOpsOffers_BuyOneGetTwo";
};

}  // namespace pev
