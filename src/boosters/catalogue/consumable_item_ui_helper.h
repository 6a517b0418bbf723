#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/ref.h"
#include "ui/catalogue/consumable_item_data_helper.h"

namespace pev {

class ConsumableItem;

// The consumable display catalogue: consumable name to its picture, flying template and
// flight tunings. Stored as two parallel lists; the name map is rebuilt from them on load.
class ConsumableItemUIHelper : public ConsumableItemDataHelper {
  public:
    static constexpr const char* kAssetKey = "catalogue/ConsumableItemUIHelper";
    static constexpr const char* kRemoveAdsProductId = "kestro_501_removeads";
    static constexpr const char* kRemoveAdsKey = "Remove Ads";
    static constexpr const char* kEmptyDataMessage =
        "Exception! ConsumableData is empty. Cannot get first element from empty dictionary!";
    static constexpr const char* kLogPrefix = "ConsumableItemUIHelper | ";

    using EntryText = std::pair<ConsumableItemObjectReference*, std::string>;
    using EntryAmount = std::pair<ConsumableItemObjectReference*, std::int64_t>;

    std::vector<std::string> keyData;
    std::vector<engine::Ref<ConsumableItemObjectReference>> valueData;

    void OnLoaded() override { RebuildObjectReferences(); }
    // Pairs the lists up to the shorter one; a repeated key keeps its last value and its
    // first position.
    void RebuildObjectReferences();
    // Name to entry, in insertion order.
    const std::vector<std::pair<std::string, engine::Ref<ConsumableItemObjectReference>>>&
    ObjectReferences() const {
        return _objectReferences;
    }
    // The entry of a name, or null.
    ConsumableItemObjectReference* Find(std::string_view name) const;

    EntryAmounts GetConsumableItemByData(const ConsumableData& data, bool usePile) override;
    EntryTexts GetConsumableItemByDataString(const ConsumableData& data) override;
    EntryText GetConsumableItemByDataString(const ConsumableItem& item);
    EntryText GetSingleItemDataString(const ConsumableItem& item) {
        return GetConsumableItemByDataString(item);
    }
    EntryText GetConsumableItemByDataStringSingle(const ConsumableData& data);
    ConsumableData GetConsumableDataFromDictionary(const ConsumableItemObjectReference* reference,
                                                   std::int64_t amount) override;
    EntryAmount GetSingleGiftData(const ConsumableData& data);
    EntryAmount GetSingleGiftData(const ConsumableItem& item);
    static std::string GetSingleGiftDescription(const std::string& productId, int count);
    static int GetConsumableDataCount(const ConsumableData& data);
    bool IsUnlimited(const ConsumableItemObjectReference* reference) const override;

    EntryTexts GetVirtualCurrencyAndEnergyData(const ConsumableData& data);
    EntryTexts GetVirtualCurrencyData(const ConsumableData& data);
    EntryTexts GetEnergyData(const ConsumableData& data);
    EntryTexts GetGameplayBoostersData(const ConsumableData& data);
    EntryTexts GetMenuPlayBoostersData(const ConsumableData& data);
    EntryTexts GetUnlimitedMenuPlayBoostersData(const ConsumableData& data);
    EntryTexts GetConsumableWithoutVirtualCurrencyAndEnergyData(const ConsumableData& data);

    // The text a view shows for an entry's amount: the reward time for unlimited entries.
    std::string AmountText(const ConsumableItemObjectReference* reference,
                           std::int64_t amount) const;

  private:
    // The items of `data` whose names are listed, by the order of `names`; a name without
    // an entry is logged and skipped, a repeated entry adds to its pair.
    EntryAmounts Collect(const ConsumableData& data, const std::vector<std::string_view>& names);
    void AddItem(EntryAmounts& result, const ConsumableItem& item);
    EntryTexts ToTexts(const EntryAmounts& amounts) const;

    std::vector<std::pair<std::string, engine::Ref<ConsumableItemObjectReference>>>
        _objectReferences;
    std::map<std::string, std::size_t, std::less<>> _index;
};

}  // namespace pev
