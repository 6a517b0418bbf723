#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "ui/popup/popup_manager.h"
#include "ui/sequence_chain/abstract_sequence_element.h"

namespace pev {

// The room chain's elements that wait for a screen to close. Only the closes of their own
// screens count: another popup closing leaves the wait as it is.
class PopupCloseSequenceElement : public AbstractSequenceElement {
  public:
    static constexpr const char* kNoPopup = "{0} | There is no popup \"{1}\"; nothing to wait for.";

    void Construct(std::shared_ptr<PopupManager> popupManager);

  protected:
    void OnDestroy() override { popupClosed_ = {}; }

    // Subscribes, then opens `popupName` (when not empty); completes once one of `awaited`
    // has closed; false (reported as no action) when the manager, the screen to open or
    // every awaited screen is missing, as nothing would ever end the wait.
    bool OpenAndWait(const std::string& popupName, bool openBackground,
                     const std::vector<std::string>& awaited);

    std::shared_ptr<PopupManager> _popupManager;

  private:
    void OnPopupClosed(Popup* popup);

    std::vector<Popup*> awaited_;
    Subscription popupClosed_;
};

// The room's celebration screen, over the room without the dark background.
class ConceptAreaCompleteScreenController : public PopupCloseSequenceElement {
  public:
    static constexpr const char* kTypeName = "ConceptAreaCompleteScreenController";
    static constexpr const char* kPopupName = "Screen_AreaCompleted";
    void StartElementSequence() override { OpenAndWait(kPopupName, false, {kPopupName}); }
};

// The finished room's photo, without background.
class ConceptAreaCompletedPhotoController : public PopupCloseSequenceElement {
  public:
    static constexpr const char* kTypeName = "ConceptAreaCompletedPhotoController";
    static constexpr const char* kPopupName = "Screen_AreaCompletedPhoto";
    void StartElementSequence() override { OpenAndWait(kPopupName, false, {kPopupName}); }
};

// The room's motto, with background.
class ConceptMotto : public PopupCloseSequenceElement {
  public:
    static constexpr const char* kTypeName = "ConceptMotto";
    static constexpr const char* kPopupName = "Screen_DecorationMotto";
    void StartElementSequence() override { OpenAndWait(kPopupName, true, {kPopupName}); }
};

// Shows the new-room button and waits for what its tap leads to: the unlocked room's
// screen, or the no-connection or no-more-rooms popup.
class ConceptNewRoomButtonController : public PopupCloseSequenceElement {
  public:
    static constexpr const char* kTypeName = "ConceptNewRoomButtonController";
    static constexpr const char* kNewRoomUnlocked = "Screen_DecorationNewRoomUnlocked";
    static constexpr const char* kNoConnection = "Popup_NoConnection";
    static constexpr const char* kNewStoriesComingSoon = "Popup_NewStoriesComingSoon";

    // Scene field.
    engine::Ref<engine::GameObject> _newRoomButton;

    void StartElementSequence() override;
};

}  // namespace pev
