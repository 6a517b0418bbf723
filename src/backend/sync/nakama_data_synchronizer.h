#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/storage/nakama_data_adapters.h"
#include "backend/sync/nakama_sync_record.h"
#include "foundation/connectivity/i_network_connection_checker.h"
#include "foundation/models/player_data.h"
#include "foundation/save/pev_encryptor.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/tasks/task.h"
#include "platform/tasks/task_completion_source.h"
#include "purchases/store/iap_controller.h"

namespace pev {

// Keeps the six mirrored models consistent between the device and the account: one transfer
// at a time, uploads as one versioned write (no object the device has not seen is replaced),
// downloads applied whole or not at all, and the sign-in decision that picks between them.
class NakamaDataSynchronizer : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;
    static constexpr const char* kLogoutKey = "LogoutNakama";

    PEV_INJECT(NakamaDataSynchronizer, std::shared_ptr<NakamaSystem> nakamaSystem,
               std::shared_ptr<ConsumableDataAdapter> consumableDataAdapter,
               std::shared_ptr<ConceptDataAdapter> conceptSystemAdapter,
               std::shared_ptr<CoreDataAdapter> coreDataAdapter,
               std::shared_ptr<AnalyticsDataAdapter> analyticsDataAdapter,
               std::shared_ptr<BattlePassDataAdapter> battlePassDataAdapter,
               std::shared_ptr<EndlessTreasureDataAdapter> endlessTreasureDataAdapter,
               std::shared_ptr<PlayerData> playerData,
               di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
               std::shared_ptr<CoreDataModel> coreDataModel,
               std::shared_ptr<ConceptDataModel> conceptDataModel,
               std::shared_ptr<AnalyticsDataModel> analyticsDataModel,
               std::shared_ptr<BattlePassDataModel> battlePassDataModel,
               std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel,
               std::shared_ptr<di::SignalBus> signalBus,
               di::Optional<IAPController<PlayerData>> iapController,
               di::Optional<INetworkConnectionChecker> connection);
    ~NakamaDataSynchronizer() override;

    void Dispose() override;

    // The sign-in decision, queued behind a running transfer.
    tasks::Task<> SynchronizeDataByUserStatus(bool isNewUSer);
    tasks::Task<std::shared_ptr<CoreDataModel>> GetCoreDataOnNakama();
    tasks::Task<> LoadDataRemoteToDevice();
    tasks::Task<> LoadDataDeviceToRemote();
    void BackUpData();
    tasks::Task<> LoadBackUpdData();
    void SendException(const std::string& system);
    // The start-up rule: the stored device session's account and core against the device's
    // level, then the account's update time against the old consumables file's time.
    tasks::Task<> LoadPlayerDataByLastModifiedTime(DateTime fileTimeUtc);
    // "yyyy-MM-ddTHH:mm:ssZ" as UTC; any other form gives the earliest instant.
    static DateTime AccountUpdateTime(const std::string& text);

    // Asks for an upload; one arriving while a transfer runs merges into one after it.
    void RequestUpload();
    // A sign-in marks the decision owed before it links or switches; no upload runs until a
    // decision succeeds.
    void MarkDecisionPending();
    bool DecisionPending();
    // Applies a download that was read whole but not applied (a kill in between).
    void ApplyPendingDownload();
    bool IsBusy() const { return _busy; }
    const NakamaSyncRecord& Record();

    // One mirrored model: its object, how a server copy is applied, its backup.
    struct Slot;

  private:
    using Step = std::function<tasks::Task<>()>;

    // Runs `step` when no transfer runs; the returned task ends with it.
    tasks::Task<> Enqueue(Step step);
    tasks::Task<> Drain();
    // `readVersions` (in upload order) are the versions a decision just read.
    tasks::Task<> UploadNow(std::optional<std::vector<std::string>> readVersions);
    tasks::Task<> DownloadNow();
    tasks::Task<> DecideNow(bool isNewUser);
    tasks::Task<std::vector<server::StorageObject>> ReadAll();
    const server::StorageObject* Find(const std::vector<server::StorageObject>& objects,
                                      const Slot& slot) const;
    tasks::Task<> RetryOwedDecision();
    void OnPurchaseSucceed();
    void OnUpdateNakamaUserData();
    bool SignedOut() const;

    void LoadRecord();
    void SaveRecord();
    // The record as the current account sees it: another account's versions are not known.
    NakamaSyncRecord& CurrentRecord();

    std::shared_ptr<NakamaSystem> _nakamaSystem;
    std::vector<Slot> slots_;  // upload order
    std::vector<int> downloadOrder_, backupOrder_, restoreOrder_;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PlayerData> _uiPlayerData;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<IAPController<PlayerData>> _iapController;
    std::shared_ptr<INetworkConnectionChecker> _connection;
    PevEncryptor _encryptor;
    std::optional<NakamaSyncRecord> record_;
    SubscriptionBag subscriptions_;

    struct Queued {
        Step step;
        tasks::TaskCompletionSource<> done;
    };
    std::vector<std::shared_ptr<Queued>> queue_;
    bool uploadQueued_ = false;
    bool _busy = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace pev
