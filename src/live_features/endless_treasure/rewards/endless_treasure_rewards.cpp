/*
 * Turns a step's reward into at most three slots on screen and, on claim, sends each slot's
 * consumables off on a float flight. The rewards area splits the items, makes an icon for a lone
 * item or a chest for several, and records the slots in the list that the claim routine later
 * walks. Each slot keeps its own copy of its consumables and hands it to a flight object, which
 * can outlive the slot. The flights share one controller asset and the display copy of the player
 * data, so a flight tracks whether it has landed and settles its share once if the popup closes
 * first.
 */
#include "live_features/endless_treasure/rewards/endless_treasure_rewards.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <utility>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "foundation/player_data/transaction.h"
#include "live_features/endless_treasure/controller/endless_treasure_system_controller.h"
#include "platform/engine/camera.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "ui/popup/popup.h"

namespace pev {

// ---- chest pictures

engine::Sprite* EndlessTreasureChestHelper::GetRandomChestSprite() const {
    // The empty case has to leave here: size() - 1 below is unsigned and would wrap to a huge
    // upper bound.
    if (defaultEndlessTreasureChestList.empty()) {
        engine::Debug::LogError(kNoSprites);
        return nullptr;
    }
    // Seeded from the clock on each call, so the picture is not tied to the step, and asking again
    // for the same chest may give another one.
    std::mt19937 generator(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<std::size_t> pick(0, defaultEndlessTreasureChestList.size() - 1);
    return defaultEndlessTreasureChestList[pick(generator)].Get();
}

// Integer division groups the steps, then the clamp keeps the result inside the list. With four
// sprites and a chest step of 3, progress 7 gives 7 / 3 = 2, and progress 30 gives 10, held at 3.
// A negative progress ends at 0.
std::int32_t EndlessTreasureChestHelper::ChestIndex(std::int32_t stepProgress) const {
    if (defaultEndlessTreasureChestList.empty()) return -1;
    // A chest step of 0 would divide by zero; it means the first sprite for all steps.
    const std::int32_t index =
        endlessTreasureChestStep == 0 ? 0 : stepProgress / endlessTreasureChestStep;
    const auto last = static_cast<std::int32_t>(defaultEndlessTreasureChestList.size()) - 1;
    return std::clamp(index, 0, last);
}

engine::Sprite* EndlessTreasureChestHelper::GetChestObject(std::int32_t stepProgress) const {
    const std::int32_t index = ChestIndex(stepProgress);
    // A negative index comes back for an empty list and must not reach the cast below, which would
    // make it a huge unsigned index.
    if (index < 0) {
        engine::Debug::LogError(kNoSprites);
        return nullptr;
    }
    return defaultEndlessTreasureChestList[static_cast<std::size_t>(index)].Get();
}

// ---- one slot's flight

std::shared_ptr<EndlessTreasureClaimFlight> EndlessTreasureClaimFlight::Start(
    const Parts& parts, const engine::Transform& from, const ConsumableData& data) {
    if (!parts.flight) {
        engine::Debug::LogError("EndlessTreasureClaimFlight | The slot has no flight to start.");
        return nullptr;
    }
    auto flight = std::make_shared<EndlessTreasureClaimFlight>();
    flight->parts_ = parts;
    // A copy, because the slot may be destroyed with its step view before the close handler needs
    // the amounts.
    flight->data_ = data.Copy();
    // Lets the close handler take a strong reference to its own flight; it is weak so that the
    // flight does not own itself through this field.
    flight->self_ = flight;
    // The end action goes to the shared controller, so it holds the flight weakly: it must not
    // prolong the flight's life, and a landing reported after the flight is gone does nothing.
    std::weak_ptr<EndlessTreasureClaimFlight> weak = flight;
    InOutController<ConsumableData>::EndAction onEnded = [weak] {
        if (auto landed = weak.lock()) landed->landed_ = true;
    };
    const engine::Vector3 start = from.position() + engine::Vector3{0.0f, kRise, 0.0f};
    parts.flight->StartInoutSequence(data, start, onEnded, parts.references, "", kLayerOrder);
    // Taken right after the start, while the controller still refers to this slot's sequence; the
    // next slot's start replaces it.
    flight->sequence_ = parts.flight->SequenceCoroutine();
    // The handler captures the flight strongly, and this is what keeps it alive once the slot is
    // gone. With no popup manager there is no such hold, and the flight lives as long as the
    // pointer returned to the slot.
    if (parts.popupManager)
        flight->closed_ = parts.popupManager->PopupClosed().Subscribe(
            [flight](Popup* popup) { flight->OnPopupCloseKillInOut(popup); });
    // The stack's event holds the flight; the flight must not hold the stack.
    flight->parts_.popupManager.reset();
    return flight;
}

void EndlessTreasureClaimFlight::OnPopupCloseKillInOut(Popup* popup) {
    // The subscription holds this flight; keep it until the handler is done.
    const std::shared_ptr<EndlessTreasureClaimFlight> keep = self_.lock();
    // The first close ends the wait whichever popup it was, but the kill and the catch-up run only
    // for the flight's own popup. After another popup's close the sequence simply plays on.
    if (popup && parts_.endsWith && parts_.endsWith(*popup)) {
        if (parts_.flight) parts_.flight->KillSequence(parts_.coroutineRunner.Get());
        // A landed flight has already had its end action, so adding its data again would count the
        // reward twice on the display.
        if (!landed_) {
            // The asset is shared by the step's slots: a later slot's start took over what
            // the kill reaches, so this slot's own sequence is stopped here, or it would
            // land on top of the catch-up below.
            CoroutineRunner* runner =
                parts_.references ? parts_.references->CoroutineRunner.Get() : nullptr;
            if (runner && sequence_ && !sequence_.IsDone()) runner->StopCoroutine(sequence_);
            // Set before the amounts are added, so a second call, for instance through the slot's
            // own OnPopupCloseKillInOut, cannot add them again.
            landed_ = true;
            PlayerData* display =
                parts_.references ? parts_.references->UIPlayerData.get() : nullptr;
            if (display)
                (void)Transaction<ConsumableData>(display->ConsumableData()).AddThenCommit(data_);
        }
    }
    // Dropping the subscription releases the handler's strong reference, so from here the local
    // `keep` may be the last owner. Nothing after this may rely on the flight outliving the
    // method.
    closed_.Reset();
    self_.reset();
}

// ---- slots

void EndlessTreasureRewardSlot::Construct(
    std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
    engine::Ref<CoroutineRunner> coroutineRunner, di::Optional<PopupManager> popupManager,
    std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController) {
    // The treasure popup is looked up when a popup closes, not when the slot is injected, and
    // compared by name. With no controller or no current treasure popup the answer is false and
    // the flight is left running.
    std::function<bool(const Popup&)> isTreasure =
        [controller = std::move(endlessTreasureSystemController)](const Popup& popup) {
            const Popup* treasure = controller ? controller->GetCurrentEndlessPopup() : nullptr;
            return treasure && popup.name() == treasure->name();
        };
    SetFlightParts(std::move(inOutControllerReferences), std::move(coroutineRunner),
                   std::move(popupManager).Get(), std::move(isTreasure));
}

void EndlessTreasureRewardSlot::SetFlightParts(
    std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
    engine::Ref<CoroutineRunner> coroutineRunner, std::shared_ptr<PopupManager> popupManager,
    std::function<bool(const Popup&)> endsFlight) {
    _inOutControllerReferences = std::move(inOutControllerReferences);
    _coroutineRunner = std::move(coroutineRunner);
    _popupManager = std::move(popupManager);
    _endsFlight = std::move(endsFlight);
}

// Reads the slot's position and consumables at the moment of the claim, so both must be set by
// then. It finishes without waiting for the flight to land. A repeated claim replaces the pointer
// held here, while the earlier flight stays held by its own subscription.
engine::Routine EndlessTreasureRewardSlot::StartTreasureClaimAnimation() {
    const EndlessTreasureClaimFlight::Parts parts{floatInOutController, _inOutControllerReferences,
                                                  _coroutineRunner, _popupManager, _endsFlight};
    _flight = EndlessTreasureClaimFlight::Start(parts, *transform(), _slotConsumables);
    co_return;
}

// Before the claim there is no flight and the call does nothing.
void EndlessTreasureRewardSlot::OnPopupCloseKillInOut(Popup* popup) {
    if (_flight) _flight->OnPopupCloseKillInOut(popup);
}

void EndlessTreasureRewardIcon::InitEndlessTreasureReward(const std::string& amount,
                                                          engine::Sprite* sprite) {
    if (_amountText) _amountText->SetText("+" + amount);
    if (_image) _image->SetSprite(sprite);
}

// Sets what the claim flight will carry; the picture and the amount text are set separately and
// have no effect on it.
void EndlessTreasureRewardIcon::InitEndlessTreasureConsumableData(
    const ConsumableData& consumableData) {
    _slotConsumables = consumableData.Copy();
}

void EndlessTreasureChest::Constructor(di::Optional<PopoverProvider> popoverProvider) {
    _popoverProvider = std::move(popoverProvider).Get();
}

void EndlessTreasureChest::Awake() {
    // The handler captures this raw, so the subscription must not outlive the chest; OnDestroy
    // resets it.
    if (infoButton) info_ = infoButton->onClick.Subscribe([this] { ShowInfo(); });
}

void EndlessTreasureChest::ShowSprite(engine::Sprite* sprite) {
    if (endlessTreasureChestImage) endlessTreasureChestImage->SetSprite(sprite);
}

// The consumables are stored before the picture is looked up, so a chest without a helper or a
// sprite still has its contents for the popover and the claim.
void EndlessTreasureChest::SetChestAndChestData(const ConsumableData& chestConsumableData) {
    _slotConsumables = chestConsumableData.Copy();
    if (endlessTreasureChestHelper) ShowSprite(endlessTreasureChestHelper->GetRandomChestSprite());
}

// Same as the overload above, but the picture follows the step, so a given step gets the same
// sprite each time.
void EndlessTreasureChest::SetChestAndChestData(const ConsumableData& chestConsumableData,
                                                std::int32_t stepProgress) {
    _slotConsumables = chestConsumableData.Copy();
    if (endlessTreasureChestHelper)
        ShowSprite(endlessTreasureChestHelper->GetChestObject(stepProgress));
}

bool EndlessTreasureChest::IsAtRightOfTheScreen(float screenX, int screenWidth) {
    // For a width of 1081 the half is 540, so x = 540 already counts as right and 539.9 as left.
    return screenX >= static_cast<float>(screenWidth / 2);
}

bool EndlessTreasureChest::IsThatInfoTransformAtRightOfTheScreen() const {
    if (!popoverArrowPosition) return false;
    const engine::Vector3 world = popoverArrowPosition->position();
    const engine::Camera* camera = engine::Camera::main();
    // Without a camera the canvas is the screen.
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(world) : world;
    return IsAtRightOfTheScreen(screen.x, engine::Screen::width());
}

void EndlessTreasureChest::ShowInfo() {
    if (!_popoverProvider || !chestPopover || !popoverArrowPosition) {
        engine::Debug::LogError(
            "EndlessTreasureChest | The contents cannot be shown: the popover, its template or "
            "its arrow point is missing.");
        return;
    }
    // The anchor is on the side opposite to the chest's half: a chest on the right half uses the
    // left anchor, so the popover has room towards the middle.
    engine::Transform* parent = IsThatInfoTransformAtRightOfTheScreen()
                                    ? popoverLeftTransform.Get()
                                    : popoverRightTransform.Get();
    _popoverProvider->CreatePopover(*chestPopover, false, _slotConsumables, parent,
                                    popoverArrowPosition->position().x);
}

// ---- the rewards area

void EndlessTreasureRewardsContent::Construct(std::shared_ptr<di::IInstantiator> instantiator) {
    _instantiator = std::move(instantiator);
}

EndlessTreasureRewardsContent::Slots EndlessTreasureRewardsContent::DistributeItems(
    const ConsumableData& consumableData) {
    // The pointers collected below point into this copy, which therefore has to live until the
    // slots are filled. The slots hold items by value, so they may leave the method.
    const ConsumableData copy = consumableData.Copy();
    std::vector<const ConsumableItem*> items;
    // Null entries are dropped before counting; otherwise they would change which layout is
    // chosen.
    for (const auto& item : copy.ConsumableItems)
        if (item) items.push_back(item.get());
    Slots slots;
    const std::size_t n = items.size();
    if (n <= MaxSlots) {
        for (std::size_t i = 0; i < n; ++i) slots[i].push_back(*items[i]);
        return slots;
    }
    // Four to six items: two single icons, and the rest share one chest. Five items give 1, 1 and
    // 3.
    if (n <= 6) {
        slots[0].push_back(*items[0]);
        slots[1].push_back(*items[1]);
        for (std::size_t i = 2; i < n; ++i) slots[2].push_back(*items[i]);
        return slots;
    }
    // The first slot takes what does not fill whole chests, so the last two are full.
    std::size_t first = n % ChestCapacity == 0 ? ChestCapacity : n % ChestCapacity;
    // The remainder rule alone would leave the third slot empty here: 7 would split 3, 4, 0 and 8
    // would split 4, 4, 0. Starting with a single item gives 1, 4, 2 and 1, 4, 3. Larger counts
    // keep the rule: 10 gives 2, 4, 4.
    if (n == 7 || n == 8) first = 1;
    std::size_t next = 0;
    for (; next < first; ++next) slots[0].push_back(*items[next]);
    for (std::size_t slot = 1; slot < MaxSlots; ++slot) {
        // Limits the take to what is left; with 7 items the last slot finds 2, not 4.
        const std::size_t take = std::min(ChestCapacity, n - next);
        for (std::size_t i = 0; i < take; ++i) slots[slot].push_back(*items[next++]);
    }
    return slots;
}

// The more slots share the row, the smaller each one: 0.8 for two, 0.6 for three, full size
// otherwise or when scaling is off.
float EndlessTreasureRewardsContent::GetScaleMultiplier(std::size_t slotCount) const {
    if (!shouldAdjustScale) return 1.0f;
    if (slotCount == 2) return 0.8f;
    if (slotCount == 3) return 0.6f;
    return 1.0f;
}

// Uses the instantiator unchecked; the layout methods test it before they call this or MakeChest,
// and an override can rely on the same.
EndlessTreasureRewardIcon* EndlessTreasureRewardsContent::MakeIcon(
    const engine::ObjectTemplate& icon, engine::InstantiateOptions options) {
    return _instantiator->InstantiatePrefabForComponent<EndlessTreasureRewardIcon>(
        icon, std::move(options));
}

EndlessTreasureChest* EndlessTreasureRewardsContent::MakeChest(const engine::ObjectTemplate& chest,
                                                               engine::InstantiateOptions options) {
    return _instantiator->InstantiatePrefabForComponent<EndlessTreasureChest>(chest,
                                                                              std::move(options));
}

// Falls back to the area's own transform when no container is set, so a slot always gets a parent
// under this view.
engine::InstantiateOptions EndlessTreasureRewardsContent::UnderContent() const {
    engine::InstantiateOptions options;
    options.parent = instantiateTransform ? instantiateTransform.Get() : transform();
    return options;
}

void EndlessTreasureRewardsContent::Scale(engine::Transform& slot, float scaleMultiplier) const {
    if (!shouldAdjustScale || scaleMultiplier == 1.0f) return;
    // Multiplies the scale the slot already has, so a template that is not at 1 keeps its
    // proportions: 1.5 at 0.6 becomes 0.9. Depth is left alone. Calling it twice on one slot would
    // shrink it twice.
    engine::Vector3 scale = slot.localScale();
    scale.x *= scaleMultiplier;
    scale.y *= scaleMultiplier;
    slot.SetLocalScale(scale);
}

void EndlessTreasureRewardsContent::InstantiateDefaultConsumableLayout(
    const ConsumableData& consumableData, float scaleMultiplier) {
    if (consumableData.ConsumableItems.empty()) return;
    if (!_instantiator || !endlessTreasureRewardIcon || !dataHelper) {
        engine::Debug::LogError(
            "EndlessTreasureRewardsContent | No icon can be made: the template, the catalogue "
            "or the instantiator is missing.");
        return;
    }
    // One icon is made for each entry the catalogue helper returns, with the amount already as
    // text; an entry without a reference still gets an icon, with a null sprite.
    for (const auto& [reference, amount] :
         dataHelper->GetConsumableItemByDataString(consumableData)) {
        auto* icon = MakeIcon(*endlessTreasureRewardIcon, UnderContent());
        if (!icon) continue;
        icon->gameObject()->SetActive(true);
        icon->InitEndlessTreasureReward(amount, reference ? reference->sprite.Get() : nullptr);
        // The icon takes all of the data passed in, not just its own entry, so the data should
        // hold a single item, as SetRewardContent arranges. With two items each icon would carry
        // both.
        icon->InitEndlessTreasureConsumableData(consumableData);
        Scale(*icon->transform(), scaleMultiplier);
        endlessTreasureClaimList.emplace_back(icon);
    }
}

void EndlessTreasureRewardsContent::InstantiateAndSetChestConsumableLayout(
    const ConsumableData& consumableData, float scaleMultiplier) {
    if (!_instantiator || !endlessTreasureRewardChest) {
        engine::Debug::LogError(
            "EndlessTreasureRewardsContent | No chest can be made: the template or the "
            "instantiator is missing.");
        return;
    }
    auto* chest = MakeChest(*endlessTreasureRewardChest, UnderContent());
    if (!chest) return;
    chest->gameObject()->SetActive(true);
    chest->SetChestAndChestData(consumableData);
    Scale(*chest->transform(), scaleMultiplier);
    // Joining the list is what makes the slot take part in the claim; a slot left out would show
    // but never fly.
    endlessTreasureClaimList.emplace_back(chest);
}

// The step number is unused here, so chests get a random picture. New slots are appended to the
// claim list without clearing it, so the area is expected to be empty when this is called.
void EndlessTreasureRewardsContent::SetRewardContent(const ConsumableData& consumableData,
                                                     std::int32_t) {
    const Slots slots = DistributeItems(consumableData);
    // The filled slots are counted before the first is made, because they all share one
    // multiplier. Five items fill three slots, so each is scaled by 0.6 when scaling is on.
    const auto used = static_cast<std::size_t>(
        std::count_if(slots.begin(), slots.end(), [](const auto& slot) { return !slot.empty(); }));
    const float multiplier = GetScaleMultiplier(used);
    for (const auto& slot : slots) {
        if (slot.empty()) continue;
        // Each slot gets its own data with newly made items, so the slots share nothing with each
        // other or with the caller's reward.
        ConsumableData data;
        for (const auto& item : slot)
            data.ConsumableItems.push_back(std::make_shared<ConsumableItem>(item));
        if (slot.size() == 1)
            InstantiateDefaultConsumableLayout(data, multiplier);
        else
            InstantiateAndSetChestConsumableLayout(data, multiplier);
    }
}

engine::Routine EndlessTreasureRewardsContent::RewardContentClaimAnimation() {
    // A copy: the slots are this view's and stay while it runs.
    const auto slots = endlessTreasureClaimList;
    for (const auto& slot : slots) {
        // A reference in the list can be empty by the time its turn comes; it is skipped and the
        // remaining slots still start.
        if (!slot) continue;
        engine::Routine claim = slot->StartTreasureClaimAnimation();
        // The slot's routine ends once its flight has started, so the flights can overlap in the
        // air and the end of this routine does not mean that the rewards have landed.
        co_yield std::move(claim);
    }
}

}  // namespace pev
