#pragma once

#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

class BossterInOutTarget;
class ConceptLoader;
class ConceptQuestParticleTargetProvider;
class ConceptReferenceHolder;
class OpenLevelPlayPopupButtonListener;

// The map scene's meta-game objects: the room loader, the quest trails' target, the level
// button's flight target and its listener, the room's tap handling and the room list. An
// editor field left empty skips its own rows only.
class MetaInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kNoLevelButtonTarget =
        "MetaInstaller | the level button's flight target is not set";

    engine::Ref<ConceptLoader> _conceptLoader;
    engine::Ref<ConceptQuestParticleTargetProvider> _conceptQuestParticleTargetProvider;
    engine::Ref<BossterInOutTarget> _metaLevelButtonTarget;
    engine::Ref<OpenLevelPlayPopupButtonListener> openLevelPlayPopupButton;
    engine::Ref<ConceptReferenceHolder> _conceptReferenceHolder;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
