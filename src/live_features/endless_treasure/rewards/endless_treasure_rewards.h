#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/inout/in_out_controllers.h"
#include "foundation/player_data/consumable_data.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform/base/event.h"
#include "platform/di/container.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/popover/popover_provider.h"

namespace pev {

class ConsumableItemUIHelper;
class EndlessTreasureSystemController;

// A reward slot of a step that can show its claim.
class ITreasureClaimAnimation {
  public:
    virtual ~ITreasureClaimAnimation() = default;
    // Starts the slot's flight; the routine ends once it has started.
    virtual engine::Routine StartTreasureClaimAnimation() = 0;
};

// The chest pictures: drawn at random, or chosen by step.
class EndlessTreasureChestHelper : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "EndlessTreasureChestHelper";
    static constexpr const char* kNoSprites =
        "EndlessTreasureChestHelper | No chest sprite listed.";

    std::vector<engine::Ref<engine::Sprite>> defaultEndlessTreasureChestList;
    std::int32_t endlessTreasureChestStep = 0;

    // Null (logged) when the list is empty.
    engine::Sprite* GetRandomChestSprite() const;
    // Every `endlessTreasureChestStep` steps share a sprite; past the list, the last one.
    engine::Sprite* GetChestObject(std::int32_t stepProgress) const;
    // The index GetChestObject takes; -1 for an empty list.
    std::int32_t ChestIndex(std::int32_t stepProgress) const;
};

// One slot's claim flight. It outlives the step view (destroyed after its claim), so it
// keeps itself alive until the first popup closes after the start. A close of the slot's
// own popup (the treasure's, or the enchanted path's for its views) kills the flight; a killed
// float flight never reaches the display copy, so the slot's share that had not landed is added to
// it here.
class EndlessTreasureClaimFlight {
  public:
    struct Parts {
        engine::Ref<FloatInOutController> flight;
        std::shared_ptr<InOutControllerReferences> references;
        engine::Ref<CoroutineRunner> coroutineRunner;
        std::shared_ptr<PopupManager> popupManager;
        // Whether a closed popup is the one whose close ends the flight.
        std::function<bool(const Popup&)> endsWith;
    };

    static constexpr float kRise = 0.5f;
    static constexpr int kLayerOrder = 20;

    // Starts the float flight of `data` from half a unit above `from` and listens for the
    // next popup close; null when there is no flight to start.
    static std::shared_ptr<EndlessTreasureClaimFlight> Start(const Parts& parts,
                                                             const engine::Transform& from,
                                                             const ConsumableData& data);

    void OnPopupCloseKillInOut(Popup* popup);
    bool Landed() const { return landed_; }

  private:
    Parts parts_;
    ConsumableData data_;
    engine::Coroutine sequence_;
    bool landed_ = false;
    Subscription closed_;
    std::weak_ptr<EndlessTreasureClaimFlight> self_;
};

// What the icon and the chest share: their consumables, injections and claim flight.
class EndlessTreasureRewardSlot : public engine::Behaviour, public ITreasureClaimAnimation {
  public:
    engine::Ref<FloatInOutController> floatInOutController;

    void Construct(
        std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
        engine::Ref<CoroutineRunner> coroutineRunner, di::Optional<PopupManager> popupManager,
        std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController);

    engine::Routine StartTreasureClaimAnimation() override;
    void OnPopupCloseKillInOut(Popup* popup);
    // The running (or last) flight of this slot; null before the claim.
    const std::shared_ptr<EndlessTreasureClaimFlight>& Flight() const { return _flight; }
    const ConsumableData& SlotConsumables() const { return _slotConsumables; }

  protected:
    // What the flight needs, for the views of other popups that inject their own owner.
    void SetFlightParts(std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
                        engine::Ref<CoroutineRunner> coroutineRunner,
                        std::shared_ptr<PopupManager> popupManager,
                        std::function<bool(const Popup&)> endsFlight);

    ConsumableData _slotConsumables;
    std::shared_ptr<InOutControllerReferences> _inOutControllerReferences;
    engine::Ref<CoroutineRunner> _coroutineRunner;
    std::shared_ptr<PopupManager> _popupManager;
    std::function<bool(const Popup&)> _endsFlight;
    std::shared_ptr<EndlessTreasureClaimFlight> _flight;
};

// A slot of one consumable: its picture and "+amount".
class EndlessTreasureRewardIcon : public EndlessTreasureRewardSlot {
  public:
    static constexpr const char* kTypeName = "EndlessTreasureRewardIcon";

    engine::Ref<engine::Text> _amountText;
    engine::Ref<engine::Image> _image;

    void InitEndlessTreasureReward(const std::string& amount, engine::Sprite* sprite);
    void InitEndlessTreasureConsumableData(const ConsumableData& consumableData);
};

// A slot of several consumables: a chest whose contents open in a popover toward the
// middle of the screen.
class EndlessTreasureChest : public EndlessTreasureRewardSlot {
  public:
    static constexpr const char* kTypeName = "EndlessTreasureChest";

    engine::Ref<engine::Button> infoButton;
    engine::Ref<engine::ObjectTemplate> chestPopover;
    engine::Ref<engine::Transform> popoverArrowPosition;
    engine::Ref<engine::Transform> popoverRightTransform;
    engine::Ref<engine::Transform> popoverLeftTransform;
    engine::Ref<EndlessTreasureChestHelper> endlessTreasureChestHelper;
    engine::Ref<engine::Image> endlessTreasureChestImage;

    void Constructor(di::Optional<PopoverProvider> popoverProvider);

    void SetChestAndChestData(const ConsumableData& chestConsumableData);
    void SetChestAndChestData(const ConsumableData& chestConsumableData, std::int32_t stepProgress);
    void ShowInfo();
    bool IsThatInfoTransformAtRightOfTheScreen() const;
    // The side rule on a screen x: the right half starts at the width halved (integer).
    static bool IsAtRightOfTheScreen(float screenX, int screenWidth);

  protected:
    void Awake() override;
    void OnDestroy() override { info_.Reset(); }

  private:
    void ShowSprite(engine::Sprite* sprite);

    std::shared_ptr<PopoverProvider> _popoverProvider;
    Subscription info_;
};

// A step's rewards area: up to three slots, an icon for one consumable, a chest for more.
class EndlessTreasureRewardsContent : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "EndlessTreasureRewardsContent";
    static constexpr std::size_t ChestCapacity = 4;
    static constexpr std::size_t MaxSlots = 3;
    using Slots = std::array<std::vector<ConsumableItem>, MaxSlots>;

    engine::Ref<ConsumableItemUIHelper> dataHelper;
    engine::Ref<engine::Transform> instantiateTransform;
    // Templates holding an EndlessTreasureRewardIcon and an EndlessTreasureChest.
    engine::Ref<engine::ObjectTemplate> endlessTreasureRewardIcon;
    engine::Ref<engine::ObjectTemplate> endlessTreasureRewardChest;
    bool shouldAdjustScale = false;
    // The slots made, in creation order; they go with the step view.
    std::vector<engine::Ref<EndlessTreasureRewardSlot>> endlessTreasureClaimList;

    void Construct(std::shared_ptr<di::IInstantiator> instantiator);

    void SetRewardContent(const ConsumableData& consumableData, std::int32_t stepProgress);
    // The slots of a reward, on a copy; at most twelve items are shown.
    static Slots DistributeItems(const ConsumableData& consumableData);
    float GetScaleMultiplier(std::size_t slotCount) const;
    void InstantiateDefaultConsumableLayout(const ConsumableData& consumableData,
                                            float scaleMultiplier);
    void InstantiateAndSetChestConsumableLayout(const ConsumableData& consumableData,
                                                float scaleMultiplier);
    // Starts every slot's flight in list order.
    engine::Routine RewardContentClaimAnimation();

  protected:
    // A view is injected as the type it is made for: other popups' areas make their own.
    virtual EndlessTreasureRewardIcon* MakeIcon(const engine::ObjectTemplate& icon,
                                                engine::InstantiateOptions options);
    virtual EndlessTreasureChest* MakeChest(const engine::ObjectTemplate& chest,
                                            engine::InstantiateOptions options);

    std::shared_ptr<di::IInstantiator> _instantiator;

  private:
    engine::InstantiateOptions UnderContent() const;
    void Scale(engine::Transform& slot, float scaleMultiplier) const;
};

}  // namespace pev
