#pragma once

#include "foundation/player_data/consumable_data.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"
#include "ui/buttons/services/in_out_controller.h"

namespace pev {

// The kinds' claim actions of the map, made with every map scene and disposed with it, each
// with the two flights it may play.
class OfferSystemMapSceneInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kDefaultInOutController =
        "inout/controllers/DefaultInOutController";
    static constexpr const char* kFloatInOutController = "inout/controllers/FloatInOutController";

    engine::Ref<InOutController<ConsumableData>> defaultInOutController;
    engine::Ref<InOutController<ConsumableData>> floatInOutController;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
