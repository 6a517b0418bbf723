#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/json_fields.h"

namespace pev {

// One catalogue entry: what a new player starts with, the cap and whether the amount is a
// timed end instead of a count.
struct ConsumableItemModel {
    std::string Name;
    std::int64_t StartAmount = 0;
    bool IsUnlimited = false;
    std::int64_t MaxCount = -1;

    PEV_JSON_FIELDS(ConsumableItemModel, Name, StartAmount, IsUnlimited, MaxCount)
};

// The catalogue as shipped: a version (raised when entries or caps change for existing
// players) and the entries in order.
struct ConsumableItemNamesModel {
    int Version = 0;
    std::vector<ConsumableItemModel> ConsumableItems;

    PEV_JSON_FIELDS(ConsumableItemNamesModel, Version, ConsumableItems)
};

// The consumable catalogue, read from the built-in resource "ConsumableNames" on first use
// and cached for the run. Main thread only.
class ConsumableItemNames {
  public:
    static constexpr const char* CONSUMABLE_NAMES_FILENAME = "ConsumableNames";
    static constexpr const char* kReadFailedLog =
        "ConsumableItemNames | ConsumableNames.json not found at resources folder. Please create "
        "a new json file from ConsumableNames.example at resources folder.";

    // The cached catalogue, read on first use.
    static ConsumableItemNamesModel Model();
    static void SetModel(ConsumableItemNamesModel model);
    // The cached entries; while nothing usable is cached (never read, or read empty after a
    // failure) the resource is read again first.
    static std::vector<ConsumableItemModel> AllItems();
    // Reads and parses the text resource; any failure is logged and gives an empty
    // catalogue (version 0, no entries). As with every plain-field read, a field of the wrong
    // kind keeps its default; each such field is logged as a warning.
    static ConsumableItemNamesModel ReadFile(const std::string& fileName);

    // Forgets the cached catalogue, as at the start of a run.
    static void ResetCache();

  private:
    static std::optional<ConsumableItemNamesModel>& Cache();
};

}  // namespace pev
