/*
 * Holds the offer kinds' names and one array that ranks them.
 */
#pragma once

#include <array>

namespace pev {

// The kind names, in the selection's priority (first = highest).
struct OfferKindNames {
    static constexpr const char* BuyOneGetTwo = "BuyOneGetTwoController";
    static constexpr const char* ChooseOne = "ChooseOneController";
    static constexpr const char* EnchantedPath = "EnchantedPathController";
    static constexpr const char* Growing = "GrowingController";
    static constexpr const char* PickOneBuyAll = "PickOneBuyAllController";
    static constexpr const char* Traditional = "TraditionalController";

    // Moving an entry changes its priority. A new name also needs a larger size; a size beyond the
    // list would leave null pointers at the end.
    static constexpr std::array<const char*, 6> InPriority{
        BuyOneGetTwo, ChooseOne, EnchantedPath, Growing, PickOneBuyAll, Traditional};
};

}  // namespace pev
