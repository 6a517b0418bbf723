#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/state_modifiers/concept_slide_listed_items.h"
#include "ui/views/concept_references.h"

namespace pev {

// The screens around the rooms of the decoration game. Rooms are numbered from 1 in the room
// progress and listed from 0 in the holder.

class NewStoriesComingSoonPopupUI : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> _conceptImage;
    engine::Ref<ConceptReferenceHolder> _conceptReferenceHolder;

  protected:
    void Start() override;

  private:
    friend struct di::InjectAccess;
    std::shared_ptr<IConceptDataModel> _conceptDataModel;
    PEV_INJECT_FIELDS(di::Field(&NewStoriesComingSoonPopupUI::_conceptDataModel))
};

// The finished room's photo: the screenshot taken of it when there is one, else its picture.
class AreaCompletedScreenPhotoUI : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> _conceptSprite;
    engine::Ref<engine::Text> _roomTitle;
    engine::Ref<ConceptReferenceHolder> _conceptReferenceHolder;

    // The one place a room photo's file is named: "Decoration_{room}_ScreenShot.jpg" in the
    // data folder; PhotoPath gives the file of a photo name without its extension.
    static std::string ScreenshotPath(std::int32_t room);
    static std::string PhotoPath(const std::string& photoName);

  protected:
    void Start() override;

  private:
    friend struct di::InjectAccess;
    std::shared_ptr<IConceptDataModel> _conceptDataModel;
    PEV_INJECT_FIELDS(di::Field(&AreaCompletedScreenPhotoUI::_conceptDataModel))
    LoadedSprite screenshot_;
};

class DecorationMottoScreenUI : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> _descriptionText;
    engine::Ref<ConceptReferenceHolder> _decorationReferenceHolder;

  protected:
    void OnEnable() override;

  private:
    friend struct di::InjectAccess;
    std::shared_ptr<IConceptDataModel> _conceptDataModel;
    PEV_INJECT_FIELDS(di::Field(&DecorationMottoScreenUI::_conceptDataModel))
};

// Names the room just unlocked, then after `waitAndCloseDuration` puts the decoration
// screen's items back and closes itself.
class DecorationNewRoomUnlockedScreenUI : public engine::Behaviour {
  public:
    static constexpr const char* kPopupName = "Screen_DecorationNewRoomUnlocked";

    engine::Ref<engine::Text> _roomTitle;
    engine::Ref<ConceptReferenceHolder> _conceptReferenceHolder;
    float waitAndCloseDuration = 2.0f;

  protected:
    void OnEnable() override;

  private:
    friend struct di::InjectAccess;
    engine::Routine WaitAndClose();
    std::shared_ptr<IConceptDataModel> _conceptDataModel;
    std::shared_ptr<PopupManager> _popupManager;
    engine::Ref<ConceptSlideListedItems> _conceptSlideListedItems;
    PEV_INJECT_FIELDS(
        di::Field(&DecorationNewRoomUnlockedScreenUI::_conceptDataModel),
        di::Field(&DecorationNewRoomUnlockedScreenUI::_popupManager),
        di::Field(&DecorationNewRoomUnlockedScreenUI::_conceptSlideListedItems).Optional())
};

// A decoration tutorial's button: inspects the named quest with its first variation, then
// closes the tutorial screen.
class DecorationTutorialScreenUI : public engine::Behaviour {
  public:
    std::string questName;
    engine::Ref<engine::Button> questSelectButton;
    engine::Ref<Popup> willCloseScreen;

  protected:
    void Start() override;

  private:
    friend struct di::InjectAccess;
    void OnQuestSelect();
    std::shared_ptr<IConceptQuestObjects> _conceptLoader;
    std::shared_ptr<PopupManager> _popupManager;
    PEV_INJECT_FIELDS(di::Field(&DecorationTutorialScreenUI::_conceptLoader),
                      di::Field(&DecorationTutorialScreenUI::_popupManager))
    Subscription clickSubscription_;
};

// The loading screen's title: the motto of a room already opened, fading in.
class LoadingScreenTitle : public engine::Behaviour {
  public:
    static constexpr const char* kRoomPreference = "LastOpenedRoomIndex";
    static constexpr float kFadeDuration = 1.6f;

    engine::Ref<ConceptReferenceHolder> _conceptReferenceHolder;
    engine::Ref<engine::Text> titleUI;
    std::string randomTitleLocKey;

    // The highest room index (from 0) the draw may take for a stored room number, clamped
    // to the list of `roomCount` rooms; `clamped` tells whether the number was out of range.
    static int LastDrawableIndex(int storedRoom, int roomCount, bool& clamped);

  protected:
    void Awake() override;
    void Start() override;
};

}  // namespace pev
