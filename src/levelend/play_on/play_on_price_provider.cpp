/*
 * Turns the play-on fail counter into a price taken from the initializer's current list.
 */
#include "levelend/play_on/play_on_price_provider.h"

#include <algorithm>

#include "platform/engine/debug.h"

namespace pev {

std::int32_t Vared3APlayOnPriceProvider::GetPlayOnPrice() {
    return GetPlayOnPriceBasedFailCount(_playOnCommonDataModel->GameFailCount());
}

std::int32_t Vared3APlayOnPriceProvider::GetPlayOnPriceBasedFailCount(int failCount) {
    auto data = _initializer ? _initializer->CurrentData() : nullptr;
    if (!data || data->PlayOnPrices.empty()) {
        engine::Debug::LogError(kNoPrices);
        return 0;
    }
    const auto& prices = data->PlayOnPrices;
    const auto count = static_cast<int>(prices.size());
    // With three prices, a counter of 0 gives position 1 and index 0, and 5 gives position 3 and
    // index 2. The empty check above keeps the upper bound at 1 or more, as clamp needs.
    const int position = std::clamp(failCount, 1, count);
    return prices[static_cast<std::size_t>(position - 1)];
}

}  // namespace pev
