/*
 * Waits 300 ms, then signals the loading effect to fade out.
 */
#include "sequence/elements/map_load_screen_controller.h"

#include <utility>

#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"
#include "startup/signals/ui_signals.h"

namespace pev {

tasks::FrameTask<> MapLoadScreenController::StartTaskAsync(tasks::CancellationToken) {
    return FadeOut(_signalBus);
}

// Static, with the bus passed by value: the coroutine keeps the bus alive even if the element goes
// during the wait.
tasks::FrameTask<> MapLoadScreenController::FadeOut(std::shared_ptr<di::SignalBus> signalBus) {
    auto wait = tasks::FrameTasks::Delay(kFadeDelayMs);
    co_await std::move(wait);
    if (signalBus) signalBus->Fire<ILoadingEffectEvent::OnFadeOut>();
    engine::Debug::Log(kClosed);
}

}  // namespace pev
