#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "economy/contracts/i_battle_pass_controller.h"
#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "foundation/models/tutorial_data_model.h"
#include "foundation/player_data/consumable_data.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "live_events/battle_pass/data/battle_pass_config.h"
#include "live_events/battle_pass/data/battle_pass_data.h"
#include "live_events/battle_pass/data/battle_pass_data_model.h"
#include "live_events/battle_pass/data/battle_pass_initializer.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"
#include "purchases/store/iap_controller.h"
#include "ui/buttons/banners/banner_contracts.h"

namespace pev {

// The monthly battle pass: 31 steps of a free and a premium reward, climbed with keys from
// won levels, and a coin bonus bank behind them for premium owners. Owns the season clock
// (a pass ends at 08:00 UTC on the 1st of the month after its start), the key arithmetic,
// every grant, the premium purchase and the choice of the pass popup for the map. Main
// thread only; lives for the app.
class BattlePassController : public IBattlePassController,
                             public IBattlePassState,
                             public di::IDisposable {
  public:
    using Interfaces = di::TypeList<IBattlePassController, IBattlePassState, di::IDisposable>;

    static constexpr int BattlePassStepCount = 31;
    static constexpr std::int32_t kKeysPerBankStep = 10;
    static constexpr std::int32_t kBankSteps = 50;
    static constexpr std::int64_t kBonusBankRewardStep = 32;
    static constexpr int kSeasonEndHourUtc = 8;
    static constexpr const char* kRewardSource = "battle_pass";
    static constexpr const char* kTutorialName = "BattlePass";
    static constexpr const char* kMapButtonSource = "bp_map";

    static constexpr const char* kTransactionFailed =
        "BattlePassController (GiveReward) | Transaction failed.";
    static constexpr const char* kTransactionSuccessful =
        "BattlePassController (GiveReward) | Transaction successful.";
    static constexpr const char* kStepNotFound =
        "BattlePassController | {0}. step PaidReward : {1} not found in battlePassData.";
    static constexpr const char* kAlreadyClaimed =
        "BattlePassController (GiveReward) | The {0} reward of step {1} was claimed before; "
        "nothing is granted.";
    static constexpr const char* kNoClaimEntry =
        "BattlePassController (GiveReward) | Step {0} has no claim entry (no pass was started); "
        "nothing is granted.";
    static constexpr const char* kBankAlreadyClaimed =
        "BattlePassController (GiveBonusBankReward) | The bonus bank was claimed before; nothing "
        "is granted.";
    static constexpr const char* kNoChestSprites =
        "BattlePassController | Step {0}'s paid reward holds several items but the config has "
        "no chest sprites; such rows show none.";
    static constexpr const char* kPurchaseCheck =
        "BattlePassController (PurchaseSuccessActions) | Check for productID {0}.";
    static constexpr const char* kPurchaseGive =
        "BattlePassController (PurchaseSuccessActions) | {0} Purchase success give rewards.";
    static constexpr const char* kRestoreCheck =
        "BattlePassController (RestoreSuccessActions) | Check for productID {0}.";
    static constexpr const char* kRestoreGive =
        "BattlePassController (RestoreSuccessActions) | {0} restore success give rewards.";
    static constexpr const char* kRestoreOwned =
        "BattlePassController (RestoreSuccessActions) | {0} is already owned for this pass; "
        "nothing changes.";
    static constexpr const char* kBadStartDate =
        "BattlePassController | The saved start date {0} is no calendar date; the pass counts "
        "as ended.";
    static constexpr const char* kPurchaseException =
        "Exception on BattlePassController OnPurchaseSuccess. {0}";
    static constexpr const char* kRestoreException =
        "Exception on BattlePassController OnRestoreSuccess. {0}";

    PEV_INJECT(BattlePassController, std::shared_ptr<PlayerData> playerData,
               di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
               std::shared_ptr<PlayerDataSynchronizer> playerDataSynchronizer,
               std::shared_ptr<BattlePassInitializer> battlePassInitializer,
               std::shared_ptr<BattlePassConfig> battlePassConfig,
               std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
               std::shared_ptr<IAPController<PlayerData>> iapController,
               std::shared_ptr<BattlePassDataModel> battlePassDataModel,
               std::shared_ptr<TutorialDataModel> tutorialDataModel);
    ~BattlePassController() override;
    BattlePassController(const BattlePassController&) = delete;
    BattlePassController& operator=(const BattlePassController&) = delete;

    // Events.
    EventSink<> OnBattlePassStart() { return onBattlePassStart_.AsSink(); }
    EventSink<> OnBattlePassFinish() override { return onBattlePassFinish_.AsSink(); }
    EventSink<> OnBattlePassPurchased() override { return onBattlePassPurchased_.AsSink(); }
    EventSink<const std::string&, const ConsumableData&, const EventListsData&>
    OnBattlePassGiveReward() override {
        return onBattlePassGiveReward_.AsSink();
    }

    // Clock and state.
    std::int64_t RemainingTime() const;
    bool IsBattlePassActive() const override;
    bool IsBattlePassFinished() const;
    bool IsBattlePassCompleted() const;
    bool IsBattlePassStepsCompleted() const;
    bool IsPassive() const { return _passiveMode; }
    // The end of the pass started at `playerStartingDate`: 08:00 UTC on the 1st of the next
    // month, in Unix seconds.
    static std::int64_t SeasonEndUnixSeconds(std::int64_t playerStartingDate);

    const ::pev::BattlePassData& BattlePassData() const { return *_battlePassData; }
    BattlePassDataModel& Model() const { return *_battlePassDataModel; }
    ::pev::BattlePassPopupEventProvider& battlePassPopupEventProvider() override {
        return *_popupEventProvider;
    }
    int StepCount() const { return BattlePassStepCount; }
    const std::map<int, engine::Ref<engine::Sprite>>& ChestSpritesDict() const {
        return _chestSpritesDict;
    }
    std::int32_t MaxKeyCount() const { return _maxKeyCount; }
    bool BattlePassPurchasedSession() const { return _battlePassPurchasedSession; }
    void SetBattlePassPurchasedSession(bool value) { _battlePassPurchasedSession = value; }

    // Key arithmetic.
    int GetCurrentStep(std::int32_t keyCount) const;
    int GetCurrentStep() const;
    int GetCurrentStepTemp() const override;
    std::int32_t GetStepProgress(int step, std::int32_t keyCount) const;
    std::int32_t GetCurrentStepProgress() const;
    std::int32_t GetCurrentTempStepProgress() const;
    int GetPlayerStepProgress() const;
    // Null for an index outside the steps (the step count itself: all steps earned).
    const BattlePassStep* GetStepData(int index) const;
    const BattlePassStep* GetCurrentStepData() const;
    const BattlePassStep* GetCurrentTempStepData() const;
    // (progress, target) of a bar: inside the current step, or inside the current bank step
    // of the earned keys once every step is earned ((10, 10) when the bank is full).
    std::pair<std::int32_t, std::int32_t> GetProgressBarValues(std::int32_t keyCount) const;
    // (filled bank steps, keys into the next bank step).
    std::pair<std::int32_t, std::int32_t> GetBankProgress(std::int32_t keyCount) const;
    std::pair<std::int32_t, std::int32_t> GetCurrentBankProgress() const;
    std::pair<std::int32_t, std::int32_t> GetCurrentTempBankProgress() const;
    std::int32_t GetPlayerBankStepProgress() const;
    std::int32_t GetBonusBankTarget() const;
    std::int32_t GetBankStepRewardCoinCount() const;
    std::int32_t GetBonusBankKeyCount() const;
    // Keys of all steps: S(30).
    std::int32_t TotalStepKeyCount() const;
    void SynchronizeKeyCount();

    // Rewards.
    // Throws std::out_of_range (logged) for a step outside the steps.
    const ConsumableData& GetStepReward(int step, bool paidReward) const;
    // Grants one unclaimed reward; false (logged, nothing changed) when it was claimed, has no
    // claim entry, lies outside the steps or the commit is refused.
    bool GiveReward(int step, bool paidReward, bool updateUI);
    // False (logged) once the bank was claimed or when the commit is refused.
    bool GiveBonusBankReward();
    bool GiveUnclaimedRewards();
    int UnclaimedRewardCount() const;
    ConsumableData GetUnclaimedRewards() const;
    ConsumableData GetBonusBankReward() const;
    ConsumableData GetAllRewards() const;

    // Flow.
    void StartBattlePass() override;
    void FinishedActions();
    // The popup the map sequence should open now, or nothing. Only chooses: asking twice gives
    // the same answer and changes nothing.
    std::optional<std::string> GetSequencePopup() const;
    // Runs the side actions of a popup the map sequence is opening: a new pass for the start
    // popup, the end handling for the finish popups, the checkpoint for the reminder.
    void CommitSequencePopup(const std::string& popupName);
    // The popup the map button opens, with its side actions.
    std::string GetMapButtonPopup();

    void StartEventSequence(const std::string& source) override;
    std::string PopupSource() const;
    void SendOpenEvent() override;
    void SendClickEvent();
    void SendPurchaseEvent();
    std::string BattlePassProductId() const override;

    // The store's callbacks (public for the store's events and tests).
    void PurchaseSuccessActions(const IAPControllerBase::ProductPtr& product, double price,
                                const std::string& currencyCode);
    void RestoreSuccessActions(const ConsumableData& consumableData, const std::string& productId,
                               bool autoRestore);

    void Dispose() override;

  private:
    const std::vector<BattlePassStep>& Steps() const { return _battlePassData->Steps; }
    int LadderSize() const { return static_cast<int>(Steps().size()); }
    // S(index): keys of steps 0..index.
    std::int32_t KeysThrough(int index) const;
    void TakeBattlePassData();
    void CalculateChestRowIndexes();
    void CalculateMaxKeyCount();
    void CheckEventIsFinishedOrMustBePassive();
    void GrantPremium();
    bool Commit(const ConsumableData& changeSet, const char* rewardType, std::int64_t rewardStep);
    template <class F>
    void ForEachUnclaimed(F&& visit) const;
    bool IsBonusBankDue() const;
    // The clock's UTC month is the month the pass started in.
    bool IsInStartMonth() const;
    // Once per run: the timers ask every second.
    void LogBadStartDate(const std::exception& e) const;

    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PlayerData> _uiPlayerData;
    std::shared_ptr<PlayerDataSynchronizer> _playerDataSynchronizer;
    std::shared_ptr<BattlePassInitializer> _battlePassInitializer;
    std::shared_ptr<BattlePassConfig> _battlePassConfig;
    std::shared_ptr<IDateTimeNowProvider> _dateTimeNowProvider;
    std::shared_ptr<IAPController<PlayerData>> _iapController;
    std::shared_ptr<BattlePassDataModel> _battlePassDataModel;
    std::shared_ptr<TutorialDataModel> _tutorialDataModel;

    std::shared_ptr<const ::pev::BattlePassData> _battlePassData;
    std::unique_ptr<::pev::BattlePassPopupEventProvider> _popupEventProvider;
    bool _passiveMode = false;
    bool _battlePassPurchasedSession = false;
    std::map<int, engine::Ref<engine::Sprite>> _chestSpritesDict;
    std::int32_t _maxKeyCount = 0;
    // The earned-step count whose reminder was opened this session: one reminder per checkpoint.
    int _remindedStep = -1;
    bool _noChestSpritesLogged = false;
    mutable bool _badStartDateLogged = false;

    Event<> onBattlePassStart_;
    Event<> onBattlePassFinish_;
    Event<> onBattlePassPurchased_;
    Event<const std::string&, const ConsumableData&, const EventListsData&> onBattlePassGiveReward_;
    Subscription initialized_;
    Subscription purchaseSucceeded_;
    Subscription purchaseRestored_;
};

}  // namespace pev
