/*
 * Builds a small popover hierarchy in code and turns it into a reusable template, so popover tests
 * need no stored asset.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/text.h"
#include "ui/catalogue/consumable_item_data_helper.h"
#include "ui/toolkit/popover/popover_ui.h"

namespace pev::test {

// A popover panel with a text part, `slots` reward slots and two arrows, reading `catalogue`.
// The root is destroyed at the frame's end, so the template itself never wakes: run a frame
// before opening it.
inline std::unique_ptr<engine::ObjectTemplate> BuildPopoverTemplate(
    ConsumableItemDataHelper& catalogue, int slots) {
    auto* root = engine::GameObject::CreateUI("Popover");
    auto* ui = root->AddComponent<PopoverUI>();
    // Keeps the address of the caller's catalogue, which must therefore outlive the popovers that
    // read it.
    ui->_uiHelper = &catalogue;
    ui->_canvasGroup = root->AddComponent<engine::CanvasGroup>();
    ui->_canvasGroup->SetAlpha(0.0f);
    auto* textGroup = engine::GameObject::CreateUI("TextGroup", root->transform());
    ui->_textGroup = textGroup;
    ui->_popoverText =
        engine::GameObject::CreateUI("Text", textGroup->transform())->AddComponent<engine::Text>();
    auto* rewards = engine::GameObject::CreateUI("Rewards", root->transform());
    // The reward part starts hidden while the text part stays active.
    rewards->SetActive(false);
    ui->_rewardGroup = rewards;
    ui->_gridLayoutGroup = rewards->AddComponent<engine::GridLayoutGroup>();
    // Object, image and text are appended together, so index i means the same slot in all three
    // lists. Zero slots leaves them empty.
    for (int i = 0; i < slots; ++i) {
        auto* slot = engine::GameObject::CreateUI("Slot" + std::to_string(i), rewards->transform());
        slot->SetActive(false);
        ui->_rewardObjects.emplace_back(slot);
        ui->_rewardImages.emplace_back(slot->AddComponent<engine::Image>());
        ui->_rewardTexts.emplace_back(engine::GameObject::CreateUI("Amount", slot->transform())
                                          ->AddComponent<engine::Text>());
    }
    auto* top = engine::GameObject::CreateUI("TopArrow", root->transform());
    auto* bottom = engine::GameObject::CreateUI("BottomArrow", root->transform());
    top->SetActive(false);
    bottom->SetActive(false);
    ui->_topArrow = top;
    ui->_bottomArrow = bottom;
    // Taken once every reference is set and before the root is destroyed; parts added later would
    // be absent from the template.
    auto made = engine::ObjectTemplate::FromObject(*root);
    engine::Object::Destroy(root);
    return made;
}

}  // namespace pev::test
