#pragma once

#include <memory>

#include "boosters/hourglass/hourglass_controller.h"
#include "gameplay/board/item_base.h"
#include "platform/di/injection.h"

namespace pev {

// The crown hourglass lying on the board: a tap sends one hourglass from where it lies and
// removes the item in the same frame.
class HourglassItem : public ItemBase {
  public:
    static constexpr const char* kTypeName = "HourglassItem";
    static constexpr const char* kClick = "HourglassClick";
    static constexpr int CreateCount = 1;

    void OnSelect() override;

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(di::Optional<HourglassController> hourglassController,
                     std::shared_ptr<ItemHolder> itemHolder);

    std::shared_ptr<HourglassController> _hourglassController;
    std::shared_ptr<ItemHolder> _itemHolderOwner;
};

}  // namespace pev
