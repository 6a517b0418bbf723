#pragma once

#include "foundation/player_data/consumable_data.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"
#include "tutorial/definitions/tutorial_abstract.h"
#include "ui/buttons/map_buttons/map_button.h"
#include "ui/buttons/services/in_out_controller.h"

namespace pev {

// The map scene's sequence: every element of the two lists (each as itself, its interfaces
// and, under its name, as a list element; one object per element), the flyer's children
// under their names, then the controller and the freeze middle man that follows its run.
class MapSequenceInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kTypeName = "MapSequenceInstaller";
    static constexpr const char* kDefaultInOutController =
        "inout/controllers/DefaultInOutController";

    // The flight the won rewards take.
    engine::Ref<InOutController<ConsumableData>> _gameWinDefaultInOutController;
    // None until those features bring their buttons.
    engine::Ref<MapButton> _battlePassMapButton;
    engine::Ref<MapButton> _winStreakMapButton;
    engine::Ref<MapButton> _piggyBankMapButton;
    // None until the decoration tutorial ships: its step then completes at once.
    engine::Ref<TutorialAbstract> _decorationTutorial;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
