/*
 * Darkens, lights and locks the board's items for the level tutorials, working from a capture of
 * their tint colours. TutorialStepFetchAllItems writes the capture into the shared
 * ItemDefaultColorsCarrier, and the other item steps read it through `Captured`, which warns and
 * gives null while it is empty, so the fetch has to come first. Tints are computed from the
 * captured colours and not from the present ones, which lets the steps run repeatedly. The
 * platform piece step stands apart and needs no capture. No step here waits: each does its work in
 * one pass.
 */
#include "tutorial/steps/level/tutorial_step_items.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/board/item_base.h"
#include "gameplay/board/item_default_colors.h"
#include "gameplay/board/item_holder.h"
#include "gameplay/board/platform_controller.h"
#include "gameplay/board/platform_piece.h"
#include "platform/engine/debug.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/rendering/renderer.h"
#include "tutorial/references/vared3a_tutorial_references.h"

namespace pev {

namespace {

constexpr std::string_view kTintColor = "_TintColor";

// The id is looked up on the first call and kept, so nothing asks the shader system during static
// initialisation.
int TintColorId() {
    static const int id = engine::Shader::PropertyToID(kTintColor);
    return id;
}

Vared3ATutorialReferences* BoardReferences(const std::shared_ptr<TutorialReferences>& references,
                                           const char* step) {
    auto* game = dynamic_cast<Vared3ATutorialReferences*>(references.get());
    if (game && game->ItemDefaultColorsCarrier) return game;
    engine::Debug::LogWarning(std::string(step) + " | No item colours to work on here.");
    return nullptr;
}

// The captured items, or null (with a warning) when nothing captured is left to work on.
ItemDefaultColors* Captured(const std::shared_ptr<TutorialReferences>& references,
                            const char* step) {
    Vared3ATutorialReferences* game = BoardReferences(references, step);
    if (!game) return nullptr;
    // A reference into the shared carrier: the pointer returned below shows later steps the same
    // data, not a copy.
    ItemDefaultColors& captured = game->ItemDefaultColorsCarrier->Data;
    if (captured.Count() == 0) {
        engine::Debug::LogWarning(std::string(step) +
                                  " | No captured items on the board; TutorialStepFetchAllItems "
                                  "must run first.");
        return nullptr;
    }
    return &captured;
}

// True while the item lies on the board; one that flew to the holder bar or merged has left.
bool IsOnBoard(const Vared3ATutorialReferences& game, const ItemBase& item) {
    // Without a holder there is nothing to check against, so the item counts as being on the
    // board.
    if (!game.ItemHolder) return true;
    const auto& all = game.ItemHolder->AllItems();
    return std::any_of(all.begin(), all.end(), [&](IGameplayItem* on) {
        // The list holds interface pointers, so each is cast to ItemBase before the addresses are
        // compared.
        return dynamic_cast<const ItemBase*>(on) == &item;
    });
}

// Looks the renderer up once and stores it in the item; the result is null when the item has none.
engine::MeshRenderer* EnsureRenderer(ItemBase& item) {
    if (!item.MeshRenderer) {
        item.MeshRenderer =
            engine::Ref<engine::MeshRenderer>(item.GetComponent<engine::MeshRenderer>());
    }
    return item.MeshRenderer.Get();
}

// Calls `paint(material, index)` for each of the item's materials that has a captured colour.
template <class F>
void ForEachCapturedMaterial(ItemBase& item, const ItemDefaultColors::Colors& colors, F&& paint) {
    engine::MeshRenderer* renderer = EnsureRenderer(item);
    if (!renderer) return;
    std::vector<engine::Material*> materials = renderer->materials();
    // The lists are matched by index and may differ in length: with three materials now and two
    // captured colours, only the first two are painted.
    const std::size_t n = std::min(materials.size(), colors.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (materials[i]) paint(*materials[i], i);
    }
}

}  // namespace

// Looks for "outline" anywhere in the name, ignoring the case of ASCII letters. "ItemOutline" has
// 11 characters, so starts 0 to 4 are tried, and the one at 4 matches.
bool IsOutlineMaterialName(const std::string& materialName) {
    constexpr std::string_view kOutline = "outline";
    if (materialName.size() < kOutline.size()) return false;
    const auto lower = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    for (std::size_t start = 0; start + kOutline.size() <= materialName.size(); ++start) {
        std::size_t i = 0;
        while (i < kOutline.size() && lower(materialName[start + i]) == kOutline[i]) ++i;
        if (i == kOutline.size()) return true;
    }
    return false;
}

engine::Routine TutorialStepFetchAllItems::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    Vared3ATutorialReferences* game = BoardReferences(references, kTypeName);
    if (!game) co_return;
    ItemDefaultColors& captured = game->ItemDefaultColorsCarrier->Data;
    // Emptied before the holder test, so items of an earlier capture do not linger when there is
    // no board.
    captured = ItemDefaultColors{};
    if (!game->ItemHolder) {
        engine::Debug::LogWarning(std::string(kTypeName) + " | No board items here.");
        co_return;
    }
    // The holder's list is valid for this frame only: copy out what the capture keeps.
    std::vector<ItemBase*> items;
    for (IGameplayItem* on : game->ItemHolder->AllItems()) {
        // Entries that are not an ItemBase, null ones included, stay out of the capture, and so
        // the later steps do not touch them.
        if (auto* item = dynamic_cast<ItemBase*>(on)) items.push_back(item);
    }
    for (ItemBase* item : items) {
        ItemDefaultColors::Colors colors;
        if (engine::MeshRenderer* renderer = EnsureRenderer(*item)) {
            for (engine::Material* material : renderer->materials()) {
                // A null material still takes a slot, in white, to keep the indices aligned: for
                // materials A, null, B, the colour of B stays at index 2.
                colors.push_back(material ? material->GetColor(TintColorId())
                                          : engine::Color::white());
            }
        }
        // An item without a renderer is stored with an empty colour list; it is not painted later
        // but can still be made clickable or not.
        captured.Set(item, std::move(colors));
    }
}

engine::Routine TutorialStepDarkenAllItems::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    ItemDefaultColors* captured = Captured(references, kTypeName);
    if (!captured) co_return;
    // The cast holds because `Captured` gave a result only after a dynamic_cast of the same
    // references to this type succeeded.
    const auto& game = static_cast<const Vared3ATutorialReferences&>(*references);
    captured->ForEach([&](ItemBase& item, const ItemDefaultColors::Colors& colors) {
        if (!IsOnBoard(game, item)) return;
        ForEachCapturedMaterial(item, colors, [&](engine::Material& material, std::size_t i) {
            const engine::Color& c = colors[i];
            // Scaling the captured colour keeps a second run from darkening further: a red of 0.8
            // becomes 0.8 * kDarkenFactor both times. Alpha is kept.
            material.SetColor(TintColorId(), engine::Color(c.r * kDarkenFactor, c.g * kDarkenFactor,
                                                           c.b * kDarkenFactor, c.a));
        });
    });
}

engine::Routine TutorialStepDisableAllItems::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    ItemDefaultColors* captured = Captured(references, kTypeName);
    if (!captured) co_return;
    // There is no board test here, so captured items that have moved to the holder bar are
    // switched as well.
    captured->ForEach(
        [](ItemBase& item, const ItemDefaultColors::Colors&) { item.SetClickable(false); });
}

engine::Routine TutorialStepEnableAllItems::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    ItemDefaultColors* captured = Captured(references, kTypeName);
    if (!captured) co_return;
    captured->ForEach(
        [](ItemBase& item, const ItemDefaultColors::Colors&) { item.SetClickable(true); });
}

engine::Routine TutorialStepHighlightGivenItems::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    ItemDefaultColors* captured = Captured(references, kTypeName);
    if (!captured) co_return;
    const auto& game = static_cast<const Vared3ATutorialReferences&>(*references);
    std::int32_t lit = 0;
    captured->ForEach([&](ItemBase& item, const ItemDefaultColors::Colors& colors) {
        // The visit cannot be stopped early, so further items are skipped once enough are lit:
        // with `count` 3 and five matches on the board, the first three visited light up. Items
        // off the board do not use up the count, and a `count` of 0 lights none.
        if (lit >= count || item.ID != itemID || !IsOnBoard(game, item)) return;
        ForEachCapturedMaterial(item, colors, [&](engine::Material& material, std::size_t i) {
            // Outline materials keep the tint they have now; the rest return to their captured
            // colour.
            if (!IsOutlineMaterialName(material.name()))
                material.SetColor(TintColorId(), colors[i]);
        });
        engine::Outline* outline = item.Outline.Get();
        // Falls back to a component lookup when the item's own reference is unset; an item without
        // an outline is still lit and counted.
        if (!outline) outline = item.GetComponent<engine::Outline>();
        if (outline) outline->SetEnabled(true);
        item.SetClickable(true);
        ++lit;
    });
}

engine::Routine TutorialStepRemoveHighlightFromItems::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    ItemDefaultColors* captured = Captured(references, kTypeName);
    if (!captured) co_return;
    // Destroyed items are not visited; those that flew to the holder bar get their tint back.
    captured->ForEach([](ItemBase& item, const ItemDefaultColors::Colors& colors) {
        // Unlike the highlight step, this has no name filter, so outline materials get their
        // captured tint back too.
        ForEachCapturedMaterial(item, colors, [&](engine::Material& material, std::size_t i) {
            material.SetColor(TintColorId(), colors[i]);
        });
        // Items that were locked and never highlighted become clickable again here as well.
        item.SetClickable(true);
    });
}

engine::Routine TutorialStepSetPlatformPiecesStartColor::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    auto* game = dynamic_cast<Vared3ATutorialReferences*>(references.get());
    if (!game || !game->PlatformController) {
        engine::Debug::LogWarning(std::string(kTypeName) + " | No holder bar here.");
        co_return;
    }
    for (PlatformPiece* piece : game->PlatformController->GetAllPlatforms()) {
        // Takes the colour the piece has at this moment, so the step's place among the others
        // decides which colour becomes the start colour.
        if (piece) piece->SetStartColor(piece->GetCurrentColor());
    }
}

}  // namespace pev
