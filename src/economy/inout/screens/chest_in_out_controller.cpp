/*
 * Runs the chest reward flight as a chain of key-frame events instead of one long routine.
 * Sequence builds the screen and the chest and returns at once; the landing hands the tap to the
 * background, the tap plays the opening, the open event bursts the items into the grid, and the
 * leave event starts their flight to the targets. The change set, end action and reward list sit
 * in members because the links start in separate calls. The event handlers carry their flight
 * number and stop once it is out of date.
 */
#include "economy/inout/screens/chest_in_out_controller.h"

#include <memory>
#include <utility>

#include "economy/inout/items/consumable_item_in_out.h"
#include "economy/inout/targets/in_out_map_target_reference_holder.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/routines/wait_for.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"

namespace pev {
namespace {

// The co_return makes this a coroutine, so the caller gets a routine that ends on its first step.
engine::Routine NothingToRun() {
    co_return;
}

}  // namespace

void ChestInOutController::SetTargets(int rewardCount) {
    if (_chestScreenReferenceHolder)
        ClaimGrid::SetTargets(_chestScreenReferenceHolder->gridInoutPlaces, rewardCount);
}

InOutBackgroundController* ChestInOutController::Background() const {
    return _chestScreenReferenceHolder
               ? _chestScreenReferenceHolder->_inOutBackgroundController.Get()
               : nullptr;
}

// Looked up anew on each call; null before a chest is made, after it is gone, or when its prefab
// lacks the component, so callers test the result.
ChestAnimationEventTriggering* ChestInOutController::Chest() const {
    return _chestClone ? _chestClone->GetComponent<ChestAnimationEventTriggering>() : nullptr;
}

engine::Routine ChestInOutController::Sequence(ConsumableData data, engine::Vector3,
                                               EndAction onEnded) {
    const std::uint64_t flight = NewFlight();
    // Under the claim screens' parent on the in/out canvas, as the other claim screens: off
    // a canvas its background would never take the tap that opens the chest.
    engine::GameObject* screen = CreateScreen(chestClaimScreen.Get(), ScreenParent());
    _chestScreenReferenceHolder = engine::Ref<ChestScreenReferenceHolder>(
        screen ? screen->GetComponent<ChestScreenReferenceHolder>() : nullptr);
    StartChestSequence(std::move(data), std::move(onEnded), flight, chestObjectPrefab.Get(), true);
    // The key frames drive the rest; nothing runs on the runner yet.
    return NothingToRun();
}

void ChestInOutController::StartChestSequence(ConsumableData data, EndAction onEnded,
                                              std::uint64_t flight,
                                              const engine::ObjectTemplate* chestPrefab,
                                              bool tapOnFall) {
    data_ = std::move(data);
    onEnded_ = std::move(onEnded);
    // Subscriptions of an earlier flight are dropped first, so its chest cannot drive this one.
    // leave_ then stays empty until the items have burst out.
    fall_.Reset();
    open_.Reset();
    leave_.Reset();
    ShowBackground(Background());

    engine::Transform* chestParent =
        _chestScreenReferenceHolder ? _chestScreenReferenceHolder->chestParent.Get() : nullptr;
    _chestClone = engine::Ref<engine::GameObject>(CreateScreen(chestPrefab, chestParent));
    tapToOpenText_ = GetTranslationFromLocalizedTexts::GetLocalizedText(kTapToOpenKey);
    ChestAnimationEventTriggering* chest = Chest();
    if (!chest) {
        engine::Debug::LogError(std::string(kLogPrefix) +
                                "chest without ChestAnimationEventTriggering: the flight stalls");
        return;
    }
    if (tapOnFall)
        fall_ = chest->OnChestFall().Subscribe([this, flight] { OnChestLanded(flight); });
    open_ = chest->OnChestOpen().Subscribe([this, flight] { ExitChest(flight); });
}

void ChestInOutController::OnChestLanded(std::uint64_t flight) {
    if (Ended(flight)) return;
    // Raised ahead of the background test, so listeners hear of the landing even on a screen
    // without a background.
    giftInOutStart_.Invoke();
    InOutBackgroundController* background = Background();
    if (!background) return;
    background->SetActionText(tapToOpenText_);
    background->BackgroundButtonAddListener([this] { OnTap(); });
}

void ChestInOutController::OnTap() {
    // The tap only starts the animation; the burst waits for the open key frame, which calls
    // ExitChest.
    if (ChestAnimationEventTriggering* chest = Chest()) chest->TriggerChestOpenAnimation();
    if (InOutBackgroundController* background = Background())
        background->SetActionTextObject(false);
}

void ChestInOutController::ExitChest(std::uint64_t flight) {
    if (Ended(flight) || !CoroutineRunner) return;
    engine::Transform* chestParent =
        _chestScreenReferenceHolder ? _chestScreenReferenceHolder->chestParent.Get() : nullptr;
    engine::Vector3 start = chestParent ? chestParent->position() : engine::Vector3{};
    _currentCoroutine = CoroutineRunner->TryStartCoroutine(ExitFromChestAnimation(start, flight));
}

engine::Routine ChestInOutController::ExitFromChestAnimation(engine::Vector3 startPosition,
                                                             std::uint64_t flight) {
    // Kept in a member because CompleteChestInoutCor walks the same list later and pairs entry i
    // with item i.
    _rewards = Entries(data_, false);
    SetTargets(static_cast<int>(_rewards.size()));
    co_yield WaitFor::EndOfFrame();
    if (Ended(flight) || !_chestScreenReferenceHolder) co_return;

    // Made only now and held: an empty sequence left over a frame completes by itself.
    tween::Sequence burst = tween::CreateSequence();
    burst.Pause();
    ConsumableItemInOuts.clear();
    const Places places = _chestScreenReferenceHolder->gridInoutPlaces;
    // Called for its log alone: PlacePosition already sends the extra entries to the last place.
    ClaimGrid::Overflows(places, _rewards.size());
    engine::Transform* chestParent = _chestScreenReferenceHolder->chestParent.Get();
    for (std::size_t i = 0; i < _rewards.size(); ++i) {
        const auto& [reference, amount] = _rewards[i];
        ConsumableItemInOut* item =
            SpawnOnScreen(reference, amount, chestParent, startPosition, false);
        if (!item) {
            ConsumableItemInOuts.emplace_back();  // keeps item i at entry i
            continue;
        }
        ClaimGrid::JoinBurst(burst, *item, ClaimGrid::PlacePosition(places, i, startPosition),
                             exitChestAnimationDuration);
    }
    const auto done = ClaimGrid::PlayBurst(burst);
    while (!*done) co_yield nullptr;
    // The flag also turns true when the burst is killed, so the end of the wait does not prove
    // that the flight still runs.
    if (Ended(flight)) co_return;

    ChestAnimationEventTriggering* chest = Chest();
    if (!chest) co_return;
    // Subscribed before the close trigger below, so the leave key frame cannot come before its
    // handler is in place.
    leave_ = chest->OnChestLeave().Subscribe([this, flight] {
        if (Ended(flight) || !CoroutineRunner) return;
        CoroutineRunner->TryStartCoroutine(CompleteChestInoutCor(onEnded_, flight));
    });
    chest->TriggerChestCloseAnimation();
}

engine::Routine ChestInOutController::CompleteChestInoutCor(EndAction onEnded,
                                                            std::uint64_t flight) {
    if (InOutBackgroundController* background = Background()) {
        engine::Routine fadeOut = background->BackgroundImageFadeOut();
        // The fade runs as a coroutine of its own, held in _currentCoroutine so that KillSequence
        // can stop it while this routine waits.
        _currentCoroutine = CoroutineRunner->TryStartCoroutine(std::move(fadeOut));
        if (_currentCoroutine) co_yield _currentCoroutine;
    }
    for (std::size_t i = 0; i < _rewards.size(); ++i) {
        if (Ended(flight)) co_return;
        // With willWait, each item's flight coroutine is waited for before the next one starts.
        // Otherwise only the starts are spaced: three rewards at the default 0.5 s interval set
        // off about 0.5, 1.0 and 1.5 s after the fade and can be in the air together.
        if (willWait) {
            _currentCoroutine = FlyItem(i, _rewards[i].first, _rewards[i].second);
            if (_currentCoroutine) co_yield _currentCoroutine;
        } else {
            co_yield WaitFor::Seconds(inoutAnimationInterval);
            if (Ended(flight)) co_return;
            _currentCoroutine = FlyItem(i, _rewards[i].first, _rewards[i].second);
        }
    }
    while (!Ended(flight) && !AllItemsGone()) co_yield nullptr;
    if (Ended(flight)) co_return;
    ConsumableItemInOuts.clear();
    // Runs once all items are gone and before the screen is destroyed. A flight that was killed
    // has returned above and does not get here.
    if (onEnded) onEnded();
    if (_chestScreenReferenceHolder)
        engine::Object::Destroy(_chestScreenReferenceHolder->gameObject());
}

void ChestInOutController::KillSequence(pev::CoroutineRunner* coroutineRunner) {
    pev::CoroutineRunner* runner = coroutineRunner ? coroutineRunner : CoroutineRunner.Get();
    if (runner && _currentCoroutine) runner->StopCoroutine(_currentCoroutine);
    // Stopping _currentCoroutine reaches only the step held there. The routine started by the
    // leave event is not stored in it, so the new number is what ends that one, at its next Ended
    // check.
    NewFlight();
    KillItems();
    // The claim screen with its background stays.
    if (_chestClone) engine::Object::Destroy(_chestClone.Get());
    fall_.Reset();
    open_.Reset();
    leave_.Reset();
    ReleaseKilledFlight();
}

}  // namespace pev
