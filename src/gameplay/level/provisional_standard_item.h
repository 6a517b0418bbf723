#pragma once

#include "gameplay/board/item_base.h"

namespace pev {

// Holds the place of the board's StandardItem so that the shipped item kinds load while the
// board's own type is not in this build: the same name and fields, no behaviour. Registered
// only when no "StandardItem" is registered; the board's registration replaces it.
class ProvisionalStandardItem : public ItemBase {
  public:
    static constexpr const char* kTypeName = "StandardItem";

    // The item's scale while it sits in the holder bar.
    float platformScale = 1.0f;
};

// Registers ProvisionalStandardItem unless a StandardItem is registered already.
void RegisterProvisionalStandardItem();

}  // namespace pev
