#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "foundation/async/task_extensions.h"
#include "foundation/models/analytics_data_model.h"
#include "platform/base/event.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"
#include "platform/tasks/task.h"
#include "startup/remote_data/i_remote_config.h"

namespace pev {

// The ad settings that exist once per deep-link segment: from the records of a remote data
// set (TInitializer's data, whose Records() lists them) the one whose "DeepLinkLabel" is the
// segment is in force, else the "Default" one. A "Default" load starts at creation; when the
// remote fetch ends well, the stored segment's record replaces it. Main thread only.
template <class TInitializer, class TRecord>
class SegmentRecordManager {
  public:
    static constexpr const char* DefaultDeeplinkLabel = "Default";
    static constexpr const char* kSegmentPreference =
        AnalyticsDataModel::DeepLinkUserSegmentPrefName;

    SegmentRecordManager(const SegmentRecordManager&) = delete;
    SegmentRecordManager& operator=(const SegmentRecordManager&) = delete;
    virtual ~SegmentRecordManager() = default;

    // The record in force: the empty record before the first load has finished.
    const TRecord& CurrentData() const { return record_; }
    // Whether a record of the data set has been put in force in this run.
    bool HasLoadedRecord() const { return loaded_; }
    // Raised each time a load has put a record of the data set in force.
    EventSink<> OnRecordLoaded() { return onRecordLoaded_.AsSink(); }

    // The task of the latest load (invalid before the first).
    tasks::Task<> InitializeTask() const { return _initializeTask; }
    // Starts a load for the segment, or hands back the running one (whose segment then wins).
    tasks::Task<> LoadData(const std::string& deeplink) {
        if (loading_ && _initializeTask.valid()) return _initializeTask;
        _initializeTask = RunLoad(deeplink);
        return _initializeTask;
    }

  protected:
    // `deeplinkLog` starts the log line of each load; `owner` names the manager in errors.
    // A manager that acts in OnRecordChosen passes `startLoading` false and calls
    // StartLoading() at the end of its own constructor, once its hook can run.
    SegmentRecordManager(std::shared_ptr<TInitializer> dataInitializer,
                         std::shared_ptr<IRemoteConfig> remoteConfig, const char* deeplinkLog,
                         const char* owner, bool startLoading = true)
        : _dataInitializer(std::move(dataInitializer)),
          _remoteConfig(std::move(remoteConfig)),
          deeplinkLog_(deeplinkLog),
          owner_(owner) {
        if (startLoading) StartLoading();
    }

    // The "Default" load, and the stored segment's once the remote fetch has ended well.
    void StartLoading() {
        TaskExtensions::FireAndForget(LoadData(DefaultDeeplinkLabel));
        if (_remoteConfig && !_remoteConfig->IsFetchComplete()) {
            const std::weak_ptr<int> alive = alive_;
            fetchCompleted_ = _remoteConfig->OnFetchCompleted([this, alive](bool successful) {
                if (alive.expired() || !successful) return;
                DropRecord();
                std::string segment = DefaultDeeplinkLabel;
                if (engine::Preferences::IsOpen())
                    segment = engine::Preferences::GetString(kSegmentPreference, segment);
                TaskExtensions::FireAndForget(LoadData(segment));
            });
        }
    }

    // A load has chosen `record` for `deeplink` from the data set of version `version`, just
    // before it is announced: a manager whose record drives more than settings (a daily draw)
    // acts here. A throw ends the load with that error.
    virtual void OnRecordChosen(const std::string& deeplink, const TRecord& record, int version) {
        (void)deeplink;
        (void)record;
        (void)version;
    }

    std::shared_ptr<TInitializer> _dataInitializer;
    std::shared_ptr<IRemoteConfig> _remoteConfig;
    tasks::Task<> _initializeTask;

  private:
    void DropRecord() {
        record_ = TRecord{};
        inForce_ = false;
    }

    tasks::Task<> RunLoad(std::string deeplink) {
        const std::weak_ptr<int> alive = alive_;
        loading_ = true;
        struct Done {
            SegmentRecordManager* self;
            std::weak_ptr<int> alive;
            ~Done() {
                if (!alive.expired()) self->loading_ = false;
            }
        } done{this, alive};
        engine::Debug::Log(deeplinkLog_ + deeplink);
        if (!inForce_) {
            DropRecord();
            inForce_ = true;
            if (_dataInitializer) {
                auto initializing = _dataInitializer->InitializeAsync();
                co_await initializing;
                if (alive.expired()) co_return;
            }
        }
        auto data = _dataInitializer ? _dataInitializer->CurrentData() : nullptr;
        if (!data) {
            engine::Debug::LogError(std::string(owner_) +
                                    " | No settings data: the empty record stays");
            co_return;
        }
        const auto& records = data->Records();
        auto found = std::find_if(records.begin(), records.end(),
                                  [&](const TRecord& r) { return r.DeepLinkLabel == deeplink; });
        if (found == records.end()) {
            found = std::find_if(records.begin(), records.end(), [](const TRecord& r) {
                return r.DeepLinkLabel == DefaultDeeplinkLabel;
            });
        }
        if (found == records.end()) {
            engine::Debug::LogError(std::string(owner_) + " | No record for '" + deeplink +
                                    "' and no Default record: the empty record stays");
            co_return;
        }
        record_ = *found;
        loaded_ = true;
        OnRecordChosen(deeplink, record_, data->Version());
        onRecordLoaded_.Invoke();
    }

    TRecord record_;
    // A record (maybe the empty one) is in force; cleared when the fetch's segment replaces it.
    bool inForce_ = false;
    bool loaded_ = false;
    bool loading_ = false;
    const char* deeplinkLog_;
    const char* owner_;
    Event<> onRecordLoaded_;
    Subscription fetchCompleted_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pev
