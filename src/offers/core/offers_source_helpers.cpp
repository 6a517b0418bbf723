/*
 * Turns an offer kind's name or a banner type's name into its section text, each from its own
 * constant table, through one shared linear search. An unknown name gives "", so GetOffersSource
 * with source "shop" then returns "_shop".
 */
#include "offers/core/offers_source_helpers.h"

#include <utility>

#include "offers/core/offer_kind_names.h"

namespace pev {
namespace {

// N is deduced from the array, so adding a row to a table needs no count changed.
template <std::size_t N>
std::string SectionOf(const std::pair<const char*, const char*> (&table)[N],
                      const std::string& name) {
    // `name` is a std::string, so == compares the text, not the pointers, and case matters.
    for (const auto& [key, section] : table)
        if (name == key) return section;
    return "";
}

}  // namespace

std::string OffersSourceHelpers::GetOfferTypeSection(const std::string& typeName) {
    static constexpr std::pair<const char*, const char*> kSections[] = {
        {OfferKindNames::BuyOneGetTwo, "buyonegettwo"},
        {OfferKindNames::ChooseOne, "chooseone"},
        {OfferKindNames::EnchantedPath, "enchantedpath"},
        {OfferKindNames::Growing, "growingoffer"},
        {OfferKindNames::PickOneBuyAll, "pickonebuyall"},
        {OfferKindNames::Traditional, "traditional"}};
    return SectionOf(kSections, typeName);
}

std::string OffersSourceHelpers::GetBannerTypeSection(const std::string& bannerTypeModelString) {
    static constexpr std::pair<const char*, const char*> kSections[] = {
        {"Normal", "normal"},
        {"HardLevel", "hard"},
        {"VeryHardLevel", "veryhard"},
        {"Life", "life"}};
    return SectionOf(kSections, bannerTypeModelString);
}

}  // namespace pev
