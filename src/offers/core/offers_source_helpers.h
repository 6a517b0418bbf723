#pragma once

#include <string>

namespace pev {

// The "popup_source" texts of the offer and banner analytics: a section, "_", the place.
struct OffersSourceHelpers {
    // The kind's section; "" for a name that is not a kind.
    static std::string GetOfferTypeSection(const std::string& typeName);
    static std::string GetOffersSource(const std::string& source, const std::string& typeName) {
        return GetOfferTypeSection(typeName) + "_" + source;
    }
    static std::string GetBannerTypeSection(const std::string& bannerTypeModelString);
    static std::string GetBannersSource(const std::string& typeSection,
                                        const std::string& bannerTypeModel) {
        return typeSection + "_banner_" + GetBannerTypeSection(bannerTypeModel);
    }
};

}  // namespace pev
