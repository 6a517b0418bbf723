/*
 * Assembles the preview scene in code: the context object with its installer, a camera, the room
 * root with its controller, and an overlay canvas with the preview's screen. Camera and room share
 * the same sideways offset, so they line up with each other away from the map. The scene context
 * component is added last, once the parts it may need are in place.
 */
#include "app/scene_builders/concept_preview_scene_builder.h"

#include "app/installers/meta/concept_preview_installer.h"
#include "app/scene_builders/decoration_screen_builder.h"
#include "app/scene_builders/map_concept_room_builder.h"
#include "app/scene_builders/map_pager_builder.h"
#include "meta/preview/concept_preview_controller.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "startup/contexts/pev_scene_context.h"
#include "ui/views/concept_references.h"

namespace pev {
namespace {

// Between the map's canvas and the popups'.
constexpr int kCanvasSortingOrder = 50;

}  // namespace

void ConceptPreviewSceneBuilder::Build(engine::Scene) {
    auto* context = engine::GameObject::Create("SceneContext");
    auto* installer = context->AddComponent<ConceptPreviewInstaller>();

    auto* cameraObject = engine::GameObject::Create(kCameraName);
    cameraObject->transform()->SetPosition({kPreviewX, 0.0f, 0.0f});
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // The same half height as the map's camera, so a room appears at the same scale in the preview
    // as on the map.
    camera->SetOrthographicSize(MapPagerBuilder::kMapCameraHalfHeight);

    auto* room = engine::GameObject::Create(kRoomRootName);
    // Same x as the camera, 1000, and set off from it in depth alone, which centres the room in
    // the view.
    room->transform()->SetPosition({kPreviewX, 0.0f, MapConceptRoomBuilder::kRoomDepth});
    auto* controller =
        room->AddComponent<ConceptPreviewController>([](ConceptPreviewController& c) {
            c._conceptReferenceHolder = engine::Ref<ConceptReferenceHolder>(
                engine::AssetLibrary::Instance().Load<ConceptReferenceHolder>(
                    ConceptReferenceHolder::kAssetName));
        });
    // The installer was added before the controller existed, so its reference is filled in here,
    // ahead of the scene context below.
    installer->_conceptPreviewController = engine::Ref<ConceptPreviewController>(controller);

    auto* canvasObject = engine::GameObject::CreateUI(DecorationScreenBuilder::kPreviewCanvas);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    // An overlay canvas is drawn straight to the screen, so it needs no shift to x = 1000 like the
    // camera and the room.
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kCanvasSortingOrder);
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    DecorationScreenBuilder::BuildPreview(canvasObject->transform());

    // Keep this last: a context that starts work as soon as it is added then finds the installer
    // filled in and the camera, room and canvas built.
    context->AddComponent<PevSceneContext>();
}

}  // namespace pev
