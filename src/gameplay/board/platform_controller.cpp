/*
 * Runs the holder bar as a row of slots whose State and Item say what is where. An arriving item
 * reserves a slot (Rented), its landing turns the slot Full, and the merge check then looks for
 * three Full slots of one ID. A merge or a single undo leaves a gap, which Shifting closes by
 * moving items left, so that filled slots stay packed from the left end. Slot choice, making room
 * and the last-slot warning all lean on that packing. Signals from the bus drive the undo paths.
 */
#include "gameplay/board/platform_controller.h"

#include <algorithm>

#include "foundation/routines/wait_for.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/debug.h"
#include "startup/signals/match3d_signals.h"

namespace pev {

namespace {
// Rented counts as held: the slot is promised to an item still on its way.
bool Holds(const PlatformPiece& p) {
    return p.State == PlatformState::Rented || p.State == PlatformState::Full;
}
bool IsFree(const PlatformPiece& p) {
    return p.State == PlatformState::Empty || p.State == PlatformState::Merging;
}
// The landing: Full, then the dip.
std::function<void()> LandOn(PlatformPiece* piece) {
    // The Ref is resolved when the action runs, not when it is made, so a slot that has gone by
    // then is skipped.
    engine::Ref<PlatformPiece> ref(piece);
    return [ref] {
        if (PlatformPiece* p = ref.Get()) {
            p->State = PlatformState::Full;
            p->StepTween();
        }
    };
}
std::function<void()> DipOf(PlatformPiece* piece) {
    engine::Ref<PlatformPiece> ref(piece);
    return [ref] {
        if (PlatformPiece* p = ref.Get()) p->StepTween();
    };
}
}  // namespace

void PlatformController::Constructor(di::Optional<IItemSpawnPositions> gameItemSpawner,
                                     std::shared_ptr<di::SignalBus> signalBus) {
    _gameItemSpawner = gameItemSpawner.Get();
    _signalBus = std::move(signalBus);
    // Dropping the old subscriptions first keeps a second injection from running each undo twice.
    // The handlers capture this, so Dispose has to clear them too.
    _subscriptions.Clear();
    if (!_signalBus) return;
    _subscriptions += _signalBus->Subscribe<PevSignalPlayOnSuccessOutOfMoves>(
        [this](const PevSignalPlayOnSuccessOutOfMoves& s) { UndoItems(s.withSpace); });
    _subscriptions += _signalBus->Subscribe<PevSignalPlayOnSuccessOutOfMovesRewarded>(
        [this](const PevSignalPlayOnSuccessOutOfMovesRewarded& s) { UndoItems(s.withSpace); });
    _subscriptions += _signalBus->Subscribe<PevSignalPlayOnBannerPurchaseSuccessOutOfMoves>(
        [this](const PevSignalPlayOnBannerPurchaseSuccessOutOfMoves& s) {
            UndoItems(s.withSpace);
        });
    _subscriptions +=
        _signalBus->Subscribe<IPevSignalBottomBoosterEvents::UndoUse>([this] { UndoLastItem(); });
}

void PlatformController::Dispose() {
    _subscriptions.Clear();
}

PlatformPiece* PlatformController::Piece(int index) const {
    return _platformPieces[static_cast<std::size_t>(index)].Get();
}

std::vector<PlatformPiece*> PlatformController::GetAllPlatforms() const {
    std::vector<PlatformPiece*> pieces;
    for (const auto& p : _platformPieces) pieces.push_back(p.Get());
    return pieces;
}

// Yields an empty reservation for a null item or when no slot is Empty. Otherwise the slot becomes
// Rented at once, before the item flies, so the next item cannot pick it as well.
PlatformReservation PlatformController::TryAddItem(IPlatformableItem* item) {
    const int n = Count();
    bool anyEmpty = false;
    for (int i = 0; i < n; ++i)
        anyEmpty = anyEmpty || (Piece(i) && Piece(i)->State == PlatformState::Empty);
    if (!item || !anyEmpty) return {};

    int k = 0;
    int last = -1;
    for (int i = 0; i < n; ++i) {
        PlatformPiece* p = Piece(i);
        if (p && Holds(*p) && p->Item && p->Item->GetID() == item->GetID()) {
            ++k;
            last = i;
        }
    }
    int chosen = -1;
    // One or two of a kind draw the newcomer to the slot right of the last match. With A B C and a
    // free fourth slot, a new A finds last = 0 and chosen = 1; C moves to slot 3, B to slot 2, and
    // A takes slot 1. With no match, or a match in the last slot, the leftmost Empty slot is used.
    if (k >= 1 && k <= 2 && last + 1 < n) {
        chosen = last + 1;
        if (Holds(*Piece(chosen)) && Piece(chosen)->Item) AddShifting(chosen);
    } else {
        for (int i = 0; i < n && chosen < 0; ++i) {
            if (Piece(i)->State == PlatformState::Empty) chosen = i;
        }
    }
    PlatformPiece* slot = Piece(chosen);
    slot->Item = item;
    slot->State = PlatformState::Rented;
    return {true, slot->GetTransform(), LandOn(slot)};
}

void PlatformController::AddShifting(int index) {
    // Goes from the right end down, so each item is copied onward before its own slot is
    // overwritten. Going upwards would smear one item over the rest.
    for (int i = Count() - 1; i > index; --i) {
        PlatformPiece* to = Piece(i);
        PlatformPiece* from = Piece(i - 1);
        if (!Holds(*from)) continue;
        to->Item = from->Item;
        if (to->Item) {
            to->State = PlatformState::Full;
            to->Item->AddShift(to->GetTransform(), DipOf(to));
        }
    }
    Piece(index)->ResetPiece();
}

void PlatformController::CheckMerge() {
    // Each true result has emptied three slots, so the loop ends once no triple is left.
    while (MergeFirstTriple()) {
    }
}

bool PlatformController::MergeFirstTriple() {
    _fullPieces.clear();
    for (const auto& ref : _platformPieces) {
        PlatformPiece* p = ref.Get();
        if (p && p->State == PlatformState::Full && p->Item) _fullPieces.push_back(p);
    }
    std::stable_sort(
        _fullPieces.begin(), _fullPieces.end(),
        [](const PlatformPiece* a, const PlatformPiece* b) { return a->OrderID < b->OrderID; });
    // Groups in order of first appearance: the first head with two more of its kind merges.
    PlatformPiece* trio[3] = {nullptr, nullptr, nullptr};
    // Slots need not be adjacent. For B A A B A, head 0 finds only two B and clears trio[0]; head
    // 1 finds three A, in slots 1, 2 and 4. Rented slots were left out above, so an item in flight
    // cannot complete a triple.
    for (std::size_t head = 0; head < _fullPieces.size(); ++head) {
        const std::int32_t id = _fullPieces[head]->Item->GetID();
        int found = 0;
        for (std::size_t j = head; j < _fullPieces.size() && found < 3; ++j) {
            if (_fullPieces[j]->Item->GetID() == id) trio[found++] = _fullPieces[j];
        }
        if (found == 3) break;
        trio[0] = nullptr;
    }
    if (!trio[0]) return false;
    IPlatformableItem* items[3];
    // Every slot of the triple is emptied before any item merges: completing a flight inside
    // Merge checks the bar again and must not see half a triple.
    for (int r = 0; r < 3; ++r) {
        items[r] = trio[r]->Item;
        trio[r]->SecondaryItem = trio[r]->Item;
        trio[r]->State = PlatformState::Empty;
        trio[r]->Item = nullptr;
    }
    engine::Transform* middle = trio[1]->GetTransform();
    // From here only the local trio and items are used, because a nested check started by Merge
    // refills _fullPieces. The cast of r needs MergePositionState's values to follow the trio's
    // left-to-right order.
    for (int r = 0; r < 3; ++r) {
        const auto role = static_cast<MergePositionState>(r);
        items[r]->SetMergePositionState(role);
        items[r]->Merge(middle, nullptr, role == MergePositionState::Middle);
    }
    Shifting();
    return true;
}

void PlatformController::Shifting() {
    const int n = Count();
    // One pass moves an item at most one slot left, so n passes cover the widest gap. After slots
    // 0 to 2 merge, the item in slot 3 takes three passes to reach slot 0, with one AddShiftStep
    // for each.
    for (int pass = 0; pass < n; ++pass) {
        for (int i = 1; i < n; ++i) {
            PlatformPiece* here = Piece(i);
            PlatformPiece* left = Piece(i - 1);
            if (!Holds(*here) || left->State != PlatformState::Empty) continue;
            left->Item = here->Item;
            left->State = PlatformState::Full;
            if (left->Item) left->Item->AddShiftStep(left->GetTransform(), DipOf(left));
            here->Item = nullptr;
            here->State = PlatformState::Empty;
        }
    }
    for (int i = 0; i < n; ++i) {
        PlatformPiece* p = Piece(i);
        if (!p->Item) continue;
        if (p->State == PlatformState::Full) {
            p->Item->Shift(p->GetTransform(), nullptr);
        } else if (p->State == PlatformState::Rented) {
            // This item has not landed yet, so its slot turns Full only when the action runs.
            engine::Ref<PlatformPiece> ref(p);
            p->Item->Shift(p->GetTransform(), [ref] {
                if (PlatformPiece* piece = ref.Get()) piece->State = PlatformState::Full;
            });
        }
    }
}

void PlatformController::CheckPlatformIsFull() {
    if (_platformPieces.empty()) return;
    for (const auto& p : _platformPieces) {
        // A Rented slot also stops the check, so the bar is not reported full while an item is
        // still in flight.
        if (!p || p->State != PlatformState::Full) return;
    }
    _onPlatformFull.Invoke();
}

void PlatformController::CheckLastEmptySpace() {
    if (_platformPieces.empty()) return;
    int free = 0;
    for (const auto& p : _platformPieces) free += (p && IsFree(*p)) ? 1 : 0;
    PlatformPiece* last = Piece(Count() - 1);
    if (!last) return;
    // The warning plays on the rightmost slot because packing leaves the last free place there.
    // With seven slots it starts at six held and stops at five or seven.
    if (free == 1) {
        last->StartLastEmptyPlatformTween();
    } else {
        last->StopLastEmptyPlatformTween();
    }
}

bool PlatformController::AnyPlatformPieceHasItem() const {
    return std::any_of(_platformPieces.begin(), _platformPieces.end(),
                       [](const auto& p) { return p && p->State == PlatformState::Full; });
}

engine::Vector3 PlatformController::RandomSpawnPosition() {
    return _gameItemSpawner ? _gameItemSpawner->GetRandomSpawnPosition() : engine::Vector3::zero();
}

void PlatformController::UndoLastItem() {
    const engine::Vector3 position = RandomSpawnPosition();
    for (int i = Count() - 1; i >= 0; --i) {
        PlatformPiece* p = Piece(i);
        // Takes the rightmost landed item and passes over Rented slots. Those may stand to its
        // right, which is why Shifting follows.
        if (!p || p->State != PlatformState::Full) continue;
        if (IPlatformableItem* item = p->Item) {
            item->Undo(position, nullptr);
            p->Undo();
            Shifting();
        }
        return;
    }
}

void PlatformController::UndoItems(int count) {
    if (!isActiveAndEnabled()) {
        engine::Debug::LogError(
            "PlatformController | the bar is inactive; the play-on return cannot run");
        return;
    }
    StartCoroutine(UndoAllItem(count));
}

engine::Routine PlatformController::UndoAllItem(int count) {
    std::vector<engine::Vector3> positions;
    if (_gameItemSpawner && count > 0) positions = _gameItemSpawner->GetRandomSpawnPositions(count);
    const engine::Vector3 fallback =
        positions.empty() ? engine::Vector3::zero() : positions.front();
    const int n = Count();
    // The count is of slots from the right end: 3 of 7 visits slots 6, 5 and 4, and a count above
    // 7 stops at slot 0. Slots without an item are passed without a wait.
    const int lowest = std::max(n - count, 0);
    for (int i = n - 1; i >= lowest; --i) {
        PlatformPiece* p = Piece(i);
        if (!p || !p->Item) continue;
        const engine::Vector3 at = i < static_cast<int>(positions.size())
                                       ? positions[static_cast<std::size_t>(i)]
                                       : fallback;
        p->Item->Undo(at, nullptr);
        p->Undo();
        co_yield WaitFor::Seconds(kUndoInterval);
    }
}

}  // namespace pev
