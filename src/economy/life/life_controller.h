#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "economy/life/i_data_provider.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_data.h"
#include "foundation/player_data/transaction.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"

namespace pev {

namespace di {
class SignalBus;
}
struct SignalApplicationPause;

// Every rule about lives ("Energy"): one back per LifeCooldown seconds up to the cap, one
// spent per level, the cap itself and unlimited-life time ("UnlimitedEnergy"). "Now" is
// the game clock; each change goes through a transaction on the saved model, and the
// display copy follows when the caller asks (updateUI).
//
// No per-frame work: the elapsed periods are caught up whenever the controller is made,
// the app pauses or resumes, and at the start of most operations.
class LifeController {
  public:
    static constexpr std::int64_t kLifeCooldown = 900;
    // 9999-12-31 23:59:59 UTC: the start of a period while lives are at the cap.
    static constexpr std::int64_t kFullMarker = 253402300799;
    // 0001-01-01 00:00:00 UTC: a duration query with nothing pending.
    static constexpr std::int64_t kNoDuration = -62135596800;

    static constexpr const char* kAddLifeNegative = "Adding life amount can't be negative!";
    static constexpr const char* kAddLifeZero = "Adding life amount can't be zero!";
    static constexpr const char* kMaxLifeNegative = "Max life amount can't be negative!";
    static constexpr const char* kMaxLifeZero = "Max life amount can't be zero!";
    static constexpr const char* kUnlimitedNegative = "Unlimited life minutes can't be negative!";
    static constexpr const char* kUnlimitedZero = "Unlimited life minutes can't be zero!";
    static constexpr const char* kBankNegative = "Life amount can't be negative!";
    static constexpr const char* kAddLifeFailed = "LifeSystem - AddLife | Transaction failed.";
    static constexpr const char* kSpendLifeFailed =
        "LifeSystem - TrySpendlife | Transaction failed.";
    static constexpr const char* kSetMaxLifeFailed =
        "LifeSystem - SetMaxLife | Transaction failed.";
    static constexpr const char* kAddUnlimitedFailed =
        "LifeSystem - AddUnlimitedLife | Transaction failed.";
    static constexpr const char* kAddToBankFailed =
        "LifeSystem - AddLifeToBank | Transaction failed.";
    static constexpr const char* kTransferFailed =
        "LifeSystem - TransferLivesFromBank | Transaction failed.";
    static constexpr const char* kNoEnergyItem =
        "LifeSystem | The player data has no \"Energy\" item; lives are left alone.";
    static constexpr const char* kNoUnlimitedItem =
        "LifeSystem | The player data has no \"UnlimitedEnergy\" item; unlimited grants do "
        "not fill lives.";

    using LifeAddedEvent = Event<const std::string&, const ConsumableData&>;

    // The bound form: catches up, then hears every app pause and resume.
    PEV_INJECT(LifeController, std::shared_ptr<IDataProvider<PlayerData>> dataProvider,
               std::shared_ptr<IDateTimeNowProvider> dateTimeProvider,
               std::shared_ptr<di::SignalBus> signalBus);
    // Without a bus (a FakeLifeDataProvider in tools and tests): no pause subscription.
    LifeController(std::shared_ptr<IDataProvider<PlayerData>> dataProvider,
                   std::shared_ptr<IDateTimeNowProvider> dateTimeProvider);
    virtual ~LifeController();
    LifeController(const LifeController&) = delete;
    LifeController& operator=(const LifeController&) = delete;

    virtual DateTime UtcNow() const;
    virtual std::int64_t UtcNowLong() const;

    // Raised after lives were added with triggerEarnEvent: the source and the change set.
    LifeAddedEvent::Sink OnLifeAdded() { return onLifeAdded_.AsSink(); }

    std::int64_t LifeCooldown() const { return kLifeCooldown; }
    std::int64_t LifeLimit() const;
    std::int64_t LifeBank() const;
    // Seconds to the next life, or kNoDuration when none is pending (after a catch-up).
    std::int64_t LifeCooldownDuration();
    std::int64_t GetLifeCooldownDuration(const PlayerData& playerData);
    // Seconds of unlimited time left, or kNoDuration once it ended (after a catch-up).
    std::int64_t UnlimitedLifeDuration();

    // Adds up to the cap. Throws ArgumentOutOfRangeError for amount < 1.
    void AddLife(std::int64_t amount, bool updateUI, const std::string& source,
                 bool triggerEarnEvent);
    // Sets the cap and fills lives below it. Throws for maxLife < 1.
    void SetMaxLife(std::int32_t maxLife, bool updateUI = false);
    // Extends unlimited time and fills lives. Throws for seconds < 1.
    void AddUnlimitedLife(std::int64_t seconds, bool updateUI);
    // Spends one life unless unlimited time runs; false when none is left or refused.
    bool TrySpendLife(bool updateUI);
    bool HasUnlimitedLife() const;
    bool HasLife();
    void ResetUnlimitedLife(bool updateUI);
    void AddLifeToBank(std::int32_t amount);
    void TransferLivesFromBank();

    // The regeneration catch-up: one life per full period since the stored start.
    void ProcessSpendTime();

  private:
    void Initialize();
    void UpdateSpendTime();
    void CheckUnlimitedAdded(const ConsumableItem& updated, const ConsumableItem& old);
    // AddLife's steps; `onCommit` rides on the life's transaction. False when nothing was
    // added because the transaction refused.
    bool AddLifeCore(std::int64_t amount, bool updateUI, const std::string& source,
                     bool triggerEarnEvent, std::function<void()> onCommit);
    // Sets the period start of both copies directly (no event).
    void StampStart(std::int64_t start);
    // Runs the transaction; when it fails after its callback ran, the starts go back.
    bool CommitWithStamp(Transaction<ConsumableData>& transaction,
                         bool (Transaction<ConsumableData>::*stageAndCommit)(const ConsumableData&),
                         const ConsumableData& changeSet);
    ConsumableData::ItemPtr Energy() const;
    ConsumableData::ItemPtr UIEnergy() const;

    std::shared_ptr<di::SignalBus> _signalBus;
    LifeAddedEvent onLifeAdded_;
    std::shared_ptr<PlayerData> _model;
    std::shared_ptr<PlayerData> _uiModel;
    std::shared_ptr<IDateTimeNowProvider> _dateTimeProvider;
    std::shared_ptr<IDataProvider<PlayerData>> _dataProvider;
    Subscription pauseSubscription_;
    Subscription unlimitedSubscription_;
};

}  // namespace pev
