#pragma once

#include <memory>
#include <string>

#include "foundation/models/core_data_model.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "reward_features/cross_promo/cross_promo_data_controller.h"
#include "reward_features/cross_promo/data/cross_promo_data.h"
#include "sequence/engine/new_sequence_element.h"
#include "sequence/engine/sequence_popup_wait.h"
#include "ui/popup/popup_manager.h"
#include "ui/sequence_chain/abstract_sequence_element.h"

namespace pev {

// What the cross promotion does when the map is reached from a level; shared by both
// elements. Open: the current game is set (and a lose popup recorded), "Popup_CrossPromo" is
// to be opened. Default: the level is in no rule.
struct CrossPromoSequenceDecision {
    enum class Outcome { Nothing, Open, Default };

    static bool HasAction(const CrossPromoDataController& controller,
                          const CoreDataModel& coreDataModel,
                          const CrossPromoDataModel& crossPromoDataModel);
    static Outcome Decide(CrossPromoDataController& controller, const CoreDataModel& coreDataModel,
                          CrossPromoDataModel& crossPromoDataModel);
};

// The cross promotion's step of the "Map" list: after a listed win, or once after a failed
// attempt in a lose range, it opens "Popup_CrossPromo" and waits for it to close. Without the
// feature (not composed) it has nothing to do.
class CrossPromoSequenceControllerNew final : public NewSequenceElement {
  public:
    static constexpr const char* kName = "CrossPromo";
    static constexpr const char* kDefaultLog =
        "Cross Promo Sequence Controller New StartTaskAsync default";

    PEV_INJECT(CrossPromoSequenceControllerNew,
               di::Optional<CrossPromoDataController> crossPromoDataController,
               di::Optional<CoreDataModel> coreDataModel, di::Optional<PopupManager> popupManager,
               di::Optional<CrossPromoDataModel> crossPromoDataModel);

    std::string Name() const override { return kName; }
    bool HasAction() override;
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override;

  private:
    bool Composed() const {
        return _crossPromoDataController && _coreDataModel && _popupManager && _crossPromoDataModel;
    }

    std::shared_ptr<CrossPromoDataController> _crossPromoDataController;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<CrossPromoDataModel> _crossPromoDataModel;
    SequencePopupWait wait_;
};

// The same decision in the older callback chain: completed when its popup closed, no action
// when it opened nothing. One report per run.
class CrossPromoSequenceController : public AbstractSequenceElement {
  public:
    static constexpr const char* kTypeName = "CrossPromoSequenceController";

    void StartElementSequence() override;
    void OnPopupClosed(Popup* popup);

    void Construct(di::Optional<CrossPromoDataController> crossPromoDataController,
                   di::Optional<CoreDataModel> coreDataModel,
                   di::Optional<PopupManager> popupManager,
                   di::Optional<CrossPromoDataModel> crossPromoDataModel);

  protected:
    void OnDestroy() override { closed_.Reset(); }

  private:
    std::shared_ptr<CrossPromoDataController> _crossPromoDataController;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<CrossPromoDataModel> _crossPromoDataModel;
    Popup* _sequencePopup = nullptr;
    Subscription closed_;
};

}  // namespace pev
