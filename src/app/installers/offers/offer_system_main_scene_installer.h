#pragma once

#include "app/installers/parent_container_installer.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"

namespace pev {

// The offers' converters (each with its map-button template), kind controllers, selection
// and purchase hub, bound from the boot scene into the project container once per app run:
// a reload of "Main" must not make a second holder (another selection) or a second hub
// (every purchase recorded twice). Creating the holder runs the first selection.
class OfferSystemMainSceneInstaller final
    : public ParentContainerInstaller<OfferSystemMainSceneInstaller> {
  public:
    static constexpr const char* kMapButtonFolder = "ui/offers/";

    engine::Ref<const engine::ObjectTemplate> buyOneGetTwoMapButton;
    engine::Ref<const engine::ObjectTemplate> chooseOneMapButton;
    engine::Ref<const engine::ObjectTemplate> enchantedPathMapButton;
    engine::Ref<const engine::ObjectTemplate> growingMapButton;
    engine::Ref<const engine::ObjectTemplate> pickOneBuyAllMapButton;
    engine::Ref<const engine::ObjectTemplate> traditionalMapButton;

    // The six shipped templates, "ui/offers/OffersMapButton_<kind>".
    void LoadShippedMapButtons();

  protected:
    void InstallBindingsInParent(di::Container& parent) override;
};

}  // namespace pev
