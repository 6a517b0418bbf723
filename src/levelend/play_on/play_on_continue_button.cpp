/*
 * Charges coins for a continue and announces it, and also runs the steps of the free section. When
 * the button wakes, the fail count is raised to at least 1 and the price is looked up from it. A
 * click derives the reason from the level-end data, then ProcessContinue checks the balance,
 * commits the payment, reports the spend, updates the UI's player data and fires the success
 * signal, in that order. An early return on the way fires no success signal.
 */
#include "levelend/play_on/play_on_continue_button.h"

#include <algorithm>
#include <exception>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/player_data/consumable_item.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/player_data/transaction.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "startup/signals/match3d_signals.h"

namespace pev {

void PlayOnContinueButtonListener::Construct(
    std::shared_ptr<PlayerData> playerData,
    di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
    std::shared_ptr<PopupManager> popupManager, std::shared_ptr<di::SignalBus> signalBus,
    std::shared_ptr<Vared3APlayOnController> playOnController,
    di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData,
    std::shared_ptr<PlayOnCommonDataModel> playOnCommonDataModel,
    std::shared_ptr<IPlayOnPriceProvider> playOnPriceProvider) {
    _playerData = std::move(playerData);
    _uiPlayerData = std::move(uiPlayerData).Get();
    _popupManager = std::move(popupManager);
    _signalBus = std::move(signalBus);
    _vared3APlayOnController = std::move(playOnController);
    _levelEndDataVared3A = std::move(levelEndData).Get();
    _playOnCommonDataModel = std::move(playOnCommonDataModel);
    _playOnPriceProvider = std::move(playOnPriceProvider);
}

void PlayOnContinueButtonListener::Awake() {
    AbstractButtonListener::Awake();
    // The price has to be set before its text, which only prints the stored number.
    SetPlayOnPrice();
    SetPlayOnPriceText();
}

void PlayOnContinueButtonListener::SetPlayOnPrice() {
    if (!_playOnCommonDataModel) return;
    // A count of 0 becomes 1, while 3 stays 3. The result is written back, so the price lookup
    // below works on the same count that is saved.
    _playOnCommonDataModel->SetGameFailCount(std::max(1, _playOnCommonDataModel->GameFailCount()));
    if (_playOnPriceProvider) {
        _playOnPrice = _playOnPriceProvider->GetPlayOnPriceBasedFailCount(
            _playOnCommonDataModel->GameFailCount());
    }
}

void PlayOnContinueButtonListener::SetPlayOnPriceText() {
    // The list price also while the play-on is free.
    if (priceText) priceText->SetText(std::to_string(_playOnPrice));
}

// A missing carrier or missing data reads as time not ended, so the click then uses kReasonMove.
bool PlayOnContinueButtonListener::IsLevelTimeEnded() const {
    return _levelEndDataVared3A && _levelEndDataVared3A->Data &&
           _levelEndDataVared3A->Data->IsLevelTimeEnded;
}

void PlayOnContinueButtonListener::OnClickListener() {
    // A throwing listener would stop the button's later listeners (the click sound).
    try {
        ProcessContinue(IsLevelTimeEnded() ? kReasonTime : kReasonMove);
    } catch (...) {
        engine::Debug::LogError(kClickFailed, this);
        engine::Debug::LogException(std::current_exception());
    }
}

void PlayOnContinueButtonListener::ProcessContinue(const std::string& reason) {
    // Tested before anything changes, since the steps below dereference both.
    if (!_playOnCommonDataModel || !_playerData) {
        engine::Debug::LogError("PlayOnContinueButtonListener | not injected", this);
        return;
    }
    // Raised again because this method is public and the shared count may have changed since
    // Awake.
    _playOnCommonDataModel->SetGameFailCount(std::max(1, _playOnCommonDataModel->GameFailCount()));
    // Both conditions are needed: count 1 with the flag unset costs 0, while count 2 with the flag
    // unset costs the list price.
    if (_playOnCommonDataModel->GameFailCount() == 1 &&
        !_playOnCommonDataModel->HasPlayerGetFreePlayOn()) {
        _playOnPrice = 0;
        _playOnCommonDataModel->SetHasPlayerGetFreePlayOn(true);
    }

    auto coins = _playerData->ConsumableData().Item(ConsumableNames::VirtualCurrency);
    // A missing coin item counts as a balance of 0, which still covers a price of 0.
    const std::int64_t balance = coins ? coins->Amount() : 0;
    // An exact balance is enough: with a price of 900, 900 coins go on to the payment and 899 open
    // the shop.
    if (balance < _playOnPrice) {
        if (_popupManager) _popupManager->OpenPopupAdditively(kShopPopup, true);
        if (_vared3APlayOnController) _vared3APlayOnController->OnSendVared3APlayOnStoreOpenEvent();
        return;
    }

    // One change set serves the payment, the spend event and the UI data, so all three work with
    // the same amount.
    ConsumableData changeSet{
        ConsumableItem(ConsumableNames::VirtualCurrency, _playOnPrice, ConsumableItem::kNoCap)};
    // A refused or failed payment grants nothing; the bar stays open.
    if (!Transaction<ConsumableData>(_playerData->ConsumableData()).RemoveThenCommit(changeSet)) {
        engine::Debug::LogError(Format(kPaymentFailed, _playOnPrice), this);
        return;
    }
    // Sent after the commit, so a refused payment is not reported as a spend.
    if (_vared3APlayOnController) {
        _vared3APlayOnController->OnSendVared3APlayOnSpendVirtualCurrencyEvent(changeSet, reason);
    }
    if (_uiPlayerData) _uiPlayerData->ConsumableData().Remove(changeSet);

    if (!_signalBus) return;
    // Compares the text, not the pointer. Any reason other than kReasonTime takes the second
    // branch and grants 7 spaces; kReasonTime grants 60 of time.
    if (reason == kReasonTime) {
        _signalBus->Fire(PevSignalPlayOnSuccessTimeout{kTimeAmount});
    } else {
        _signalBus->Fire(PevSignalPlayOnSuccessOutOfMoves{kSpaceAmount});
    }
}

void PlayOnFreeCoinSectionBaseController::ConnectNextButton() {
    if (!freePlayOnSection1NextButton) return;
    // The lambda calls a virtual method, so a click runs the kind's override, which can go on to
    // the rewarded offer.
    nextClick_ = freePlayOnSection1NextButton->onClick.Subscribe(
        [this] { FreePlayOnSection1NextButtonListener(); });
}

void PlayOnFreeCoinSectionBaseController::StartFreePlayOnAction() {
    if (freePlayOnSection1) freePlayOnSection1->SetActive(true);
    if (freeCoinText) freeCoinText->SetText(kFreeCoinText);
    if (gameCharacterSpeechText) {
        gameCharacterSpeechText->SetText(
            GetTranslationFromLocalizedTexts::GetLocalizedText(kSpeechKey));
    }
}

// The kind's override calls this first, so the speech is already hidden when it asks for the
// reward.
void PlayOnFreeCoinSectionBaseController::FreePlayOnSection1NextButtonListener() {
    if (freePlayOnSection1) freePlayOnSection1->SetActive(false);
    for (auto& object : freePlayOnSection2BgAndHandObjects) {
        // Tested one by one, so an empty slot does not keep the later objects hidden.
        if (object) object->SetActive(true);
    }
}

}  // namespace pev
