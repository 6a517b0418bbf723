#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gameplay/board/item_interfaces.h"
#include "gameplay/board/platform_piece.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace pev {

// Where an arriving item goes: the slot's anchor and what runs when it lands there.
struct PlatformReservation {
    bool added = false;
    engine::Transform* anchor = nullptr;
    std::function<void()> onLanded;
};

// The holder bar: slot choice, make-room, merges, gap closing, the full and last-slot checks
// and the returns of the undo booster and the play-on.
class PlatformController : public engine::Behaviour, public di::IDisposable {
  public:
    static constexpr const char* kTypeName = "PlatformController";
    static constexpr float kUndoInterval = 0.25f;
    using Interfaces = di::TypeList<di::IDisposable>;

    // Left to right; its length is the bar's capacity.
    std::vector<engine::Ref<PlatformPiece>> _platformPieces;

    EventSink<> OnPlatformFull() { return _onPlatformFull.AsSink(); }

    PlatformReservation TryAddItem(IPlatformableItem* item);
    void CheckMerge();
    void CheckPlatformIsFull();
    void CheckLastEmptySpace();
    bool AnyPlatformPieceHasItem() const;
    void UndoLastItem();
    void UndoItems(int count);
    std::vector<PlatformPiece*> GetAllPlatforms() const;
    void Dispose() override;

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(di::Optional<IItemSpawnPositions> gameItemSpawner,
                     std::shared_ptr<di::SignalBus> signalBus);

    PlatformPiece* Piece(int index) const;
    int Count() const { return static_cast<int>(_platformPieces.size()); }
    void AddShifting(int index);
    bool MergeFirstTriple();
    void Shifting();
    engine::Vector3 RandomSpawnPosition();
    engine::Routine UndoAllItem(int count);

    Event<> _onPlatformFull;
    std::shared_ptr<IItemSpawnPositions> _gameItemSpawner;
    std::shared_ptr<di::SignalBus> _signalBus;
    SubscriptionBag _subscriptions;
    // Reused by the merge check, so a landing does not allocate once warm.
    std::vector<PlatformPiece*> _fullPieces;
};

}  // namespace pev
