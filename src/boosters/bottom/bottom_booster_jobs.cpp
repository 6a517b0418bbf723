/*
 * Holds what each booster does once its unit is spent, behind the common DoJob call. Undo fires a
 * signal and finishes at once. Magnet passes its callback to the items it moves, while freeze and
 * mix hand theirs to a view, so the controller stays busy until that callback runs.
 */
#include "boosters/bottom/bottom_booster_views.h"
#include "boosters/bottom/freeze_job.h"
#include "boosters/bottom/magnet_job.h"
#include "boosters/bottom/mix_job.h"
#include "boosters/bottom/undo_job.h"
#include "gameplay/board/item_holder.h"
#include "gameplay/board/ui_holder.h"
#include "gameplay/board/ui_position_to_world_position_helper.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/match3d_signals.h"

namespace pev {

void UndoJob::DoJob(std::function<void()> onJobDone) {
    if (_signalBus) _signalBus->Fire(IPevSignalBottomBoosterEvents::UndoUse{});
    PlayJobSound();
    PlayJobHaptic();
    if (onJobDone) onJobDone();
}

void MagnetJob::DoJob(std::function<void()> onJobDone) {
    PlayJobSound();
    // An empty result means there is nothing to pull, so the job reports done without moving
    // anything.
    auto items = _itemHolder ? _itemHolder->GetGoalItems(MagnetItemCount) : std::nullopt;
    if (!items) {
        if (onJobDone) onJobDone();
        return;
    }
    const engine::Vector3 marker =
        _uiHolder ? _uiHolder->GetMagnetBottomBoosterPosition() : engine::Vector3{};
    // The marker is a UI position, so it is turned into a world point that items can move to.
    const engine::Vector3 target =
        UIPositionToWorldPositionHelper::ConvertUIPositionToWorldPosition(marker, kTargetDepth);
    // Copied first: each move takes its item off the registry the list came from.
    const std::vector<IGameplayItem*> chosen = *items;
    for (IGameplayItem* item : chosen) {
        PlayJobHaptic();
        item->Move(target, onJobDone);
    }
}

void FreezeJob::Constructor(engine::Ref<FreezeView> freezeView,
                            std::shared_ptr<di::SignalBus> signalBus,
                            std::shared_ptr<UIHolder> uiHolder) {
    _freezeView = std::move(freezeView);
    _bottomBoosterView = _freezeView.Get();
    _signalBus = std::move(signalBus);
    _uiHolder = std::move(uiHolder);
}

void FreezeJob::DoJob(std::function<void()> onJobDone) {
    PlayJobSound();
    // The callback runs first, so listeners hear that the use is complete before FreezeStart
    // reaches them. The lambda holds this, so the job must outlive the animation.
    auto onLanded = [this, onJobDone = std::move(onJobDone)] {
        if (onJobDone) onJobDone();
        StartFreezeTime();
        PlayJobHaptic();
    };
    // With no view to animate, the freeze still takes effect, only immediately.
    if (!_freezeView) {
        onLanded();
        return;
    }
    const engine::Vector3 marker =
        _uiHolder ? _uiHolder->GetFreezeBottomBoosterPosition() : engine::Vector3{};
    _freezeView->SetBombCreatePosition(
        UIPositionToWorldPositionHelper::ConvertUIPositionToWorldPosition(marker, kBombDepth));
    _freezeView->PlayAnimation(std::move(onLanded));
}

void FreezeJob::StartFreezeTime() {
    if (_signalBus) _signalBus->Fire(IPevSignalBottomBoosterEvents::FreezeStart{FreezeTime});
}

void MixJob::Constructor(engine::Ref<MixView> mixView, std::shared_ptr<ItemHolder> itemHolder) {
    _mixView = std::move(mixView);
    _bottomBoosterView = _mixView.Get();
    _itemHolder = std::move(itemHolder);
}

void MixJob::DoJob(std::function<void()> onJobDone) {
    PlayJobSound();
    PlayJobHaptic();
    // Turning needs both the view and the item list; lacking either, the use ends here so the
    // controller is released.
    if (!_mixView || !_itemHolder) {
        if (onJobDone) onJobDone();
        return;
    }
    _mixView->TurnItems(_itemHolder->AllItems(), std::move(onJobDone));
}

}  // namespace pev
