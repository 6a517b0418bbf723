#include "gameplay/board/level_holder_bar_builder.h"

#include <string>

#include "gameplay/board/platform_controller.h"
#include "gameplay/board/platform_piece.h"
#include "gameplay/installers/holder_bar_installers.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/transform.h"

namespace pev {

namespace {
// The slots' resting tint; the warning and the dip tween away from it and back.
// A muted slate, so the slots read as a shelf under the items and not as white blocks.
constexpr engine::Color kSlotTint{0.56f, 0.6f, 0.72f, 1.0f};
// Where a root of our own stands, below the board in front of the camera.
constexpr engine::Vector3 kOwnRootPosition{0.0f, 0.2f, -7.5f};
// Items rest a little above their slot's mesh.
constexpr float kAnchorHeight = 0.45f;
}  // namespace

LevelHolderBar LevelHolderBar::Build(engine::GameObject& context, engine::GameObject* parent) {
    LevelHolderBar bar;
    bar.root = parent;
    if (!bar.root) {
        bar.root = engine::GameObject::Create(kRootName);
        bar.root->transform()->SetPosition(kOwnRootPosition);
    }
    auto* settings =
        engine::AssetLibrary::Instance().Load<PlatformPieceVisualSettings>(kSlotSettingsKey);
    bar.controller = bar.root->AddComponent<PlatformController>();
    const float left = -kSlotSpacing * (kSlotCount - 1) * 0.5f;
    for (int i = 0; i < kSlotCount; ++i) {
        auto* slot = engine::GameObject::Create("PlatformPiece_" + std::to_string(i));
        slot->transform()->SetParent(bar.root->transform(), false);
        slot->transform()->SetLocalPosition(
            {left + kSlotSpacing * static_cast<float>(i), 0.0f, 0.0f});
        auto* mesh = engine::GameObject::Create("Mesh");
        mesh->transform()->SetParent(slot->transform(), false);
        auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
        renderer->SetMeshName("box");
        renderer->material()->SetColor(PlatformPiece::TintColor(), kSlotTint);
        auto* anchor = engine::GameObject::Create("ItemStop");
        anchor->transform()->SetParent(slot->transform(), false);
        anchor->transform()->SetLocalPosition({0.0f, kAnchorHeight, 0.0f});
        auto* piece = slot->AddComponent<PlatformPiece>([&](PlatformPiece& p) {
            p.OrderID = i;
            p._meshRenderer = engine::Ref<engine::MeshRenderer>(renderer);
            p._itemStopTransform = engine::Ref<engine::Transform>(anchor->transform());
            p._visualSettings = engine::Ref<PlatformPieceVisualSettings>(settings);
        });
        bar.controller->_platformPieces.emplace_back(piece);
        bar.pieces.push_back(piece);
    }
    context.AddComponent<PlatformControllerInstaller>()->platformController =
        engine::Ref<PlatformController>(bar.controller);
    context.AddComponent<PlatformableControllerInstaller>();
    context.AddComponent<HolderInstaller>();
    return bar;
}

}  // namespace pev
