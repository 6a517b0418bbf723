/*
 * Builds the object tree the popups live in: an overlay canvas, a stretched parent inside it and a
 * hidden background inside that. The parent and background are then handed to a newly added
 * installer, which is returned to the caller.
 */
#include "ui/popup/popup_canvas_builder.h"

#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform_utility.h"

namespace pev {
namespace {

// Leaves an object alone when its transform is not a RectTransform.
void Stretch(engine::GameObject& object) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(object.transform()))
        engine::RectTransformUtility::Stretch(*rect);
}

// The shipped background, or a plain dimmed image when the asset is missing, so the stack
// still blocks the board.
engine::GameObject* MakeBackground(engine::Transform* parent) {
    engine::GameObject* background = nullptr;
    if (auto* prefab =
            engine::AssetLibrary::Instance().LoadTemplate(PopupCanvasBuilder::kBackgroundKey)) {
        background = prefab->Instantiate(parent);
    }
    // Covers both a template that did not load and one that gave no object, so the code below can
    // rely on a background.
    if (!background) {
        engine::Debug::LogError("Popup background template missing; a plain one is used");
        background = engine::GameObject::CreateUI("PopupBackground", parent);
        background->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.7f});
    }
    Stretch(*background);
    // Starts hidden; the popup manager shows it when a popup is opened with a background.
    background->SetActive(false);
    return background;
}

}  // namespace

PopupManagerInstaller* PopupCanvasBuilder::Build(engine::GameObject& sceneContext) {
    auto* canvasObject = engine::GameObject::CreateUI(kCanvasName);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kSortingOrder);
    // A canvas needs a raycaster for its graphics to receive taps; without it neither the windows
    // nor the background would take any.
    canvasObject->AddComponent<engine::GraphicRaycaster>();

    auto* parent = engine::GameObject::CreateUI(kParentName, canvasObject->transform());
    Stretch(*parent);
    // Made under the same parent as the windows, because the manager places it among them by
    // sibling index.
    engine::GameObject* background = MakeBackground(parent->transform());

    auto* installer = sceneContext.AddComponent<PopupManagerInstaller>();
    installer->_popupParent = parent->transform();
    installer->_background = background;
    return installer;
}

}  // namespace pev
