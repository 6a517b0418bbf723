#pragma once

#include <memory>
#include <string>

#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "sequence/engine/new_sequence_element.h"
#include "startup/remote_data/i_remote_config.h"

namespace pev {

class Popup;
class PopupManager;

// The update notice of the "Session" list: when remote configuration says a newer version
// exists it opens "Popup_Update" and waits for that very popup to close. It does not watch
// the run's token.
class UpdateControllerSequenceElement : public NewSequenceElement, public di::IDisposable {
  public:
    static constexpr const char* kName = "UpdateController";
    static constexpr const char* kUpdateKey = "IsUpdateAvailable";
    static constexpr const char* kOpenLog = "Update Popup Open";
    static constexpr const char* kNoPopupLog =
        "Sequence: the update popup could not be found; the update notice is skipped";

    PEV_INJECT(UpdateControllerSequenceElement, std::shared_ptr<PopupManager> popupManager,
               di::Optional<IRemoteConfig> remoteConfig);

    std::string Name() const override { return kName; }
    bool HasAction() override { return IsUpdateAvailable(); }
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override;
    void Dispose() override;

  private:
    bool IsUpdateAvailable() const;
    void OnPopupClosed(Popup* popup);

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<IRemoteConfig> _remoteConfig;
    Subscription popupClosedSubscription_;
};

}  // namespace pev
