#pragma once

#include "app/installers/parent_container_installer.h"
#include "platform/di/container.h"
#include "platform/engine/ref.h"

namespace pev {

class ConceptReferenceHolder;

// The content downloaders and their collection, bound into the project container by the
// first scene that holds this installer. The collection is bound without an id under
// IInitializeAsync, so the boot check waits for its first pass. Without a parent it binds
// nothing and tries again at its next installation.
class BundleSystemInstaller : public ParentContainerInstaller<BundleSystemInstaller> {
  public:
    static constexpr const char* kNoParent =
        "Cannot find parent container. Abort initializing bundle downloaders.";
    static constexpr const char* kNoRoomList =
        "BundleSystemInstaller | No room list: the rooms are not downloaded ahead.";

    // The room list the room downloader reads; the shipped one when not set.
    engine::Ref<ConceptReferenceHolder> _conceptReferenceHolder;

  protected:
    void InstallBindingsInParent(di::Container& parent) override;
    bool MarkDoneWithoutParent() override;
};

}  // namespace pev
