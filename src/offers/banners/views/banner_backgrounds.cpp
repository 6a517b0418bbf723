/*
 * Looks up the background template that suits the banner's price and instantiates it once, when
 * the component starts; a pair that changes later does not replace it.
 */
#include "offers/banners/views/banner_backgrounds.h"

#include <utility>

#include "platform/engine/debug.h"

namespace pev {

const engine::ObjectTemplate* BannerBgHelperSO::GetBannerBg(BannersPriceType priceType) const {
    // The first entry for a price type wins; later duplicates are not reached.
    for (const auto& entry : _bannerTypeBgDictionary)
        if (entry.priceType == priceType) return entry.background.Get();
    return nullptr;
}

void BgBannerInitializer::Construct(std::shared_ptr<BannersSystemController> controller) {
    _bannersSystemController = std::move(controller);
}

void BgBannerInitializer::Start() {
    const BannerBgHelperSO* helper = _bannerBgHelper.Get();
    if (!helper) {
        engine::Debug::LogError("BgBannerInitializer | No background helper is set.", this);
        return;
    }
    const engine::ObjectTemplate* bg = nullptr;
    // The life case comes first and needs no controller.
    if (_bannerLifeActive) {
        bg = helper->_lifeBannerRewards.Get();
    } else if (_bannersSystemController) {
        bg = helper->GetBannerBg(_bannersSystemController->GetCurrentBannerTypeModel().PriceType);
    }
    // Null here covers an empty life picture, a price type without a background and a missing
    // controller.
    if (!bg) {
        engine::Debug::LogError("BgBannerInitializer | The banner has no background to show.",
                                this);
        return;
    }
    bg->Instantiate(_instantiateParent.Get());
}

}  // namespace pev
