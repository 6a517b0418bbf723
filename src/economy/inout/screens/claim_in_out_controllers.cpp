/*
 * Holds what the claim screens share and two of the controllers built on it. A flight creates its
 * screen, fades the background in, pops the items into the grid, fades the background out, flies
 * each item to its bar and then runs the end action and destroys the screen; the tap-to-claim kind
 * waits for a button before the second fade. ConsumableItemInOuts ties the steps together: item i
 * belongs to entry i. Routines check their flight number after waits, since a kill can come during
 * any of them.
 */
#include "economy/inout/screens/claim_in_out_controllers.h"

#include <utility>
#include <vector>

#include "economy/inout/items/consumable_item_in_out.h"
#include "economy/inout/targets/in_out_map_target_reference_holder.h"
#include "foundation/routines/wait_for.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "startup/signals/ui_signals.h"

namespace pev {

// ---- common

void ScreenInOutController::ShowBackground(InOutBackgroundController* background) {
    if (!background) return;
    // Shown from hidden it fades in as it enables; already shown, it fades in again.
    if (background->gameObject()->activeSelf()) {
        background->BackgroundImageFadeIn();
    } else {
        background->gameObject()->SetActive(true);
    }
}

// Fills ConsumableItemInOuts with one slot per entry, in entry order, which FlyItem relies on
// later. Places and entries are taken by value because the routine goes on running after the
// caller's expression is over.
engine::Routine ScreenInOutController::PopIntoGrid(engine::Ref<engine::Behaviour> screen,
                                                   Places places,
                                                   ConsumableItemDataHelper::EntryAmounts entries,
                                                   float popDuration, std::uint64_t flight) {
    ConsumableItemInOuts.clear();
    ClaimGrid::Overflows(places, entries.size());
    for (std::size_t g = 0; g < entries.size(); ++g) {
        // Tested on each pass, as the screen can be destroyed or the flight killed during the
        // waits at the end of the previous one.
        if (!screen || Ended(flight)) co_return;
        const auto& [reference, amount] = entries[g];
        // Read anew for each item, so a place that has moved since the last pop is followed. The
        // screen's own position stands in when the grid has no place to offer.
        engine::Vector3 position =
            ClaimGrid::PlacePosition(places, g, screen->transform()->position());
        ConsumableItemInOut* item =
            SpawnOnScreen(reference, amount, screen->transform(), position, true);
        if (item) {
            // Started and not waited for: the next item can begin to pop while this one still
            // grows, depending on how popDuration compares with kPopGap.
            tween::Scale(item->transform(), 1.0f, popDuration);
        } else {
            ConsumableItemInOuts.emplace_back();  // keeps item i at entry i
        }
        co_yield nullptr;
        co_yield WaitFor::Seconds(kPopGap);
    }
}

// May return null; CreateScreen then makes the screen without a parent, at the default position.
engine::Transform* ScreenInOutController::ScreenParent() const {
    if (!_inOutControllerReferences || !_inOutControllerReferences->InOutReferenceHolder)
        return nullptr;
    return _inOutControllerReferences->InOutReferenceHolder->inoutParent.Get();
}

// Returns null without a template. The callers then keep an empty holder, which the later steps
// test before use.
engine::GameObject* ScreenInOutController::CreateScreen(const engine::ObjectTemplate* prefab,
                                                        engine::Transform* parent) {
    if (!prefab) {
        engine::Debug::LogError(std::string(kLogPrefix) + "claim screen without a template");
        return nullptr;
    }
    engine::InstantiateOptions options;
    options.parent = parent;
    options.position = parent ? parent->position() : engine::Vector3{};
    options.rotation = engine::Quaternion::identity();
    if (_inOutControllerReferences && _inOutControllerReferences->Instantiator)
        return _inOutControllerReferences->Instantiator->InstantiatePrefab(*prefab, options);
    return prefab->Instantiate(options);
}

// Prepares an item but does not animate it: it stays at scale 0 until the caller's tween grows it
// to 1. Returns null when there is no reference or no item could be spawned, and the caller must
// then add the empty slot itself.
ConsumableItemInOut* ScreenInOutController::SpawnOnScreen(
    const ConsumableItemObjectReference* reference, std::int64_t amount, engine::Transform* parent,
    engine::Vector3 position, bool showParticle) {
    ConsumableItemInOut* item = reference ? SpawnItem(*reference, amount, position, true) : nullptr;
    if (!item) return nullptr;
    // Position and scale are set after the change of parent, so that change cannot alter them.
    if (parent) item->transform()->SetParent(parent, true);
    item->transform()->SetPosition(position);
    item->transform()->SetLocalScale(0.0f);
    // The chest passes false and switches the particle on when the item reaches its place;
    // PopIntoGrid passes true, as its items appear in place.
    if (item->particle && !showParticle) item->particle->gameObject()->SetActive(false);
    if (item->inoutText) {
        item->inoutText->SetText("+" + std::to_string(amount));
        item->inoutText->gameObject()->SetActive(true);
    }
    // Activated last, when text, position and scale are already set, so it does not show with old
    // values.
    item->gameObject()->SetActive(true);
    return item;
}

// Sends item index to its bar and adds its share of the reward when it lands. The returned handle
// may be empty, so callers test it before yielding on it.
engine::Coroutine ScreenInOutController::FlyItem(std::size_t index,
                                                 const ConsumableItemObjectReference* reference,
                                                 std::int64_t amount) {
    // Shared so that the landing callback keeps the amounts alive after this call has returned.
    auto share = std::make_shared<ConsumableData>(Share(reference, amount));
    ConsumableItemInOut* item =
        index < ConsumableItemInOuts.size() ? ConsumableItemInOuts[index].Get() : nullptr;
    // For an entry of 50 whose slot is empty, the 50 are added right here and the empty handle
    // lets the caller's loop go straight on to the next entry.
    if (!item) {
        // Nothing to fly (no template, or the item is gone): the share still reaches the bars.
        UpdateUIData(*share, DisplayCopy());
        return {};
    }
    ConsumableItemInOut::Callback landed = [this, share] { UpdateUIData(*share, DisplayCopy()); };
    engine::Routine animation = item->PlayDefaultAnimation(std::move(landed), nullptr);
    return CoroutineRunner ? CoroutineRunner->TryStartCoroutine(std::move(animation))
                           : engine::Coroutine{};
}

// An item counts as gone once its Ref no longer points to a live object. Slots that never had an
// item count as gone too, and so does an empty list.
bool ScreenInOutController::AllItemsGone() const {
    for (const auto& item : ConsumableItemInOuts)
        if (item) return false;
    return true;
}

void ScreenInOutController::KillItems() {
    ForEachLiveItem([](ConsumableItemInOut& item) { item.KillInOut(); });
    ConsumableItemInOuts.clear();
}

// The shared end of a killed flight. The running coroutine is stopped before the items and the
// screen it may be using are taken away, and the flight number is renewed before the items are
// killed, so anything that reacts to their end already finds the flight over.
void ScreenInOutController::KillScreenSequence(pev::CoroutineRunner* runner,
                                               const engine::Coroutine& running,
                                               const engine::Ref<engine::Behaviour>& screen) {
    if (runner && running) runner->StopCoroutine(running);
    NewFlight();
    KillItems();
    if (screen) engine::Object::Destroy(screen->gameObject());
    ReleaseKilledFlight();
}

// ---- multiple

void MultipleInOutController::SetTargets(int rewardCount) {
    if (_multipleInOutScreenReferenceHolder)
        ClaimGrid::SetTargets(_multipleInOutScreenReferenceHolder->gridInoutPlaces, rewardCount);
}

// Not a coroutine itself: the screen is created and the button signal fired during the call, while
// the fade, the pops and the flights wait until the returned routine is run.
engine::Routine MultipleInOutController::Sequence(ConsumableData data, engine::Vector3,
                                                  EndAction onEnded) {
    const std::uint64_t flight = NewFlight();
    const bool noTargetHolder =
        !_inOutControllerReferences || !_inOutControllerReferences->InOutReferenceHolder;
    engine::Debug::Log(std::string(kTargetLog) + (noTargetHolder ? "True" : "False"));
    engine::Transform* parent = ScreenParent();
    engine::GameObject* screen = CreateScreen(multipleClaimScreenPrefab.Get(), parent);
    _multipleInOutScreenReferenceHolder = engine::Ref<MultipleInOutScreenReferenceHolder>(
        screen ? screen->GetComponent<MultipleInOutScreenReferenceHolder>() : nullptr);
    // Remembered for KillSequence, which falls back on it when called without a runner.
    _coroutineRunner = CoroutineRunner;
    if (UsingButtonActivator && _inOutControllerReferences &&
        _inOutControllerReferences->SignalBus) {
        _inOutControllerReferences->SignalBus->Fire(
            IButtonActivateEvents::LevelPlayButtonButtonActivate{});
    }
    return StartMultipleInOutSequence(std::move(data), std::move(onEnded), flight);
}

engine::Routine MultipleInOutController::StartMultipleInOutSequence(ConsumableData data,
                                                                    EndAction onEnded,
                                                                    std::uint64_t flight) {
    // Local copies, so that this routine ends by destroying the screen it started with, even if
    // the member points to another one by then.
    engine::Ref<MultipleInOutScreenReferenceHolder> holder = _multipleInOutScreenReferenceHolder;
    engine::Ref<InOutBackgroundController> background =
        holder ? holder->_inOutBackgroundController : engine::Ref<InOutBackgroundController>();
    if (UseBackground) {
        ShowBackground(background.Get());
        co_yield WaitFor::Seconds(waitAfterOpeningBackground);
    }

    const auto entries = Entries(data, false);
    SetTargets(static_cast<int>(entries.size()));
    // SetTargets has just switched places on; waiting for the end of the frame lets a grid layout
    // settle before PopIntoGrid reads their positions.
    co_yield WaitFor::EndOfFrame();

    // A named routine: GCC 12 destroys temporaries of a co_yield expression twice.
    engine::Routine pop = PopIntoGrid(engine::Ref<engine::Behaviour>(holder.Get()),
                                      holder ? holder->gridInoutPlaces : Places{}, entries,
                                      spawnAnimationDuration, flight);
    co_yield std::move(pop);

    if (background && !Ended(flight)) {
        engine::Routine fadeOut = background->BackgroundImageFadeOut();
        _currentCoroutine = CoroutineRunner->TryStartCoroutine(std::move(fadeOut));
        if (_currentCoroutine) co_yield _currentCoroutine;
    }

    for (std::size_t i = 0; i < entries.size(); ++i) {
        // KillItems empties the list, so an empty list here means the items were taken away during
        // a wait. Without this test FlyItem would find no item and add the remaining shares at
        // once.
        if (Ended(flight) || ConsumableItemInOuts.empty()) {
            engine::Debug::Log(kKilled);
            co_return;
        }
        // The flight starts before the pause, unlike in the chest: with an interval of 0.5 and
        // willWait off, three items leave at 0, 0.5 and 1.0 seconds after the fade.
        _currentCoroutine = FlyItem(i, entries[i].first, entries[i].second);
        if (willWait) {
            if (_currentCoroutine) co_yield _currentCoroutine;
        } else {
            co_yield WaitFor::Seconds(inoutAnimationInterval);
        }
    }

    while (!Ended(flight) && !AllItemsGone()) co_yield nullptr;
    // The loop above ends either when the last item has landed or when the flight is killed; only
    // the first may reach the end action.
    if (Ended(flight)) {
        engine::Debug::Log(kKilled);
        co_return;
    }
    // Cleared before the end action, which therefore runs with no items of this flight left in the
    // list.
    ConsumableItemInOuts.clear();
    if (onEnded) onEnded();
    // The screen can be destroyed from outside during the flight. The reward has been handled by
    // then, so this is only logged.
    if (!holder) {
        engine::Debug::Log(kScreenGone);
    } else {
        engine::Object::Destroy(holder->gameObject());
    }
}

void MultipleInOutController::KillSequence(pev::CoroutineRunner* coroutineRunner) {
    KillScreenSequence(coroutineRunner ? coroutineRunner : _coroutineRunner.Get(),
                       _currentCoroutine, _multipleInOutScreenReferenceHolder);
}

// ---- tap to claim

void TapToClaimInOutController::SetTargets(int rewardCount) {
    if (_tapToClaimInOutScreenReferenceHolder)
        ClaimGrid::SetTargets(_tapToClaimInOutScreenReferenceHolder->gridInoutPlaces, rewardCount);
}

// Only sets a flag that the running routine polls. A tap while items are still popping in is not
// lost: the flag stays set and the wait for it then ends at once. Clearing the listeners makes
// further taps do nothing.
void TapToClaimInOutController::OnTapToClaimButtonPressed() {
    _tappedToClaim = true;
    if (_tapToClaimInOutScreenReferenceHolder &&
        _tapToClaimInOutScreenReferenceHolder->tapToClaimButton)
        _tapToClaimInOutScreenReferenceHolder->tapToClaimButton->onClick.Clear();
}

engine::Routine TapToClaimInOutController::Sequence(ConsumableData data, engine::Vector3,
                                                    EndAction onEnded) {
    const std::uint64_t flight = NewFlight();
    engine::GameObject* screen = CreateScreen(tapToClaimScreenPrefab.Get(), ScreenParent());
    _tapToClaimInOutScreenReferenceHolder = engine::Ref<TapToClaimInOutScreenReferenceHolder>(
        screen ? screen->GetComponent<TapToClaimInOutScreenReferenceHolder>() : nullptr);
    _data = data.Copy();
    // Reset for each flight, before the listener is attached; a value left from the last claim
    // would skip the wait for the tap.
    _tappedToClaim = false;
    if (_tapToClaimInOutScreenReferenceHolder &&
        _tapToClaimInOutScreenReferenceHolder->tapToClaimButton) {
        auto& click = _tapToClaimInOutScreenReferenceHolder->tapToClaimButton->onClick;
        // Removes earlier listeners first, so one tap leads to one call.
        click.Clear();
        click.SubscribeForever([this] { OnTapToClaimButtonPressed(); });
    }
    return StartTapToClaimSequence(std::move(data), std::move(onEnded), flight);
}

// As in the multiple screen, but the items stay in the grid until the player taps, and they fly
// strictly one after another.
engine::Routine TapToClaimInOutController::StartTapToClaimSequence(ConsumableData data,
                                                                   EndAction onEnded,
                                                                   std::uint64_t flight) {
    engine::Ref<TapToClaimInOutScreenReferenceHolder> holder =
        _tapToClaimInOutScreenReferenceHolder;
    engine::Ref<InOutBackgroundController> background =
        holder ? holder->inOutBackgroundController : engine::Ref<InOutBackgroundController>();
    ShowBackground(background.Get());
    co_yield WaitFor::Seconds(waitAfterOpeningBackground);

    const auto entries = Entries(data, false);
    SetTargets(static_cast<int>(entries.size()));
    co_yield WaitFor::EndOfFrame();

    // A named routine: GCC 12 destroys temporaries of a co_yield expression twice.
    engine::Routine pop = PopIntoGrid(engine::Ref<engine::Behaviour>(holder.Get()),
                                      holder ? holder->gridInoutPlaces : Places{}, entries,
                                      kSpawnAnimationDuration, flight);
    co_yield std::move(pop);

    while (!_tappedToClaim && !Ended(flight)) co_yield nullptr;
    if (Ended(flight) || !holder) co_return;

    if (holder->tapToClaimText) holder->tapToClaimText->gameObject()->SetActive(false);
    if (background) {
        engine::Routine fadeOut = background->BackgroundImageFadeOut();
        engine::Coroutine fading = CoroutineRunner->TryStartCoroutine(std::move(fadeOut));
        if (fading) co_yield fading;
    }

    // Waiting for each flight before the next is why no AllItemsGone loop follows, as it does in
    // the multiple screen.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (Ended(flight)) co_return;
        _currentCoroutine = FlyItem(i, entries[i].first, entries[i].second);
        if (_currentCoroutine) co_yield _currentCoroutine;
    }
    // The wait for the last item can also end through a kill, so the flight is tested once more
    // before the end action.
    if (Ended(flight)) co_return;
    ConsumableItemInOuts.clear();
    if (onEnded) onEnded();
    if (holder) engine::Object::Destroy(holder->gameObject());
}

void TapToClaimInOutController::KillSequence(pev::CoroutineRunner* coroutineRunner) {
    // No runner of its own is remembered here, so the shared CoroutineRunner is the fallback.
    KillScreenSequence(coroutineRunner ? coroutineRunner : CoroutineRunner.Get(), _currentCoroutine,
                       _tapToClaimInOutScreenReferenceHolder);
}

}  // namespace pev
