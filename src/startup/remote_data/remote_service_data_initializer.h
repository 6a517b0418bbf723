#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/base/composite_format.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/debug.h"
#include "startup/remote_data/i_remote_config.h"
#include "startup/remote_data/service_data_initializer.h"

namespace pev {

// A service-data set that the remote configuration may replace: once the app start's fetch
// has ended, the remote copy under the data set's key is taken only when its Version is
// strictly higher than the local one's, and its text is then cached unchanged. The start
// task always completes successfully: a failed fetch, an absent key, a malformed text, an
// older version or a failed cache write all settle with the data at hand.
//
// A feature subclasses it for its data type; the container fills _remoteConfig (a subclass
// that lists injected fields of its own lists this one too).
template <class T>
class RemoteServiceDataInitializer : public ServiceDataInitializer<T> {
    using Base = ServiceDataInitializer<T>;
    using ParsedText = ServiceDataStorage::ParsedText;

  public:
    explicit RemoteServiceDataInitializer(PathData pathData) : Base(std::move(pathData)) {}

    // Raised once, right after IsInitialized became true and the start task completed.
    [[nodiscard]] Subscription OnInitialized(std::function<void()> handler) {
        return onInitialized_.Subscribe(std::move(handler));
    }

    PEV_INJECT_FIELDS(di::Field(&RemoteServiceDataInitializer::_remoteConfig))

  protected:
    void InitializeCurrentData() override {
        if (!_remoteConfig) {
            engine::Debug::LogError(
                Format(ServiceDataTexts::kNoRemoteConfig, Base::DataTypeName()));
            OnFetchCompleted(false);
            return;
        }
        if (_remoteConfig->IsFetchComplete()) {
            OnFetchCompleted(_remoteConfig->IsFetchSuccessful());
            return;
        }
        fetchCompleted_ = _remoteConfig->OnFetchCompleted(
            [this](bool isFetchSuccessful) { OnFetchCompleted(isFetchSuccessful); });
    }

    // The remote copy won: it becomes the current document and its text the cache file. A
    // failed write is logged and the document is still used for this run.
    virtual void ProcessNewRemoteData(std::shared_ptr<T> remoteData, const std::string& json) {
        Base::SetCurrentData(std::move(remoteData));
        Base::SaveToPersistent(json);
        engine::Debug::Log(Format(ServiceDataTexts::kInitializedRemote, Base::DataTypeName()));
    }

    std::shared_ptr<IRemoteConfig> _remoteConfig;

  private:
    void OnFetchCompleted(bool isFetchSuccessful) {
        fetchCompleted_.Reset();
        if (settled_) return;
        settled_ = true;
        if (!Base::HasData()) {
            engine::Debug::LogException(std::runtime_error(
                Format(ServiceDataTexts::kFailedToParseLocal, Base::DataTypeName())));
        }
        if (isFetchSuccessful) {
            // A subclass's processing may throw; the data set settles all the same.
            try {
                std::string json;
                if (auto remote = LoadFromRemote(json))
                    ProcessNewRemoteData(std::move(remote), json);
            } catch (...) {
                engine::Debug::LogError(
                    Format(ServiceDataTexts::kSettlementFailed, Base::DataTypeName()));
                engine::Debug::LogException(std::current_exception());
            }
        } else {
            engine::Debug::Log(Format(ServiceDataTexts::kInitializedLocal, Base::DataTypeName()));
        }
        Base::CompleteStart();
        RaiseOnInitialized();
    }

    // The remote document when it should replace the local one, else null; `json` receives
    // the remote text.
    std::shared_ptr<T> LoadFromRemote(std::string& json) {
        if (!_remoteConfig->TryGetString(Base::_pathData.RemoteConfigKey(), json)) return nullptr;
        std::shared_ptr<T> remote;
        auto parsed = Base::ReadDocument(json, remote);
        if (parsed.kind == ParsedText::Kind::Failed) {
            engine::Debug::LogError(
                Format(ServiceDataTexts::kFailedToParseRemote, parsed.failureType, json));
            engine::Debug::Log(Format(ServiceDataTexts::kInitializedLocal, Base::DataTypeName()));
            return nullptr;
        }
        if (!remote) {
            engine::Debug::Log(Format(ServiceDataTexts::kLocalIsUpToDate, Base::DataTypeName()));
            return nullptr;
        }
        // Without a local document there is no version to beat.
        if (!Base::HasData() || Base::CurrentData()->Version() < remote->Version()) return remote;
        engine::Debug::Log(Format(ServiceDataTexts::kLocalIsUpToDate, Base::DataTypeName()));
        return nullptr;
    }

    void RaiseOnInitialized() {
        // A listener's failure must not reach whoever started the data set (the container,
        // while it builds).
        try {
            onInitialized_.Invoke();
        } catch (...) {
            engine::Debug::LogError(
                Format(ServiceDataTexts::kOnInitializedFailed, Base::DataTypeName()));
            engine::Debug::LogException(std::current_exception());
        }
    }

    Subscription fetchCompleted_;
    Event<> onInitialized_;
    bool settled_ = false;
};

}  // namespace pev
