/*
 * Drives the cross-promotion's popup, map button and new-levels screen. A CrossPromoDataController
 * holds the current game: a click on the map or new-levels buttons first selects a game there,
 * then opens the popup, whose card, link button and opt-out button read that selection back. The
 * opt-out is stored in CrossPromoDataModel, whose change event lets the map button hide itself.
 * Art and texts are fetched when a view is enabled, not when the data changes.
 */
#include "reward_features/cross_promo/views/cross_promo_views.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/object_template.h"
#include "ui/toolkit/template_copy.h"

namespace pev {
namespace {

// The translation of `key`; an unknown game has no key and shows nothing.
void SetCrossPromoText(const engine::Ref<engine::Text>& label, const std::string* key) {
    // A missing label is skipped, while a null key clears the label, so no text from an earlier
    // game stays behind.
    if (auto* text = label.Get())
        text->SetText(key ? GetTranslationFromLocalizedTexts::GetLocalizedText(*key) : "");
}

// The popup name comes from the controller's current game, so the game must be selected before
// this runs.
void OpenCrossPromoPopup(PopupManager* popups, const CrossPromoDataController& controller) {
    if (popups) popups->OpenPopup(controller.GetCurrentGamePopupName(), true);
}

}  // namespace

bool IsOpenableCrossPromoLink(const std::string& link) {
    constexpr std::string_view kScheme = "https://";
    // A link no longer than the prefix has no room for a host; this check also keeps link[i] below
    // in range.
    if (link.size() <= kScheme.size()) return false;
    // Schemes are case-insensitive, so upper-case letters match too. The cast is needed because
    // tolower is undefined for negative char values.
    for (std::size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(link[i])) != kScheme[i]) return false;
    // 0x20 and below covers the space, tabs and line breaks; 0x7f is DEL. A backslash is refused
    // because some URL parsers read it as a slash, which would end the host elsewhere than the
    // search below does.
    const bool clean = std::none_of(link.begin(), link.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f || c == '\\';
    });
    if (!clean) return false;
    // The authority up to the path, query or fragment; its host (after any user part, before
    // any port) must not be empty.
    const std::string rest = link.substr(kScheme.size());
    // For a rest of "a@b:443/x" the authority is "a@b:443"; dropping everything up to the last @
    // leaves "b:443", and cutting at the colon leaves the host "b". A rest of ":443/x" gives an
    // empty host and is refused. Where no delimiter is found, substr gets npos and keeps the whole
    // text.
    std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string::npos)
        authority = authority.substr(at + 1);
    const std::string host = authority.substr(0, authority.find(':'));
    return !host.empty() && engine::Application::IsOpenableURL(link);
}

// ---- the popup

void CrossPromoPopupUI::OnEnable() {
    if (!_crossPromoDataController) return;
    // The copy from the previous enable is passed back in and the result kept for the next one.
    background_ = ReplaceTemplateCopy(_crossPromoDataController->GetPopupBg(), bgTransform.Get(),
                                      background_);
    SetLocalizations();
}

void CrossPromoPopupUI::SetLocalizations() {
    if (!_crossPromoDataController) return;
    SetCrossPromoText(headerText, _crossPromoDataController->GetCurrentGameHeaderLocalizationKey());
    SetCrossPromoText(sloganText, _crossPromoDataController->GetCurrentGameSloganLocalizationKey());
    // The helper takes a pointer to a std::string, so the constant keys need named strings that
    // live through the calls.
    const std::string get = kGetKey;
    const std::string doNotShowAgain = kDoNotShowAgainKey;
    SetCrossPromoText(buttonText, &get);
    SetCrossPromoText(doNotShowAgainText, &doNotShowAgain);
}

void CrossPromoPopupButtonListener::OnClickListener() {
    if (!_crossPromoDataController) return;
    const std::string& link = _crossPromoDataController->GetCurrentGameLink();
    if (!IsOpenableCrossPromoLink(link)) {
        engine::Debug::LogError("CrossPromoPopupButtonListener | the link of \"" +
                                _crossPromoDataController->GetCurrentGameName() + "\" (\"" + link +
                                "\") is not an https address; nothing is opened");
        return;
    }
    engine::Application::OpenURL(link);
}

void CrossPromoDoNotShowAgainButtonListener::Construct(
    std::shared_ptr<CrossPromoDataModel> model,
    std::shared_ptr<CrossPromoDataController> controller,
    std::shared_ptr<PopupManager> popupManager) {
    _crossPromoDataModel = std::move(model);
    _crossPromoDataController = std::move(controller);
    _popupManager = std::move(popupManager);
}

void CrossPromoDoNotShowAgainButtonListener::OnClickListener() {
    // Storing the choice and closing the popup are guarded separately, so the choice is kept even
    // without a popup manager or controller.
    if (_crossPromoDataModel) _crossPromoDataModel->SetDoNotShowAgain(true);
    if (_popupManager && _crossPromoDataController)
        _popupManager->ClosePopup(_crossPromoDataController->GetCurrentGamePopupName(), false);
}

// ---- the map button

void CrossPromoMapButtonController::Construct(std::shared_ptr<CrossPromoDataController> controller,
                                              std::shared_ptr<CoreDataModel> coreDataModel,
                                              std::shared_ptr<CrossPromoDataModel> model) {
    _crossPromoDataController = std::move(controller);
    _coreDataModel = std::move(coreDataModel);
    _crossPromoDataModel = std::move(model);
    // After an opt-out there is nothing left to listen for. The handler captures this, so the
    // subscription must not outlive the component; OnDestroy resets it.
    if (_crossPromoDataModel && !_crossPromoDataModel->DoNotShowAgain()) {
        changed_ = _crossPromoDataModel->OnChanged(
            [this](const CrossPromoDataModel& current, const CrossPromoDataModel& backup) {
                OnDataChanged(current, backup);
            });
    }
    // If Awake ran first, its Control call found no services and returned, so the decision is made
    // here; otherwise it is left to Awake.
    if (awake_) Control();
}

void CrossPromoMapButtonController::Control() {
    if (!_crossPromoDataController || !_coreDataModel || !_crossPromoDataModel) return;
    // Control never hides the button: outside a normal range, or after an opt-out, it leaves the
    // state as it was.
    if (_crossPromoDataModel->DoNotShowAgain() ||
        !_crossPromoDataController->IsCurrentLevelInNormalRange(_coreDataModel->CurrentLevel()))
        return;
    if (auto* button = _mapButtonTransform.Get()) button->SetActive(true);
}

void CrossPromoMapButtonController::OnDataChanged(const CrossPromoDataModel& current,
                                                  const CrossPromoDataModel&) {
    // The event also fires for the lose-popup values, so changes without the opt-out are ignored.
    if (!current.DoNotShowAgain()) return;
    auto* button = _mapButtonTransform.Get();
    if (!button || !button->activeInHierarchy()) return;
    button->SetActive(false);
    changed_.Reset();
}

void CrossPromoMapButtonUI::OnEnable() {
    if (!_crossPromoDataController) return;
    background_ = ReplaceTemplateCopy(_crossPromoDataController->GetMapButtonBg(),
                                      bgTransform.Get(), background_);
}

void CrossPromoMapButtonListener::Construct(std::shared_ptr<PopupManager> popupManager,
                                            std::shared_ptr<CrossPromoDataController> controller) {
    _popupManager = std::move(popupManager);
    _crossPromoDataController = std::move(controller);
}

void CrossPromoMapButtonListener::OnClickListener() {
    if (!_crossPromoDataController) return;
    _crossPromoDataController->SetGameNameAndLinkForMapButton();
    OpenCrossPromoPopup(_popupManager.get(), *_crossPromoDataController);
}

// ---- the new-levels screen

void CrossPromoNewLevelsComingUIController::Construct(
    di::Optional<CrossPromoDataController> controller, di::Optional<CrossPromoDataModel> model) {
    _crossPromoDataController = std::move(controller).Get();
    _crossPromoDataModel = std::move(model).Get();
}

void CrossPromoNewLevelsComingUIController::OnEnable() {
    auto* controller = _crossPromoDataController.get();
    const bool first = controller && controller->IsFirstGameAvailable();
    const bool second = controller && controller->IsSecondGameAvailable();
    if (!first && !second) {
        gameObject()->SetActive(false);
        return;
    }
    // After an opt-out the object itself stays active; the buttons keep their authored hidden
    // state because ShowGame is not reached.
    if (!_crossPromoDataModel || _crossPromoDataModel->DoNotShowAgain()) return;
    if (first)
        ShowGame(_firstGameModel, controller->GetFirstGameHeaderLocalizationKey(),
                 controller->GetFirstGameButtonBg(), firstBackground_);
    if (second)
        ShowGame(_secondGameModel, controller->GetSecondGameHeaderLocalizationKey(),
                 controller->GetSecondGameButtonBg(), secondBackground_);
    SetCrossPromoText(_crossPromoHeaderText, controller->GetNewLevelsHeaderLocalizationKey());
}

// `made` is the caller's slot for this game's background. Each game has its own, so refreshing one
// does not replace the other's copy.
void CrossPromoNewLevelsComingUIController::ShowGame(CrossPromoNewLevelModels& game,
                                                     const std::string* headerKey,
                                                     const engine::ObjectTemplate* background,
                                                     engine::Ref<engine::GameObject>& made) {
    if (auto* button = game.GameButton.Get()) button->SetActive(true);
    SetCrossPromoText(game.GameButtonText, headerKey);
    made = ReplaceTemplateCopy(background, game.GameBgPosition.Get(), made);
}

void CrossPromoNewLevelsComingFirstGameButtonListener::Construct(
    di::Optional<CrossPromoDataController> controller, std::shared_ptr<PopupManager> popupManager) {
    _crossPromoDataController = std::move(controller).Get();
    _popupManager = std::move(popupManager);
}

// Both games' buttons share this sequence; the subclass changes just the selection step, which may
// use the controller unchecked because it is tested here first.
void CrossPromoNewLevelsComingFirstGameButtonListener::OnClickListener() {
    if (!_crossPromoDataController) return;
    SetGameNameAndLink();
    OpenCrossPromoPopup(_popupManager.get(), *_crossPromoDataController);
}

void CrossPromoNewLevelsComingFirstGameButtonListener::SetGameNameAndLink() {
    _crossPromoDataController->SetGameNameAndLinkForFirstGame();
}

void CrossPromoNewLevelsComingSecondGameButtonListener::SetGameNameAndLink() {
    _crossPromoDataController->SetGameNameAndLinkForSecondGame();
}

}  // namespace pev
