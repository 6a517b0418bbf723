#pragma once

#include <memory>
#include <string>

#include "foundation/models/core_data_model.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/text.h"
#include "reward_features/cross_promo/cross_promo_data_controller.h"
#include "reward_features/cross_promo/data/cross_promo_data.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// Whether a promoted game's link may be opened: only an absolute "https" address with a
// host, without spaces or control characters. The link is remote text.
bool IsOpenableCrossPromoLink(const std::string& link);

// The card of "Popup_CrossPromo": the current game's art, header and slogan.
class CrossPromoPopupUI : public engine::Behaviour {
  public:
    static constexpr const char* kGetKey = "GET";
    static constexpr const char* kDoNotShowAgainKey = "DoNotShowAgain";

    engine::Ref<engine::Transform> bgTransform;
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::Text> sloganText;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Text> doNotShowAgainText;

    void Construct(std::shared_ptr<CrossPromoDataController> controller) {
        _crossPromoDataController = std::move(controller);
    }
    void SetLocalizations();

  protected:
    void OnEnable() override;

  private:
    std::shared_ptr<CrossPromoDataController> _crossPromoDataController;
    engine::Ref<engine::GameObject> background_;
};

// The popup's store button: opens the current game's link; the popup stays.
class CrossPromoPopupButtonListener : public AbstractButtonListener {
  public:
    void Construct(std::shared_ptr<CrossPromoDataController> controller) {
        _crossPromoDataController = std::move(controller);
    }

  protected:
    void OnClickListener() override;

  private:
    std::shared_ptr<CrossPromoDataController> _crossPromoDataController;
};

// The popup's second button: the promotion off for good, and the popup closed.
class CrossPromoDoNotShowAgainButtonListener : public AbstractButtonListener {
  public:
    void Construct(std::shared_ptr<CrossPromoDataModel> model,
                   std::shared_ptr<CrossPromoDataController> controller,
                   std::shared_ptr<PopupManager> popupManager);

  protected:
    void OnClickListener() override;

  private:
    std::shared_ptr<CrossPromoDataModel> _crossPromoDataModel;
    std::shared_ptr<CrossPromoDataController> _crossPromoDataController;
    std::shared_ptr<PopupManager> _popupManager;
};

// Shows the map button inside a normal level range, and hides it for good once the player
// chose not to see the promotion again.
class CrossPromoMapButtonController : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> _mapButtonTransform;

    void Construct(std::shared_ptr<CrossPromoDataController> controller,
                   std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<CrossPromoDataModel> model);
    void Control();
    void OnDataChanged(const CrossPromoDataModel& current, const CrossPromoDataModel& backup);

  protected:
    // A scene's components may wake before the scene's services reach them: whichever of the
    // two comes last decides.
    void Awake() override {
        awake_ = true;
        Control();
    }
    void OnDestroy() override { changed_.Reset(); }

  private:
    std::shared_ptr<CrossPromoDataController> _crossPromoDataController;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<CrossPromoDataModel> _crossPromoDataModel;
    Subscription changed_;
    bool awake_ = false;
};

// The map button's art: that of the game the normal range promotes.
class CrossPromoMapButtonUI : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> bgTransform;

    void Construct(std::shared_ptr<CrossPromoDataController> controller) {
        _crossPromoDataController = std::move(controller);
    }

  protected:
    void OnEnable() override;

  private:
    std::shared_ptr<CrossPromoDataController> _crossPromoDataController;
    engine::Ref<engine::GameObject> background_;
};

// The map button's click: the normal range's game in "Popup_CrossPromo".
class CrossPromoMapButtonListener : public AbstractButtonListener {
  public:
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<CrossPromoDataController> controller);

  protected:
    void OnClickListener() override;

  private:
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<CrossPromoDataController> _crossPromoDataController;
};

// One game's button on the new-levels screen, hidden as authored.
struct CrossPromoNewLevelModels {
    engine::Ref<engine::GameObject> GameButton;
    engine::Ref<engine::Transform> GameBgPosition;
    engine::Ref<engine::Text> GameButtonText;
};

// The new-levels screen's promotion: a button per promoted game with a link; the whole
// component hides when neither has one.
class CrossPromoNewLevelsComingUIController : public engine::Behaviour {
  public:
    CrossPromoNewLevelModels _firstGameModel;
    CrossPromoNewLevelModels _secondGameModel;
    engine::Ref<engine::Text> _crossPromoHeaderText;

    // Not composed where the screen opens outside the map: the screen shows no promotion.
    void Construct(di::Optional<CrossPromoDataController> controller,
                   di::Optional<CrossPromoDataModel> model);

  protected:
    void OnEnable() override;

  private:
    void ShowGame(CrossPromoNewLevelModels& game, const std::string* headerKey,
                  const engine::ObjectTemplate* background, engine::Ref<engine::GameObject>& made);

    std::shared_ptr<CrossPromoDataController> _crossPromoDataController;
    std::shared_ptr<CrossPromoDataModel> _crossPromoDataModel;
    engine::Ref<engine::GameObject> firstBackground_;
    engine::Ref<engine::GameObject> secondBackground_;
};

// The first game's button on the new-levels screen.
class CrossPromoNewLevelsComingFirstGameButtonListener : public AbstractButtonListener {
  public:
    void Construct(di::Optional<CrossPromoDataController> controller,
                   std::shared_ptr<PopupManager> popupManager);

  protected:
    void OnClickListener() override;
    virtual void SetGameNameAndLink();

    std::shared_ptr<CrossPromoDataController> _crossPromoDataController;
    std::shared_ptr<PopupManager> _popupManager;
};

// The second game's button: the same, for the second game.
class CrossPromoNewLevelsComingSecondGameButtonListener
    : public CrossPromoNewLevelsComingFirstGameButtonListener {
  protected:
    void SetGameNameAndLink() override;
};

}  // namespace pev
