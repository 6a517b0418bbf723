/*
 * Runs the loading screen's opening animation and holds the tick until it ends, then signals the
 * fade-out.
 */
#include "ticks/start/tick_open_leaves.h"

#include <utility>

namespace pev {

void TickOpenLeaves::Construct(
    engine::Ref<LoadingScreenController> loadingScreenController,
    std::shared_ptr<LoadingEffectEventHandler> loadingEffectEventHandler) {
    _loadingScreenController = loadingScreenController;
    _loadingEffectEventHandler = std::move(loadingEffectEventHandler);
}

engine::Routine TickOpenLeaves::Tick() {
    // Polled once per frame; an opening that is already complete goes straight to the fade-out
    // without yielding.
    auto opening = _loadingScreenController->OpenAnimationAsync();
    while (!opening.IsCompleted()) co_yield nullptr;
    _loadingEffectEventHandler->FireFadeOut();
}

}  // namespace pev
