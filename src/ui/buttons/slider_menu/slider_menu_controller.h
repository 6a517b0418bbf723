#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/event_handlers.h"
#include "platform/tween/ease.h"
#include "ui/buttons/services/neighbour_services.h"
#include "ui/popup/tween_sequence.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

class AudioController;

// The map's horizontal pager: page 1 is the map, page 0 the shop. A page change moves the
// camera holder, the page windows and the bottom bar together. Requests are not queued: a
// request during a slide starts its own slide at once and its tweens take over the targets.
class SliderMenuController : public engine::Behaviour {
  public:
    static constexpr const char* kSlideSound = "mapSliderSlideSound";
    static constexpr std::int32_t kMainTab = 1;

    engine::Ref<engine::RectTransform> _mapCanvas;
    engine::Ref<engine::Transform> _mapCameraTransform;
    engine::Ref<engine::RectTransform> _bottomBarContainer;
    engine::Ref<engine::RectTransform> _windowsRectTransform;
    std::int32_t _defaultPage = kMainTab;
    std::vector<engine::Ref<engine::RectTransform>> _screenList;
    // Gestures only; code and buttons change pages whatever it says.
    bool canSlide = true;
    float _slideDuration = 0.3f;
    tween::Ease _ease = tween::Ease::Unset;

    // Raised for every request, before it is checked (current page, requested page).
    EventSink<std::int32_t, std::int32_t> OnScreenStartSlide() {
        return onScreenStartSlide_.AsSink();
    }
    // A valid slide begins (current page, target page).
    EventSink<std::int32_t, std::int32_t> OnScreenSlide() { return onScreenSlide_.AsSink(); }
    // A slide has finished (previous page, current page).
    EventSink<std::int32_t, std::int32_t> OnScreenSlided() { return onScreenSlided_.AsSink(); }

    void SlideScreen(std::int32_t pageIndex);

    float WindowSlideWidth() const { return _windowSlideWidth; }
    void SetWindowSlideWidth(float value) { _windowSlideWidth = value; }
    float WindowSlideWidthUI() const { return _windowSlideWidthUI; }
    std::int32_t CurrentPage() const { return _currentPage; }
    void SetCurrentPage(std::int32_t page) { _currentPage = page; }
    std::int32_t ScreenCount() const { return static_cast<std::int32_t>(_screenList.size()); }
    std::int32_t DefaultPage() const { return _defaultPage; }
    engine::RectTransform* MapCanvas() const { return _mapCanvas.Get(); }
    // The canvas's horizontal scale (its scale factor for an overlay root canvas).
    float CanvasScaleX() const;
    float CanvasWidth() const;

  protected:
    void Start() override;

  private:
    friend struct di::InjectAccess;
    // The sound is optional: a scene without audio still pages.
    void Construct(di::Optional<AudioController> audioController,
                   std::shared_ptr<di::SignalBus> signalBus);
    engine::Routine SlideRoutine();

    std::shared_ptr<AudioController> _audioController;
    std::shared_ptr<di::SignalBus> _signalBus;
    float _windowSlideWidth = 0.0f;
    float _windowSlideWidthUI = 0.0f;
    std::int32_t _slideToPage = 0;
    std::int32_t _currentPage = 0;
    Event<std::int32_t, std::int32_t> onScreenStartSlide_;
    Event<std::int32_t, std::int32_t> onScreenSlide_;
    Event<std::int32_t, std::int32_t> onScreenSlided_;
};

// Turns a horizontal drag on its touch area into a live offset of the camera holder and the
// bottom bar, and the release into a slide to the next, previous or same page.
class PageSwiper : public engine::Behaviour,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
  public:
    float percentThreshold = 0.2f;
    engine::Ref<engine::Transform> _mapCameraTransform;
    engine::Ref<engine::RectTransform> _bottomBarContainer;

    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

  private:
    friend struct di::InjectAccess;
    void Construct(engine::Ref<SliderMenuController> sliderMenuController,
                   di::Optional<IStoreOpenEventSender> storeOpenEventSender);

    engine::Ref<SliderMenuController> _sliderMenuController;
    std::shared_ptr<IStoreOpenEventSender> _storeOpenEventSender;
};

// A tab label's two looks: sequence 0 selected ("up"), sequence 1 deselected ("down").
class BottomBarButtonAnimationController : public TweenSequence {
  public:
    void StartUpSequence() { StartSequence(0); }
    void StartDownSequence() { StartSequence(1); }
};

// One tab of the bottom bar: a tap slides to its page; every slide animates the labels and
// moves the shared highlight under the selected tab.
class MapBottomBarButtonListener : public AbstractButtonListener {
  public:
    engine::Ref<BottomBarButtonAnimationController> textAnimationController;
    engine::Ref<BottomBarButtonAnimationController> iconAnimationController;
    std::int32_t screenIndex = 0;
    engine::Ref<engine::Transform> background;
    float _tweenDuration = 0.25f;

    void CheckOnScreenSlide(std::int32_t oldIndex, std::int32_t newIndex);

  protected:
    void Awake() override;
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(engine::Ref<SliderMenuController> slider) { sliderMenuController = slider; }

    engine::Ref<SliderMenuController> sliderMenuController;
    Subscription slideSubscription_;
};

}  // namespace pev
