#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/board/item_base.h"
#include "gameplay/level/level_item.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"

namespace pev::test {

// Item templates read into the asset library under test keys ("test_items/<name>"), each
// with the ItemBase on its root named after the key, as the naming rule of item templates
// asks. They are unloaded when the helper goes.
class ItemTemplates {
  public:
    ~ItemTemplates() {
        for (const auto& key : keys_) engine::AssetLibrary::Instance().Unload(key);
    }

    static std::string Key(const std::string& name) { return "test_items/" + name; }

    // The template's root ItemBase, loading the template on first use.
    ItemBase* Item(const std::string& name) {
        auto& library = engine::AssetLibrary::Instance();
        const std::string key = Key(name);
        if (!library.IsLoaded(key)) {
            library.LoadFromJson(
                key, nlohmann::json{
                         {"type", "ObjectTemplate"},
                         {"root", {{"name", name}, {"components", {{{"type", "ItemBase"}}}}}},
                     });
            keys_.push_back(key);
        }
        auto* prefab = library.LoadTemplate(key);
        return prefab && prefab->root() ? prefab->root()->GetComponent<ItemBase>() : nullptr;
    }

    LevelItem Entry(const std::string& name, int count, bool goal) {
        return LevelItem{engine::Ref<ItemBase>(Item(name)), count, goal};
    }

  private:
    std::vector<std::string> keys_;
};

}  // namespace pev::test
