#pragma once

#include <vector>

#include "economy/inout/items/consumable_item_in_out.h"
#include "economy/inout/targets/in_out_map_target_reference_holder.h"
#include "platform/di/injection.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/ui/image.h"

namespace pev {

// Coins: several coin images fly to the coin counter, the last of the list first.
class CurrencyInOut : public ConsumableItemInOut {
  public:
    static constexpr const char* kLandingSound = "coinSound";

    IInOutTarget* InOutTarget() override;

    std::vector<engine::Ref<engine::Image>> coinImages;
    engine::Ref<engine::Transform> texturesParent;
    engine::Ref<InOutMapTargetReferenceHolder> _inOutMapTargetReferenceHolder;
    std::vector<engine::Ref<engine::Sprite>> mainImgAnimationFrames;
    float coinTurnAnimationDuration = 1.0f;
    PEV_INJECT_FIELDS(di::Field(&CurrencyInOut::_audioController),
                      di::Field(&CurrencyInOut::_inOutMapTargetReferenceHolder).Optional())

    engine::Routine PlayDefaultAnimation(Callback callback, engine::Transform* target) override;
    engine::Routine PlaySuccessiveAnimation(Callback callback, std::int64_t amount,
                                            engine::Vector3 target) override;
    void KillInOut() override;

    // Every coin image white with alpha 0.
    void SetImageAlfaZero();
    // The amount rises and fades; the counter then shows the display copy's coins.
    void CoinAmountTextFadeOut(Callback callback = {});
    // All coin images show the same frame, looping until the item is removed.
    engine::Routine TurnAnimationCor();

  protected:
    void OnEnable() override { ShowAmountAndPlaySpawnSound(); }

  private:
    void StartTurnAnimation();
    void CoinLanding(engine::Image* coin, const Callback& callback, bool successive);
    void HideCoins();

    bool _firstLanded = false;
};

// Stars: the picture grows, spins and flies to the star counter.
class MetaCurrencyInOut : public ConsumableItemInOut {
  public:
    static constexpr const char* kLandingSound = "starSound";

    IInOutTarget* InOutTarget() override;

    engine::Ref<InOutMapTargetReferenceHolder> _inOutMapTargetReferenceHolder;
    PEV_INJECT_FIELDS(di::Field(&MetaCurrencyInOut::_audioController),
                      di::Field(&MetaCurrencyInOut::_inOutMapTargetReferenceHolder).Optional())

    engine::Routine PlayDefaultAnimation(Callback callback, engine::Transform* target) override;
    engine::Routine PlaySuccessiveAnimation(Callback callback, std::int64_t amount,
                                            engine::Vector3 target) override;
    void KillInOut() override;

    void StarAmountTextFadeOut(Callback callback = {});

  protected:
    void OnEnable() override { ShowAmountAndPlaySpawnSound(); }
};

// The amount text's rise and fade shared by coins and stars; `onFaded` runs at its end,
// before the text's object is removed.
void AmountTextFadeOut(ConsumableItemInOut& item, engine::Text* text,
                       std::function<void()> onFaded);

}  // namespace pev
