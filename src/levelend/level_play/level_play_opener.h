/*
 * Declares the opener and the objects its decisions rest on. One interface call starts an attempt;
 * the steps behind it are the level check, the play popup and the download task, and the last of
 * these goes through the first two again once the bundle has arrived. The class keeps no flags of
 * its own: whatever carries over between attempts lives in the injected objects.
 */
#pragma once

#include <memory>
#include <string>

#include "foundation/connectivity/i_network_connection_checker.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/crown_data_model.h"
#include "gameplay/crown/crown_manager.h"
#include "gameplay/level/i_level_data_provider_vared3a.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "levelend/hard_levels/hard_level_variants.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/tasks/frame_task.h"
#include "startup/bundles/level_bundle_downloader.h"
#include "startup/levels/level_loader.h"
#include "startup/levels/level_unlock_manager.h"
#include "ui/buttons/new_levels/new_levels.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The map's road into a level: the level must be unlocked by the weekly schedule and its
// asset loaded (reloaded, or downloaded first, when needed); then the level-play popup of the
// level's edition opens, or the crown-tutorial edition at the crown's first level. Every popup
// opens over the background.
class LevelPlayOpener : public ILevelPlayOpener {
  public:
    using Interfaces = di::TypeList<ILevelPlayOpener>;
    using Loader = LevelLoader<ScriptableLevelVared3A>;

    // Opens, finds and closes the processing popup, so all three calls must use this one name.
    static constexpr const char* kLoadProcessing = "Screen_LoadProcessing";
    // Filled with the current and the loaded level; the finished text then becomes {0} of
    // kLoadingAgain.
    static constexpr const char* kMismatch = "CurrentLevel ({0}) & LoadedLevel ({1}) mismatch";
    static constexpr const char* kLoadingAgain = "{0}: Loading level ({1}) again...";
    static constexpr const char* kDownloadFailed = "Level ({0}) isn't available: Download failed.";
    static constexpr const char* kLoadFailed = "Level ({0}) isn't available: Load failed.";

    // The Optional parameters may arrive empty; the code tests each of them before use and has an
    // answer for the missing case.
    PEV_INJECT(LevelPlayOpener, std::shared_ptr<CoreDataModel> coreDataModel,
               std::shared_ptr<LevelUnlockManager> levelUnlock,
               std::shared_ptr<PopupManager> popupManager,
               di::Optional<ILevelDataProviderVared3A> levelDataProvider,
               di::Optional<Loader> levelLoader,
               std::shared_ptr<LevelBundleDownloader> levelBundleDownloader,
               std::shared_ptr<CrownManager> crownManager,
               std::shared_ptr<CrownDataModel> crownDataModel,
               std::shared_ptr<di::SignalBus> signalBus,
               di::Optional<INetworkConnectionChecker> connectionChecker,
               di::Optional<HardLevelPlayVariant> levelPlayVariant,
               di::Optional<HardLevelCrownTutorialVariant> levelPlayCrownTutorialVariant);

    void TryOpenLevelPlay() override;
    // Not a plain query: on a mismatch it asks the loader for the current level before answering.
    bool IsLevelAvailable();
    void OpenLevelPlayPopup();
    // Opens the play popup only if the download succeeds and the level then loads; a failed
    // download or load opens the no-connection popup.
    tasks::FrameTask<> DownloadLevelThenOpenLevelPlayPopupAsync();

  private:
    void LogState();
    void OpenLockedPopup();
    int LoadedLevel() const;

    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<LevelUnlockManager> _levelUnlock;
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<ILevelDataProviderVared3A> _levelDataProvider;
    std::shared_ptr<Loader> _levelLoader;
    std::shared_ptr<LevelBundleDownloader> _levelBundleDownloader;
    std::shared_ptr<CrownManager> _crownManager;
    std::shared_ptr<CrownDataModel> _crownDataModel;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<INetworkConnectionChecker> _connectionChecker;
    // Without these variants the popup names fall back to the normal editions.
    std::shared_ptr<HardLevelPlayVariant> _levelPlayVariant;
    std::shared_ptr<HardLevelCrownTutorialVariant> _levelPlayCrownTutorialVariant;
};

}  // namespace pev
