#pragma once

#include <array>

#include "startup/remote_data/path_data.h"

namespace pev {

// Where each kind's configuration comes from: the remote key, the cache file in the data
// folder (the frozen copy is the same name + "x") and the default resource.
struct OfferConfigPath {
    const char* RemoteConfigKey;
    const char* PersistentFileName;
    const char* ResourcesFilePath;

    PathData ToPathData() const {
        return PathData(PersistentFileName, RemoteConfigKey, ResourcesFilePath);
    }
};

struct OfferConfigPaths {
    static constexpr OfferConfigPath BuyOneGetTwo{"BuyOneGetTwoData", "bogtdj",
                                                  "Offers/BuyOneGetTwoData"};
    static constexpr OfferConfigPath ChooseOne{"ChooseOneData", "codj", "Offers/ChooseOneData"};
    static constexpr OfferConfigPath EnchantedPath{"EnchantedPathData", "epdj",
                                                   "Offers/EnchantedPathData"};
    static constexpr OfferConfigPath Growing{"GrowingOffersData", "grwdj",
                                             "Offers/GrowingOffersData"};
    static constexpr OfferConfigPath PickOneBuyAll{"PickOneBuyAllData", "pobadj",
                                                   "Offers/PickOneBuyAllData"};
    static constexpr OfferConfigPath Traditional{"TraditionalData", "tradj",
                                                 "Offers/TraditionalData"};

    // In the order the composition binds them.
    static constexpr std::array<OfferConfigPath, 6> All{BuyOneGetTwo, ChooseOne,     EnchantedPath,
                                                        Growing,      PickOneBuyAll, Traditional};
};

}  // namespace pev
