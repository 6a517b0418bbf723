/*
 * Describes a strip of promotional banners that moves by arrow clicks or by a timed slide and
 * marks its pages with dots. Each banner answers through BannerOpenCondition whether it may be
 * shown, and announces its destruction with an event whose payload is the type UpdateScrollViewUI
 * takes. The controller keeps the current index, the banner objects and the dots as shared state
 * for its manual and automatic slides, which have a coroutine handle each. Variants add their own
 * set-up through OnCreated and OnDestroyed, and the map variant also takes the pager.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/models/player_data.h"
#include "platform/base/event.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/color.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "ui/buttons/banners/banner_contracts.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"

namespace pev {

// One promotional banner; it decides by itself whether it is shown.
class ScrollViewBannerElement : public engine::Behaviour {
  public:
    // Raised with the banner's own object when the banner is destroyed.
    EventSink<engine::GameObject*> BannerDestroyed() { return bannerDestroyed_.AsSink(); }
    virtual bool BannerOpenCondition() = 0;

  protected:
    void OnDestroy() override;

  private:
    // Private, so derived banners cannot raise it themselves; other classes get just the sink from
    // BannerDestroyed.
    Event<engine::GameObject*> bannerDestroyed_;
};

// One page dot.
class ScrollViewBannerPageNavigator : public engine::Behaviour {
  public:
    // The controller's _currentBanner starts at 0, so matching a dot to a banner has to allow for
    // a shift of one: PageIndex 1 goes with index 0.
    std::int32_t PageIndex = 0;  // from 1
    bool isActive = false;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _buttonImage;
    // Both colours are white and differ in alpha alone, 0.5 against 1, so by default the state of
    // a dot shows as opacity.
    engine::Color _defaultColor{1, 1, 1, 0.5f};
    engine::Color _activeColor{1, 1, 1, 1};

    void SetNavigatorColor();
    void SetIsActive(bool status);
};

// A horizontal strip of banners with dots, arrows and an automatic slide.
class ScrollViewBannerController : public engine::Behaviour {
  public:
    static constexpr float kPageWidth = 1060.0f;
    static constexpr float kSlideDuration = 0.5f;
    static constexpr const char* kMissingContent =
        "nextBannerParentObject or currentBannerObject missing";

    std::vector<engine::Ref<ScrollViewBannerElement>> _bannerElements;
    engine::Ref<engine::Transform> _bannerInstantiateParent;
    engine::Ref<engine::Transform> _pageNavigatorInstantiateParent;
    engine::Ref<engine::RectTransform> _scrollRect;
    float _waitDuration = 5.0f;
    engine::Ref<ScrollViewBannerPageNavigator> _pageNavigatorObject;
    engine::Ref<engine::Button> _leftNavigatorArrowButton;
    engine::Ref<engine::Button> _rightNavigatorArrowButton;

    void GoNewPageButtonListener();
    void GoOldPageButtonListener();
    void OnScreenStartSlideControl(std::int32_t oldMenu, std::int32_t newMenu);
    void OnScreenSlidedControl(std::int32_t oldMenu, std::int32_t newMenu);
    void UpdateScrollViewUI(engine::GameObject* bannerToDelete);
    void SetNavigatorButtonInteractable(bool status);

    // Read-outs for views and tests.
    std::int32_t CurrentBanner() const { return _currentBanner; }
    bool IsReadyForAutoSlide() const { return _isReadyForAutoSlide; }
    std::size_t BannerCount() const { return _bannerObjects.size(); }
    engine::GameObject* BannerObject(std::size_t index) const;
    // Hands out the live list, not a copy: iterators a caller keeps become invalid once the
    // controller changes the list.
    const std::vector<engine::Ref<ScrollViewBannerPageNavigator>>& PageNavigators() const {
        return _pageNavigatorList;
    }

  protected:
    // A variant with set-up of its own overrides OnCreated instead of this, because overriding
    // Awake would replace the base's steps.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // The variant's additions to creation and destruction.
    virtual void OnCreated() {}
    virtual void OnDestroyed() {}
    void BeginAutoSlide();

    bool _isReadyForAutoSlide = true;

    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<di::Container> instantiator);

  private:
    void GenerateBanners();
    void InitialCheck();
    void DestroyAllNavigators();
    void CreatePageNavigators();
    void SetPageNavigators();
    void SetScrollArrows(std::int32_t currentBannerIndex);
    void StartSlide(std::int32_t nextBanner);
    engine::Routine AutoSlideScroll();
    engine::Routine SlideScroll(std::int32_t nextBanner);
    engine::GameObject* ContentOf(std::int32_t index) const;
    // Signed on purpose of index arithmetic: with no banners Count() - 1 is -1, whereas
    // BannerCount() - 1 would wrap to the largest size_t.
    std::int32_t Count() const { return static_cast<std::int32_t>(_bannerObjects.size()); }

    std::shared_ptr<di::Container> _instantiator;
    std::int32_t _currentBanner = 0;
    std::vector<engine::Ref<ScrollViewBannerPageNavigator>> _pageNavigatorList;
    std::vector<engine::Ref<engine::GameObject>> _bannerObjects;
    std::vector<Subscription> bannerSubscriptions_;
    // Held as members because the subscription object stands for the registration; assigning an
    // empty one drops the handler.
    Subscription leftClick_;
    Subscription rightClick_;
    // Two handles, so the running slide and the automatic timer can be told apart and handled
    // separately.
    engine::Coroutine slideRoutine_;
    engine::Coroutine autoRoutine_;
};

// On the map's shop page: slides by itself only while the pager shows page 0.
class ScrollViewBannerMapController : public ScrollViewBannerController {
  protected:
    void OnCreated() override;
    void OnDestroyed() override;

  private:
    // Friendship is not inherited, so a variant with its own private Construct has to name
    // InjectAccess again.
    friend struct di::InjectAccess;
    // Hides the base's injection method, so it takes the instantiator too.
    void Construct(std::shared_ptr<di::Container> instantiator,
                   engine::Ref<SliderMenuController> sliderMenuController);

    engine::Ref<SliderMenuController> _sliderMenuController;
    Subscription startSlide_;
    Subscription slided_;
};

// In the level scene, without a pager.
class ScrollViewBannerGameController : public ScrollViewBannerController {};

class ScrollViewBannerElementBattlePass : public ScrollViewBannerElement {
  public:
    bool BannerOpenCondition() override;

  private:
    friend struct di::InjectAccess;
    // Both services are optional, so either pointer may be null in a scene that does not bind it.
    void Construct(di::Optional<IBattlePassOwnership> battlePassDataModel,
                   di::Optional<IBattlePassState> battlePassController);
    std::shared_ptr<IBattlePassOwnership> _battlePassDataModel;
    std::shared_ptr<IBattlePassState> _battlePassController;
};

class ScrollViewBannerElementIAPCampaignLifeShop : public ScrollViewBannerElement {
  public:
    bool BannerOpenCondition() override;

  private:
    friend struct di::InjectAccess;
    // Player data is a plain dependency and must be bound, while the unlimited-life state may be
    // absent and its pointer null.
    void Construct(std::shared_ptr<PlayerData> playerData,
                   di::Optional<IUnlimitedLifeState> lifeController);
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<IUnlimitedLifeState> _lifeController;
};

class ScrollViewBannerElementIAPCampaignPlayOn : public ScrollViewBannerElement {
  public:
    bool BannerOpenCondition() override { return true; }
};

}  // namespace pev
