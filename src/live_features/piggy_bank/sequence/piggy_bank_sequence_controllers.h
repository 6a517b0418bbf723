#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "live_features/piggy_bank/controller/piggy_bank_controller.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "platform/tasks/frame_task.h"
#include "sequence/flyer/features_with_flyer_sequence_element.h"
#include "ui/popup/popup_manager.h"
#include "ui/sequence_chain/abstract_sequence_element.h"

namespace pev {

// One opening of the bank popup by a sequence element, ended by the close of that same
// asset. A popup that is not on the stack after the open ends it at once, logged.
class PiggyBankPopupWait {
  public:
    static constexpr const char* kNotOpened =
        "PiggyBank | The popup '{0}' could not be opened; the sequence goes on without it.";

    PiggyBankPopupWait() = default;
    PiggyBankPopupWait(const PiggyBankPopupWait&) = delete;
    PiggyBankPopupWait& operator=(const PiggyBankPopupWait&) = delete;

    // False (logged, `onClosed` never called) when the popup did not open.
    bool Open(PopupManager& popupManager, const std::string& name, std::function<void()> onClosed);
    void Stop();

  private:
    const Popup* _sequencePopup = nullptr;
    std::function<void()> onClosed_;
    Subscription closed_;
};

// The bank's map element: the button's jump after a win, then the popup when a checkpoint
// was crossed (a finished bank restarts here). The controller decides once per run: the
// sequence's HasAction and the run share that decision, so one opening sends one open event.
class PiggyBankSequenceControllerNew final : public FeaturesWithFlyerSequenceElement {
  public:
    static constexpr const char* kName = "PiggyBank";

    PEV_INJECT(PiggyBankSequenceControllerNew, std::shared_ptr<PopupManager> popupManager,
               std::shared_ptr<PiggyBankController> piggyBankController,
               engine::Ref<MapButton> mapButton);

    std::string Name() const override { return kName; }
    std::string PopupName() const override { return PiggyBankController::kPopupName; }
    bool HasAction() override;
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override;
    void OpPopupClosed();
    void Dispose() override;

  private:
    const std::optional<std::string>& Decision();

    std::shared_ptr<PiggyBankController> _piggyBankController;
    PiggyBankPopupWait wait_;
    std::optional<std::string> decision_;
    bool decided_ = false;
    bool disposed_ = false;
};

// The same in the older callback chain.
class PiggyBankSequenceController : public AbstractSequenceElement {
  public:
    static constexpr const char* kTypeName = "PiggyBankSequenceController";

    void StartElementSequence() override;

  protected:
    void OnDestroy() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PiggyBankController> piggyBankController,
                   std::shared_ptr<PopupManager> popupManager);

    std::shared_ptr<PiggyBankController> _piggyBankController;
    std::shared_ptr<PopupManager> _popupManager;
    PiggyBankPopupWait wait_;
};

}  // namespace pev
