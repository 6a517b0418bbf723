#pragma once

#include "gameplay/topbar/game_top_bar_ui.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

// The level's top bar: a new GameTopBar (single, at once), the editor-set view, and the
// timer-group marker on the view's object.
class GameTopBarInstaller : public di::ComponentInstaller {
  public:
    engine::Ref<GameTopBarUI> gameTopBarUI;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
