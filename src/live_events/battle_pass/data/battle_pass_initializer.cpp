/*
 * Puts a step count check in front of the base class's handling of the battle pass definition,
 * once for local data and once for a remote copy. Refused local data is swapped before the base
 * goes on, while a refused remote copy does not reach the base.
 */
#include "live_events/battle_pass/data/battle_pass_initializer.h"

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "startup/remote_data/service_data_storage.h"

namespace pev {

void BattlePassInitializer::InitializeCurrentData() {
    if (HasData() && !HasRequiredSteps(*CurrentData())) {
        engine::Debug::LogError(
            Format(kLocalRefused, CurrentData()->Steps.size(), kRequiredStepCount));
        std::shared_ptr<BattlePassData> fallback;
        if (auto text = ServiceDataStorage::ReadBuiltIn(_pathData, DataTypeName()))
            ReadDocument(*text, fallback);
        // When the built-in text is absent, unreadable or also has the wrong count, only an error
        // is logged and the current data stays; the base step below runs either way.
        if (fallback && HasRequiredSteps(*fallback)) {
            SetCurrentData(std::move(fallback));
        } else {
            engine::Debug::LogError(
                Format(kDefaultRefused, fallback ? fallback->Steps.size() : 0, kRequiredStepCount));
        }
    }
    RemoteServiceDataInitializer::InitializeCurrentData();
}

void BattlePassInitializer::ProcessNewRemoteData(std::shared_ptr<BattlePassData> remoteData,
                                                 const std::string& json) {
    if (!HasRequiredSteps(*remoteData)) {
        engine::Debug::LogError(Format(kRemoteRefused, remoteData->Version(),
                                       remoteData->Steps.size(), kRequiredStepCount));
        return;
    }
    RemoteServiceDataInitializer::ProcessNewRemoteData(std::move(remoteData), json);
}

}  // namespace pev
