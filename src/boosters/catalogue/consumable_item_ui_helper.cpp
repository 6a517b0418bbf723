/*
 * Resolves consumable names to display entries and turns change sets into the pairs that views
 * show. RebuildObjectReferences fills _objectReferences and _index together, and until it has run
 * every lookup comes back empty. On the way to a view, AddItem pairs an item's entry with its
 * amount, Collect does so for a chosen group of names, and ToTexts formats the amounts.
 * GetConsumableDataFromDictionary goes the opposite way, from an entry back to a named item.
 */
#include "boosters/catalogue/consumable_item_ui_helper.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "foundation/date/timer_formatter.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/player_data/consumable_item.h"
#include "platform/engine/debug.h"

namespace pev {
namespace {

// The names of the fixed groups, in the order views show them.
const std::vector<std::string_view> kVirtualCurrencyAndEnergy = {"VirtualCurrency",
                                                                 "UnlimitedEnergy"};
// The lists hold views of string literals, which live as long as the program.
const std::vector<std::string_view> kVirtualCurrency = {"VirtualCurrency"};
const std::vector<std::string_view> kEnergy = {"UnlimitedEnergy"};
const std::vector<std::string_view> kGameplayBoosters = {"GPBooster1", "GPBooster2", "GPBooster3",
                                                         "GPBooster4"};
const std::vector<std::string_view> kMenuPlayBoosters = {"MPPowerUp1", "MPPowerUp2", "MPPowerUp3"};
const std::vector<std::string_view> kUnlimitedMenuPlayBoosters = {
    "MPPowerUpUnlimited1", "MPPowerUpUnlimited2", "MPPowerUpUnlimited3"};
// Compared in this order.
const std::vector<std::string_view> kUnlimitedNames = {
    "UnlimitedEnergy", "MPPowerUpUnlimited3", "MPPowerUpUnlimited1", "MPPowerUpUnlimited2"};

}  // namespace

void ConsumableItemUIHelper::RebuildObjectReferences() {
    _objectReferences.clear();
    _index.clear();
    // With 5 keys and 4 values the fifth key is left out, without a log.
    const std::size_t count = std::min(keyData.size(), valueData.size());
    for (std::size_t i = 0; i < count; ++i) {
        auto found = _index.find(keyData[i]);
        if (found != _index.end()) {
            // Keys A, B, A with values x, y, z give A-z, B-y: the pair is overwritten in place, so
            // the positions in _index stay valid.
            _objectReferences[found->second].second = valueData[i];
            continue;
        }
        // The index goes in before the append, while size() is still the position the new pair
        // will get.
        _index.emplace(keyData[i], _objectReferences.size());
        _objectReferences.emplace_back(keyData[i], valueData[i]);
    }
}

// The map compares with std::less<>, so a string_view is looked up without building a string.
ConsumableItemObjectReference* ConsumableItemUIHelper::Find(std::string_view name) const {
    auto found = _index.find(name);
    return found == _index.end() ? nullptr : _objectReferences[found->second].second.Get();
}

void ConsumableItemUIHelper::AddItem(EntryAmounts& result, const ConsumableItem& item) {
    auto* entry = Find(item.Name());
    if (!entry) {
        engine::Debug::LogError(std::string(kLogPrefix) + "no entry for '" + item.Name() +
                                "', the item is not shown");
        return;
    }
    // Two names may share an entry, or one name may occur twice. Either way the view gets a single
    // pair: amounts of 100 and 50 show as 150, at the position of the first.
    for (auto& pair : result) {
        if (pair.first != entry) continue;
        engine::Debug::LogError(std::string(kLogPrefix) + "'" + item.Name() +
                                "' resolves to an entry already shown, its amount is added");
        pair.second += item.Amount();
        return;
    }
    result.emplace_back(entry, item.Amount());
}

// Keeps the order of the data, where Collect keeps the order of its names. usePile changes nothing
// here.
ConsumableItemDataHelper::EntryAmounts ConsumableItemUIHelper::GetConsumableItemByData(
    const ConsumableData& data, bool /*usePile*/) {
    EntryAmounts result;
    for (const auto& item : data.ConsumableItems)
        if (item) AddItem(result, *item);
    return result;
}

ConsumableItemDataHelper::EntryAmounts ConsumableItemUIHelper::Collect(
    const ConsumableData& data, const std::vector<std::string_view>& names) {
    EntryAmounts result;
    // Names form the outer loop, so data listing UnlimitedEnergy before VirtualCurrency still
    // yields the coins first when the names ask for that. Items outside the list are passed over
    // without a log.
    for (auto name : names)
        for (const auto& item : data.ConsumableItems)
            if (item && item->Name() == name) AddItem(result, *item);
    return result;
}

std::string ConsumableItemUIHelper::AmountText(const ConsumableItemObjectReference* reference,
                                               std::int64_t amount) const {
    // An unlimited entry's amount is a duration. It is narrowed to 32 bits for the formatter, so
    // it has to fit that range.
    if (IsUnlimited(reference))
        return TimerFormatter::GetFormattedTimeForReward(static_cast<std::int32_t>(amount));
    return std::to_string(amount);
}

ConsumableItemDataHelper::EntryTexts ConsumableItemUIHelper::ToTexts(
    const EntryAmounts& amounts) const {
    EntryTexts result;
    result.reserve(amounts.size());
    for (const auto& [entry, amount] : amounts)
        result.emplace_back(entry, AmountText(entry, amount));
    return result;
}

ConsumableItemDataHelper::EntryTexts ConsumableItemUIHelper::GetConsumableItemByDataString(
    const ConsumableData& data) {
    return ToTexts(GetConsumableItemByData(data, false));
}

// Unlike the overload for a whole set, an unknown name still yields a pair, with a null entry and
// an empty text, so callers have to check the entry.
ConsumableItemUIHelper::EntryText ConsumableItemUIHelper::GetConsumableItemByDataString(
    const ConsumableItem& item) {
    auto* entry = Find(item.Name());
    if (!entry) {
        engine::Debug::LogError(std::string(kLogPrefix) + "no entry for '" + item.Name() + "'");
        return {nullptr, std::string()};
    }
    return {entry, AmountText(entry, item.Amount())};
}

// Returns the first item that has an entry: an unknown one ahead of it is logged and skipped by
// AddItem.
ConsumableItemUIHelper::EntryText ConsumableItemUIHelper::GetConsumableItemByDataStringSingle(
    const ConsumableData& data) {
    auto all = GetConsumableItemByDataString(data);
    // Also reached when the set has items but none has an entry. The exception is logged, not
    // thrown.
    if (all.empty()) {
        engine::Debug::LogException(std::runtime_error(kEmptyDataMessage));
        return {nullptr, std::string()};
    }
    return all.front();
}

ConsumableData ConsumableItemUIHelper::GetConsumableDataFromDictionary(
    const ConsumableItemObjectReference* reference, std::int64_t amount) {
    ConsumableData data;
    // If several names share the entry, the first in catalogue order is returned. A null reference
    // matches nothing and ends in the log with an empty set.
    for (const auto& [name, entry] : _objectReferences) {
        if (!reference || entry.Get() != reference) continue;
        data.ConsumableItems.push_back(
            std::make_shared<ConsumableItem>(name, amount, ConsumableItem::kNoCap));
        return data;
    }
    engine::Debug::LogError(std::string(kLogPrefix) +
                            "the entry is not in the catalogue, nothing to commit");
    return data;
}

// Takes the first non-null item even if it has no entry, and doesn't move on to a known one. With
// no item at all the result is null and 0.
ConsumableItemUIHelper::EntryAmount ConsumableItemUIHelper::GetSingleGiftData(
    const ConsumableData& data) {
    for (const auto& item : data.ConsumableItems)
        if (item) return GetSingleGiftData(*item);
    return {nullptr, 0};
}

ConsumableItemUIHelper::EntryAmount ConsumableItemUIHelper::GetSingleGiftData(
    const ConsumableItem& item) {
    auto* entry = Find(item.Name());
    if (!entry)
        engine::Debug::LogError(std::string(kLogPrefix) + "no entry for '" + item.Name() + "'");
    // The amount is returned even when the entry is null.
    return {entry, item.Amount()};
}

std::string ConsumableItemUIHelper::GetSingleGiftDescription(const std::string& productId,
                                                             int count) {
    // The remove-ads product shows a translated label in place of a number.
    if (productId == kRemoveAdsProductId)
        return GetTranslationFromLocalizedTexts::GetLocalizedText(kRemoveAdsKey);
    return std::to_string(count);
}

int ConsumableItemUIHelper::GetConsumableDataCount(const ConsumableData& data) {
    // Counts list elements, not units, and null items too: 3 of one item and 2 of another give 2.
    return static_cast<int>(data.ConsumableItems.size());
}

bool ConsumableItemUIHelper::IsUnlimited(const ConsumableItemObjectReference* reference) const {
    // Without this check a null reference would equal the null that Find returns for a missing
    // name, and would count as unlimited.
    if (!reference) return false;
    // Entries are compared, not names, so any name sharing an entry with one of these counts as
    // unlimited too.
    for (auto name : kUnlimitedNames)
        if (Find(name) == reference) return true;
    return false;
}

// AmountText decides per entry, so coins come out as a plain number and unlimited energy as a
// reward time.
ConsumableItemDataHelper::EntryTexts ConsumableItemUIHelper::GetVirtualCurrencyAndEnergyData(
    const ConsumableData& data) {
    return ToTexts(Collect(data, kVirtualCurrencyAndEnergy));
}

ConsumableItemDataHelper::EntryTexts ConsumableItemUIHelper::GetVirtualCurrencyData(
    const ConsumableData& data) {
    return ToTexts(Collect(data, kVirtualCurrency));
}

ConsumableItemDataHelper::EntryTexts ConsumableItemUIHelper::GetEnergyData(
    const ConsumableData& data) {
    return ToTexts(Collect(data, kEnergy));
}

ConsumableItemDataHelper::EntryTexts ConsumableItemUIHelper::GetGameplayBoostersData(
    const ConsumableData& data) {
    return ToTexts(Collect(data, kGameplayBoosters));
}

ConsumableItemDataHelper::EntryTexts ConsumableItemUIHelper::GetMenuPlayBoostersData(
    const ConsumableData& data) {
    return ToTexts(Collect(data, kMenuPlayBoosters));
}

ConsumableItemDataHelper::EntryTexts ConsumableItemUIHelper::GetUnlimitedMenuPlayBoostersData(
    const ConsumableData& data) {
    return ToTexts(Collect(data, kUnlimitedMenuPlayBoosters));
}

ConsumableItemDataHelper::EntryTexts
ConsumableItemUIHelper::GetConsumableWithoutVirtualCurrencyAndEnergyData(
    const ConsumableData& data) {
    // Works on a copy, as the group lists are shared. The result is 4 + 3 + 3 = 10 names: gameplay
    // boosters, then menu power-ups, then their unlimited forms.
    std::vector<std::string_view> names = kGameplayBoosters;
    names.insert(names.end(), kMenuPlayBoosters.begin(), kMenuPlayBoosters.end());
    names.insert(names.end(), kUnlimitedMenuPlayBoosters.begin(), kUnlimitedMenuPlayBoosters.end());
    return ToTexts(Collect(data, names));
}

}  // namespace pev
