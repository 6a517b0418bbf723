/*
 * Creates the level's overlay canvas, instantiates the top bar template under it and wires the
 * view into two installers on the scene context's object. The canvas comes first because the view
 * becomes its child; the installers are added only once the view is known to carry its component.
 * A failed load therefore leaves an empty canvas, no installers and a null result.
 */
#include "app/scene_builders/level_top_bar_builder.h"

#include <cstddef>
#include <string>

#include "gameplay/installers/game_top_bar_installer.h"
#include "gameplay/installers/goal_manager_installer.h"
#include "gameplay/topbar/game_top_bar_ui.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"

namespace pev {
namespace {

// Searches depth first and tests a node before its children, so among duplicate names the first
// one reached in child order wins. A null root or no match gives null.
engine::Transform* FindDeep(engine::Transform* root, const std::string& name) {
    if (root == nullptr) return nullptr;
    if (root->gameObject()->name() == name) return root;
    for (std::size_t i = 0; i < root->childCount(); ++i) {
        if (auto* found = FindDeep(root->GetChild(i), name)) return found;
    }
    return nullptr;
}

}  // namespace

GameTopBarUI* LevelTopBarBuilder::Build(engine::GameObject& sceneContext) {
    auto* canvasObject = engine::GameObject::CreateUI(kCanvasName);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kSortingOrder);
    canvasObject->AddComponent<engine::GraphicRaycaster>();

    auto& library = engine::AssetLibrary::Instance();
    const engine::ObjectTemplate* prefab = library.LoadTemplate(kTopBarKey);
    // A missing template and an instance without the component both end in the null check below.
    engine::GameObject* view = prefab ? prefab->Instantiate(canvasObject->transform()) : nullptr;
    GameTopBarUI* topBar = view ? view->GetComponent<GameTopBarUI>() : nullptr;
    if (topBar == nullptr) {
        engine::Debug::LogError(kNoTopBar);
        return nullptr;
    }
    view->SetName(kTopBarName);  // a stable path for the scene's anchors and for tests
    sceneContext.AddComponent<GameTopBarInstaller>()->gameTopBarUI =
        engine::Ref<GameTopBarUI>(topBar);
    auto* goals = sceneContext.AddComponent<GoalManagerInstaller>();
    // Searched at any depth, so the node may move within the view as long as it keeps its name.
    goals->goalParentTransform =
        engine::Ref<engine::Transform>(FindDeep(view->transform(), kGoalParentName));
    goals->goalUIPrefab =
        engine::Ref<const engine::ObjectTemplate>(library.LoadTemplate(kGoalViewKey));
    return topBar;
}

}  // namespace pev
