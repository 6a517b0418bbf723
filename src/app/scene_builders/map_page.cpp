#include "app/scene_builders/map_page.h"

#include "app/installers/ui/map_ui_manager_installer.h"
#include "app/scene_builders/map_pager_builder.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"

namespace pev {

engine::Transform* MapPageOf(engine::GameObject& sceneContext) {
    auto* pager = sceneContext.GetComponent<MapUIManagerInstaller>();
    if (!pager || !pager->_sliderMenuController ||
        pager->_sliderMenuController->ScreenCount() <= MapPagerBuilder::kMapPage)
        return nullptr;
    return pager->_sliderMenuController->_screenList[MapPagerBuilder::kMapPage].Get();
}

}  // namespace pev
