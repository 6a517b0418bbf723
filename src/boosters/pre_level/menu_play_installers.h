/*
 * Declares scene components that each carry one template reference into a container binding. The
 * reference has to be set before InstallBindings runs, since that call passes it on.
 */
#pragma once

#include "platform/di/installer.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"

namespace pev {

// Each binds its level-scene controller, created at once, with its editor template.
class MenuPlayBoosterInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kTypeName = "MenuPlayBoosterInstaller";
    // If left empty, the controller logs an error and shows no intro when there are chosen
    // power-ups.
    engine::Ref<const engine::ObjectTemplate> _menuPlayBoosterUI;
    void InstallBindings(di::Container& Container) override;
};

class MenuPlayRocketControllerInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kTypeName = "MenuPlayRocketControllerInstaller";
    // If left empty, the start signal creates no intro item.
    engine::Ref<const engine::ObjectTemplate> _menuPlayRocketUIPrefab;
    void InstallBindings(di::Container& Container) override;
};

class MenuPlayHourglassControllerInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kTypeName = "MenuPlayHourglassControllerInstaller";
    engine::Ref<const engine::ObjectTemplate> _menuPlayHourglassUIPrefab;
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
