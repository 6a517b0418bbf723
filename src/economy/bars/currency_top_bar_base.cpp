/*
 * Keeps a bar's text in step with one consumable of the player data. OnEnable subscribes to the
 * item and shows its present amount, later changes go through the subclass's UpdateCountText, and
 * OnDisable ends the subscription. Without player data or the item, enabling leaves the text as it
 * is.
 */
#include "economy/bars/currency_top_bar_base.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"

namespace pev {

void CurrencyTopBarBase::OnEnable() {
    if (!_uiPlayerData) return;
    auto item = _uiPlayerData->ConsumableData().Item(itemName_);
    if (!item) return;
    itemChanged_ = item->OnChanged([this](ConsumableItem& newData, const ConsumableItem& oldData) {
        UpdateCountText(newData, oldData);
    });
    SetCount(item->Amount());
}

void CurrencyTopBarBase::OnDisable() {
    // The handler captures this, so it must not stay subscribed once the bar is disabled.
    itemChanged_.Reset();
}

engine::Vector3 CurrencyTopBarBase::Target() const {
    engine::Image* image = TargetImage();
    // A bar without a picture offers its own position as the landing point.
    return image ? image->transform()->position() : transform()->position();
}

void CurrencyTopBarBase::InOutTargetActions() {
    // A new bump replaces one still running, so the bar never ends above scale 1.
    bump_.Kill();
    // The callback holds a Ref, so it can tell whether the bar still exists when the first tween
    // completes.
    engine::Ref<CurrencyTopBarBase> self(this);
    bump_ = tween::Scale(transform(), kBumpScale, kBumpDuration)
                .SetLoops(kBumpLoops, tween::LoopType::Yoyo)
                .OnComplete([self] {
                    if (!self) return;
                    // Stored in bump_ too, so that a later bump can also kill this second half.
                    self->bump_ = tween::Scale(self->transform(), 1.0f, kBumpDuration)
                                      .SetLoops(kBumpLoops, tween::LoopType::Yoyo);
                });
}

void CurrencyTopBarBase::CompleteActions() {
    SetCount(CurrentAmount());
}

void CurrencyTopBarBase::SetCount(std::int64_t amount) {
    if (engine::Text* text = CountText()) text->SetText(std::to_string(amount));
}

std::int64_t CurrencyTopBarBase::CurrentAmount() const {
    if (!_uiPlayerData) return 0;
    auto item = _uiPlayerData->ConsumableData().Item(itemName_);
    // Missing data or a missing item reads as 0, which CompleteActions would then show.
    return item ? item->Amount() : 0;
}

}  // namespace pev
