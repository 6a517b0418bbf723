#pragma once

#include "economy/bars/currency_top_bar_base.h"
#include "platform/engine/ui/button.h"

namespace pev {

// The star count of a top bar: it jumps to each new amount.
class StarTopBarUI : public CurrencyTopBarBase {
  public:
    engine::Ref<engine::Text> starCountText;
    engine::Ref<engine::Image> starImage;
    engine::Ref<engine::Button> plusButton;

    StarTopBarUI() : CurrencyTopBarBase("MetaCurrency") {}

    void OpenPlusButton();
    void ClosePlusButton();

  protected:
    void UpdateCountText(ConsumableItem& newData, const ConsumableItem& oldData) override;
    engine::Text* CountText() const override { return starCountText.Get(); }
    engine::Image* TargetImage() const override { return starImage.Get(); }
};

}  // namespace pev
