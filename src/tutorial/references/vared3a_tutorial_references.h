/*
 * Widens the tutorial references bundle with the services of the map and the board, so that one
 * type can serve the steps of both scenes. The members are plain public fields, and InjectFields
 * lists them for the container with the base's fields in front. A step has to test an optional
 * member before using it, since the scene decides which ones are set.
 */
#pragma once

#include <memory>
#include <tuple>

#include "boosters/bottom/bottom_booster_ui.h"
#include "economy/contracts/i_battle_pass_controller.h"
#include "economy/contracts/i_piggy_bank_controller.h"
#include "foundation/data_carrier/data_carrier.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "foundation/models/player_data.h"
#include "gameplay/board/input_manager.h"
#include "gameplay/board/item_default_colors.h"
#include "gameplay/board/item_holder.h"
#include "gameplay/board/platform_controller.h"
#include "gameplay/goals/goal_manager.h"
#include "gameplay/topbar/game_top_bar.h"
#include "gameplay/topbar/game_top_bar_ui.h"
#include "meta/loading/concept_loader.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "tutorial/definitions/tutorial_references.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"
#include "ui/toolkit/state_modifiers/concept_slide_listed_items.h"
#include "ui/toolkit/state_modifiers/slide_meta_buttons.h"

namespace pev {

// The game's references bundle: everything on the map and on the board a step may point at.
// Each member is looked up by type and left none where the scene has no such service (the
// map has no board, the level no room), except the display copy of the consumables.
class Vared3ATutorialReferences : public TutorialReferences {
  public:
    using ItemDefaultColorsCarrierType = DataCarrier<ItemDefaultColors>;

    engine::Ref<ConceptLoader> conceptLoader;
    std::shared_ptr<IBattlePassController> battlePassController;
    // A member named after its type spells the type with ::pev::, because inside the class the
    // plain name means the member.
    engine::Ref<::pev::SlideInMetaButtons> SlideInMetaButtons;
    engine::Ref<::pev::SlideOutMetaButtons> SlideOutMetaButtons;
    std::shared_ptr<IPiggyBankController> PiggyBankController;
    // The board's input itself asks the tutorial controller, so this member would close a loop if
    // the controller had the bundle injected; the controller resolves it at first use instead.
    engine::Ref<::pev::InputManager> InputManager;
    std::shared_ptr<::pev::GameTopBar> GameTopBar;
    std::shared_ptr<::pev::GoalManager> GoalManager;
    engine::Ref<::pev::PlatformController> PlatformController;
    std::shared_ptr<::pev::ItemHolder> ItemHolder;
    engine::Ref<::pev::GameTopBarUI> GameTopBarUI;
    engine::Ref<::pev::GameBottomBarUI> GameBottomBarUI;
    // Looked up by type and id together, so the id tells this carrier from another one of the same
    // type.
    std::shared_ptr<ItemDefaultColorsCarrierType> ItemDefaultColorsCarrier;
    engine::Ref<::pev::ConceptSlideListedItems> ConceptSlideListedItems;
    engine::Ref<::pev::SliderMenuController> SliderMenuController;
    // The display copy of the consumables, while the inherited playerData is the saved one. Both
    // have the same type, so only the id keeps them apart. It is not optional: a scene that
    // creates this bundle has to bind it.
    std::shared_ptr<PlayerData> UIPlayerData;

    // The base's members first, then these in declaration order.
    static auto InjectFields() {
        using R = Vared3ATutorialReferences;
        // This function hides the base's function of the same name, so the base's fields are
        // joined in by hand; without that call popupManager, playerData and the other inherited
        // members would not be injected. A new member needs an entry here as well as its
        // declaration.
        return std::tuple_cat(
            TutorialReferences::InjectFields(),
            std::make_tuple(
                di::Field(&R::conceptLoader).Optional(),
                di::Field(&R::battlePassController).Optional(),
                di::Field(&R::SlideInMetaButtons).Optional(),
                di::Field(&R::SlideOutMetaButtons).Optional(),
                di::Field(&R::PiggyBankController).Optional(),
                di::Field(&R::InputManager).Optional(), di::Field(&R::GameTopBar).Optional(),
                di::Field(&R::GoalManager).Optional(), di::Field(&R::PlatformController).Optional(),
                di::Field(&R::ItemHolder).Optional(), di::Field(&R::GameTopBarUI).Optional(),
                di::Field(&R::GameBottomBarUI).Optional(),
                di::Field(&R::ItemDefaultColorsCarrier)
                    .WithId(DataCarrierIds::ItemDefaultColorsId)
                    .Optional(),
                di::Field(&R::ConceptSlideListedItems).Optional(),
                di::Field(&R::SliderMenuController).Optional(),
                di::Field(&R::UIPlayerData).WithId("UIPlayerData")));
    }
};

}  // namespace pev
