#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/models/concept_data_model.h"
#include "foundation/models/core_data_model.h"
#include "meta/loading/concept_loader.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "sequence/room_chain/i_room_photo_capture.h"
#include "ui/popup/popup_manager.h"
#include "ui/sequence_chain/abstract_sequence_element.h"
#include "ui/toolkit/state_modifiers/concept_slide_listed_items.h"

namespace pev {

// Elements of the room chains that act on the room and its screen and, but for the
// animations, report at once.

// Every decoration of the room shown once more, quest by quest.
class ConceptAnimateAllDecorations : public AbstractSequenceElement {
  public:
    static constexpr const char* kTypeName = "ConceptAnimateAllDecorations";

    void Construct(engine::Ref<ConceptLoader> conceptLoader) { _conceptLoader = conceptLoader; }
    void StartElementSequence() override;

  private:
    engine::Ref<ConceptLoader> _conceptLoader;
};

// The finished room's photo taken into the picture file the photo screen shows.
class ConceptScreenshotController : public AbstractSequenceElement {
  public:
    static constexpr const char* kTypeName = "ConceptScreenshotController";
    static constexpr const char* kNoCapture =
        "ConceptScreenshotController | No room camera capture; the photo shows the room's "
        "picture.";

    // "Decoration_<room>_ScreenShot".
    static std::string PictureName(std::int32_t room);

    void Construct(std::shared_ptr<ConceptDataModel> dataModel,
                   di::Optional<IRoomPhotoCapture> cameraToTexture);
    void StartElementSequence() override;

  private:
    std::shared_ptr<IRoomPhotoCapture> _cameraToTexture;
    std::shared_ptr<ConceptDataModel> _dataModel;
};

// Asks the room loader to move on to the next room.
class ConceptNextAreaOpen : public AbstractSequenceElement {
  public:
    static constexpr const char* kTypeName = "ConceptNextAreaOpen";

    void Construct(std::shared_ptr<di::SignalBus> signalBus) { _signalBus = std::move(signalBus); }
    void StartElementSequence() override;

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
};

// The decoration screen's meta buttons back in (SlideIn) or out of the way (SlideOut).
class ConceptSlideMetaButtons : public AbstractSequenceElement {
  public:
    // Scene fields.
    engine::Ref<ConceptSlideListedItems> _slideListed;
    bool _forDialog = false;

  protected:
    void Slide(bool toDefault);
};

class ConceptSlideInMetaButtons : public ConceptSlideMetaButtons {
  public:
    static constexpr const char* kTypeName = "ConceptSlideInMetaButtons";
    void StartElementSequence() override { Slide(true); }
};

class ConceptSlideOutMetaButtons : public ConceptSlideMetaButtons {
  public:
    static constexpr const char* kTypeName = "ConceptSlideOutMetaButtons";
    void StartElementSequence() override { Slide(false); }
};

// At a room's start (nothing decorated yet) it lets the dialogue chain check the room's
// opening: it reports first, so that chain starts only once this one has ended.
class ConceptStartDialogueSequence : public AbstractSequenceElement {
  public:
    static constexpr const char* kTypeName = "ConceptStartDialogueSequence";

    void Construct(std::shared_ptr<di::SignalBus> signalBus,
                   engine::Ref<ConceptLoader> conceptLoader);
    void StartElementSequence() override;

  private:
    std::shared_ptr<di::SignalBus> signalBus;
    engine::Ref<ConceptLoader> conceptLoader;
};

// A pause of `_stopSequenceTime` seconds of game time.
class ConceptWaitForAnimation : public AbstractSequenceElement {
  public:
    static constexpr const char* kTypeName = "ConceptWaitForAnimation";

    // Scene field.
    float _stopSequenceTime = 0.0f;

    void StartElementSequence() override;

  private:
    engine::Routine Wait();
};

// The rating prompt at the start of every other room (odd room numbers), while the player
// has not rated; the chain moves on without waiting for it.
class DecorationOpenRateUs : public AbstractSequenceElement {
  public:
    static constexpr const char* kTypeName = "DecorationOpenRateUs";
    static constexpr const char* kPopupName = "Popup_RateUs";

    void Construct(std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<ConceptDataModel> conceptDataModel,
                   std::shared_ptr<PopupManager> popupManager,
                   engine::Ref<ConceptLoader> conceptLoader);
    void StartElementSequence() override;

  private:
    std::shared_ptr<CoreDataModel> coreDataModel;
    std::shared_ptr<ConceptDataModel> conceptDataModel;
    std::shared_ptr<PopupManager> popupManager;
    engine::Ref<ConceptLoader> conceptLoader;
};

}  // namespace pev
