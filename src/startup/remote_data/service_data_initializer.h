#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/save/i_has_version.h"
#include "platform/base/composite_format.h"
#include "platform/base/json_fields.h"
#include "platform/di/type_name.h"
#include "platform/engine/debug.h"
#include "platform/tasks/task.h"
#include "platform/tasks/task_completion_source.h"
#include "startup/initialisation/initialize_system_async.h"
#include "startup/remote_data/path_data.h"
#include "startup/remote_data/service_data_storage.h"

namespace pev {

// The settings document of one feature: its cached copy in the data folder wins over the
// built-in default, whatever their versions, and the start task completes once the data set
// is settled (InitializeCurrentData decides when). T is a type with registered JSON fields
// that implements IHasVersion. Main thread only.
template <class T>
class ServiceDataInitializer : public InitializeSystemAsync {
    static_assert(std::is_base_of_v<IHasVersion, T>, "service data carries a Version");
    static_assert(std::is_default_constructible_v<T>, "service data is read into a new T");

  public:
    explicit ServiceDataInitializer(PathData pathData) : _pathData(std::move(pathData)) {}

    bool IsInitialized() const override { return isInitialized_; }

    // Set from the end of the synchronous part of the start on; it changes once more when a
    // newer remote copy wins. Never null from then on: a data set that found no document
    // anywhere holds T's defaults (and has logged why).
    std::shared_ptr<const T> CurrentData() const { return currentData_; }

    const PathData& GetPathData() const { return _pathData; }

    // "pev::LevelUnlockConfig": the name the log lines carry.
    static const std::string& DataTypeName() { return di::TypeName<T>(); }

  protected:
    void SetIsInitialized(bool value) override { isInitialized_ = value; }

    // Steps 1 to 3 run inside the first InitializeAsync call; the returned task completes
    // when InitializeCurrentData settles the data set through CompleteStart().
    tasks::Task<> InitializeInternalAsync() override {
        _taskCompletionSource = tasks::TaskCompletionSource<>();
        LoadLocalData();
        InitializeCurrentData();
        return _taskCompletionSource.Task();
    }

    // Decides when and how the data set settles; called once, after the local data is set.
    virtual void InitializeCurrentData() = 0;

    void SetCurrentData(std::shared_ptr<T> data) {
        if (!data) return;
        currentData_ = std::move(data);
        hasData_ = true;
    }
    // Whether CurrentData came from a document (cache, default or remote) rather than T's
    // defaults: without one there is no version to compare a remote copy with.
    bool HasData() const { return hasData_; }

    // Writes CurrentData, serialised, over the cache file; nothing to write before the start.
    bool SaveToPersistent() {
        return currentData_ && SaveToPersistent(json::Serialize(*currentData_));
    }
    // Writes the text unchanged over the cache file.
    bool SaveToPersistent(std::string_view json) {
        return ServiceDataStorage::WriteCache(_pathData, json, DataTypeName());
    }

    // Marks the data set settled and completes the start task.
    void CompleteStart() {
        if (!hasData_)
            engine::Debug::LogError(Format(ServiceDataTexts::kNoDataAtAll, DataTypeName()));
        SetIsInitialized(true);
        _taskCompletionSource.TrySetResult();
    }

    // Reads a copy's text as T: a document, no document, or a failure (logged by the caller).
    static ServiceDataStorage::ParsedText ReadDocument(std::string_view text,
                                                       std::shared_ptr<T>& document) {
        auto parsed = ServiceDataStorage::Parse(text);
        if (parsed.kind != ServiceDataStorage::ParsedText::Kind::Document) return parsed;
        auto data = std::make_shared<T>();
        auto read = json::FromJson(parsed.value, *data);
        if (!read) return ServiceDataStorage::WrongKind(read.Error());
        ServiceDataStorage::LogFieldWarnings(DataTypeName(), read.Value().warnings);
        document = std::move(data);
        return parsed;
    }

    PathData _pathData;
    tasks::TaskCompletionSource<> _taskCompletionSource;

  private:
    void LoadLocalData() {
        currentData_ = std::make_shared<T>();
        hasData_ = false;
        std::shared_ptr<T> fromCache;
        if (auto text = ServiceDataStorage::ReadCache(_pathData, DataTypeName())) {
            auto parsed = ReadDocument(*text, fromCache);
            if (parsed.kind == ServiceDataStorage::ParsedText::Kind::Failed) {
                engine::Debug::LogWarning(Format(ServiceDataTexts::kMalformedCache,
                                                 _pathData.PersistentFilePath(), DataTypeName(),
                                                 parsed.failureMessage));
            }
        }
        if (fromCache) {
            SetCurrentData(std::move(fromCache));
            return;
        }
        engine::Debug::Log(Format(ServiceDataTexts::kInitializedLocal, DataTypeName()));

        // The built-in default is the fallback; its absence is reported, and the start goes on
        // so that a remote copy may still supply the data.
        auto text = ServiceDataStorage::ReadBuiltIn(_pathData, DataTypeName());
        if (!text) return;
        std::shared_ptr<T> fromDefault;
        auto parsed = ReadDocument(*text, fromDefault);
        if (!fromDefault) {
            const std::string why = parsed.kind == ServiceDataStorage::ParsedText::Kind::Failed
                                        ? parsed.failureType + ": " + parsed.failureMessage
                                        : std::string("the text holds no document");
            engine::Debug::LogError(Format(ServiceDataTexts::kMalformedDefault,
                                           _pathData.ResourcesFilePath(), DataTypeName(), why));
            return;
        }
        SetCurrentData(std::move(fromDefault));
    }

    bool isInitialized_ = false;
    std::shared_ptr<T> currentData_;
    bool hasData_ = false;
};

}  // namespace pev
