/*
 * Runs a carousel of banners: it creates those whose condition holds, moves between them by arrow
 * or by timer, and rebuilds itself when one is destroyed. Awake makes the banners and OnEnable
 * makes the dots and arrows for them. Arrow presses and the timer loop both go through
 * SlideScroll, which moves the scroll rect and then updates the current index, dots and arrows.
 * The flag _isReadyForAutoSlide holds the timer loop back during manual slides and while another
 * menu is shown. The map variant drives that flag from the slider menu's events.
 */
#include "ui/buttons/banners/scroll_view_banner.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "foundation/logging/pev_exception.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"
#include "platform/tween/transform_tweens.h"
#include "ui/buttons/banners/banner_contracts.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"

namespace pev {

// --- Element and dot

void ScrollViewBannerElement::OnDestroy() {
    // Passes on the object itself, because the carousel finds the entry to drop by comparing
    // pointers.
    bannerDestroyed_.Invoke(gameObject());
}

void ScrollViewBannerPageNavigator::SetNavigatorColor() {
    if (_buttonImage) _buttonImage->SetColor(isActive ? _activeColor : _defaultColor);
}

void ScrollViewBannerPageNavigator::SetIsActive(bool status) {
    isActive = status;
    SetNavigatorColor();
}

// --- Carousel

void ScrollViewBannerController::Construct(std::shared_ptr<di::Container> instantiator) {
    // Has to run before Awake, since GenerateBanners makes no banners without the container.
    _instantiator = std::move(instantiator);
}

void ScrollViewBannerController::Awake() {
    _isReadyForAutoSlide = false;
    // Banners must exist before InitialCheck can hide their contents. OnCreated comes last, so a
    // derived class finds the carousel filled.
    GenerateBanners();
    InitialCheck();
    OnCreated();
}

void ScrollViewBannerController::OnDestroy() {
    // Dropped first, so banners destroyed after the carousel do not call back into it.
    bannerSubscriptions_.clear();
    OnDestroyed();
}

void ScrollViewBannerController::GenerateBanners() {
    if (!_instantiator) {
        engine::Debug::LogError("ScrollViewBannerController | Not injected; no banners.", this);
        return;
    }
    engine::InstantiateOptions options;
    options.parent = _bannerInstantiateParent.Get();
    for (const auto& bannerTemplate : _bannerElements) {
        if (!bannerTemplate) continue;
        auto* banner = _instantiator->InstantiatePrefabForComponent(*bannerTemplate, options);
        if (!banner) continue;
        // The condition is asked of the instance, not the template, because it depends on injected
        // objects. A refused banner is destroyed before anything subscribes to it, so its end
        // triggers no rebuild.
        if (!banner->BannerOpenCondition()) {
            engine::Object::Destroy(banner->gameObject());
            continue;
        }
        _bannerObjects.emplace_back(banner->gameObject());
        bannerSubscriptions_.push_back(banner->BannerDestroyed().Subscribe(
            [this](engine::GameObject* destroyed) { UpdateScrollViewUI(destroyed); }));
    }
}

void ScrollViewBannerController::InitialCheck() {
    // Starts at 1 to leave the first banner showing. Only the content is hidden; the banner object
    // itself stays active.
    for (std::int32_t i = 1; i < Count(); ++i)
        if (auto* content = ContentOf(i)) content->SetActive(false);
}

engine::GameObject* ScrollViewBannerController::BannerObject(std::size_t index) const {
    return index < _bannerObjects.size() ? _bannerObjects[index].Get() : nullptr;
}

// The content is the banner's first child. The result is null for an index out of range, a banner
// that is gone or one without children, so callers test it.
engine::GameObject* ScrollViewBannerController::ContentOf(std::int32_t index) const {
    auto* banner = index >= 0 ? BannerObject(static_cast<std::size_t>(index)) : nullptr;
    if (!banner || banner->transform()->childCount() == 0) return nullptr;
    return banner->transform()->GetChild(0)->gameObject();
}

void ScrollViewBannerController::OnEnable() {
    // Dots are made anew on each enable, so the earlier ones have to go first or they would pile
    // up.
    DestroyAllNavigators();
    if (_bannerObjects.empty()) {
        gameObject()->SetActive(false);
        return;
    }
    if (_leftNavigatorArrowButton)
        leftClick_ =
            _leftNavigatorArrowButton->onClick.Subscribe([this] { GoOldPageButtonListener(); });
    if (_rightNavigatorArrowButton)
        rightClick_ =
            _rightNavigatorArrowButton->onClick.Subscribe([this] { GoNewPageButtonListener(); });
    SetScrollArrows(_currentBanner);
    CreatePageNavigators();
    SetPageNavigators();
}

void ScrollViewBannerController::DestroyAllNavigators() {
    if (auto* parent = _pageNavigatorInstantiateParent.Get()) {
        // Clears everything under the parent, not only listed dots. The rising index relies on
        // Destroy leaving the child list as it is during the loop; a shrinking list would make it
        // skip children.
        for (std::size_t i = 0; i < parent->childCount(); ++i)
            engine::Object::Destroy(parent->GetChild(i)->gameObject());
    }
    _pageNavigatorList.clear();
}

void ScrollViewBannerController::CreatePageNavigators() {
    if (!_pageNavigatorObject) return;
    engine::InstantiateOptions options;
    options.parent = _pageNavigatorInstantiateParent.Get();
    for (std::int32_t i = 1; i <= Count(); ++i) {
        auto* dot = _instantiator ? _instantiator->InstantiatePrefabForComponent(
                                        *_pageNavigatorObject, options)
                                  : engine::Instantiate(*_pageNavigatorObject, options);
        if (!dot) continue;
        // Pages count from 1 while _currentBanner counts from 0, hence the + 1 in
        // SetPageNavigators: with _currentBanner at 2, the dot with PageIndex 3 lights up.
        dot->PageIndex = i;
        _pageNavigatorList.emplace_back(dot);
    }
}

void ScrollViewBannerController::SetPageNavigators() {
    // Dots that no longer exist are removed first, as the loop below dereferences each one without
    // a test.
    std::erase_if(_pageNavigatorList, [](const auto& dot) { return !dot; });
    for (auto& dot : _pageNavigatorList) dot->SetIsActive(dot->PageIndex == _currentBanner + 1);
}

void ScrollViewBannerController::SetScrollArrows(std::int32_t index) {
    auto show = [](const engine::Ref<engine::Button>& arrow, bool shown) {
        if (arrow) arrow->gameObject()->SetActive(shown);
    };
    if (Count() == 1) {
        show(_leftNavigatorArrowButton, false);
        show(_rightNavigatorArrowButton, false);
        return;
    }
    // With three banners, index 0 shows only the right arrow, index 1 shows both and index 2 only
    // the left.
    show(_leftNavigatorArrowButton, index != 0);
    show(_rightNavigatorArrowButton, index != Count() - 1);
}

void ScrollViewBannerController::SetNavigatorButtonInteractable(bool status) {
    if (_leftNavigatorArrowButton) _leftNavigatorArrowButton->SetInteractable(status);
    if (_rightNavigatorArrowButton) _rightNavigatorArrowButton->SetInteractable(status);
}

void ScrollViewBannerController::StartSlide(std::int32_t nextBanner) {
    slideRoutine_ = StartCoroutine(SlideScroll(nextBanner));
}

void ScrollViewBannerController::GoNewPageButtonListener() {
    // Holds the timer loop back during a manual slide; the slide's completion handler sets the
    // flag again.
    _isReadyForAutoSlide = false;
    StartSlide(_currentBanner + 1);
}

void ScrollViewBannerController::GoOldPageButtonListener() {
    _isReadyForAutoSlide = false;
    // On the last banner the left arrow returns to the first one.
    StartSlide(_currentBanner + 1 < Count() ? _currentBanner - 1 : 0);
}

engine::Routine ScrollViewBannerController::SlideScroll(std::int32_t nextBanner) {
    const std::int32_t n = Count();
    // A value equal to the count is let through and wraps to the first banner below. With three
    // banners, 3 becomes 0, while -1 and 4 end the routine here.
    if (nextBanner < 0 || nextBanner > n) co_return;
    // Keeps a second press from starting another slide while the tween runs; the completion
    // handler turns the arrows back on.
    SetNavigatorButtonInteractable(false);
    if (nextBanner >= n) nextBanner = 0;
    const std::int32_t current = _currentBanner;
    engine::GameObject* nextContent = nullptr;
    engine::GameObject* currentContent = nullptr;
    try {
        nextContent = ContentOf(nextBanner);
        currentContent = ContentOf(current);
        if (!nextContent || !currentContent) throw std::out_of_range("banner content lookup");
    } catch (const std::exception& e) {
        engine::Debug::LogException(
            PevException(std::string(kMissingContent) + " (" + e.what() + ")"), this);
        co_return;
    }
    // The target content is shown before the tween starts, so that it is visible while it moves
    // in.
    if (nextBanner < current) {
        if (!nextContent->activeSelf()) nextContent->SetActive(true);
    } else if (!nextContent->activeSelf() && nextBanner != current) {
        nextContent->SetActive(true);
    }
    if (!_scrollRect) co_return;
    // The tween can finish after the carousel or a banner is gone, so the handler holds references
    // it can test instead of raw pointers.
    engine::Ref<ScrollViewBannerController> self(this);
    engine::Ref<engine::GameObject> nextRef(nextContent);
    engine::Ref<engine::GameObject> currentRef(currentContent);
    // Pages lie side by side, kPageWidth apart, so banner 2 is reached at -2 times that width.
    auto slide = tween::AnchorMoveX(_scrollRect.Get(), -kPageWidth * static_cast<float>(nextBanner),
                                    kSlideDuration);
    slide.OnComplete([self, nextRef, currentRef, nextBanner, current] {
        if (!self) return;
        self->SetNavigatorButtonInteractable(true);
        self->_isReadyForAutoSlide = true;
        // The old content is hidden only once the new one has arrived. When both are the same
        // banner it stays, or the visible page would vanish.
        if (nextRef && nextRef->activeSelf() && nextBanner != current && currentRef)
            currentRef->SetActive(false);
    });
    co_yield slide.WaitForCompletion();
    // The index changes only after the wait, so a slide stopped halfway leaves the old one in
    // place.
    _currentBanner = nextBanner;
    SetPageNavigators();
    SetScrollArrows(_currentBanner);
}

engine::Routine ScrollViewBannerController::AutoSlideScroll() {
    if (!_isReadyForAutoSlide) co_return;
    // Starts at 1 because banner 0 is already showing. With three banners the loop slides to 1,
    // then 2, then 3, which SlideScroll wraps to 0; i then becomes 4 and is reset to 1.
    std::int32_t i = 1;
    while (true) {
        while (i > Count()) {
            if (_scrollRect) tween::AnchorMoveX(_scrollRect.Get(), 0.0f, kSlideDuration);
            _currentBanner = 0;
            SetPageNavigators();
            i = 1;
        }
        // The ready flag is tested after the pause, since an arrow press or a menu change may
        // clear it in the meantime.
        co_yield engine::WaitForSeconds(_waitDuration);
        while (!_isReadyForAutoSlide) co_yield nullptr;
        slideRoutine_ = StartCoroutine(SlideScroll(i));
        // Waiting for the slide keeps the steps from overlapping, however short the pause is.
        co_yield slideRoutine_;
        ++i;
    }
}

void ScrollViewBannerController::BeginAutoSlide() {
    // Without this, each return to the menu would add another loop and the banners would advance
    // too often.
    if (autoRoutine_) StopCoroutine(autoRoutine_);
    autoRoutine_ = StartCoroutine(AutoSlideScroll());
}

void ScrollViewBannerController::UpdateScrollViewUI(engine::GameObject* bannerToDelete) {
    // The carousel going away with the scene has nothing to rebuild.
    if (IsDestroyRequested() || gameObject()->IsDestroyRequested()) return;
    // The entry goes first, because the dots and arrows made below depend on the banner count.
    std::erase_if(_bannerObjects,
                  [bannerToDelete](const auto& banner) { return banner.Get() == bannerToDelete; });
    // Each routine by its own handle: stopping one does not stop what it started.
    if (slideRoutine_) StopCoroutine(slideRoutine_);
    if (autoRoutine_) StopCoroutine(autoRoutine_);
    DestroyAllNavigators();
    SetScrollArrows(_currentBanner);
    if (_bannerObjects.empty()) {
        gameObject()->SetActive(false);
        return;
    }
    CreatePageNavigators();
    SetPageNavigators();
    if (_scrollRect) tween::AnchorMoveX(_scrollRect.Get(), 0.0f, kSlideDuration);
    _currentBanner = 0;
    // The first content may have been hidden by InitialCheck or by an earlier slide, so it is
    // shown again for the return to page 0.
    if (auto* first = ContentOf(0)) first->SetActive(true);
    if (isActiveAndEnabled()) autoRoutine_ = StartCoroutine(AutoSlideScroll());
}

// --- Map variant

void ScrollViewBannerMapController::Construct(
    std::shared_ptr<di::Container> instantiator,
    engine::Ref<SliderMenuController> sliderMenuController) {
    ScrollViewBannerController::Construct(std::move(instantiator));
    _sliderMenuController = sliderMenuController;
}

void ScrollViewBannerMapController::OnCreated() {
    // Without a slider menu the carousel still works by its arrows, but no menu event starts the
    // timer loop.
    if (!_sliderMenuController) return;
    startSlide_ = _sliderMenuController->OnScreenStartSlide().Subscribe(
        [this](std::int32_t oldMenu, std::int32_t newMenu) {
            OnScreenStartSlideControl(oldMenu, newMenu);
        });
    slided_ = _sliderMenuController->OnScreenSlided().Subscribe(
        [this](std::int32_t oldMenu, std::int32_t newMenu) {
            OnScreenSlidedControl(oldMenu, newMenu);
        });
}

void ScrollViewBannerMapController::OnDestroyed() {
    startSlide_.Reset();
    slided_.Reset();
}

void ScrollViewBannerController::OnScreenStartSlideControl(std::int32_t oldMenu, std::int32_t) {
    // Leaving a menu other than 0 holds the timer loop from the start of the slide; leaving menu 0
    // holds it only on arrival. Going from 2 to 0, the flag is cleared at the start and set at the
    // end.
    if (oldMenu != 0) _isReadyForAutoSlide = false;
}

void ScrollViewBannerController::OnScreenSlidedControl(std::int32_t, std::int32_t newMenu) {
    if (newMenu != 0) {
        _isReadyForAutoSlide = false;
        return;
    }
    // Set before BeginAutoSlide, because AutoSlideScroll ends at once when the flag is false.
    _isReadyForAutoSlide = true;
    if (gameObject()->activeInHierarchy()) BeginAutoSlide();
}

// --- Game banners

void ScrollViewBannerElementBattlePass::Construct(
    di::Optional<IBattlePassOwnership> battlePassDataModel,
    di::Optional<IBattlePassState> battlePassController) {
    _battlePassDataModel = battlePassDataModel.Get();
    _battlePassController = battlePassController.Get();
}

// A missing battle pass controller closes the banner, while a missing data model counts as not
// owned and leaves it open.
bool ScrollViewBannerElementBattlePass::BannerOpenCondition() {
    // Without a battle pass in this build there is nothing to advertise.
    return _battlePassController && _battlePassController->IsBattlePassActive() &&
           !(_battlePassDataModel && _battlePassDataModel->IsOwned());
}

void ScrollViewBannerElementIAPCampaignLifeShop::Construct(
    std::shared_ptr<PlayerData> playerData, di::Optional<IUnlimitedLifeState> lifeController) {
    _playerData = std::move(playerData);
    _lifeController = lifeController.Get();
}

bool ScrollViewBannerElementIAPCampaignLifeShop::BannerOpenCondition() {
    if (!_playerData) return false;
    auto energy = _playerData->ConsumableData().Item(ConsumableNames::Energy);
    // The banner is offered only below the maximum: 4 of 5 passes, 5 of 5 does not.
    if (!energy || energy->Amount() >= energy->MaxCount()) return false;
    // Without a life controller the player counts as having no unlimited life, so the banner
    // opens.
    return !(_lifeController && _lifeController->HasUnlimitedLife());
}

}  // namespace pev
