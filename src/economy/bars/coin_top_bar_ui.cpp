#include "economy/bars/coin_top_bar_ui.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/time.h"

namespace pev {

void CoinTopBarUI::OnEnable() {
    CurrencyTopBarBase::OnEnable();
    OpenPlusButton();
}

void CoinTopBarUI::OpenPlusButton() {
    if (plusButton) plusButton->SetActive(true);
}

void CoinTopBarUI::ClosePlusButton() {
    if (plusButton) plusButton->SetActive(false);
}

void CoinTopBarUI::UpdateCountText(ConsumableItem& newData, const ConsumableItem& oldData) {
    // Two count-ups would both write the text each frame; the newer one alone goes on.
    StopCoroutine(countUp_);
    if (!isActiveAndEnabled()) return;
    countUp_ = StartCoroutine(UpdateTextCor(oldData.Amount(), newData.Amount(), kCountDuration));
}

engine::Routine CoinTopBarUI::UpdateTextCor(std::int64_t startValue, std::int64_t endValue,
                                            float duration) {
    float elapsed = 0.0f;
    co_yield nullptr;
    const float start = static_cast<float>(startValue);
    const float span = static_cast<float>(endValue - startValue);
    do {
        elapsed += engine::Time::deltaTime();
        const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        // The last step shows the end value itself, not its single-precision neighbour.
        const std::int64_t shown =
            t >= 1.0f ? endValue : static_cast<std::int64_t>(std::floor(start + span * t));
        SetCount(shown);
        if (elapsed < duration) co_yield nullptr;
    } while (elapsed < duration);
}

}  // namespace pev
