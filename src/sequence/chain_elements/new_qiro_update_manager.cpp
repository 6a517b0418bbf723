/*
 * Plays an opening animation in stages: the character slides in, the bar grows, the item boxes
 * grow, then the bar gives way to the tap prompt. Each stage is started by the completion of the
 * one before, and a missing character, target or bar passes control straight to the next stage.
 */
#include "sequence/chain_elements/new_qiro_update_manager.h"

#include "platform/tween/transform_tweens.h"

namespace pev {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void ScaleToZero(const engine::Ref<engine::GameObject>& object) {
    if (object) object->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
}

}  // namespace

void NewQiroUpdateManager::OnEnable() {
    KillTweens();
    // Boxes and bar must start at zero scale, because the later tweens only grow them to 1.
    for (const auto& box : itemBoxes) ScaleToZero(box);
    ScaleToZero(bar);
    Show(bar, false);
    Show(character, false);
    Show(tapToContinue, false);

    Show(character, true);
    // The completion callbacks test this Ref, so one that fires after the manager is gone does
    // nothing.
    engine::Ref<NewQiroUpdateManager> self(this);
    if (character && characterTarget) {
        characterTween_ = tween::MoveX(character->transform(), characterTarget->position().x,
                                       characterMoveDuration)
                              .OnComplete([self] {
                                  if (self) self->ShowBar();
                              });
    } else {
        ShowBar();
    }
}

void NewQiroUpdateManager::ShowBar() {
    Show(bar, true);
    engine::Ref<NewQiroUpdateManager> self(this);
    if (bar) {
        barTween_ = tween::Scale(bar->transform(), 1.0f, kBarScaleDuration).OnComplete([self] {
            if (self) self->PlayBoxes();
        });
    } else {
        PlayBoxes();
    }
}

void NewQiroUpdateManager::PlayBoxes() {
    engine::Ref<NewQiroUpdateManager> self(this);
    _itemBoxesSequence = tween::CreateSequence();
    // Appended tweens run in turn, so three boxes take three times itemBoxesScaleDuration. With no
    // boxes the sequence still holds the closing pause and leads on to the tap prompt.
    for (const auto& box : itemBoxes)
        if (box)
            _itemBoxesSequence.Append(tween::Scale(box->transform(), 1.0f, itemBoxesScaleDuration));
    _itemBoxesSequence.SetDelay(itemBoxesNextItemDuration);
    _itemBoxesSequence.AppendInterval(kBoxesEndPause);
    _itemBoxesSequence.OnComplete([self] {
        if (self) self->ShowTapToContinue();
    });
}

void NewQiroUpdateManager::ShowTapToContinue() {
    Show(bar, false);
    Show(tapToContinue, true);
}

void NewQiroUpdateManager::OnDisable() {
    // A closed popup plays nothing on; the next open starts from the beginning.
    KillTweens();
}

void NewQiroUpdateManager::KillTweens() {
    characterTween_.Kill();
    barTween_.Kill();
    _itemBoxesSequence.Kill();
}

}  // namespace pev
