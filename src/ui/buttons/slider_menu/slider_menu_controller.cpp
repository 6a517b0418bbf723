/*
 * Moves the map camera, the page container and the bottom bar together to a chosen page. Bar taps
 * and finished drags both end in SlideScreen, whose coroutine checks the index, tells listeners
 * the old and new page, runs the tweens and reports again when they end. The bar buttons answer
 * the first of the coroutine's reports by changing their labels and moving the highlight.
 * Positions are offsets from the default page, which rests at zero, and Start must set the widths
 * and current page before any slide.
 */
#include "ui/buttons/slider_menu/slider_menu_controller.h"

#include <cmath>

#include "platform/engine/screen.h"
#include "platform/engine/ui/pointer_event_data.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"
#include "startup/signals/feature_signals.h"
#include "ui/audio/audio_controller.h"

namespace pev {

namespace {
// A tab's label may carry fewer looks than the two it is asked for.
void PlayLook(const engine::Ref<BottomBarButtonAnimationController>& label, int index) {
    // A label with a single sequence plays look 0 and ignores look 1, instead of starting one that
    // is not there.
    if (label && static_cast<int>(label->sequences.size()) > index) label->StartSequence(index);
}

template <class T>
T Eased(T t, tween::Ease ease) {
    // Unset leaves the tween with whatever ease it was created with.
    if (ease != tween::Ease::Unset) t.SetEase(ease);
    return t;
}
}  // namespace

void SliderMenuController::Construct(di::Optional<AudioController> audioController,
                                     std::shared_ptr<di::SignalBus> signalBus) {
    _audioController = std::move(audioController).Get();
    _signalBus = std::move(signalBus);
}

float SliderMenuController::CanvasWidth() const {
    return _mapCanvas ? _mapCanvas->rect().width : 0.0f;
}

float SliderMenuController::CanvasScaleX() const {
    return _mapCanvas ? _mapCanvas->localScale().x : 1.0f;
}

void SliderMenuController::Start() {
    const float width = CanvasWidth();
    // The camera moves in scaled units and the UI in canvas units, so two widths are kept. With a
    // canvas 1000 wide at scale 0.01, one page is 10 for the camera and 1000 for the UI.
    _windowSlideWidth = width * CanvasScaleX();
    _windowSlideWidthUI = width;
    _currentPage = _defaultPage;
    // One canvas unit apart beyond the page width, so neighbouring pages never touch.
    for (std::int32_t i = 0; i < ScreenCount(); ++i) {
        // With default page 2 and width 1000, page 0 sits at -2002, page 2 at 0 and page 3 at
        // 1001. Null entries are skipped but still take up their slot.
        if (auto& page = _screenList[static_cast<std::size_t>(i)])
            page->SetAnchoredPosition(
                {static_cast<float>(i - _defaultPage) * (width + 1.0f), 0.0f});
    }
}

void SliderMenuController::SlideScreen(std::int32_t pageIndex) {
    // Raised before the range check in SlideRoutine, so listeners can receive an index with no
    // page, such as -1.
    onScreenStartSlide_.Invoke(_currentPage, pageIndex);
    _slideToPage = pageIndex;
    StartCoroutine(SlideRoutine());
}

engine::Routine SliderMenuController::SlideRoutine() {
    // A swipe past the first or last page ends here with the current page unchanged. Nothing has
    // to slide back, because OnDrag holds the end pages in place.
    if (_slideToPage < 0 || _slideToPage >= ScreenCount()) co_return;
    onScreenSlide_.Invoke(_currentPage, _slideToPage);
    const std::int32_t previousPage = _currentPage;
    // Changed before the tweens run, so a tap or drag during the slide already counts from the
    // target page.
    _currentPage = _slideToPage;

    // Signed distance from the default page: with default 2, target 3 and width 1000 it is 1, and
    // the containers go to 1000; target 1 sends them to -1000.
    const float d = static_cast<float>(_slideToPage - _defaultPage);
    const float containerX = CanvasWidth() * d;
    auto sequence = tween::CreateSequence();
    if (_mapCameraTransform) {
        sequence.Join(Eased(
            tween::MoveX(_mapCameraTransform.Get(), _windowSlideWidth * d, _slideDuration), _ease));
    }
    if (_windowsRectTransform) {
        sequence.Join(Eased(
            tween::AnchorMoveX(_windowsRectTransform.Get(), containerX, _slideDuration), _ease));
    }
    if (_bottomBarContainer) {
        // Held weakly, so a pending tween does not keep the audio controller alive; if it is gone
        // by then, the slide ends without a sound.
        std::weak_ptr<AudioController> audio = _audioController;
        sequence.Join(
            Eased(tween::AnchorMoveX(_bottomBarContainer.Get(), containerX, _slideDuration), _ease)
                .OnComplete([audio] {
                    if (auto a = audio.lock())
                        a->PlayOneShot(AbstractButtonListener::kSoundDictionary, kSlideSound);
                }));
    }
    // The code below runs only once the joined tweens have finished.
    co_yield sequence.WaitForCompletion();

    if (_slideToPage == kMainTab && _signalBus)
        _signalBus->Fire<IShopRewardsTutorialEvent::SlideToMainTab>();
    onScreenSlided_.Invoke(previousPage, _currentPage);
}

void PageSwiper::Construct(engine::Ref<SliderMenuController> sliderMenuController,
                           di::Optional<IStoreOpenEventSender> storeOpenEventSender) {
    _sliderMenuController = sliderMenuController;
    _storeOpenEventSender = std::move(storeOpenEventSender).Get();
}

void PageSwiper::OnDrag(engine::PointerEventData& e) {
    auto* slider = _sliderMenuController.Get();
    if (!slider || !slider->canSlide) return;
    // Positive when the finger moves left, towards the next page: pressed at 600 and now at 400
    // gives 200.
    float drag = e.pressPosition.x - e.position.x;
    const std::int32_t page = slider->CurrentPage();
    if (page == 0) {
        if (drag < 0) drag = 0;
    } else if (page == slider->ScreenCount() - 1 && drag > 0) {
        drag = 0;
    }
    const float d = static_cast<float>(page - slider->DefaultPage());
    if (_mapCameraTransform) {
        // Measured from the page's resting place rather than the last position, so repeated drag
        // events do not add up. The camera takes the drag scaled, the bar takes it as it is.
        _mapCameraTransform->SetPosition(
            {slider->WindowSlideWidth() * d + drag * slider->CanvasScaleX(), 0.0f, 0.0f});
    }
    if (_bottomBarContainer)
        _bottomBarContainer->SetAnchoredPosition({slider->WindowSlideWidthUI() * d + drag, 0.0f});
}

void PageSwiper::OnEndDrag(engine::PointerEventData& e) {
    auto* slider = _sliderMenuController.Get();
    if (!slider || !slider->canSlide) return;
    const int width = engine::Screen::width();
    // Signed share of the screen width. A zero width gives 0, which counts as too short a swipe
    // unless the threshold is zero.
    const float ratio =
        width > 0 ? (e.pressPosition.x - e.position.x) / static_cast<float>(width) : 0.0f;
    const std::int32_t page = slider->CurrentPage();
    // A short swipe slides to the same page to undo the drag. If the threshold were 0.2, then 150
    // pixels on a 1000-pixel screen would return, and 250 would change page.
    if (std::fabs(ratio) < percentThreshold) {
        slider->SlideScreen(page);
    } else if (ratio > 0) {
        slider->SlideScreen(page + 1);
    } else {
        slider->SlideScreen(page - 1);
        // True only when swiping from page 1 to page 0; a further swipe at page 0 gives -1 and
        // sends nothing.
        if (page - 1 == 0 && _storeOpenEventSender)
            _storeOpenEventSender->SendStoreOpenEvent(IStoreOpenEventSender::kStoreClick);
    }
}

void MapBottomBarButtonListener::Awake() {
    AbstractButtonListener::Awake();
    if (sliderMenuController) {
        slideSubscription_ = sliderMenuController->OnScreenSlide().Subscribe(
            [this](std::int32_t oldIndex, std::int32_t newIndex) {
                CheckOnScreenSlide(oldIndex, newIndex);
            });
    }
    // The highlight borrows the duration of the first tween on this object, and keeps the default
    // when there is none.
    if (auto* own = GetComponent<TweenSequence>()) {
        if (!own->sequences.empty() && !own->sequences.front().TweenDatas.empty())
            _tweenDuration = own->sequences.front().TweenDatas.front().duration;
    }
    // No slide has been announced yet at this point, so the default tab has to take its selected
    // look here.
    if (sliderMenuController && sliderMenuController->DefaultPage() == screenIndex)
        PlayLook(textAnimationController, 0);
}

void MapBottomBarButtonListener::OnClickListener() {
    if (sliderMenuController) sliderMenuController->SlideScreen(screenIndex);
}

void MapBottomBarButtonListener::CheckOnScreenSlide(std::int32_t oldIndex, std::int32_t newIndex) {
    // Equal indexes mean a swipe that fell back, so the tab is not treated as left and replays its
    // selected look below.
    if (oldIndex != newIndex && oldIndex == screenIndex) {
        PlayLook(textAnimationController, 1);
        return;
    }
    if (newIndex != screenIndex) return;
    PlayLook(textAnimationController, 0);
    // Only the newly chosen tab gets this far, so a single button moves the background, to its own
    // x.
    if (background)
        tween::LocalMoveX(background.Get(), transform()->localPosition().x, _tweenDuration);
}

}  // namespace pev
