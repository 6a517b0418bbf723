#pragma once

#include <vector>

#include "foundation/collections/serialized_dictionary.h"
#include "gameplay/board/item_base.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/ref.h"

namespace pev {

// The help items a play-on drops on the board, spawned in list order.
struct ItemListWrapper {
    std::vector<engine::Ref<ItemBase>> Items;
};

// The help items per level fail count; the controller asks for the keys 2 and 3 only.
class PlayOnExtraItemsHolder : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "PlayOnExtraItemsHolder";
    static constexpr const char* kDefaultAsset = "levelend/PlayOnExtraItems";

    class ItemPrefabsDictionary : public SerializedDictionary<int, ItemListWrapper> {};

    ItemPrefabsDictionary ItemPrefabsDict;
};

}  // namespace pev
