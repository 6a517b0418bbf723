/*
 * Guards the base class's handling of remote prices: a null pointer or a list without entries is
 * logged and ends here, before the base sees it.
 */
#include "levelend/play_on/vared3a_play_on_initializer.h"

#include "platform/engine/debug.h"

namespace pev {

void Vared3APlayOnInitializer::ProcessNewRemoteData(std::shared_ptr<Vared3APlayOnData> remoteData,
                                                    const std::string& json) {
    if (!remoteData || remoteData->PlayOnPrices.empty()) {
        engine::Debug::LogError(kEmptyPrices);
        return;
    }
    RemoteServiceDataInitializer::ProcessNewRemoteData(std::move(remoteData), json);
}

}  // namespace pev
