#pragma once

#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/asset_library.h"

namespace pev::test {

// The one goal kind of a level that names no items of its own: three of a bare item
// template, loaded into the asset library when first asked for (again after a test unloaded
// it), so that the level passes the format's checks.
inline std::string PlayableItems() {
    constexpr const char* kKey = "test_items/Item_Default";
    auto& library = engine::AssetLibrary::Instance();
    if (!library.IsLoaded(kKey)) {
        library.LoadFromJson(
            kKey,
            nlohmann::json{
                {"type", "ObjectTemplate"},
                {"root", {{"name", "Item_Default"}, {"components", {{{"type", "ItemBase"}}}}}},
            });
    }
    return fmt::format(R"([{{"item": {{"asset": "{}"}}, "itemCount": 3, "isItemInGoal": true}}])",
                       kKey);
}

// A level document with every field the level format asks for; `items` is the JSON list of
// entries.
inline std::string LevelDocument(int number, int version = 1, int endTime = 60,
                                 const std::string& items = PlayableItems()) {
    return fmt::format(R"({{"type": "ScriptableLevelVared3A",
                          "fields": {{"LevelNumber": {}, "VersionNumber": {},
                                      "LevelEndTime": {}, "LevelItems": {}}}}})",
                       number, version, endTime, items);
}

}  // namespace pev::test
