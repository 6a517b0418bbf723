/*
 * Runs the intro of the chosen power-ups from spawning to self-removal. The two public spawners
 * share one Instantiate, and PreAnimation drives the rest: a hold, then the background change and
 * the anchor growth as two coroutines of this component, then a second hold before the object is
 * destroyed. The second hold has to outlast the growth: 2 seconds against 0.5 leaves about 1.5 to
 * spare.
 */
#include "ui/haptics/menu_play_booster_ui.h"

#include <algorithm>

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace pev {

void MenuPlayBoosterUI::InstantiateRocket() {
    Instantiate(rocketPrefab, rocketSpawnTransform);
}

void MenuPlayBoosterUI::InstantiateHourglass() {
    Instantiate(hourglassPrefab, hourglassSpawnTransform);
}

void MenuPlayBoosterUI::Instantiate(const engine::Ref<const engine::ObjectTemplate>& prefab,
                                    const engine::Ref<engine::Transform>& anchor) {
    // Raised before the template check, so listeners hear of a request even when nothing can be
    // spawned.
    onInstantiate_.Invoke();
    if (!prefab || !_instantiator) {
        engine::Debug::LogError("MenuPlayBoosterUI | An intro item template is missing");
        return;
    }
    engine::InstantiateOptions options;
    // Without an anchor the item goes under the overlay itself.
    options.parent = anchor ? anchor.Get() : transform();
    _instantiator->InstantiatePrefab(*prefab, options);
}

engine::Routine MenuPlayBoosterUI::PreAnimation() {
    // The body runs on the caller's runner; the handle tells whether the overlay still exists.
    engine::Ref<MenuPlayBoosterUI> self(this);
    co_yield engine::WaitForSeconds(kHoldSeconds);
    if (!self) co_return;
    StartCoroutine(FadeOutBackground());
    StartCoroutine(ScaleUpAndStartAnimation());
    co_yield engine::WaitForSeconds(kHoldSeconds);
    if (!self) co_return;
    // Raised before the destruction, so listeners are called while the overlay still exists.
    onDestroyed_.Invoke();
    engine::Object::Destroy(gameObject());
}

engine::Routine MenuPlayBoosterUI::FadeOutBackground() {
    if (engine::Image* image = backgroundImage.Get()) {
        engine::Color color = image->color();
        color.a = 0.0f;
        image->SetColor(color);
    }
    co_yield engine::WaitForSeconds(kGrowSeconds);
}

engine::Routine MenuPlayBoosterUI::ScaleUpAndStartAnimation() {
    // Handles, so an anchor removed meanwhile is skipped.
    engine::Ref<engine::Transform> anchors[] = {rocketSpawnTransform, hourglassSpawnTransform};
    engine::Vector3 from[2];
    for (int i = 0; i < 2; ++i) from[i] = anchors[i] ? anchors[i]->localScale() : engine::Vector3{};
    float elapsed = 0.0f;
    while (elapsed < kGrowSeconds) {
        const float t = std::clamp(elapsed / kGrowSeconds, 0.0f, 1.0f);
        for (int i = 0; i < 2; ++i) {
            // Scales from the recorded start rather than the current value, so the growth does not
            // compound: at 0.25 seconds t is 0.5 and the factor 1.1.
            if (anchors[i]) anchors[i]->SetLocalScale(from[i] * (1.0f + (kGrowFactor - 1.0f) * t));
        }
        co_yield nullptr;
        elapsed += engine::Time::deltaTime();
    }
    // The loop stops at the first frame at or past kGrowSeconds without having written t = 1, so
    // the exact final scale is set here.
    for (int i = 0; i < 2; ++i) {
        if (anchors[i]) anchors[i]->SetLocalScale(from[i] * kGrowFactor);
    }
    StartBoostersAnimation();
}

void MenuPlayBoosterUI::StartBoostersAnimation() {
    engine::Debug::Log(kAnimationsStarted);
}

}  // namespace pev
