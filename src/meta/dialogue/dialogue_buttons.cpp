/*
 * Two buttons that drive a dialogue: one moves it forward, the other ends it. The skip button
 * starts locked on level 1 and watches the controller's line changes, comparing each line's key
 * with a threshold key until one unlocks it. Keys are split at the dots and only their second and
 * third parts are read as numbers.
 */
#include "meta/dialogue/dialogue_buttons.h"

#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

namespace pev {
namespace {

// Cuts "DLG_1.0.3" into "DLG_1", "0" and "3". Empty parts are kept, so the result holds at least
// one element. The views point into the caller's text, which must outlive them.
std::vector<std::string_view> SplitAtDots(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole part must be a number: "3a" stops early and is refused, as are an empty part and a
    // value too large for 32 bits.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// The second and third numbers of a key such as "DLG_1.0.3".
std::optional<std::pair<std::int32_t, std::int32_t>> Numbers(std::string_view key) {
    const auto parts = SplitAtDots(key);
    if (parts.size() < 3) return std::nullopt;
    auto second = ParseInt(parts[1]);
    auto third = ParseInt(parts[2]);
    if (!second || !third) return std::nullopt;
    return std::pair{*second, *third};
}

}  // namespace

void DialogueNextLineButtonListener::OnClickListener() {
    if (_dialogueController) _dialogueController->HandleNextButtonClick();
}

void DiaogueEndDialogueButtonListener::Construct(std::shared_ptr<CoreDataModel> coreDataModel) {
    _coreDataModel = std::move(coreDataModel);
}

std::optional<bool> DiaogueEndDialogueButtonListener::UnlocksSkip(const std::string& lineKey) {
    const auto line = Numbers(lineKey);
    const auto threshold = Numbers(SKIP_ACTIVATION_DIALOGUE);
    if (!line || !threshold) return std::nullopt;
    // The threshold reads as (0, 3). "DLG_1.0.2" gives (0, 2) and stays locked, "DLG_1.0.3"
    // unlocks by its third number and "DLG_1.1.0" by its second.
    return line->first > threshold->first || line->second >= threshold->second;
}

void DiaogueEndDialogueButtonListener::Start() {
    if (!_coreDataModel || _coreDataModel->CurrentLevel() != 1) {
        SetSkipActive(true);
        return;
    }
    SetSkipActive(false);
    if (!_dialogueController) return;
    _lineChanged =
        _dialogueController->OnDialogueLineChanged().Subscribe([this](const DialogueLine& line) {
            if (!_coreDataModel || _coreDataModel->CurrentLevel() != 1) return;
            // A key that does not parse counts as not unlocking, so the button keeps waiting for a
            // later line.
            if (UnlocksSkip(line.Text).value_or(false)) {
                SetSkipActive(true);
                _lineChanged = {};
            }
        });
}

void DiaogueEndDialogueButtonListener::SetSkipActive(bool active) {
    _isSkipButtonActive = active;
    if (engine::Button* button = Button()) button->SetInteractable(active);
    if (_skipText) _skipText->gameObject()->SetActive(active);
}

void DiaogueEndDialogueButtonListener::OnClickListener() {
    if (_dialogueController) _dialogueController->EndDialogue();
}

}  // namespace pev
