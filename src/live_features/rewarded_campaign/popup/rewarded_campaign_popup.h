/*
 * Declares the parts of the rewarded campaign popup: the watch button, the content, the rows that
 * list the reward, and a test copy of button and content. The content reads the reward once and
 * keeps it, and three row controllers each draw one part of it. Button and content meet through a
 * signal on the bus, which the content hears only while enabled. Dependencies come in through
 * Construct, which has to run before the engine hooks that use them.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "foundation/player_data/consumable_data.h"
#include "live_features/rewarded_campaign/analytics/campaign_system_events.h"
#include "live_features/rewarded_campaign/data/rewarded_campaign_unlockables.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "purchases/shop/content_controller_abstract.h"
#include "startup/ads/rewarded_button_controller.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/popup/popup_manager.h"

namespace pev {

class RewardedCampaignSystemController;
class RewardedCampaignUnlockablesSystem;

// Shared by the campaign popups: a label shows a localised key, and a blank key hides it.
struct RewardedCampaignTexts {
    // Both methods accept a null label and then do nothing, so a popup layout may leave either
    // label out.
    static void SetHeader(engine::Text* label, const std::string& key);
    // Hiding on a blank key is done here and not in SetHeader.
    static void SetSlogan(engine::Text* label, const std::string& key);
};

// The popup's watch button: a watched ad tells the campaign and closes the popup; a failed
// or skipped one only closes it. Without a ready ad the popup stays and the player is told.
class RewardedCampaignButton : public engine::Behaviour, public IRewardedButtonActions {
  public:
    engine::Ref<engine::Button> claimButton;
    // Without this controller a tap does nothing, and the popup stays open.
    engine::Ref<pev::RewardedButtonController> rewardedButtonController;

    void Construct(
        std::shared_ptr<PopupManager> popupManager,
        std::shared_ptr<RewardedCampaignSystemController> rewardedCampaignSystemController,
        std::shared_ptr<di::SignalBus> signalBus);

    void OnClickListener();
    // Fires the watched signal, then closes. The order matters, as the content listens only while
    // enabled.
    void OnRewardedSuccess() override;
    void OnRewardedFail() override;
    pev::RewardedButtonController* RewardedButtonController() const override {
        return rewardedButtonController.Get();
    }
    void ClosePopup();
    std::string _rewardedAdTag() const;

  protected:
    // Construct calls Listen as well; Listen itself makes sure that only one subscription is
    // active.
    void Awake() override { Listen(); }
    void OnDestroy() override;

  private:
    void Listen();

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<RewardedCampaignSystemController> _rewardedCampaignSystemController;
    std::shared_ptr<di::SignalBus> _signalBus;
    // Tells a late ad callback whether the button still exists. Callbacks hold weak copies only; a
    // strong copy elsewhere would keep the flag up after OnDestroy and let a callback use a
    // destroyed object.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Doubles as the guard in Listen: while it is active, no second subscription is made.
    Subscription click_;
};

// The popup's content: the current campaign's reward, header and slogan, its analytics, and
// the reward's flight after a watched ad.
class RewardedCampaignUI : public engine::Behaviour {
  public:
    static constexpr int kFlightLayer = -1;
    // Logged by the helper that both popups use for the flight, so the test popup's missing flight
    // is reported under this name too.
    static constexpr const char* kNoFlight =
        "RewardedCampaignUI | No reward flight set up; the reward is shown as landed.";

    // Splits the reward into the entries for the rows. When it is not set, the three getters
    // return empty entries.
    engine::Ref<ConsumableItemUIHelper> dataHelper;
    engine::Ref<InOutController<ConsumableData>> tapToClaimInOutController;
    engine::Ref<engine::Text> sloganText;
    engine::Ref<engine::Text> headerText;
    // Optional: without it Start still fills the content, but the popup's opening is not reported.
    engine::Ref<CampaignSystemEventBehaviour> eventBehaviour;

    void Construct(
        std::shared_ptr<RewardedCampaignSystemController> rewardedCampaignSystemController,
        std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<PopupManager> popupManager,
        di::Optional<InOutControllerReferences> inOutControllerReferences);

    void SetPackageUIContent();
    void SetRewardedCampaignHeaderText(const std::string& title);
    void SetRewardedCampaignSloganText(const std::string& sloganTextKey);
    // Handler of the watched signal. It flies the reward and lets the controller know at the end,
    // or at once if there is no flight.
    void ControlRewardedCampaignState();

    ConsumableItemDataHelper::EntryTexts GetLifeAndCoinData() const;
    ConsumableItemDataHelper::EntryTexts GetBottomBoosterData() const;
    ConsumableItemDataHelper::EntryTexts GetPowerUpsData() const;
    // The reference points into this object's own cache, so it must not be kept longer than this
    // object.
    const ConsumableData& consumableData() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    std::shared_ptr<RewardedCampaignSystemController> _rewardedCampaignSystemController;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<InOutControllerReferences> _inOutControllerReferences;
    // Read once, by whichever of this and the rows starts first.
    mutable std::optional<ConsumableData> consumableData_;
    Subscription watched_;
};

using RewardedCampaignContentControllerAbstract = ContentControllerAbstract<RewardedCampaignUI>;

// The three row controllers differ in which getter of the content they ask; this one lists virtual
// currency and energy.
class RewardedCampaignFirstContentController : public RewardedCampaignContentControllerAbstract {
  protected:
    EntryTexts GiftMapOf(const RewardedCampaignUI& ui) const override {
        return ui.GetLifeAndCoinData();
    }
};

// Lists the gameplay boosters, whose cells show a count.
class RewardedCampaignSecondContentController : public RewardedCampaignContentControllerAbstract {
  protected:
    EntryTexts GiftMapOf(const RewardedCampaignUI& ui) const override {
        return ui.GetBottomBoosterData();
    }
    // Puts an x before the entry's text, so "3" is shown as "x3"; the other two rows do not
    // override this.
    std::string CellText(const std::string& text) const override { return "x" + text; }
};

// Lists the unlimited boosters and keeps the base class's cell text.
class RewardedCampaignThirdContentController : public RewardedCampaignContentControllerAbstract {
  protected:
    EntryTexts GiftMapOf(const RewardedCampaignUI& ui) const override {
        return ui.GetPowerUpsData();
    }
};

// The test panel's copy of the popup: the campaign chosen there, paid by the test grant with
// no saved flag.
class RewardedCampaignTestUI : public engine::Behaviour {
  public:
    static constexpr int kFlightLayer = 20;

    engine::Ref<engine::Transform> parentBackgroundTransform;
    engine::Ref<ConsumableItemUIHelper> dataHelper;
    engine::Ref<InOutController<ConsumableData>> tapToClaimInOutController;
    engine::Ref<engine::Text> sloganText;
    engine::Ref<engine::Text> headerText;

    void Construct(
        std::shared_ptr<RewardedCampaignSystemController> rewardedCampaignSystemController,
        di::Optional<InOutControllerReferences> inOutControllerReferences,
        std::shared_ptr<RewardedCampaignUnlockablesSystem> rewardedCampaignUnlockablesSystem,
        std::shared_ptr<di::SignalBus> signalBus);

    // Empty until Start has found the chosen campaign, and still empty afterwards if there is
    // none. The test button checks this before it asks for an ad.
    const std::optional<UnlockableItemBase>& CurrentRewardedCampaign() const {
        return _currentRewardedCampaign;
    }

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnWatchedTest();

    std::shared_ptr<RewardedCampaignSystemController> _rewardedCampaignSystemController;
    std::shared_ptr<InOutControllerReferences> _inOutControllerReferences;
    std::shared_ptr<RewardedCampaignUnlockablesSystem> _rewardedCampaignUnlockablesSystem;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::optional<UnlockableItemBase> _currentRewardedCampaign;
    // Filled in Start together with the campaign, so it means something only while
    // _currentRewardedCampaign holds a value.
    ConsumableData consumableData;
    Subscription watched_;
};

// Watch button of the test popup. It takes the campaign from the test content and not from the
// controller, fires the test signal after a watched ad, and closes the popup whether the ad
// succeeded or failed.
class RewardedCampaignTestButton : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> claimButton;
    engine::Ref<pev::RewardedButtonController> rewardedButtonController;
    // Refers to the test content object, which holds the campaign, and not to a campaign itself.
    engine::Ref<RewardedCampaignTestUI> _currentRewardedCampaign;

    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<di::SignalBus> signalBus);
    void OnClickListener();

  protected:
    void Awake() override;
    // Expires the weak copies held by pending ad callbacks, so a late answer neither fires the
    // signal nor closes a popup.
    void OnDestroy() override { alive_.reset(); }

  private:
    void Close();

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Subscription click_;
};

}  // namespace pev
