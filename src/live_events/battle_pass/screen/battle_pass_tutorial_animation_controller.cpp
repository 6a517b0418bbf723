/*
 * Answers two tutorial signals by moving the screen's list: one jumps it to the top, the other
 * plays a timed scroll from bottom to top. Both subscriptions are made together once the bus has
 * been injected and the component is enabled, whichever comes last, and both are dropped on
 * disable. The interaction blocker goes up before the timed scroll and comes down in its
 * completion callback.
 */
#include "live_events/battle_pass/screen/battle_pass_tutorial_animation_controller.h"

#include <utility>

#include "live_events/battle_pass/screen/battle_pass_screen_tweens.h"
#include "live_events/battle_pass/screen/battle_pass_screen_ui.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/scroll_rect.h"
#include "startup/signals/feature_signals.h"

namespace pev {

using Events = IBattlePassTutorialEvent;

void BattlePassTutorialAnimationController::Construct(std::shared_ptr<di::SignalBus> signalBus) {
    _signalBus = std::move(signalBus);
    // Injection may come after the first enable.
    if (isActiveAndEnabled()) Subscribe();
}

void BattlePassTutorialAnimationController::OnEnable() {
    Subscribe();
}

void BattlePassTutorialAnimationController::OnDisable() {
    scrollStart_.Reset();
    openedForTutorial_.Reset();
}

void BattlePassTutorialAnimationController::Subscribe() {
    // Construct and OnEnable both lead here, so an active first subscription means the pair is
    // already in place and must not be doubled.
    if (!_signalBus || scrollStart_.Active()) return;
    scrollStart_ = _signalBus->Subscribe<Events::BattlePassTutorialScrollAnimationStart>(
        [this](const Events::BattlePassTutorialScrollAnimationStart&) {
            StartTutorialAnimationCor();
        });
    openedForTutorial_ = _signalBus->Subscribe<Events::BattlePassScreenOpenedForTutorial>(
        [this](const Events::BattlePassScreenOpenedForTutorial&) { ScrollToTop(); });
}

void BattlePassTutorialAnimationController::StartTutorialAnimationCor() {
    StartCoroutine(TutorialAnimationSequence());
}

engine::Routine BattlePassTutorialAnimationController::TutorialAnimationSequence() {
    BattlePassScreenUI* screen = _battlePassScreenUI.Get();
    if (!screen) co_return;
    if (auto* blocker = screen->InteractionBlocker()) blocker->SetActive(true);
    // Zero duration puts the list at the bottom first, so the timed scroll runs the full way from
    // 0 to 1.
    ScrollTo(screen->ScrollRect(), 0.0f, 0.0f);
    // The routine has ended when the scroll completes.
    std::shared_ptr<di::SignalBus> bus = _signalBus;
    // The callback runs after this routine is over, so it holds the bus itself and a Ref it can
    // test, and never touches this.
    engine::Ref<BattlePassScreenUI> ref(screen);
    ScrollTo(screen->ScrollRect(), 1.0f, kScrollDuration).OnComplete([bus, ref] {
        if (bus) bus->Fire(Events::BattlePassTutorialScrollAnimationFinished{});
        if (auto* s = ref.Get())
            if (auto* blocker = s->InteractionBlocker()) blocker->SetActive(false);
    });
    // This yield does not wait for the scroll; the end is handled in OnComplete.
    co_yield nullptr;
}

void BattlePassTutorialAnimationController::ScrollToTop() {
    if (auto* screen = _battlePassScreenUI.Get()) ScrollTo(screen->ScrollRect(), 1.0f, 0.0f);
}

}  // namespace pev
