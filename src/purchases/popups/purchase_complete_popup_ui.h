#pragma once

#include <memory>
#include <string>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "foundation/data_carrier/data_carrier.h"
#include "platform/di/injection.h"
#include "platform/di/installer.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace pev {

// One row of a purchase-complete popup: the picture of a bought item and its amount.
class PurchaseCompleteGiftObject : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> GiftImage;
    engine::Ref<engine::Text> GiftCountText;

    void SetGiftImage(engine::Sprite* sprite);
    void SetCountText(const std::string& text);
};

// Lists what the last purchase bought (the carrier "CurrentInAppRewards"), one row per item,
// when the popup is created. The single and multiple editions differ only in their templates.
class PurchaseCompletePopupUI : public engine::Behaviour {
  public:
    using Rewards = DataCarrier<std::shared_ptr<ConsumableData>>;

    engine::Ref<ConsumableItemUIHelper> dataHelper;
    engine::Ref<engine::ObjectTemplate> GiftObject;
    engine::Ref<engine::Transform> InstantiateTarget;

    // Display entry to text, in the order of the reward set.
    const ConsumableItemDataHelper::EntryTexts& GiftMap() const { return _giftMap; }

  protected:
    void Awake() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::WithId<"CurrentInAppRewards", di::Optional<Rewards>> carrier);

    std::shared_ptr<Rewards> _currentInAppDataCarrier;
    ConsumableItemDataHelper::EntryTexts _giftMap;
};

// The two editions keep their own names for the templates; the behaviour is the base's.
class PurchaseCompleteSinglePopupUI : public PurchaseCompletePopupUI {};
class PurchaseCompleteMultiplePopupUI : public PurchaseCompletePopupUI {};

// Sits on the purchase-complete popup templates; it binds nothing.
class PurchaseCompletePopupInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container&) override {}
};

}  // namespace pev
