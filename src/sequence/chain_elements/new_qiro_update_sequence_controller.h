#pragma once

#include <memory>

#include "foundation/models/core_data_model.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_manager.h"
#include "ui/sequence_chain/abstract_sequence_element.h"

namespace pev {

// Chain element: shows the announcement of the new game version once to players past the
// first level; new players are marked as having seen it.
class NewQiroUpdateSequenceController : public AbstractSequenceElement {
  public:
    static constexpr const char* kPreferenceKey = "FirsTimeNewQiro";
    static constexpr const char* kPopupName = "Popup_NewQiroFirstTimeUpdate";

    void StartElementSequence() override;

  protected:
    void OnDestroy() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<PopupManager> popupManager);
    void OnPopupClosed(Popup* popup);

    std::shared_ptr<CoreDataModel> coreDataModel;
    std::shared_ptr<PopupManager> popupManager;
    Subscription popupClosed_;
};

}  // namespace pev
