/*
 * Loads the room list, creates the room loader's root in front of the camera and hands both to the
 * meta installer. One holder reference goes to the installer and the loader alike, so they work
 * from the same list.
 */
#include "app/scene_builders/map_concept_room_builder.h"

#include "app/installers/meta/meta_installer.h"
#include "app/scene_builders/map_pager_builder.h"
#include "meta/loading/concept_loader.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/transform.h"
#include "ui/views/concept_references.h"

namespace pev {

void MapConceptRoomBuilder::Build(engine::GameObject& sceneContext) {
    // An installer added by an earlier builder is reused, which keeps the fields already set on
    // it.
    auto* meta = sceneContext.GetComponent<MetaInstaller>();
    if (!meta) meta = sceneContext.AddComponent<MetaInstaller>();
    auto holder = engine::Ref<ConceptReferenceHolder>(
        engine::AssetLibrary::Instance().Load<ConceptReferenceHolder>(
            ConceptReferenceHolder::kAssetName));
    meta->_conceptReferenceHolder = holder;

    // This value stands when the camera's object is not found. A camera at (2, 3, -5) would move
    // the root to (2, 3, 5).
    engine::Vector3 front(0.0f, 0.0f, kRoomDepth);
    if (auto* camera = engine::GameObject::Find(MapPagerBuilder::kCameraHolderName))
        front = camera->transform()->position() + engine::Vector3(0.0f, 0.0f, kRoomDepth);
    auto* root = engine::GameObject::Create(kRoomRootName);
    root->transform()->SetPosition(front);
    auto* loader = root->AddComponent<ConceptLoader>();
    loader->_conceptReferenceHolder = holder;
    meta->_conceptLoader = engine::Ref<ConceptLoader>(loader);
}

}  // namespace pev
