/*
 * Finds a page by its index in the screen list of the pager, so both lookups depend on
 * MapPagerBuilder::Build having run on the same scene context.
 */
#include "app/scene_builders/map_page.h"

#include "app/installers/ui/map_ui_manager_installer.h"
#include "app/scene_builders/map_pager_builder.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"

namespace pev {

namespace {
engine::Transform* PageOf(engine::GameObject& sceneContext, int page) {
    auto* pager = sceneContext.GetComponent<MapUIManagerInstaller>();
    // The count is checked before indexing: with two screens, page 2 is refused because 2 <= 2.
    if (!pager || !pager->_sliderMenuController ||
        pager->_sliderMenuController->ScreenCount() <= page)
        return nullptr;
    return pager->_sliderMenuController->_screenList[static_cast<std::size_t>(page)].Get();
}
}  // namespace

engine::Transform* MapPageOf(engine::GameObject& sceneContext) {
    return PageOf(sceneContext, MapPagerBuilder::kMapPage);
}

engine::Transform* RoomsPageOf(engine::GameObject& sceneContext) {
    return PageOf(sceneContext, MapPagerBuilder::kRoomsPage);
}

}  // namespace pev
