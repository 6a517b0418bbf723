#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/data_carrier/data_carrier.h"
#include "foundation/models/core_data_model.h"
#include "platform/base/composite_format.h"
#include "platform/content/async_operation_handle.h"
#include "platform/content/content_exceptions.h"
#include "platform/content/i_content_system.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/debug.h"
#include "startup/signals/level_signals.h"

namespace pev {

// Loads the level asset of a level number synchronously, keeps the last one at hand, puts it
// into the "ScriptableLevel" carrier, writes its revision and sub-level count into the core
// model and fires OnLevelLoaded. T is a level asset type implementing ILevel. Main thread.
template <class T>
class LevelLoader : public di::IDisposable {
  public:
    using Carrier = DataCarrier<std::shared_ptr<T>>;
    using Handle = content::AsyncOperationHandle<std::shared_ptr<T>>;
    using Interfaces = di::TypeList<di::IDisposable>;

    static constexpr const char* kLoadFailed = "Failed to load level {0}. {1}";

    PEV_INJECT(LevelLoader,
               di::WithId<"ScriptableLevel", std::shared_ptr<Carrier>> scriptableLevelCarrier,
               std::function<std::string(int)> getLevelName,
               std::shared_ptr<CoreDataModel> coreDataModel,
               std::shared_ptr<di::SignalBus> signalBus)
        : _scriptableLevelCarrier(std::move(scriptableLevelCarrier).Get()),
          _coreDataModel(std::move(coreDataModel)),
          _signalBus(std::move(signalBus)),
          _getLevelName(std::move(getLevelName)) {}

    ~LevelLoader() override { Dispose(); }

    // True when the level is at hand and published (also when it came from the cache).
    bool Load(int levelNumber) {
        std::shared_ptr<T> level = LoadSilent(levelNumber);
        if (!level) return false;
        if (_scriptableLevelCarrier) _scriptableLevelCarrier->SetData(level);
        if (_coreDataModel) {
            _coreDataModel->SetCurrentLevelRevision(level->VersionNumber());
            _coreDataModel->SetCurrentLevelSubLevels(level->FieldCount());
        }
        if (_signalBus) {
            _signalBus->Fire(ILevelLoadedEvents::OnLevelLoaded{level->VersionNumber()});
        }
        return true;
    }

    // The level asset, or null; publishes nothing. Only the last level loaded is cached.
    std::shared_ptr<T> LoadSilent(int levelNumber) {
        if (IsLevelCached(levelNumber)) return _loadedScriptableLevel;
        const std::string key = _getLevelName ? _getLevelName(levelNumber) : std::string();
        std::exception_ptr failure;
        try {
            auto content = content::IContentSystem::Instance();
            if (!content) throw std::runtime_error("There is no content system.");
            // An earlier handle of the same number is replaced, not released: it stays loaded
            // until the loader is disposed.
            Handle handle = content->template LoadAssetAsync<T>(key);
            _loadLevelHandles[levelNumber] = handle;
            _loadedScriptableLevel = handle.WaitForCompletion();
            if (handle.Status() != content::AsyncOperationStatus::Succeeded &&
                handle.OperationException()) {
                failure = handle.OperationException();
                // A failed load holds nothing; the table keeps an empty handle for the number.
                handle.Release();
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            engine::Debug::LogException(std::runtime_error(
                Format(kLoadFailed, levelNumber, content::ExceptionText(failure))));
            _loadLevelHandles[levelNumber] = Handle();
            _loadedScriptableLevel = nullptr;
        }
        return _loadedScriptableLevel;
    }

    bool IsLevelCached(int levelNumber) const {
        return _loadedScriptableLevel && _loadedScriptableLevel->LevelNumber() == levelNumber;
    }

    // True when a valid stored handle of that number was released. The cached level and the
    // carrier keep what they hold.
    bool ReleaseLevelAsset(int levelNumber) {
        auto it = _loadLevelHandles.find(levelNumber);
        if (it == _loadLevelHandles.end()) return false;
        const bool valid = it->second.IsValid();
        if (valid) it->second.Release();
        _loadLevelHandles.erase(it);
        return valid;
    }

    // Releases every stored handle (the end of the project container).
    void Dispose() override {
        for (auto& [number, handle] : _loadLevelHandles) {
            if (handle.IsValid()) handle.Release();
        }
        _loadLevelHandles.clear();
    }

    std::size_t HandleCount() const { return _loadLevelHandles.size(); }

  private:
    std::shared_ptr<Carrier> _scriptableLevelCarrier;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::map<std::int32_t, Handle> _loadLevelHandles;
    std::shared_ptr<T> _loadedScriptableLevel;
    std::function<std::string(int)> _getLevelName;
};

}  // namespace pev
