/*
 * Indexes the banner configuration once, in the constructor, and answers later questions from that
 * map. The other getters all go through GetBannerData, so a missing pair is logged in one place
 * and each getter then returns its own neutral value.
 */
#include "offers/banners/banners_data_converter.h"

#include <fmt/format.h>

#include "offers/core/offer_discount.h"
#include "platform/engine/debug.h"

namespace pev {

BannersDataConverter::BannersDataConverter(
    std::shared_ptr<BannersCurrentDataProvider> bannersCurrentDataProvider)
    : _bannersCurrentDataProvider(std::move(bannersCurrentDataProvider)) {
    // Tests the field, since the parameter was moved from and is empty by now. Without a provider
    // the map stays empty and every lookup logs and misses.
    if (!_bannersCurrentDataProvider) return;
    // Has to precede GetCurrentData: this step adopts the data that the loop indexes.
    _bannersCurrentDataProvider->SaveToJson();
    // The configuration check lets no pair through twice; emplace keeps the first anyway.
    for (const BannersCommon& entry : _bannersCurrentDataProvider->GetCurrentData().BannersList)
        _bannersBasesDict.emplace(
            std::pair(entry.BannerTypeModel.BannerType, entry.BannerTypeModel.PriceType),
            entry.Copy());
}

// The pointer leads into the map, which does not change after construction, so it stays valid as
// long as the converter lives. Callers must not delete it.
const BannersCommon* BannersDataConverter::GetBannerData(const BannerTypeModel& model) const {
    auto it = _bannersBasesDict.find(std::pair(model.BannerType, model.PriceType));
    if (it != _bannersBasesDict.end()) return &it->second;
    engine::Debug::LogError(fmt::format(kNoEntry, BannersTypeName(model.BannerType),
                                        BannersPriceTypeName(model.PriceType)));
    return nullptr;
}

std::shared_ptr<IAPPlayOnBannersProduct> BannersDataConverter::GetPlayOnBannerProduct(
    const BannerTypeModel& model) const {
    return MakeProduct<IAPPlayOnBannersProduct>(model);
}

std::shared_ptr<IAPLifeBannersProduct> BannersDataConverter::GetLifeBannerProduct(
    const BannerTypeModel& model) const {
    return MakeProduct<IAPLifeBannersProduct>(model);
}

// A missing entry counts as a 0 percent discount.
BannersDataConverter::DiscountModel BannersDataConverter::GetBannerDiscountModel(
    const BannerTypeModel& model) const {
    const BannersCommon* entry = GetBannerData(model);
    // The pev:: prefix is needed because the nested DiscountModel hides the shared one here.
    const pev::DiscountModel shared =
        MakeDiscountModel(entry ? entry->BannerBase.DiscountPercentage : 0.0f);
    return {shared.HasDiscount, shared.DiscountPercentage};
}

// An empty result can mean a missing pair or an empty key in the entry; only the former is logged.
std::string BannersDataConverter::GetBannerLocalizedHeaderKey(const BannerTypeModel& model) const {
    const BannersCommon* entry = GetBannerData(model);
    return entry ? entry->PopupHeaderLocalizationKey : std::string();
}

std::string BannersDataConverter::GetBannerLocalizedSloganKey(const BannerTypeModel& model) const {
    const BannersCommon* entry = GetBannerData(model);
    return entry ? entry->PopupSloganLocalizationKey : std::string();
}

std::string BannersDataConverter::GetFeatureType(const BannerTypeModel& model) const {
    const BannersCommon* entry = GetBannerData(model);
    return entry ? entry->FeatureType : std::string();
}

}  // namespace pev
