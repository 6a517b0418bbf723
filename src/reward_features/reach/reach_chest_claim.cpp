/*
 * Plays the chest screen from the chest's fall to its departure, driven by the chest's animation
 * events. StartChestSequence creates the chest and subscribes: landing enables the tap, the tap
 * triggers opening, and opening starts the burst of rewards. When the burst is done the chest is
 * told to close, and its leave event fires FireChestClose. Where the chest is missing, the code
 * goes straight to FireChestClose. Handlers and the routine recheck the screen through a Ref, as
 * it may be gone by the time they run.
 */
#include "reward_features/reach/reach_chest_claim.h"

#include "economy/inout/items/consumable_item_in_out.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/routines/wait_for.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"

namespace pev {

// The code below copes without the runner and the instantiator: text is set without animation, the
// burst is skipped, and prefabs are instantiated directly.
void ReachChestClaimScreen::Bind(engine::Ref<CoroutineRunner> coroutineRunner,
                                 std::shared_ptr<di::SignalBus> signalBus,
                                 std::shared_ptr<di::IInstantiator> instantiator) {
    _coroutineRunner = coroutineRunner;
    _signalBus = std::move(signalBus);
    _instantiator = std::move(instantiator);
}

InOutBackgroundController* ReachChestClaimScreen::Background() const {
    return chestScreenReferenceHolder ? chestScreenReferenceHolder->_inOutBackgroundController.Get()
                                      : nullptr;
}

// Looked up afresh on each call, so a handler that runs after the chest is gone gets null instead
// of a stale pointer.
ChestAnimationEventTriggering* ReachChestClaimScreen::Chest() const {
    return _chestClone ? _chestClone->GetComponent<ChestAnimationEventTriggering>() : nullptr;
}

void ReachChestClaimScreen::SetTargets(int rewardCount) {
    if (chestScreenReferenceHolder)
        ClaimGrid::SetTargets(chestScreenReferenceHolder->gridInoutPlaces, rewardCount);
}

void ReachChestClaimScreen::StartChestSequence(const engine::ObjectTemplate* chest,
                                               ConsumableData chestRewards) {
    // Subscriptions from an earlier run go first, so an old chest's events cannot drive the new
    // sequence.
    Reset();
    // Kept in a member because the open handler needs it long after this call has returned.
    reward_ = std::move(chestRewards);
    InOutBackgroundController* background = Background();
    if (background) background->gameObject()->SetActive(true);

    engine::Transform* parent =
        chestScreenReferenceHolder ? chestScreenReferenceHolder->chestParent.Get() : nullptr;
    engine::GameObject* clone = nullptr;
    if (chest) {
        engine::InstantiateOptions options;
        options.parent = parent;
        clone = _instantiator ? _instantiator->InstantiatePrefab(*chest, options)
                              : chest->Instantiate(options);
    }
    _chestClone = engine::Ref<engine::GameObject>(clone);
    // One null check covers three cases: no template was given, instantiation returned nothing, or
    // the prefab lacks the event component.
    ChestAnimationEventTriggering* triggering = Chest();
    if (!triggering) {
        // Never a screen that cannot be left: the win screen goes on to the map.
        engine::Debug::LogError(kNoChest, this);
        FireChestClose();
        return;
    }
    const std::string tapToOpen = GetTranslationFromLocalizedTexts::GetLocalizedText(kTapToOpenKey);
    engine::Ref<ReachChestClaimScreen> self(this);
    // The tap listener is attached on landing, so this run does not react to a tap while the chest
    // is still falling.
    fall_ = triggering->OnChestFall().Subscribe([self, tapToOpen] {
        if (!self) return;
        InOutBackgroundController* landed = self->Background();
        if (!landed) return;
        if (self->_coroutineRunner)
            self->_coroutineRunner->TryStartCoroutine(landed->SetTextAndScaleAnimation(tapToOpen));
        else
            landed->SetActionText(tapToOpen);
        landed->BackgroundButtonAddListener([self] {
            if (!self) return;
            if (ChestAnimationEventTriggering* c = self->Chest()) c->TriggerChestOpenAnimation();
        });
    });
    open_ = triggering->OnChestOpen().Subscribe([self] {
        if (!self) return;
        // The prompt and the listener go as soon as the chest opens, so a tap during the burst
        // does not trigger the opening again.
        if (InOutBackgroundController* opened = self->Background()) {
            opened->SetActionTextObject(false);
            opened->BackGroundButtonRemoveListener();
        }
        self->ExitChest(
            [self] {
                if (!self) return;
                ChestAnimationEventTriggering* c = self->Chest();
                // A chest that vanished during the burst will send no leave event, so the close is
                // fired here.
                if (!c) {
                    self->FireChestClose();
                    return;
                }
                // Subscribed before the close animation is triggered, so the leave event is caught
                // even if it comes at once.
                self->leave_ = c->OnChestLeave().Subscribe([self] {
                    if (self) self->FireChestClose();
                });
                c->TriggerChestCloseAnimation();
            },
            self->reward_);
    });
}

void ReachChestClaimScreen::ExitChest(std::function<void()> callback,
                                      const ConsumableData& reward) {
    engine::Transform* parent =
        chestScreenReferenceHolder ? chestScreenReferenceHolder->chestParent.Get() : nullptr;
    const engine::Vector3 start = parent ? parent->position() : engine::Vector3{};
    // Without a runner the burst cannot play, but the callback still runs, so the sequence goes on
    // to closing the chest.
    if (!_coroutineRunner) {
        if (callback) callback();
        return;
    }
    // The routine outlives this call, so it gets its own copy of the reward. The handle is kept
    // for OnDisable to stop it.
    _currentCoroutine = _coroutineRunner->TryStartCoroutine(
        ExitFromChestAnimation(start, reward.Copy(), std::move(callback)));
}

engine::Routine ReachChestClaimScreen::ExitFromChestAnimation(engine::Vector3 startPos,
                                                              ConsumableData reward,
                                                              std::function<void()> callback) {
    engine::Ref<ReachChestClaimScreen> self(this);
    // Without the helper the list is empty: no items are created, and the routine goes on with an
    // empty burst.
    _rewards = consumableItemUIHelper
                   ? consumableItemUIHelper->GetConsumableItemByData(reward, false)
                   : ConsumableItemDataHelper::EntryAmounts{};
    SetTargets(static_cast<int>(_rewards.size()));
    // The targets are set before this wait and the places are read after it, so positions come
    // from the grid once the frame has ended.
    co_yield WaitFor::EndOfFrame();
    if (!self || !chestScreenReferenceHolder) co_return;

    tween::Sequence burst = tween::CreateSequence();
    // Held paused while the items join, so the burst does not start before it is fully built.
    burst.Pause();
    const auto& places = chestScreenReferenceHolder->gridInoutPlaces;
    ClaimGrid::Overflows(places, _rewards.size());
    engine::Transform* parent = chestScreenReferenceHolder->chestParent.Get();
    for (std::size_t i = 0; i < _rewards.size(); ++i) {
        const auto& [reference, amount] = _rewards[i];
        // A skipped entry still uses up its index. If the second of three rewards has no object,
        // the other two go to places 0 and 2, leaving place 1 empty.
        if (!reference || !reference->inOutObject) continue;
        engine::InstantiateOptions options;
        options.parent = parent;
        options.position = startPos;
        engine::GameObject* object =
            _instantiator ? _instantiator->InstantiatePrefab(*reference->inOutObject, options)
                          : reference->inOutObject->Instantiate(options);
        if (!object) continue;
        // Switched off while the amount, particle and animation values are set, so code that runs
        // on enabling finds them filled in. The zero scale keeps the item invisible when it is
        // switched on again.
        object->SetActive(false);
        object->transform()->SetLocalScale(0.0f);
        auto* item = object->GetComponent<ConsumableItemInOut>();
        if (item) {
            item->amount = amount;
            if (item->particle) item->particle->gameObject()->SetActive(false);
            if (reference->animationValues) item->animationValues = reference->animationValues;
        }
        object->SetActive(true);
        if (item && item->inoutText) {
            // An amount of 25 is shown as "+25".
            item->inoutText->SetText("+" + std::to_string(amount));
            item->inoutText->gameObject()->SetActive(true);
        }
        if (item)
            ClaimGrid::JoinBurst(burst, *item, ClaimGrid::PlacePosition(places, i, startPos),
                                 exitChestAnimationDuration);
    }
    // The flag behind this pointer is polled with a yield per pass, so the callback waits for the
    // burst to finish.
    const auto done = ClaimGrid::PlayBurst(burst);
    while (!*done) co_yield nullptr;
    if (!self) co_return;
    if (callback) callback();
}

// Drops the three event subscriptions and nothing else: the chest, the stored reward and a running
// burst are left as they are.
void ReachChestClaimScreen::Reset() {
    fall_.Reset();
    open_.Reset();
    leave_.Reset();
}

void ReachChestClaimScreen::OnDisable() {
    // A stopped burst does not reach its callback, so the chest's close animation is not triggered
    // from it. Clearing the handle afterwards keeps a second disable from stopping the same
    // routine again.
    if (_coroutineRunner && _currentCoroutine) _coroutineRunner->StopCoroutine(_currentCoroutine);
    _currentCoroutine = {};
    Reset();
}

}  // namespace pev
