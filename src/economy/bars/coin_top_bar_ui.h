#pragma once

#include <cstdint>

#include "economy/bars/currency_top_bar_base.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"

namespace pev {

// The coin count of a top bar: it counts to each new amount over one second.
class CoinTopBarUI : public CurrencyTopBarBase {
  public:
    static constexpr float kCountDuration = 1.0f;

    engine::Ref<engine::Text> coinCountText;
    engine::Ref<engine::Image> coinImage;
    engine::Ref<engine::GameObject> plusButton;
    // Shown by the scene's own effects, not by the bar.
    engine::Ref<engine::GameObject> particle;

    CoinTopBarUI() : CurrencyTopBarBase("VirtualCurrency") {}

    void OpenPlusButton();
    void ClosePlusButton();

  protected:
    void OnEnable() override;
    void UpdateCountText(ConsumableItem& newData, const ConsumableItem& oldData) override;
    engine::Text* CountText() const override { return coinCountText.Get(); }
    engine::Image* TargetImage() const override { return coinImage.Get(); }

  private:
    engine::Routine UpdateTextCor(std::int64_t startValue, std::int64_t endValue, float duration);

    engine::Coroutine countUp_;
};

}  // namespace pev
