#pragma once

#include "platform/di/installer.h"
#include "platform/engine/ref.h"
#include "sequence/chain_elements/level_button_activator.h"
#include "ui/buttons/map_buttons/map_button.h"

namespace pev {

class SliderMenuController;
class ConceptSlideListedItems;
class SlideInMetaButtons;
class SlideOutMetaButtons;
class InOutMapTargetReferenceHolder;

// The map's UI services: the pager, the decoration list's slide and the shared state of
// reward flights.
class MapUIManagerInstaller : public di::ComponentInstaller {
  public:
    engine::Ref<SliderMenuController> _sliderMenuController;
    engine::Ref<ConceptSlideListedItems> _slideListed;
    engine::Ref<InOutMapTargetReferenceHolder> _inOutMapTargetReferenceHolder;
    engine::Ref<MapButtonDeactivator> _buttonDeactivator;
    engine::Ref<MapButtonsActivator> _buttonActivator;
    engine::Ref<LevelButtonActivator> _levelButtonActivator;
    // The decoration tutorial's slides of the map's meta buttons.
    engine::Ref<SlideInMetaButtons> _slideInMetaButtons;
    engine::Ref<SlideOutMetaButtons> _slideOutMetaButtons;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
