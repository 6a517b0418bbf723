#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/level/i_editable_level.h"
#include "gameplay/level/level_item.h"
#include "platform/engine/data_asset.h"

namespace pev {

// The level asset of this game, one per level under the content key "Level_{0}". A data-asset
// document of the assets folder or of a downloaded bundle:
//   {"type": "ScriptableLevelVared3A", "fields": {"LevelNumber": 7, "VersionNumber": 2,
//    "LevelEndTime": 120, "LevelItems": [{"item": {"asset": "items/Item_Apple"},
//    "itemCount": 9, "isItemInGoal": true}]}}
// The game never writes the fields at run time.
class ScriptableLevelVared3A : public engine::DataAsset, public IEditableLevel {
  public:
    static constexpr const char* kTypeName = "ScriptableLevelVared3A";

    std::int32_t LevelNumber() const override { return _levelNumber; }
    std::int32_t VersionNumber() const override { return _versionNumber; }
    // A level of this game has no sub-levels.
    std::int32_t FieldCount() const override { return 1; }
    // The level's time limit in seconds; the level timer starts from it.
    std::int32_t LevelEndTime() const { return _levelEndTime; }
    // The item kinds in id order. Readers get the list itself.
    std::vector<LevelItem>& LevelItems() { return _levelItems; }
    const std::vector<LevelItem>& LevelItems() const { return _levelItems; }

    void LoadData(std::int32_t levelNumber, std::int32_t versionNumber) override;
    void LoadData(std::int32_t levelNumber, std::int32_t versionNumber,
                  std::vector<LevelItem> levelItems);

    // Registers the type with the engine and its loader with the content system, once. It
    // runs from the gameplay folder's RegisterTypes; calling it again does nothing.
    static void RegisterAssetType();

    // The shortest time limit: the star count of a win needs a third of it to be whole.
    static constexpr std::int32_t kMinLevelEndTime = 3;
    // The most items one board holds.
    static constexpr std::int64_t kMaxTotalItemCount = 300;
    // Equal items leave the holder bar in groups of this many.
    static constexpr std::int32_t kItemsPerMatch = 3;

    // Reads a level document; throws engine::AssetFormatError naming the key and the field
    // when it is not one. Every field must be present with its type; LevelNumber is at
    // least 1 and the number of the key, VersionNumber at least 0, LevelEndTime at least
    // kMinLevelEndTime; every entry names an item template by {"asset": ...} and a count
    // of at least 0 that is a multiple of kItemsPerMatch (above 0 for a goal kind), and the
    // counts add up to at least one item and at most kMaxTotalItemCount, with at least one
    // goal kind: a level that cannot be played is refused, not won at its start.
    static std::shared_ptr<ScriptableLevelVared3A> FromDocument(const std::string& key,
                                                                const std::string& text);

  private:
    std::int32_t _levelNumber = 0;
    std::int32_t _versionNumber = 0;
    std::int32_t _levelEndTime = 0;
    std::vector<LevelItem> _levelItems;
};

}  // namespace pev
