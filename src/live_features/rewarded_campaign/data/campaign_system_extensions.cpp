/*
 * Flattens a campaign's reward tree into a list of consumables, converts between days and seconds,
 * and trims text for the number parser in the header. The functions are static and keep no state
 * between calls.
 */
#include "live_features/rewarded_campaign/data/campaign_system_extensions.h"

#include "foundation/date/timer_formatter.h"
#include "foundation/player_data/consumable_names.h"

namespace pev {

// Pairs each leaf's min with its consumable name and keeps the non-zero ones. With VirtualCurrency
// 100, Energy 2 and the rest 0, the result has two items, the currency first.
ConsumableData CampaignSystemExtensions::GetProductConsumableData(const Guaranteed& guaranteed) {
    const auto& c = guaranteed.currencies;
    const auto& i = guaranteed.items;
    const auto& e = guaranteed.energies;
    // Row order is the order of the items. A leaf added to the reward tree is not granted until it
    // has a row here.
    const std::pair<const char*, std::int32_t> leaves[] = {
        {ConsumableNames::VirtualCurrency, c.VirtualCurrency.min},
        {ConsumableNames::MetaCurrency, c.MetaCurrency.min},
        {ConsumableNames::GPBooster1, i.GPBooster1.min},
        {ConsumableNames::GPBooster2, i.GPBooster2.min},
        {ConsumableNames::GPBooster3, i.GPBooster3.min},
        {ConsumableNames::GPBooster4, i.GPBooster4.min},
        {ConsumableNames::MPPowerUp1, i.MPPowerUp1.min},
        {ConsumableNames::MPPowerUp2, i.MPPowerUp2.min},
        {ConsumableNames::MPPowerUp3, i.MPPowerUp3.min},
        {ConsumableNames::Energy, e.Energy.min},
        {ConsumableNames::UnlimitedEnergy, e.UnlimitedEnergy.min},
        {ConsumableNames::MPPowerUpUnlimited1, e.MPPowerUpUnlimited1.min},
        {ConsumableNames::MPPowerUpUnlimited2, e.MPPowerUpUnlimited2.min},
        {ConsumableNames::MPPowerUpUnlimited3, e.MPPowerUpUnlimited3.min},
    };
    ConsumableData data;
    for (const auto& [name, amount] : leaves) {
        if (auto item = GetConsumableItem(name, amount))
            data.ConsumableItems.push_back(std::make_shared<ConsumableItem>(*item));
    }
    return data;
}

std::optional<ConsumableItem> CampaignSystemExtensions::GetConsumableItem(const std::string& name,
                                                                          std::int32_t value) {
    // Zero stands for a leaf that the document left out, so it makes no item.
    if (value == 0) return std::nullopt;
    return ConsumableItem(name, value, -1);
}

std::int64_t CampaignSystemExtensions::DayToSecond(float dayCount) {
    if (dayCount == 0) return 0;
    // The cast cuts off any fraction of a second: 1.5 days gives 129600. Float arithmetic holds
    // whole seconds exactly up to 16777216, about 194 days; longer spans may be rounded.
    return static_cast<std::int64_t>(dayCount * 24.0f * 60.0f * 60.0f);
}

float CampaignSystemExtensions::SecondToDay(float secondCount) {
    if (secondCount == 0) return 0;
    // Keeps the fraction of a day: 43200 seconds gives 0.5.
    return secondCount / 86400.0f;
}

std::string CampaignSystemExtensions::GetFormattedTimerStringWithDays(std::int64_t seconds) {
    return TimerFormatter::GetFormattedTimerStringWithDays(seconds);
}

// The result is a view into the caller's text, so that text must stay alive while the result is
// used. Tabs are not separators for ParseInputData, so a piece may still carry them when it gets
// here.
std::string_view CampaignSystemExtensions::Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\n\r\v\f");
    // Blank text has no first character to cut from, so it must leave before the length is
    // computed.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\n\r\v\f");
    return text.substr(first, last - first + 1);
}

}  // namespace pev
