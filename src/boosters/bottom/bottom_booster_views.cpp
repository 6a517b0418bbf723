/*
 * Plays the scene side of the freeze and mix boosters. A freeze throws a bomb on a tween; its
 * landing puts up the overlay, starts or extends the countdown widget and then reports completion.
 * Overlay and widget keep separate clocks, one in a coroutine and one in Update, and a landing
 * gives both the same seconds. A mix runs two coroutines side by side: one lets items join the
 * stir in order of z, the other ends it, while FixedUpdate pushes those that have joined.
 */
#include "boosters/bottom/bottom_booster_views.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/routines/wait_for.h"
#include "gameplay/board/item_interfaces.h"
#include "gameplay/board/ui_holder.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "platform/physics/physic_material.h"
#include "platform/tween/transform_tweens.h"

namespace pev {

// --- FreezeBombTimer -------------------------------------------------------------------

void FreezeBombTimer::SetFreezeParameters(float duration, bool frozen) {
    // The duration becomes both the time left and the slider's full mark. With `frozen` false the
    // next Update ends the widget, whatever the duration.
    isFrozen = frozen;
    freezeDuration = duration;
    currentFreezeTime = duration;
    _counting = true;
    Refresh();
}

void FreezeBombTimer::AddFreezeTime(float seconds) {
    currentFreezeTime += seconds;
    // The full mark grows only when the sum passes it, so the bar stays within range: 4 s left of
    // 10 plus 10 gives 14 of 14, while 2 s left of 20 plus 10 gives 12 of 20.
    freezeDuration = std::max(freezeDuration, currentFreezeTime);
    isFrozen = true;
    _counting = true;
    Refresh();
}

void FreezeBombTimer::Update() {
    if (!_counting) return;
    if (currentFreezeTime > 0.0f && isFrozen) {
        currentFreezeTime -= engine::Time::deltaTime();
        if (currentFreezeTime > 0.0f) {
            Refresh();
            return;
        }
    }
    // Reached when the time runs out, or at once when the widget is not frozen. The last frame's
    // overshoot is dropped, and clearing _counting keeps a further Update from destroying the
    // object again.
    currentFreezeTime = 0.0f;
    Refresh();
    isFrozen = false;
    _counting = false;
    engine::Object::Destroy(gameObject());
}

void FreezeBombTimer::Refresh() {
    // A zero duration counts as an empty bar instead of dividing by zero. The text rounds to the
    // nearest second, so 0.4 s already shows 0.
    const float fill = freezeDuration > 0.0f ? currentFreezeTime / freezeDuration : 0.0f;
    if (timerSlider) timerSlider->SetValue(std::clamp(fill, 0.0f, 1.0f));
    if (timerText) {
        timerText->SetText(
            std::to_string(static_cast<int>(std::lround(std::max(currentFreezeTime, 0.0f)))));
    }
}

// --- FreezeView ------------------------------------------------------------------------

void FreezeView::Construct(std::shared_ptr<di::Container> instantiator,
                           std::shared_ptr<UIHolder> uiHolder) {
    _instantiator = std::move(instantiator);
    _uiHolder = std::move(uiHolder);
}

void FreezeView::PlayAnimation(std::function<void()> onAnimationDone) {
    const FreezeBombVisualSettings defaults;
    const FreezeBombVisualSettings& s = _visualSettings ? *_visualSettings : defaults;
    engine::GameObject* bomb = nullptr;
    if (freezeBombPrefab && _instantiator) {
        bomb = _instantiator->InstantiatePrefab(*freezeBombPrefab, _bombCreatePosition,
                                                engine::Quaternion::identity());
    }
    if (bomb == nullptr) {
        // Without a bomb the freeze still lands, so the use completes and the unit is not lost.
        engine::Debug::LogError("FreezeView | No freeze bomb template; the freeze lands at once");
        OnBombLanded(nullptr, onAnimationDone);
        return;
    }
    engine::Transform* t = bomb->transform();
    t->SetLocalScale(s.StartScale);
    engine::Ref<engine::GameObject> bombRef(bomb);
    tween::Sequence flight = tween::CreateSequence();
    // The three tweens start together and the sequence completes with the longest: by default the
    // bomb is full size after 0.5 s and lands after 1 s.
    flight
        .Append(tween::Jump(t, s.BombEndPosition, static_cast<float>(s.JumpPower), s.JumpCount,
                            s.JumpDuration))
        .Join(tween::Scale(t, engine::Vector3{1.0f, 1.0f, 1.0f}, s.ScaleDuration))
        .Join(tween::Rotate(t, s.RotationEndValue, s.RotationDuration));
    // The callback holds a plain `this`, which is why the handle is kept in _flights and killed
    // when the view is destroyed.
    flight.OnComplete(
        [this, bombRef, onAnimationDone] { OnBombLanded(bombRef.Get(), onAnimationDone); });
    _flights.push_back(flight);
}

void FreezeView::OnDestroy() {
    // The flights reach their bombs only through these handles.
    for (auto& flight : _flights) flight.Kill();
    _flights.clear();
}

void FreezeView::OnBombLanded(engine::GameObject* bomb,
                              const std::function<void()>& onAnimationDone) {
    std::erase_if(_flights, [](const tween::Sequence& f) { return !f.IsActive(); });
    const FreezeBombVisualSettings defaults;
    const FreezeBombVisualSettings& s = _visualSettings ? *_visualSettings : defaults;
    if (freezeBombParticlePrefab && _instantiator) {
        _instantiator->InstantiatePrefab(*freezeBombParticlePrefab, s.BombEndPosition,
                                         engine::Quaternion::identity());
    }
    StartScreenEffect();
    StartOrExtendTimer();
    if (onAnimationDone) onAnimationDone();
    if (bomb) engine::Object::Destroy(bomb);
}

void FreezeView::StartScreenEffect() {
    if (!isFreezeActive) {
        if (_uiHolder) {
            if (auto* icon = _uiHolder->GetTimerIconTransform())
                icon->gameObject()->SetActive(false);
        }
        engine::Transform* layer = _uiHolder ? _uiHolder->GetWindowsTransform() : nullptr;
        if (freezeScreenEffectPrefab && _instantiator) {
            _freezeScreenEffectInstance = engine::Ref<engine::GameObject>(
                _instantiator->InstantiatePrefab(*freezeScreenEffectPrefab, layer));
        }
        isFreezeActive = true;
    }
    // Time adds up across overlapping uses: a landing with 4 s left makes 14 s, and the running
    // coroutine picks up the new sum, so no second one is started.
    remainingFreezeDuration += freezeDuration;
    if (!_countdownRunning) {
        _countdownRunning = true;
        StartCoroutine(FreezeCountdown());
    }
}

engine::Routine FreezeView::FreezeCountdown() {
    bool first = true;
    while (true) {
        // The first pass subtracts nothing, as the current frame's delta was spent before the
        // landing.
        if (!first) remainingFreezeDuration -= engine::Time::deltaTime();
        first = false;
        if (remainingFreezeDuration <= 0.0f) break;
        co_yield nullptr;
    }
    // No yield stands between here and the end, so a landing finds the freeze either active or
    // fully over, and in the second case starts afresh.
    if (_freezeScreenEffectInstance) engine::Object::Destroy(_freezeScreenEffectInstance.Get());
    _freezeScreenEffectInstance = {};
    _countdownRunning = false;
    isFreezeActive = false;
    remainingFreezeDuration = 0.0f;
    if (_uiHolder) {
        if (auto* icon = _uiHolder->GetTimerIconTransform()) icon->gameObject()->SetActive(true);
    }
}

void FreezeView::StartOrExtendTimer() {
    // Nothing here clears this ref, so making a new widget for a later freeze relies on it testing
    // false once the old widget has destroyed itself.
    if (_freezeBombTimer) {
        _freezeBombTimer->AddFreezeTime(freezeDuration);
        return;
    }
    if (!freezeBombTimerPrefab || !_instantiator) return;
    engine::Transform* parent = _uiHolder ? _uiHolder->GetLevelTimerParentTransform() : nullptr;
    engine::GameObject* widget = _instantiator->InstantiatePrefab(*freezeBombTimerPrefab, parent);
    if (widget == nullptr) return;
    if (auto* timer = widget->GetComponent<FreezeBombTimer>()) {
        _freezeBombTimer = engine::Ref<FreezeBombTimer>(timer);
        timer->SetFreezeParameters(freezeDuration, true);
    }
}

// --- MixView ---------------------------------------------------------------------------

void MixView::TurnItems(const std::vector<IGameplayItem*>& liveItems,
                        std::function<void()> onDone) {
    _canTurn = true;
    _sortedItems.clear();
    _liveItems = &liveItems;
    // A copy, so sorting leaves the registry's order alone and Feed keeps a fixed list while the
    // live one changes. The lowest z joins first; equal z keeps registry order.
    std::vector<IGameplayItem*> order(liveItems.begin(), liveItems.end());
    std::stable_sort(order.begin(), order.end(), [](IGameplayItem* a, IGameplayItem* b) {
        return a->GetPosition().z < b->GetPosition().z;
    });
    for (IGameplayItem* item : liveItems) item->SetPhysicMaterial(noFriction.Get());
    StartCoroutine(Feed(std::move(order)));
    StartCoroutine(End(std::move(onDone)));
}

engine::Routine MixView::Feed(std::vector<IGameplayItem*> order) {
    // Joins are timed from the stir's start, so frame steps do not add up into a drift.
    const double start = engine::Time::timeAsDouble();
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Item i is due at 0.05 * (i + 1) s. A slow frame lets several in: at 0.12 s the first two
        // (0.05 and 0.10) have joined and the third waits for 0.15.
        const float due = kJoinInterval * static_cast<float>(i + 1);
        while (engine::Time::timeAsDouble() - start < due - kTimeEpsilon) co_yield nullptr;
        // The stir may have ended during the wait; a late join would put an item into the cleared
        // list.
        if (!_canTurn) co_return;
        _sortedItems.push_back(order[i]);
    }
}

engine::Routine MixView::End(std::function<void()> onDone) {
    const float duration =
        _visualSettings ? _visualSettings->TurnDuration : MixViewVisualSettings().TurnDuration;
    co_yield WaitFor::Seconds(duration);
    // The callback runs while IsTurning() is still true and before the frictionless material is
    // taken off.
    if (onDone) onDone();
    _canTurn = false;
    if (_liveItems) {
        for (IGameplayItem* item : *_liveItems) item->SetPhysicMaterial(nullptr);
    }
    _sortedItems.clear();
}

// Compares addresses only and never reads through `item`, which may point to an item that is
// already gone.
bool MixView::IsLive(IGameplayItem* item) const {
    return _liveItems &&
           std::find(_liveItems->begin(), _liveItems->end(), item) != _liveItems->end();
}

void MixView::FixedUpdate() {
    if (!_canTurn) return;
    engine::Transform* pivot = transform();
    // An item that left the board during the stir (tapped, merged, destroyed) is no longer
    // pushed: the registry drops it before it dies.
    for (IGameplayItem* item : _sortedItems) {
        if (IsLive(item)) item->Turn(pivot);
    }
}

}  // namespace pev
