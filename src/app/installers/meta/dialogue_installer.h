#pragma once

#include "meta/dialogue/dialogue_database.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

// The dialogues of the map scene: the database, for the dialogue screen, and the checker,
// for the room's sequence starter and the dialogue step of its chain.
class DialogueInstaller : public di::DataAssetInstaller {
  public:
    static constexpr const char* kTypeName = "DialogueInstaller";
    static constexpr const char* kDefaultAsset = "dialogue/DialogueInstaller";

    engine::Ref<DialogueDatabase> _dialogueDatabase;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
