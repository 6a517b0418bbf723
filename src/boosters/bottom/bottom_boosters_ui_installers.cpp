/*
 * Puts scene objects into the container so that other classes can ask for them by type, or by type
 * and id for the bar's position. A missing reference is logged and does not stop the installation.
 */
#include "boosters/bottom/bottom_boosters_ui_installers.h"

#include <memory>

#include "boosters/bottom/bottom_booster_model.h"
#include "gameplay/board/i_tutorial_controller.h"
#include "gameplay/board/platform_controller.h"
#include "gameplay/loop/game_state_manager.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"
#include "platform/engine/math/vector3.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

// An unset button is skipped and the ones after it are still bound; `field` only names it in the
// log.
template <class T>
void BindButton(di::Container& container, const engine::Ref<T>& button, const char* field) {
    if (!button) {
        engine::Debug::LogError(std::string("BottomBoostersUIInstaller | No ") + field + " is set");
        return;
    }
    container.BindInterfacesAndSelfTo<T>().FromInstance(button).AsSingle().NonLazy();
}

}  // namespace

void BottomBoostersUIInstaller::InstallBindings(di::Container& Container) {
    BindButton(Container, _magnetUI, "_magnetUI");
    BindButton(Container, _undoUI, "_undoUI");
    BindButton(Container, _mixUI, "_mixUI");
    BindButton(Container, _freezeUI, "_freezeUI");
}

void GameBottomBarUIInstaller::InstallBindings(di::Container& Container) {
    if (!gameBottomBarUI) {
        engine::Debug::LogError("GameBottomBarUIInstaller | No gameBottomBarUI is set");
        return;
    }
    Container.Bind<GameBottomBarUI>().FromInstance(gameBottomBarUI).AsSingle().NonLazy();
}

void BottomBoostersBarPositionInstaller::InstallBindings(di::Container& Container) {
    if (!bottomBoostersBar) {
        engine::Debug::LogError("BottomBoostersBarPositionInstaller | No bottomBoostersBar is set");
    }
    // Bound even without a bar, as a default vector, so a request for this id still resolves. The
    // value is a copy: moving the bar later does not change it.
    auto position = std::make_shared<engine::Vector3>(
        bottomBoostersBar ? bottomBoostersBar->position() : engine::Vector3{});
    Container.Bind<engine::Vector3>().WithId(kId).FromInstance(position).AsSingle().Lazy();
}

}  // namespace pev
