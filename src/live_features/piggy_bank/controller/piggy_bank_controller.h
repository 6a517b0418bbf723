#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "economy/contracts/battle_pass_popup_event_provider.h"
#include "economy/contracts/i_piggy_bank_controller.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/tutorial_data_model.h"
#include "foundation/player_data/consumable_data.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "live_features/piggy_bank/model/piggy_bank_data.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "purchases/store/iap_controller.h"
#include "startup/signals/event_lists_data.h"

namespace pev {

class PiggyBankController;

// The analytics source of the bank popup (where the player came from) and its open, click and
// purchase notices, each with the bank's parameters. At most one sequence is held; a sequence
// calls the handlers subscribed when it started.
class PiggyBankPopupEventProvider {
  public:
    static constexpr const char* kPushLog =
        "PiggyBankAnalyticEventProvider | Push to stack a new event. Source : ";
    static constexpr const char* kClearLog =
        "PiggyBankAnalyticEventProvider | Sequence exist in stack. stack will be cleared...";

    class AnalyticSequence {
      public:
        AnalyticSequence(std::string source, const PiggyBankController& controller,
                         const PiggyBankDataModel& model, const BattlePassPopupEvent& onPopupOpen,
                         const BattlePassPopupEvent& onPopupClick,
                         const BattlePassPopupEvent& onPurchase);

        const std::string& Source() const { return _source; }
        void SendOpenEvent() const { Send(*_onPopupOpen, _openMark, false); }
        void SendClickEvent() const { Send(*_onPopupClick, _clickMark, false); }
        void SendPurchaseEvent() const { Send(*_onPurchase, _purchaseMark, true); }
        // ("type", "inapp"), ("item_id", the current step's product), ("popup_source", the
        // source) and for a purchase ("FeatureType", "default"); ("step", CurrentStep).
        EventListsData BuildEventLists(bool purchase) const;

      private:
        void Send(const BattlePassPopupEvent& event, std::uint64_t mark, bool purchase) const;

        std::string _source;
        const PiggyBankController* _controller;
        const PiggyBankDataModel* _model;
        const BattlePassPopupEvent* _onPopupOpen;
        const BattlePassPopupEvent* _onPopupClick;
        const BattlePassPopupEvent* _onPurchase;
        std::uint64_t _openMark;
        std::uint64_t _clickMark;
        std::uint64_t _purchaseMark;
    };

    PiggyBankPopupEventProvider(const PiggyBankController& controller,
                                const PiggyBankDataModel& model);
    PiggyBankPopupEventProvider(const PiggyBankPopupEventProvider&) = delete;
    PiggyBankPopupEventProvider& operator=(const PiggyBankPopupEventProvider&) = delete;

    BattlePassPopupEvent::Sink OnPopupOpen() { return onPopupOpen_.AsSink(); }
    BattlePassPopupEvent::Sink OnPopupClick() { return onPopupClick_.AsSink(); }
    BattlePassPopupEvent::Sink OnPurchase() { return onPurchase_.AsSink(); }

    void StartSequence(const std::string& source);
    void ReleaseSequence();
    // Empty before any sequence was started.
    std::string GetSource() const;
    void SendOpenEvent();
    void SendClickEvent();
    // Sends, then releases the sequence.
    void SendPurchaseEvent();

  private:
    const PiggyBankController& _controller;
    const PiggyBankDataModel& _model;
    std::vector<AnalyticSequence> _sequenceStack;
    BattlePassPopupEvent onPopupOpen_;
    BattlePassPopupEvent onPopupClick_;
    BattlePassPopupEvent onPurchase_;
};

// The weekly coin bank: won levels fill the current step up to its last checkpoint; a free
// step is claimed and a paid step bought once its first checkpoint is reached, which pays its
// coins and moves the bank on. A bank ends at the first Monday 08:00 UTC after its start; the
// next sequence decision then pays a full free step and starts a new bank. Main thread only;
// lives for the app.
class PiggyBankController : public IPiggyBankController, public di::IDisposable {
  public:
    using Interfaces = di::TypeList<IPiggyBankController, di::IDisposable>;

    static constexpr const char* kPopupName = "Popup_PiggyBank";
    static constexpr const char* kTutorialName = "PiggyBank";
    static constexpr const char* kRewardSource = "piggy_bank";
    static constexpr const char* kSequenceMid = "piggy_sequence_mid";
    static constexpr const char* kSequenceFull = "piggy_sequence_full";
    static constexpr const char* kSequenceMap = "piggy_map";
    static constexpr const char* kInvalidIndex =
        "PiggyBankController -> GetCurrentStepData, PiggyBankSteps array invalid index. PiggyBank "
        "Data model current step is {0}";
    static constexpr const char* kTransactionFailed =
        "PiggyBankController (GiveReward) | Transaction failed.";
    static constexpr const char* kTransactionSuccessful =
        "PiggyBankController (GiveReward) | Transaction successful.";
    static constexpr const char* kCompletedPayout =
        "PiggyBankController (GiveReward) | The bank is completed (step {0} of {1}); nothing "
        "is paid.";
    static constexpr const char* kWeeklyPayoutRefused =
        "PiggyBankController | The full free step {0} of the ended bank was not paid (the "
        "change was refused); a new bank starts.";
    static constexpr const char* kPurchaseException =
        "Exception on PiggyBankController OnPurchaseSuccess. {0}";
    static constexpr const char* kRestoreException =
        "Exception on PiggyBankController OnRestoreSuccess. {0}";
    static constexpr const char* kLeftSalePaid =
        "PiggyBankController | {0} was delivered for a step the bank has left ({1}); its coins "
        "are paid and the bank stays where it is.";
    static constexpr const char* kLeftSaleRefused =
        "PiggyBankController | {0} could not be paid (the change was refused); the purchase "
        "stays pending.";
    static constexpr const char* kNoData =
        "PiggyBankController | The bank data has no steps; there is no bank.";

    using ProgressPair = std::pair<std::int32_t, std::vector<std::int32_t>>;
    using ValuesPair = std::pair<std::int32_t, std::int32_t>;

    PEV_INJECT(PiggyBankController, std::shared_ptr<PlayerData> playerData,
               std::shared_ptr<PiggyBankInitializer> piggyBankInitializer,
               std::shared_ptr<PiggyBankConfig> piggyBankConfig,
               std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
               std::shared_ptr<IAPController<PlayerData>> iapController,
               std::shared_ptr<PiggyBankDataModel> piggyBankDataModel,
               std::shared_ptr<CoreDataModel> coreDataModel,
               std::shared_ptr<TutorialDataModel> tutorialDataModel);
    ~PiggyBankController() override;
    PiggyBankController(const PiggyBankController&) = delete;
    PiggyBankController& operator=(const PiggyBankController&) = delete;

    // The end instant of a bank started at `startUnixSeconds`: the first Monday 08:00 UTC
    // after it (the same Monday when it started before 08:00).
    static std::int64_t EndOfBank(std::int64_t startUnixSeconds);
    // "<PlayerStartingDate>|<CurrentStep>": what a paid step is sold under.
    std::string SaleKey() const;
    // The coins the current step holds, as its payout and its sale pay them.
    ConsumableData CollectedCoins() const;

    const PiggyBankData& GetPiggyBankData() const { return *_piggyBankData; }
    PiggyBankDataModel& Model() const { return *_piggyBankDataModel; }
    PiggyBankPopupEventProvider& GetPiggyBankPopupEventProvider() {
        return *_piggyBankPopupEventProvider;
    }
    std::int32_t StepCount() const { return _piggyBankData->StepCount; }
    std::int64_t RemainingTime() const;
    bool IsPiggyBankActive() const { return RemainingTime() >= 1 && !_passiveMode; }
    bool IsPiggyBankCompleted() const;
    bool IsPiggyBankFinished() const;
    bool IsCurrentStepCompleted() const;
    bool CheckPointPassed() const;
    bool IsPassive() const { return _passiveMode; }
    const PiggyBankStep& GetCurrentStepData() const;
    const PiggyBankStep& GetStepData(std::int32_t step) const;
    ProgressPair GetStepProgress() const;
    ProgressPair GetStepTempProgress() const;
    ValuesPair GetProgressBarValuesWithLimit() const;
    ValuesPair GetProgressBarTempValuesWithLimit() const;
    std::int32_t GetCurrentPiggyObjectListIndex(std::int32_t step) const;
    // Null when the configuration has no effect of that kind.
    const engine::ObjectTemplate* GetBreakParticle(std::int32_t step) const;
    const PiggyBankConfig* Config() const { return _piggyBankConfig.get(); }
    std::string PopupSource() const { return _piggyBankPopupEventProvider->GetSource(); }
    bool PiggyBankPurchased() const { return _piggyBankPurchased; }
    void SetPiggyBankPurchased(bool value) { _piggyBankPurchased = value; }

    void StartPiggyBank() override;
    std::int32_t GetProgressAsPossible(std::int32_t count);
    bool GiveReward();
    void SynchronizeProgress();
    // "Popup_PiggyBank" or none; may restart a finished bank.
    std::optional<std::string> SequenceActions();
    std::string GetMapButtonPopup();
    void MapButtonActions(const std::string& popup);
    void StartEventSequence(const std::string& source);
    void SendOpenEvent() { _piggyBankPopupEventProvider->SendOpenEvent(); }
    void SendClickEvent() { _piggyBankPopupEventProvider->SendClickEvent(); }
    void SendPurchaseEvent() { _piggyBankPopupEventProvider->SendPurchaseEvent(); }
    void PurchaseSuccessActions(const IAPControllerBase::ProductPtr& product, double price,
                                const std::string& currency);
    void RestoreSuccessActions(const ConsumableData& package, const std::string& productId,
                               bool autoRestore);
    void Dispose() override;

    Event<const std::string&> OnPiggyBankStart;
    Event<const std::string&> OnPiggyBankStepComplete;
    Event<const std::string&> OnPiggyBankStepCheckPointComplete;
    Event<const std::string&> OnPiggyBankStepStart;
    Event<const std::string&, const ConsumableData&, const EventListsData&> OnPiggyBankGiveReward;

  private:
    void CheckEventIsFinishedOrMustBePassive();
    bool MustOpenPopupAndStartEventOnSequence();
    // A delivery of a piggy product: the current step when the sale names it, else the
    // sale's coins without moving the bank. False when the payout was refused.
    bool PayDelivery(const std::string& productId, const ConsumableData& package,
                     bool& paidCurrentStep);
    bool IsPiggyProduct(const IAPControllerBase::Product* product) const;

    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PiggyBankInitializer> _piggyBankInitializer;
    std::shared_ptr<const PiggyBankData> _piggyBankData;
    std::shared_ptr<PiggyBankConfig> _piggyBankConfig;
    std::shared_ptr<IDateTimeNowProvider> _dateTimeNowProvider;
    std::shared_ptr<IAPController<PlayerData>> _iapController;
    std::shared_ptr<PiggyBankDataModel> _piggyBankDataModel;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<TutorialDataModel> _tutorialDataModel;
    std::unique_ptr<PiggyBankPopupEventProvider> _piggyBankPopupEventProvider;
    bool _passiveMode = false;
    bool _piggyBankPurchased = false;
    Subscription purchased_;
    Subscription restored_;
};

}  // namespace pev
