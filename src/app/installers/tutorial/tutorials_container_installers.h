#pragma once

#include "platform/di/installer.h"

namespace pev {

// The remote tutorial schedule: from the cache "tutorialsContainerRemote" or the built-in
// "TutorialsContainerRemote" at once, replaced by a newer remote copy; nobody waits for it.
class TutorialsContainerRemoteInitializerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

// The game and meta tutorial containers, bound under "Game" and "Meta" once the remote
// content address is known: within this call when it already is, else in the first frame
// that finds it known (the check repeats every frame, without limit). A container that fails
// to load is logged by its loader and replaced by an empty one of its kind, so every scene
// still composes and finds no tutorial.
class TutorialsContainerLoaderInstaller : public di::DataAssetInstaller {
  public:
    static constexpr const char* kTypeName = "TutorialsContainerLoaderInstaller";
    static constexpr const char* kDefaultAsset = "tutorial/TutorialsContainerLoaderInstaller";
    static constexpr const char* kGameKey = "GameTutorialsContainer";
    static constexpr const char* kMetaKey = "MetaTutorialsContainer";
    static constexpr const char* kGameId = "Game";
    static constexpr const char* kMetaId = "Meta";
    static constexpr const char* kWrongKindLog =
        "TutorialsContainerLoaderInstaller | {0} is not a {1}; an empty one is bound instead.";

    void InstallBindings(di::Container& Container) override;

    // Loads both containers and binds them; the late half of InstallBindings.
    static void BindContainers(di::Container& container);
};

}  // namespace pev
