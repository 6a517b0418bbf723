#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/models/concept_data_model.h"
#include "meta/preview/concept_preview_controller.h"
#include "meta/share/camera_to_texture.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"
#include "ui/views/concept_references.h"

namespace pev {

// A room's picture for the share screens: its photo from the data folder when there is one,
// else the room's finished picture from the room list.
class SharedRoomPicture {
  public:
    // Shows room `room`'s picture on `image`; a photo that cannot be decoded leaves the image
    // without a picture.
    void ShowOn(engine::Image* image, const ConceptReferenceHolder* holder, std::int32_t room);

  private:
    LoadedSprite photo_;
};

// The panels that show a room with its name or motto. The decoration screen's name the
// current room; the preview's the previewed room.
class ShareDecorationRoom : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "ShareDecorationRoom";
    static constexpr const char* kScreenName = "Screen_Share_DecorationRoom";
    engine::Ref<engine::Text> _roomTitle;
    engine::Ref<engine::Image> _image;
    engine::Ref<ConceptReferenceHolder> _conceptReferenceHolder;
    void Construct(std::shared_ptr<ConceptDataModel> conceptDataModel) {
        _conceptDataModel = std::move(conceptDataModel);
    }

  protected:
    void Start() override;

  private:
    std::shared_ptr<ConceptDataModel> _conceptDataModel;
    SharedRoomPicture picture_;
};

class ShareDecorationMotto : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "ShareDecorationMotto";
    static constexpr const char* kScreenName = "Screen_Share_DecorationMotto";
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _descriptionText;
    engine::Ref<ConceptReferenceHolder> _decorationReferenceHolder;
    void Construct(std::shared_ptr<ConceptDataModel> conceptDataModel) {
        _conceptDataModel = std::move(conceptDataModel);
    }

  protected:
    void Start() override;

  private:
    std::shared_ptr<ConceptDataModel> _conceptDataModel;
    SharedRoomPicture picture_;
};

class ShareDecorationBackRoom : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "ShareDecorationBackRoom";
    engine::Ref<engine::Text> _roomTitle;
    engine::Ref<engine::Image> _image;
    engine::Ref<ConceptReferenceHolder> _conceptReferenceHolder;

  protected:
    void Start() override;
    void Show();

  private:
    engine::Ref<ConceptPreviewController> _conceptPreviewController;
    SharedRoomPicture picture_;
};

// The same, with the picture read again each time the panel shows (its photo is taken as
// it opens).
class ShareDecorationBackRoomPopup : public ShareDecorationBackRoom {
  public:
    static constexpr const char* kTypeName = "ShareDecorationBackRoomPopup";

  protected:
    void OnEnable() override;
};

// --- Buttons

// A button that opens a share screen for the current room and reports the opening.
class ShareScreenOpenButtonListener : public AbstractButtonListener {
  public:
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<ConceptDataModel> conceptDataModel);

  protected:
    void Open(const char* screenName, const char* type);

  private:
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<ConceptDataModel> _conceptDataModel;
};

// Opens "Screen_Share_DecorationRoom", its animation stopped first.
class ShareRoomButtonListener : public ShareScreenOpenButtonListener {
  public:
    static constexpr const char* kTypeName = "ShareRoomButtonListener";
    engine::Ref<engine::Animator> _animator;

  protected:
    void OnClickListener() override {
        if (_animator) _animator->SetEnabled(false);
        Open(ShareDecorationRoom::kScreenName, "Room");
    }
};

// Opens "Screen_Share_DecorationMotto".
class ShareMottoButtonListener : public ShareScreenOpenButtonListener {
  public:
    static constexpr const char* kTypeName = "ShareMottoButtonListener";

  protected:
    void OnClickListener() override { Open(ShareDecorationMotto::kScreenName, "Quote"); }
};

// The share screens' share: the card is made with the button, away from the room, and goes
// when the button is disabled.
class ShareActionButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "ShareActionButtonListener";
    engine::Ref<const engine::ObjectTemplate> instantiate;
    std::string eventType;
    void Construct(std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<di::IInstantiator> instantiator,
                   std::shared_ptr<ConceptDataModel> conceptDataModel);
    engine::GameObject* PhotoPreview() const { return _photoPreview.Get(); }

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnClickListener() override;

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<di::IInstantiator> _instantiator;
    std::shared_ptr<ConceptDataModel> _conceptDataModel;
    engine::Ref<engine::GameObject> _photoPreview;
};

// The room-completed photo screen's share.
class AreaCompletedPhotoShareButtonListener : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "AreaCompletedPhotoShareButtonListener";
    engine::Ref<engine::Button> _button;
    engine::Ref<const engine::ObjectTemplate> instantiate;
    void Construct(std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<di::IInstantiator> instantiator);

  protected:
    void Awake() override;

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<di::IInstantiator> _instantiator;
    Subscription click_;
};

// The preview's share: photographs the previewed room, then shows the share panel.
class ShareBackRoomOpenButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "ShareBackRoomOpenButtonListener";
    engine::Ref<engine::GameObject> _sharePanel;
    void Construct(std::shared_ptr<di::SignalBus> signalBus) { _signalBus = std::move(signalBus); }

  protected:
    void Awake() override;
    void OnClickListener() override;

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
    engine::Ref<CameraToTexture> _cameraToTexture;
    engine::Ref<ConceptPreviewController> _conceptPreviewController;
};

class ShareBackRoomActionButtonListener : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "ShareBackRoomActionButtonListener";
    engine::Ref<const engine::ObjectTemplate> instantiate;
    engine::Ref<engine::Button> _button;
    void Construct(std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<di::IInstantiator> instantiator);

  protected:
    void Awake() override;

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<di::IInstantiator> _instantiator;
    engine::Ref<ConceptPreviewController> _conceptPreviewController;
    Subscription click_;
};

class ShareBackRoomCloseButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "ShareBackRoomCloseButtonListener";
    engine::Ref<engine::GameObject> _sharePanel;

  protected:
    void OnClickListener() override {
        if (_sharePanel) _sharePanel->SetActive(false);
    }
};

}  // namespace pev
