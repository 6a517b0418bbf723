/*
 * Keeps six player models and their server storage objects in step, one transfer at a time. Each
 * model is wrapped in a Slot, so the transfers can loop over them without knowing the types.
 * Public calls queue a step and Drain runs the steps in order; DecideNow picks between UploadNow
 * and DownloadNow. A record file keeps the last synced versions, an owed decision and a download
 * not yet applied, so that a later run can continue. Steps call each other directly: one that
 * waited for a queued step would wait forever, since the queue moves on only when it ends.
 */
#include "backend/sync/nakama_data_synchronizer.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "foundation/async/task_extensions.h"
#include "foundation/save/save_file.h"
#include "foundation/save/save_key_setting.h"
#include "platform/base/date_format.h"
#include "platform/base/file_system.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"
#include "platform/server/errors.h"
#include "platform/tasks/task_utilities.h"
#include "startup/signals/level_signals.h"

namespace pev {

// One model with its adapter, the types hidden behind functions. The label is also the key in the
// saved record's versions and pendingApply, so changing it loses what was stored under the old
// one.
struct NakamaDataSynchronizer::Slot {
    std::string label;
    std::string missingName;
    std::string typeName;
    // Asked anew at each use, because the id contains the user of the current session.
    std::function<server::StorageObjectId()> id;
    std::function<server::WriteStorageObject(std::optional<std::string>)> object;
    // What applies a server value to the device; empty for a value that is not the model.
    std::function<std::function<void()>(const std::string& value)> prepare;
    std::function<void()> backup;
    // False when there is no readable backup; the device's model is then left untouched.
    std::function<bool()> restore;
};

namespace {

// Builds a slot whose functions share ownership of the adapter, so it outlives the constructor's
// parameters. The device function is called at each use and so yields the model's content of that
// moment. The adapter must not be null.
template <class T, class A>
NakamaDataSynchronizer::Slot MakeSyncSlot(std::string label, std::string missingName,
                                          std::shared_ptr<A> adapter, std::function<T&()> device,
                                          std::function<void(T&)> set) {
    NakamaDataSynchronizer::Slot slot;
    slot.label = std::move(label);
    slot.missingName = std::move(missingName);
    slot.typeName = adapter->TypeName();
    slot.id = [adapter] { return adapter->ObjectId(); };
    slot.object = [adapter, device](std::optional<std::string> version) {
        return adapter->StorageObjectOf(device(), std::move(version));
    };
    // Parsing and applying are split: the value is parsed now, and the returned function only sets
    // the result. DownloadNow can thus test every value before the first model changes. A value
    // that does not parse gives an empty function, which tests as false.
    slot.prepare = [adapter, set](const std::string& value) -> std::function<void()> {
        server::StorageObject object;
        object.value = value;
        auto parsed = adapter->Parse(object);
        if (!parsed) return {};
        // The parsed model is owned by the returned function and lives until that is called or
        // dropped.
        return [parsed, set] { set(*parsed); };
    };
    slot.backup = [adapter, device] { adapter->BackUpData(device()); };
    slot.restore = [adapter, device, set] {
        auto loaded = adapter->LoadBackUpData(device());
        if (!loaded) return false;
        set(*loaded);
        return true;
    };
    return slot;
}

// Needs a non-null exception pointer, as rethrowing a null one is undefined.
std::string SyncFailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

NakamaDataSynchronizer::NakamaDataSynchronizer(
    std::shared_ptr<NakamaSystem> nakamaSystem,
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
    std::shared_ptr<di::SignalBus> signalBus, di::Optional<IAPController<PlayerData>> iapController,
    di::Optional<INetworkConnectionChecker> connection)
    : _nakamaSystem(std::move(nakamaSystem)),
      _playerData(std::move(playerData)),
      _uiPlayerData(std::move(uiPlayerData).Get()),
      _coreDataModel(std::move(coreDataModel)),
      _signalBus(std::move(signalBus)),
      _iapController(std::move(iapController).Get()),
      _connection(std::move(connection).Get()),
      _encryptor(SaveKeySetting::Value()) {
    // These parameters were moved into the members above and are empty by now, so the lambdas must
    // copy from the members. The other models were not moved and are captured directly.
    auto persisted = _playerData;
    auto display = _uiPlayerData;
    auto core = _coreDataModel;
    // Upload order: consumables, concept, core, analytics, battle pass, endless treasure.
    slots_.push_back(MakeSyncSlot<ConsumableData>(
        "inventory", "Inventory Data", consumableDataAdapter,
        [persisted]() -> ConsumableData& { return persisted->ConsumableData(); },
        [persisted, display](ConsumableData& data) {
            // The player data and its UI counterpart are separate objects, so both are set from
            // the same values to keep them equal.
            persisted->ConsumableData().Set(data);
            if (display) display->ConsumableData().Set(data);
        }));
    slots_.push_back(MakeSyncSlot<ConceptDataModel>(
        "concept", "Concept Data", conceptSystemAdapter,
        [conceptDataModel]() -> ConceptDataModel& { return *conceptDataModel; },
        [conceptDataModel](ConceptDataModel& data) { conceptDataModel->Set(data); }));
    slots_.push_back(MakeSyncSlot<CoreDataModel>(
        "core", "Core Data", coreDataAdapter, [core]() -> CoreDataModel& { return *core; },
        [core](CoreDataModel& data) {
            // The device decides whether it is a tester, never a copy from the server.
            data.SetIsTestUser(core->IsTestUser());
            core->Set(data);
        }));
    slots_.push_back(MakeSyncSlot<AnalyticsDataModel>(
        "analytics", "Analytics Data", analyticsDataAdapter,
        [analyticsDataModel]() -> AnalyticsDataModel& { return *analyticsDataModel; },
        [analyticsDataModel](AnalyticsDataModel& data) { analyticsDataModel->Set(data); }));
    slots_.push_back(MakeSyncSlot<BattlePassDataModel>(
        "battle_pass", "BattlePass Data", battlePassDataAdapter,
        [battlePassDataModel]() -> BattlePassDataModel& { return *battlePassDataModel; },
        [battlePassDataModel](BattlePassDataModel& data) { battlePassDataModel->Set(data); }));
    slots_.push_back(MakeSyncSlot<EndlessTreasureDataModel>(
        "endless_treasure", "Endless Data", endlessTreasureDataAdapter,
        [endlessTreasureDataModel]() -> EndlessTreasureDataModel& {
            return *endlessTreasureDataModel;
        },
        [endlessTreasureDataModel](EndlessTreasureDataModel& data) {
            endlessTreasureDataModel->Set(data);
        }));
    // Positions in slots_, where 0 is inventory, 1 concept, 2 core, 3 analytics, 4 battle pass and
    // 5 endless treasure. A download thus applies core, concept, inventory, analytics, endless
    // treasure, battle pass. Adding or moving a slot means changing these three lists and the
    // fixed slots_[2] in DecideNow.
    downloadOrder_ = {2, 1, 0, 3, 5, 4};
    backupOrder_ = {2, 0, 1, 3, 4, 5};
    restoreOrder_ = {2, 0, 1, 3, 5, 4};

    if (_iapController) {
        subscriptions_ += _iapController->OnPurchaseSucceededAction().Subscribe(
            [this](const auto&, double, const std::string&) { OnPurchaseSucceed(); });
    }
    if (_signalBus) {
        subscriptions_ += _signalBus->Subscribe<IUpdateServerUserData::UpdateServerUserData>(
            [this](const auto&) { OnUpdateNakamaUserData(); });
    }
    // A download read whole before a kill is applied before anything else runs.
    ApplyPendingDownload();
    // A decision owed from an earlier run is retried once the session is up.
    if (DecisionPending()) TaskExtensions::FireAndForget(RetryOwedDecision());
}

tasks::Task<> NakamaDataSynchronizer::RetryOwedDecision() {
    std::weak_ptr<int> alive = _alive;
    co_await _nakamaSystem->InitializeAsync();
    // The expiry test comes first because the members after it may be read only while the object
    // exists. The pending flag is tested again, since another step may have settled the decision
    // during the wait.
    if (alive.expired() || !_nakamaSystem->IsInitialized() || !DecisionPending()) co_return;
    co_await SynchronizeDataByUserStatus(false);
}

NakamaDataSynchronizer::~NakamaDataSynchronizer() {
    // Expires the weak pointers held by waiting coroutines, which is how they learn after a wait
    // that this must not be touched.
    _alive.reset();
    Dispose();
}

void NakamaDataSynchronizer::Dispose() {
    subscriptions_.Clear();
}

bool NakamaDataSynchronizer::SignedOut() const {
    return engine::Preferences::GetInt(kLogoutKey) >= 1;
}

// Reads the file once and keeps the result in record_; later calls return at once. A missing or
// unreadable file gives a default record.
void NakamaDataSynchronizer::LoadRecord() {
    if (record_) return;
    NakamaSyncRecord record;
    const std::string path = SaveFile::PathOf(NakamaSyncRecord::kFileName);
    if (SaveFile::Exists(path)) {
        auto read = SaveFile::ReadInto(path, _encryptor, record);
        if (!read) {
            // Unknown versions only cost a decision; the file is kept for a look.
            engine::Debug::LogError("Nakama | sync record unreadable: " + read.Error());
            (void)SaveFile::KeepBadFile(path);
            record = NakamaSyncRecord();
        }
    }
    // The lookups by label elsewhere need JSON objects, so any other kind of value is replaced by
    // an empty one.
    if (!record.versions.is_object()) record.versions = json::Json::object();
    if (!record.pendingApply.is_object()) record.pendingApply = json::Json::object();
    record_ = std::move(record);
}

void NakamaDataSynchronizer::SaveRecord() {
    LoadRecord();
    auto written =
        SaveFile::Write(SaveFile::PathOf(NakamaSyncRecord::kFileName), *record_, _encryptor);
    if (!written) engine::Debug::LogError("Nakama | sync record not written: " + written.Error());
}

// The record for the user of the current session. Versions belong to one account: when the user id
// differs they are dropped and the record is saved, so the next upload sends "*" instead of
// another account's versions. Without a session the record is returned as it is.
NakamaSyncRecord& NakamaDataSynchronizer::CurrentRecord() {
    LoadRecord();
    const auto& session = _nakamaSystem->Session();
    if (session && record_->userId != session->UserId()) {
        record_->userId = session->UserId();
        record_->versions = json::Json::object();
        SaveRecord();
    }
    return *record_;
}

const NakamaSyncRecord& NakamaDataSynchronizer::Record() {
    LoadRecord();
    return *record_;
}

// Saved at once, so the owed decision survives a restart. Until DecideNow clears it, a plain
// upload turns into a decision.
void NakamaDataSynchronizer::MarkDecisionPending() {
    LoadRecord();
    record_->pendingDecision = true;
    SaveRecord();
}

bool NakamaDataSynchronizer::DecisionPending() {
    LoadRecord();
    return record_->pendingDecision;
}

// Applies the values DownloadNow recorded and takes over their versions. It needs slots_ and
// downloadOrder_ filled, so the constructor calls it after both. There is no wait inside, so no
// queued step can run between two models.
void NakamaDataSynchronizer::ApplyPendingDownload() {
    LoadRecord();
    if (record_->pendingApply.empty()) return;
    // Everything was parsed before it was recorded; all of it is applied in this one step.
    for (int index : downloadOrder_) {
        const Slot& slot = slots_[static_cast<std::size_t>(index)];
        auto it = record_->pendingApply.find(slot.label);
        if (it == record_->pendingApply.end()) continue;
        auto apply = slot.prepare((*it)["value"].get<std::string>());
        if (apply) apply();
        record_->versions[slot.label] = (*it)["version"].get<std::string>();
    }
    // Emptied only after the loop: if the process ends before this is saved, the next start
    // applies the whole download again.
    record_->pendingApply = json::Json::object();
    SaveRecord();
}

// The returned task ends with the step, carrying its exception if it throws. While Drain is busy
// the step only joins the queue, and the running loop picks it up.
tasks::Task<> NakamaDataSynchronizer::Enqueue(Step step) {
    auto queued = std::make_shared<Queued>();
    queued->step = std::move(step);
    queue_.push_back(queued);
    if (!_busy) TaskExtensions::FireAndForget(Drain());
    return queued->done.Task();
}

// Runs the queued steps strictly one after another, so two transfers never overlap on the record
// or the models. A failed step fails its own task and the loop goes on with the next.
tasks::Task<> NakamaDataSynchronizer::Drain() {
    std::weak_ptr<int> alive = _alive;
    _busy = true;
    while (!queue_.empty()) {
        auto next = queue_.front();
        queue_.erase(queue_.begin());
        std::exception_ptr failure;
        try {
            co_await next->step();
        } catch (...) {
            failure = std::current_exception();
        }
        // The waiting caller is answered before the expiry test. The entry is held by this
        // coroutine, so that works even when the synchronizer was destroyed during the step.
        if (failure) {
            next->done.TrySetException(failure);
        } else {
            next->done.TrySetResult();
        }
        if (alive.expired()) co_return;
    }
    _busy = false;
}

void NakamaDataSynchronizer::RequestUpload() {
    // Triggers while a transfer runs merge into the one upload queued after it.
    if (uploadQueued_) return;
    uploadQueued_ = true;
    TaskExtensions::FireAndForget(Enqueue([this] {
        // Cleared when the step starts, not when it ends. A trigger during the transfer may
        // concern data changed after the models were serialized, so it gets an upload of its own:
        // three triggers during one transfer make one more upload.
        uploadQueued_ = false;
        return UploadNow(std::nullopt);
    }));
}

void NakamaDataSynchronizer::OnPurchaseSucceed() {
    // The grant hears the same event: the upload starts on the next turn, after it.
    std::weak_ptr<int> alive = _alive;
    // The lambda captures nothing and gets its values as parameters, because parameters are copied
    // into the coroutine. Captures would live in the temporary lambda object, which is gone before
    // the coroutine resumes.
    TaskExtensions::FireAndForget(
        [](NakamaDataSynchronizer* self, std::weak_ptr<int> alive) -> tasks::Task<> {
            co_await tasks::Yield();
            if (!alive.expired()) self->RequestUpload();
        }(this, alive));
}

void NakamaDataSynchronizer::OnUpdateNakamaUserData() {
    RequestUpload();
}

tasks::Task<> NakamaDataSynchronizer::LoadDataDeviceToRemote() {
    return Enqueue([this] { return UploadNow(std::nullopt); });
}

tasks::Task<> NakamaDataSynchronizer::LoadDataRemoteToDevice() {
    return Enqueue([this] { return DownloadNow(); });
}

tasks::Task<> NakamaDataSynchronizer::SynchronizeDataByUserStatus(bool isNewUSer) {
    return Enqueue([this, isNewUSer] { return DecideNow(isNewUSer); });
}

// Null when the server holds no core object or an unreadable one. The adapter is held by this
// coroutine, so it stays alive during the read.
tasks::Task<std::shared_ptr<CoreDataModel>> NakamaDataSynchronizer::GetCoreDataOnNakama() {
    auto core = std::make_shared<CoreDataAdapter>(_nakamaSystem);
    co_return co_await core->GetDataFromHiroAsync();
}

// Reads all slots in one request. Callers match the results by collection and key through Find, so
// neither the order of the reply nor a missing object matters.
tasks::Task<std::vector<server::StorageObject>> NakamaDataSynchronizer::ReadAll() {
    std::vector<server::StorageObjectId> ids;
    for (const Slot& slot : slots_) ids.push_back(slot.id());
    co_return co_await _nakamaSystem->Client()->ReadStorageObjectsAsync(_nakamaSystem->Session(),
                                                                        std::move(ids));
}

// Null when the object is absent. The pointer refers into the given vector and is valid only as
// long as that is neither changed nor destroyed.
const server::StorageObject* NakamaDataSynchronizer::Find(
    const std::vector<server::StorageObject>& objects, const Slot& slot) const {
    const auto id = slot.id();
    for (const auto& object : objects) {
        if (object.collection == id.collection && object.key == id.key) return &object;
    }
    return nullptr;
}

// Writes all slots in one request, each guarded by a version. DecideNow passes the versions it has
// just read, in slots_ order; other callers pass none, and the versions of the last sync are used.
tasks::Task<> NakamaDataSynchronizer::UploadNow(
    std::optional<std::vector<std::string>> readVersions) {
    std::weak_ptr<int> alive = _alive;
    engine::Debug::Log("Nakama | loading data device to remote..");
    if (SignedOut()) {
        engine::Debug::Log("Nakama | user signed out");
        co_return;
    }
    if (_connection && !_connection->CanConnect()) co_return;
    // DecideNow comes back here with versions, so this branch is not taken a second time and the
    // two cannot call each other endlessly.
    if (!readVersions && DecisionPending()) {
        // No upload before the owed decision; it is retried here.
        co_await DecideNow(false);
        co_return;
    }
    NakamaSyncRecord& record = CurrentRecord();
    std::vector<server::WriteStorageObject> objects;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        std::string version;
        if (readVersions) {
            version = (*readVersions)[i];
        } else if (auto it = record.versions.find(slots_[i].label); it != record.versions.end()) {
            version = it->get<std::string>();
        }
        // "*": only where the server holds nothing, so an unseen object is never replaced.
        objects.push_back(slots_[i].object(version.empty() ? std::string("*") : version));
    }
    std::exception_ptr failure;
    bool conflict = false;
    try {
        auto acks = co_await _nakamaSystem->Client()->WriteStorageObjectsAsync(
            _nakamaSystem->Session(), std::move(objects));
        if (alive.expired()) co_return;
        NakamaSyncRecord& after = CurrentRecord();
        // Each acknowledged version becomes the base of the next upload. Without this the next
        // write would name an outdated version and end in a conflict.
        for (const auto& ack : acks) {
            for (const Slot& slot : slots_) {
                const auto id = slot.id();
                if (id.collection == ack.collection && id.key == ack.key)
                    after.versions[slot.label] = ack.version;
            }
        }
        SaveRecord();
        for (const Slot& slot : slots_) {
            engine::Debug::Log("NakamaStorageAdapter | GetDataFromHiroAsync -> " + slot.typeName +
                               " successfully wrote.");
        }
    } catch (const server::ApiResponseException& e) {
        // A coroutine cannot wait inside a catch block, so the failure is only noted here and
        // handled below, where DecideNow can be awaited.
        conflict = e.IsVersionConflict();
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (alive.expired() || !failure) co_return;
    if (conflict && !readVersions) {
        // Another device wrote since: nothing was written, the sign-in rule decides.
        co_await DecideNow(false);
        co_return;
    }
    const std::string message = SyncFailureText(failure);
    for (const Slot& slot : slots_) {
        engine::Debug::LogError("Caught exception while syncing local " + slot.label +
                                " data to hiro: " + message);
    }
    // Only a conflict over freshly read versions gets this far as a conflict. It is thrown on
    // rather than decided again, which avoids a loop and stops DecideNow before it clears the
    // pending flag. Other failures end with the log lines above.
    if (conflict) std::rethrow_exception(failure);
}

// Checks everything, records it, then applies it. A value that cannot be parsed throws before
// anything is recorded, so the models stay unchanged. An object missing on the server is logged
// and skipped, and the device keeps its own model for that slot.
tasks::Task<> NakamaDataSynchronizer::DownloadNow() {
    std::weak_ptr<int> alive = _alive;
    engine::Debug::Log("Nakama | loading data remote to device..");
    if (SignedOut()) {
        engine::Debug::Log("Nakama | user signed out");
        co_return;
    }
    auto objects = co_await ReadAll();
    if (alive.expired()) co_return;
    NakamaSyncRecord& record = CurrentRecord();
    json::Json pending = json::Json::object();
    for (int index : downloadOrder_) {
        const Slot& slot = slots_[static_cast<std::size_t>(index)];
        const server::StorageObject* object = Find(objects, slot);
        if (!object) {
            SendException(slot.missingName);
            continue;
        }
        if (!slot.prepare(object->value)) {
            throw std::runtime_error("Nakama | " + slot.missingName +
                                     " on the server is not readable; nothing was applied");
        }
        pending[slot.label] = {{"value", object->value}, {"version", object->version}};
    }
    record.pendingApply = std::move(pending);
    // Must come before applying: once the values are on disk, a run that ends halfway can be
    // completed by the next start.
    SaveRecord();
    ApplyPendingDownload();
}

// Chooses the direction for all models together. The device uploads when the server has no core
// object, when no version changed since the last sync, or when its level is higher. The new-user
// flag is only logged.
tasks::Task<> NakamaDataSynchronizer::DecideNow(bool isNewUser) {
    std::weak_ptr<int> alive = _alive;
    engine::Debug::Log(std::string("Nakama | ON Login is new user ") +
                       (isNewUser ? "True" : "False"));
    auto objects = co_await ReadAll();
    if (alive.expired()) co_return;
    NakamaSyncRecord& record = CurrentRecord();
    std::vector<std::string> versions;
    bool unchangedSinceOurSync = true;
    for (const Slot& slot : slots_) {
        const server::StorageObject* object = Find(objects, slot);
        versions.push_back(object ? object->version : std::string());
        auto known = record.versions.find(slot.label);
        const std::string ours = known != record.versions.end() ? known->get<std::string>() : "";
        // An object absent on the server and a version unknown here both count as empty, so they
        // match. A remembered "a1" against "a2" on the server means another write came between,
        // and one such slot is enough.
        if (versions.back() != ours) unchangedSinceOurSync = false;
    }
    const server::StorageObject* serverCore = Find(objects, slots_[2]);
    bool upload = true;
    if (serverCore && !unchangedSinceOurSync) {
        CoreDataModel remote;
        auto read = json::DeserializeInto(serverCore->value, remote);
        // Server level 12 against device level 15 uploads; 12 against 12 downloads, as the
        // comparison is strict. An unreadable core object also leads to DownloadNow, which then
        // throws without applying anything.
        upload = read && remote.CurrentLevel() < _coreDataModel->CurrentLevel();
    }
    if (upload) {
        co_await UploadNow(versions);
    } else {
        co_await DownloadNow();
    }
    if (alive.expired()) co_return;
    // Reached only when the read and the transfer did not throw; otherwise the flag keeps its
    // value and an owed decision stays owed.
    record_->pendingDecision = false;
    SaveRecord();
}

void NakamaDataSynchronizer::BackUpData() {
    engine::Debug::Log("Nakama || data backup");
    const std::string folder =
        Path::Combine(engine::Application::persistentDataPath(),
                      NakamaStorageAdapter<CoreDataModel>::kBackupFolderName);
    // While the folder is missing the backup is written even for a signed-in user, and the
    // adapters create the folder. Once it exists, the files are replaced only when signed out.
    if (Directory::Exists(folder) && !SignedOut()) {
        engine::Debug::Log("Nakama || user still signed");
        return;
    }
    for (int index : backupOrder_) slots_[static_cast<std::size_t>(index)].backup();
}

// Puts the local backup back into the models. A slot without a readable backup keeps its current
// content, as the result of restore is not used.
tasks::Task<> NakamaDataSynchronizer::LoadBackUpdData() {
    engine::Debug::Log("Nakama || Loading data from backup");
    for (int index : restoreOrder_) slots_[static_cast<std::size_t>(index)].restore();
    // The restored models are not the account's.
    LoadRecord();
    // With no versions left the next upload sends "*" for each slot, so restored data cannot
    // silently replace objects the account already has; a conflict goes to DecideNow instead.
    record_->versions = json::Json::object();
    SaveRecord();
    co_await tasks::Delay(1);
}

DateTime NakamaDataSynchronizer::AccountUpdateTime(const std::string& text) {
    auto parsed = ParseExactDateTime(text, "yyyy-MM-dd'T'HH:mm:ssZ", Culture::Invariant(),
                                     DateTimeStyles::AdjustToUniversal);
    // Text that does not fit the format counts as the earliest time. That is never later than a
    // file time, so the time alone then chooses the upload.
    return parsed ? *parsed : DateTime::MinValue;
}

// Compares the device with the server by level first and by time second. It waits for queued
// transfers, so it must not itself be run as a queue step.
tasks::Task<> NakamaDataSynchronizer::LoadPlayerDataByLastModifiedTime(DateTime fileTimeUtc) {
    std::weak_ptr<int> alive = _alive;
    std::optional<server::ApiAccount> account;
    std::shared_ptr<CoreDataModel> serverCore;
    std::exception_ptr failure;
    try {
        auto session = _nakamaSystem->GetDeviceSession();
        account = co_await _nakamaSystem->Client()->GetAccountAsync(session);
        if (alive.expired()) co_return;
        serverCore = co_await GetCoreDataOnNakama();
    } catch (...) {
        failure = std::current_exception();
    }
    // Tested before the failure, since both a result and an exception can arrive after the
    // synchronizer is gone.
    if (alive.expired()) co_return;
    if (failure) {
        engine::Debug::LogException(std::runtime_error(
            "Nakama Account cannot reachable. Userdata data could not be synchronized . "
            "Exception : " +
            SyncFailureText(failure)));
        co_return;
    }
    const DateTime accountTime = AccountUpdateTime(account->user.updateTime);
    engine::Debug::Log("Nakama User ID : " + account->user.id);
    engine::Debug::Log("Nakama | Account update time " + accountTime.ToString());
    // The time decides only when the levels are equal or no server core was read. An account
    // updated later than the file but at level 8 against 10 on the device still uploads; equal
    // times upload too.
    bool download = accountTime > fileTimeUtc;
    if (serverCore && serverCore->CurrentLevel() > _coreDataModel->CurrentLevel()) {
        engine::Debug::Log("Nakama | nakama stored level higher than local level");
        download = true;
    } else if (serverCore && serverCore->CurrentLevel() < _coreDataModel->CurrentLevel()) {
        engine::Debug::Log("Nakama | local level higher than nakama stored level");
        download = false;
    }
    if (download) {
        co_await LoadDataRemoteToDevice();
    } else {
        co_await LoadDataDeviceToRemote();
    }
}

void NakamaDataSynchronizer::SendException(const std::string& system) {
    engine::Debug::LogException(std::runtime_error("Nakama | " + system + " is null"));
}

}  // namespace pev
