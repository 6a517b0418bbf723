/*
 * Copies the path's steps into one list and builds a layout of indexes over it. Lookups take two
 * routes: by step number, counted from the start tier in the saved model, or by tier level, which
 * picks a paid step for products and discounts.
 */
#include "offers/kinds/enchanted_path/enchanted_path_data.h"

#include <fmt/format.h>

#include "offers/core/offer_discount.h"
#include "platform/engine/debug.h"

namespace pev {

EnchantedPathDataConverter::EnchantedPathDataConverter(
    std::shared_ptr<EnchantedPathCurrentDataProvider> provider,
    std::shared_ptr<EnchantedPathDataModel> enchantedPathDataModel,
    const engine::ObjectTemplate* mapButtonTemplate)
    : KindDataConverter(std::move(provider), mapButtonTemplate),
      _enchantedPathDataModel(std::move(enchantedPathDataModel)) {
    // Runs after the members are constructed, since InitOfferBasesDict fills the list and the
    // layout.
    BuildIndex();
}

void EnchantedPathDataConverter::InitOfferBasesDict(
    EnchantedPathCurrentDataProvider& currentDataProvider) {
    _enchantedPathBasesList.clear();
    for (const auto& step : currentDataProvider.GetCurrentData().EnchantedPathOfferTierList)
        _enchantedPathBasesList.push_back(step.Copy());
    // The layout holds positions in the list, so it has to be rebuilt whenever the list changes.
    _layout = EnchantedPathLayout::Build(_enchantedPathBasesList);
}

const EnchantedPathOfferTierModel* EnchantedPathDataConverter::GetOfferStep(int stepNumber) const {
    // The start tier is read at each call, so a reset moves the path's beginning without a
    // rebuild.
    const std::size_t index =
        _layout.StepIndex(_enchantedPathDataModel->CurrentEnchantedPathStartTier(), stepNumber);
    return index == EnchantedPathLayout::kNone ? nullptr : &_enchantedPathBasesList[index];
}

std::vector<const EnchantedPathOfferTierModel*> EnchantedPathDataConverter::GetOfferSteps(
    int stepNumber) const {
    // The result has three entries in every case; steps the path lacks are null, so test each
    // before use.
    return {GetOfferStep(stepNumber), GetOfferStep(stepNumber + 1), GetOfferStep(stepNumber + 2)};
}

const EnchantedPathOfferTierModel* EnchantedPathDataConverter::PaidStep(int tierLevel) const {
    // Tier levels count paid steps from 1. If paidSteps were {1, 4}, tier 2 would give list entry
    // 4, and tiers 0 and 3 null.
    if (tierLevel < 1 || tierLevel > static_cast<int>(_layout.paidSteps.size())) return nullptr;
    return &_enchantedPathBasesList[_layout.paidSteps[static_cast<std::size_t>(tierLevel - 1)]];
}

std::shared_ptr<IAPOffersProduct> EnchantedPathDataConverter::GetOfferProduct(int tierLevel) {
    const auto* step = PaidStep(tierLevel);
    if (!step) {
        engine::Debug::LogError(fmt::format(
            "EnchantedPathDataConverter | The path has no paid step for tier {0}.", tierLevel));
        return nullptr;
    }
    return MakeOfferProduct(step->TieredOffer.TieredOffer, step->ConsumableData);
}

DiscountModel EnchantedPathDataConverter::GetOfferDiscountModel(int tierLevel) {
    const auto* step = PaidStep(tierLevel);
    return MakeDiscountModel(step ? step->TieredOffer.TieredOffer.DiscountPercentage : 0.0f);
}

}  // namespace pev
