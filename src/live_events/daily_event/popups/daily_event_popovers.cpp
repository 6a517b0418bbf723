/*
 * Runs two timed popovers, one for the contents of a chest and one for a short hint. Showing
 * either one places it, makes its graphics transparent, and builds a tween sequence that fades
 * them in, holds them, fades them out and ends in a callback that deactivates them. The chest
 * popover is driven by signals on the bus and by its close button, the hint by direct calls and by
 * polling input. Both kill the previous sequence before building a new one, because its closing
 * callback would otherwise hide the new content.
 */
#include "live_events/daily_event/popups/daily_event_popovers.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/debug.h"
#include "platform/engine/input.h"
#include "platform/engine/ui/graphic.h"
#include "platform/tween/tweens.h"

namespace pev {

namespace {

void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic != nullptr) graphic->SetColor(graphic->color().WithAlpha(alpha));
}

tween::Tween FadeTo(engine::Graphic* graphic, float alpha, float duration) {
    return tween::ToAlpha(graphic, &engine::Graphic::color, &engine::Graphic::SetColor, alpha,
                          duration);
}

// Transparent at once, in over `in`, out over `out` after `idle`.
void AddFadeInOut(tween::Sequence& sequence, engine::Graphic* graphic, float in, float idle,
                  float out) {
    // A missing graphic adds no tweens, and the timing of the others is unaffected because
    // positions are absolute.
    if (graphic == nullptr) return;
    SetAlpha(graphic, 0.0f);
    sequence.Insert(0.0f, FadeTo(graphic, 1.0f, in));
    // With the default durations of 0.5, 2.0 and 0.5, the fade-in covers 0 to 0.5 seconds and the
    // fade-out 2.5 to 3.0.
    sequence.Insert(in + idle, FadeTo(graphic, 0.0f, out));
}

}  // namespace

// --- Chest popover

void DailyEventChestPopover::Construct(di::Optional<di::SignalBus> signalBus) {
    _signalBus = std::move(signalBus).Get();
}

void DailyEventChestPopover::Awake() {
    // Without a bus the popover cannot be opened by signal, but the button and direct calls still
    // work.
    if (_signalBus) {
        using Signals = IDailyEventOpenChestPopoverEvent;
        closeSignal_ = _signalBus->Subscribe<Signals::DailyEventPopupoverClose>(
            [this](const Signals::DailyEventPopupoverClose&) { ClosePopover(); });
        showSignal_ = _signalBus->Subscribe<Signals::DailyEventOpenChestPopoverEvent>(
            [this](const Signals::DailyEventOpenChestPopoverEvent& signal) {
                ShowPopover(signal);
            });
    }
    if (closePopoverButton)
        closeClick_ = closePopoverButton->onClick.Subscribe([this] { ClosePopover(); });
}

void DailyEventChestPopover::OnDestroy() {
    // The subscribed handlers and the sequence callback capture this, so they have to be dropped
    // before the object goes away.
    showSignal_.Reset();
    closeSignal_.Reset();
    closeClick_.Reset();
    _sequence.Kill();
}

void DailyEventChestPopover::ShowPopover(
    const IDailyEventOpenChestPopoverEvent::DailyEventOpenChestPopoverEvent& signal) {
    // ClosePopover deactivates the whole object, so it has to be activated again before its
    // children can be seen.
    gameObject()->SetActive(true);
    transform()->SetPosition(signal.Position);
    if (rewardGroup) rewardGroup->SetActive(true);
    if (backGround) backGround->gameObject()->SetActive(true);

    // Without a catalogue the entry list is empty, and the background fades in and out with no
    // items.
    ConsumableItemUIHelper* catalogue = uiHelper.Get();
    const auto entries = catalogue ? catalogue->GetConsumableItemByDataString(signal.Gifts)
                                   : ConsumableItemUIHelper::EntryTexts{};
    _sequence.Kill();
    _sequence = tween::CreateSequence();
    // The shortest list sets the limit, so one index is valid in all three. With 4 groups, 4
    // images and 3 texts there are 3 slots; a chest of 5 items logs the warning and shows the
    // first 3.
    const std::size_t slots =
        std::min({rewardGroups.size(), rewardImage.size(), rewardText.size()});
    if (entries.size() > slots)
        engine::Debug::LogWarningFormat(kTooManyItems, entries.size(), slots);
    for (std::size_t i = 0; i < std::min(entries.size(), slots); ++i) {
        if (rewardGroups[i]) rewardGroups[i]->SetActive(true);
        engine::Image* image = rewardImage[i].Get();
        engine::Text* text = rewardText[i].Get();
        // An entry without a catalogue reference leaves the image's sprite unchanged, though its
        // text is still written.
        if (image && entries[i].first) image->SetSprite(entries[i].first->sprite.Get());
        if (text) text->SetText(entries[i].second);
        AddFadeInOut(_sequence, image, fadeInDuration, idleDuration, fadeOutDuration);
        AddFadeInOut(_sequence, text, fadeInDuration, idleDuration, fadeOutDuration);
    }
    AddFadeInOut(_sequence, backGround.Get(), fadeInDuration, idleDuration, fadeOutDuration);
    // Placed where the last fade-out ends, at 3.0 seconds with the defaults, so nothing is
    // switched off while still visible.
    _sequence.InsertCallback(fadeInDuration + idleDuration + fadeOutDuration,
                             [this] { HideRewards(); });
    _sequence.SetTarget(this);
    if (closePopoverButton) closePopoverButton->gameObject()->SetActive(true);
}

// Leaves the sequence and the popover's own object alone, which lets the sequence call it as its
// final step.
void DailyEventChestPopover::HideRewards() {
    if (backGround) backGround->gameObject()->SetActive(false);
    if (rewardGroup) rewardGroup->SetActive(false);
    for (const auto& group : rewardGroups)
        if (group) group->SetActive(false);
    if (closePopoverButton) closePopoverButton->gameObject()->SetActive(false);
}

void DailyEventChestPopover::ClosePopover() {
    // Killed first so that the closing callback cannot fire after the popover has been closed by
    // hand.
    _sequence.Kill();
    gameObject()->SetActive(false);
    HideRewards();
}

void DailyEventChestPopover::SetParent(engine::Transform* parent) {
    transform()->SetParent(parent);
}

void DailyEventChestPopover::ResetParent() {
    // SetParent does not record the parent it replaces, so _firstParent must already be assigned
    // for the popover to return to its place.
    transform()->SetParent(_firstParent.Get());
}

// --- Hint popover

void DailyEventLockPopover::ShowPopover(engine::Vector3 position) {
    // A call while the hint is up is ignored, so repeated requests neither move it nor restart its
    // fade. The background's active flag serves as the shown state.
    if (background && background->gameObject()->activeSelf()) return;
    transform()->SetPosition(position);
    if (background) background->gameObject()->SetActive(true);
    if (description) description->gameObject()->SetActive(true);
    // Hide does not stop the sequence, so one cut short by a press may still be running when the
    // hint is shown again.
    _sequence.Kill();
    SetAlpha(background.Get(), 0.0f);
    SetAlpha(description.Get(), 0.0f);
    _sequence = tween::CreateSequence();
    if (background) _sequence.Insert(0.0f, FadeTo(background.Get(), 1.0f, fadeInDuration));
    if (description) _sequence.Insert(0.0f, FadeTo(description.Get(), 1.0f, fadeInDuration));
    // The hint stays opaque for one second: with the defaults it starts to fade at 1.5 seconds and
    // is deactivated at 2.0.
    const float fadeOutAt = fadeInDuration + 1.0f;
    if (description) _sequence.Insert(fadeOutAt, FadeTo(description.Get(), 0.0f, fadeOutDuration));
    if (background) _sequence.Insert(fadeOutAt, FadeTo(background.Get(), 0.0f, fadeOutDuration));
    _sequence.InsertCallback(fadeOutAt + fadeOutDuration, [this] { Hide(); });
    _sequence.SetTarget(this);
}

void DailyEventLockPopover::Hide() {
    if (background) background->gameObject()->SetActive(false);
    if (description) description->gameObject()->SetActive(false);
}

void DailyEventLockPopover::Update() {
    // Polled on each update whether or not the hint is up; hiding it twice has no further effect.
    if (engine::Input::anyKeyDown() || engine::Input::touchCount() > 0 ||
        engine::Input::GetMouseButtonDown(0))
        Hide();
}

}  // namespace pev
