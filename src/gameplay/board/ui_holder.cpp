/*
 * Keeps references to seven UI anchors and answers position and transform queries from them.
 * Positions are read from the anchor at the time of the call rather than stored, and the five
 * position getters share one null rule through WorldPosition. The transform getters hand out raw
 * pointers instead, with null for an absent anchor.
 */
#include "gameplay/board/ui_holder.h"

#include <utility>

namespace pev {

namespace {

// A caller can't tell a missing anchor from one that really sits at the origin.
engine::Vector3 WorldPosition(const engine::Ref<engine::RectTransform>& anchor) {
    return anchor ? anchor->position() : engine::Vector3{};
}

}  // namespace

// Seven parameters share one type, so two swapped arguments still compile and show up only as
// effects aimed at the wrong place.
UIHolder::UIHolder(GameTopBar* gameTopBar, engine::Ref<engine::RectTransform> levelTimerTransform,
                   engine::Ref<engine::RectTransform> specialItemCounterTransform,
                   engine::Ref<engine::RectTransform> freezeBottomBoosterTransform,
                   engine::Ref<engine::RectTransform> magnetBottomBoosterTransform,
                   engine::Ref<engine::RectTransform> windowsTransform,
                   engine::Ref<engine::RectTransform> bottomBoosterEndTransform,
                   engine::Ref<engine::RectTransform> levelTimerIconTransform)
    : _gameTopBar(gameTopBar),
      _levelTimerTransform(std::move(levelTimerTransform)),
      _specialItemCounterTransform(std::move(specialItemCounterTransform)),
      _freezeBottomBoosterTransform(std::move(freezeBottomBoosterTransform)),
      _magnetBottomBoosterTransform(std::move(magnetBottomBoosterTransform)),
      _windowsTransform(std::move(windowsTransform)),
      _bottomBoosterEndTransform(std::move(bottomBoosterEndTransform)),
      _levelTimerIconTransform(std::move(levelTimerIconTransform)) {}

engine::Vector3 UIHolder::GetLevelTimerPosition() const {
    return WorldPosition(_levelTimerTransform);
}
engine::Vector3 UIHolder::GetSpecialItemCounterPosition() const {
    return WorldPosition(_specialItemCounterTransform);
}
engine::Vector3 UIHolder::GetFreezeBottomBoosterPosition() const {
    return WorldPosition(_freezeBottomBoosterTransform);
}
engine::Vector3 UIHolder::GetMagnetBottomBoosterPosition() const {
    return WorldPosition(_magnetBottomBoosterTransform);
}
engine::Vector3 UIHolder::GetBottomBoosterEndPosition() const {
    return WorldPosition(_bottomBoosterEndTransform);
}

engine::RectTransform* UIHolder::GetLevelTimerParentTransform() const {
    if (!_levelTimerTransform) return nullptr;
    // The cast gives null for a null parent as well as for a parent of another type.
    return dynamic_cast<engine::RectTransform*>(_levelTimerTransform->parent());
}
engine::RectTransform* UIHolder::GetTimerIconTransform() const {
    return _levelTimerIconTransform.Get();
}
engine::RectTransform* UIHolder::GetWindowsTransform() const {
    return _windowsTransform.Get();
}

}  // namespace pev
