/*
 * Suspends its routine frame by frame while a named group of interactions is running, and can log
 * the start, the end and the time spent.
 */
#include "ticks/rules/tick_wait_for_interaction.h"

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/time.h"

namespace pev {

void TickWaitForInteraction::Construct(engine::Ref<InteractionManager> interactionManager,
                                       di::Optional<IDateTimeNowProvider> dateTimeNowProvider) {
    _interactionManager = interactionManager;
    _dateTimeNowProvider = dateTimeNowProvider.Get();
}

std::string TickWaitForInteraction::LocalNowText() const {
    return _dateTimeNowProvider ? _dateTimeNowProvider->Now().ToString() : std::string();
}

engine::Routine TickWaitForInteraction::Tick() {
    // Taken before the first test, so the logged duration covers the whole wait; a group that is
    // already empty ends it without a yield.
    const float start = engine::Time::time();
    // Copies: the editor field may change while this routine outlives its pass.
    const std::string group = interactionString;
    const bool writeLog = log;
    if (writeLog) engine::Debug::Log(Format(kStarting, kName, group, LocalNowText()));
    while (true) {
        // Looked up again after each yield because the manager may be gone by then; a missing
        // manager ends the wait instead of holding the pass forever.
        InteractionManager* manager = _interactionManager.Get();
        if (manager == nullptr || !manager->IsAnyInteractionRunning(group)) break;
        co_yield nullptr;
    }
    if (writeLog) {
        engine::Debug::Log(
            Format(kFinished, kName, group, LocalNowText(), engine::Time::time() - start));
    }
}

}  // namespace pev
