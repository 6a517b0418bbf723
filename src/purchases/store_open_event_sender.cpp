/*
 * Builds one analytics event from the shop's source and the player's level data, then hands it to
 * the back end if there is one.
 */
#include "purchases/store_open_event_sender.h"

#include <exception>

#include "platform/engine/debug.h"

namespace pev {

StoreOpenEventSender::StoreOpenEventSender(di::Optional<IAnalyticsEvent> analytics,
                                           std::shared_ptr<CoreDataModel> coreDataModel)
    : _analytics(std::move(analytics).Get()), _coreDataModel(std::move(coreDataModel)) {}

void StoreOpenEventSender::SendStoreOpenEvent(const std::string& source) {
    if (!_analytics) return;
    // Without a level model the level, revision and sub-level go out as 0, so the event is still
    // sent.
    const int level = _coreDataModel ? _coreDataModel->CurrentLevel() : 0;
    const EventData data(
        kEventName, {{kSource, source}},
        {{kLevelParameter, level},
         {kRevisionNumber, _coreDataModel ? _coreDataModel->CurrentLevelRevision() : 0},
         {kLevelNameParameter, 0},
         {kSubLevel, _coreDataModel ? _coreDataModel->CurrentLevelSubLevels() : 0}},
        {});
    try {
        _analytics->SendEvent(data);
    } catch (...) {
        // Logged and not rethrown, so a failing send does not reach the caller.
        engine::Debug::LogException(std::current_exception());
    }
}

}  // namespace pev
